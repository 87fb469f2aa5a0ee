// The activity value tab through the loaded library: its script functions and requests, the lists
// of message 112 sub-type 9 reaching the window script, and the one highlight of the process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <lua.hpp>

#include "HostWorld.h"

namespace
{
// Each call of the window script becomes one line: total, nA, list flag, then "id:digits caption"
// for each entry in key order.
constexpr const char* kRecordingScript = R"(
calls = {}
UI = {children = {gameui = {}}}
function UI.children.gameui.OnUpdateValActTab(total, nA, flag, entries)
  local s = total .. " " .. nA .. " " .. flag
  for i = 1, total do
    local e = entries[i]
    s = s .. " | " .. e.id .. ":" .. e.hundreds .. e.tens .. e.units .. " " .. e.text
  end
  calls[#calls + 1] = s
end
)";

// The two command lines that make up one highlight, in the order Highlights() returns them.
constexpr const char* kHighlightA = "window ActivityEntryButton cmd=45 param=0 value=1 text=\"\"";
constexpr const char* kHighlightB = "window ActivityValueTab cmd=45 param=0 value=1 text=\"\"";

// Feeds value lists to the module and records what the window script receives. The table rows give
// an order, a config id and a caption, so ids 3, 4 and 5 have the orders 2, 1 and 9, and any other
// id has no row.
class ValActTabHostTest : public CHostWorldTest
{
protected:
    ValActTabHostTest()
    {
        auto pTable = std::make_shared<CHostTable>(kValActRowSize);
        pTable->AddRow(BuildValActRow(2, 3, Utf8ToGbk("签到")));
        pTable->AddRow(BuildValActRow(1, 4, Utf8ToGbk("副本")));
        pTable->AddRow(BuildValActRow(9, 5, Utf8ToGbk("竞技")));
        m_Host.Tables().SetTable(kTableValAct, pTable);
    }
    // Running the script sets calls back to an empty table, so after a restart the record begins
    // again. RunScript returns an empty string on success. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void StartWithScript()
    {
        Start();
        ASSERT_EQ(m_Host.UI().RunScript(kRecordingScript), "");
    }
    std::vector<std::string> Calls()
    {
        lua_State* L = m_Host.UI().LuaState();
        std::vector<std::string> calls;
        lua_getglobal(L, "calls");
        // Reads calls[1], calls[2] and so on up to the first value that is no string. The table
        // has to be on top of the stack at each check, so the element is popped before the loop
        // goes on or breaks. If calls is no table, the loop does not run and the result is empty.
        for (int i = 1; lua_istable(L, -1); ++i)
        {
            lua_rawgeti(L, -1, i);
            const bool bText = lua_isstring(L, -1) != 0;
            // push_back copies the text while it is still on the Lua stack; after the pop the
            // pointer may no longer be valid.
            if (bText)
                calls.push_back(lua_tostring(L, -1));
            lua_pop(L, 1);
            if (!bText)
                break;
        }
        lua_pop(L, 1);
        return calls;
    }
    // Groups the lines by window, button first, so the result does not show which window got its
    // command first.
    std::vector<std::string> Highlights()
    {
        std::vector<std::string> lines = Lines("window ActivityEntryButton ");
        for (const std::string& str : Lines("window ActivityValueTab "))
            lines.push_back(str);
        return lines;
    }
};

TEST_F(ValActTabHostTest, ScriptFunctionsSendTheTwoRequestsAndAnswerTheLevel)
{
    StartWithScript();
    for (const char* pszName : {"lua_ValActRequestList", "lua_ValActGetPlayerLevel", "lua_ValActSendRequest2"})
        EXPECT_TRUE(m_Host.UI().HasScriptFunction(pszName)) << pszName;
    EXPECT_TRUE(m_Host.UI().CallScriptFunction("lua_ValActRequestList", {}).empty());
    EXPECT_TRUE(m_Host.UI().CallScriptFunction("lua_ValActSendRequest2", {}).empty());
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_ValActGetPlayerLevel", {}), (std::vector<std::string>{"30"}));
    const auto& sent = m_Host.Net().Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].nType, 112);
    // The request has a fixed size whatever it carries; only its first two bytes are compared
    // below.
    EXPECT_EQ(sent[0].bytes.size(), 15210u);  // the whole cleared frame
    EXPECT_EQ(std::vector<std::uint8_t>(sent[0].bytes.begin(), sent[0].bytes.begin() + 2),
              (std::vector<std::uint8_t>{9,    // sub-type 9
                                         1}));  // operation 1: ask for the list
    EXPECT_EQ(sent[1].nType, 112);
    EXPECT_EQ(std::vector<std::uint8_t>(sent[1].bytes.begin(), sent[1].bytes.begin() + 2),
              (std::vector<std::uint8_t>{9,    // sub-type 9
                                         2}));  // operation 2: the second request
}

TEST_F(ValActTabHostTest, AListReachesTheWindowScriptAndHighlightsOnce)
{
    StartWithScript();
    // Entry 9 has no row; 3 and 5 are unflagged (order 2 before 9), 4 flagged.
    m_Host.ServerMessage(112, BuildValueListReply({.entries = {{.nConfigId = 5, .nValue = 1234},
                                                               {.nConfigId = 9, .nValue = 999},
                                                               {.nConfigId = 4, .nValue = 17, .nFlag = 1},
                                                               {.nConfigId = 3, .nValue = 305}},
                                                   .nListFlag = 1}));
    // Flagged entries come first, then the rest by table order: 4, then 3 (order 2), then 5 (order
    // 9). Entry 9 is left out of the total of 3. The value 17 is padded to 017, while 1234 keeps
    // all its digits because the hundreds carry 12.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"3 1 1 | 4:017 " + Utf8ToGbk("副本") + " | 3:305 " +
                                                 Utf8ToGbk("签到") + " | 5:1234 " + Utf8ToGbk("竞技")}));
    EXPECT_EQ(Highlights(), (std::vector<std::string>{kHighlightA, kHighlightB}));

    // A refused reply reaches nothing; a later list with a high value highlights nothing.
    Clear();
    m_Host.ServerMessage(112, BuildValueListReply({.nResult = 1, .entries = {{.nConfigId = 3, .nValue = 1}}}));
    m_Host.ServerMessage(112, BuildValueListReply({.entries = {{.nConfigId = 3, .nValue = 900}}, .nListFlag = 2}));
    // Clear() does not touch the Lua table, so the two calls are the first list and the last one;
    // the refused reply added none.
    EXPECT_EQ(Calls().size(), 2u);
    // The list flag 2 reaches the script as 0, whereas 1 in the first list arrived as 1.
    EXPECT_EQ(Calls().back(), "1 0 0 | 3:900 " + Utf8ToGbk("签到"));
    EXPECT_TRUE(Highlights().empty());
}

// The first list is spent on a low value of 10. The value 300 comes after the stop and start and
// still highlights nothing, so a restart does not bring the check back.
TEST_F(ValActTabHostTest, TheHighlightCheckOutlivesARestart)
{
    StartWithScript();
    m_Host.ServerMessage(112, BuildValueListReply({.entries = {{.nConfigId = 3, .nValue = 10}}}));
    EXPECT_TRUE(Highlights().empty());
    m_Host.Stop();
    // Stopping takes the script functions away, and the next start has to register them again.
    EXPECT_FALSE(m_Host.UI().HasScriptFunction("lua_ValActRequestList"));
    StartWithScript();
    EXPECT_TRUE(m_Host.UI().HasScriptFunction("lua_ValActRequestList"));
    m_Host.ServerMessage(112, BuildValueListReply({.entries = {{.nConfigId = 3, .nValue = 300}}}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1 0 0 | 3:300 " + Utf8ToGbk("签到")}));
    EXPECT_TRUE(Highlights().empty());
}

TEST_F(ValActTabHostTest, BrokenScriptsAndBodiesLeaveTheModuleWorking)
{
    StartWithScript();
    const std::vector<ByteVector> messages = {
        BuildMsg112(9, 0, {}),               // no body at all
        BuildMsg112(9, 0, {1, 60}),          // a list cut after its count
        BuildMsg112(9, 0, {2, 1, 2, 3}),     // operation 2
        {9},                                 // a frame cut inside its result
    };
    for (const ByteVector& message : messages)
        m_Host.ServerMessage(112, message);
    // The cut list announces 60 entries but holds none, so the script is told 0 and its loop does
    // not run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"0 0 0"}));  // only the cut list reached the script
    // From here the call into the script fails in two ways: first the function raises an error,
    // then the global UI is gone altogether.
    ASSERT_EQ(m_Host.UI().RunScript("UI.children.gameui.OnUpdateValActTab = function() error('broken') end"), "");
    m_Host.ServerMessage(112, BuildValueListReply({.entries = {{.nConfigId = 3, .nValue = 1}}}));
    ASSERT_EQ(m_Host.UI().RunScript("UI = nil"), "");
    m_Host.ServerMessage(112, BuildValueListReply({.entries = {{.nConfigId = 3, .nValue = 1}}}));
    // Both failed calls must leave the Lua stack empty, or each later list would make it grow. The
    // level query then shows that the module still answers.
    EXPECT_EQ(lua_gettop(m_Host.UI().LuaState()), 0);
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_ValActGetPlayerLevel", {}), (std::vector<std::string>{"30"}));
}
} // namespace
