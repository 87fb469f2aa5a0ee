// The activity value tab: the list it keeps, the two ordered index lists, the table it hands to the
// window script, the requests, the one highlight of the process and the script call itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <lua.hpp>

#include "ModuleFixture.h"
#include "TextConstants.h"
#include "Activities/ValActTab.h"
#include "Activities/ValueList.h"
#include "Activities/ValueTable.h"

namespace
{
// The window script: each call is written down as one line, "total nA flag" followed by each entry
// of the table as "key:flag id hundreds,tens,units text", and the number of keys of the table.
constexpr const char* kRecordingScript = R"(
calls = {}
UI = {children = {gameui = {}}}
function UI.children.gameui.OnUpdateValActTab(total, nA, flag, entries, extra)
  local s = total .. " " .. nA .. " " .. flag
  local keys = 0
  for _ in pairs(entries) do keys = keys + 1 end
  for i = 1, keys do
    local e = entries[i]
    s = s .. " | " .. i .. ":" .. e.flag .. " " .. e.id .. " " .. e.hundreds .. "," .. e.tens .. "," .. e.units ..
        " " .. e.text
  end
  calls[#calls + 1] = s .. " #" .. keys .. (extra == nil and "" or " extra")
end
)";

class ValActTabTest : public CModuleFixture
{
protected:
    ValActTabTest()
    {
        CValActTab::Highlighted() = false;  // the process's one highlight, taken by an earlier test
        EXPECT_EQ(m_Host.UI().RunScript(kRecordingScript), "");
    }

    // Installs the configuration rows, then makes and initialises the tab.
    void Make(const std::vector<std::vector<std::uint8_t>>& rows, std::size_t nRowSize = kValActRowSize)
    {
        auto pTable = std::make_shared<CHostTable>(nRowSize);
        for (const auto& row : rows)
            pTable->AddRow(row);
        m_Host.Tables().SetTable(kTableValAct, pTable);
        m_pTab = std::make_unique<CValActTab>();
        m_pTab->Init();
    }
    // Delivers the body of a value list reply (the message without its 3-byte frame).
    void Deliver(const SValueListReplyFields& fields)
    {
        const ByteVector message = BuildValueListReply(fields);
        m_pTab->OnServerMessage(message.data() + kMsg112FrameSize, message.size() - kMsg112FrameSize);
    }
    std::vector<std::string> Calls()
    {
        lua_State* L = m_Host.UI().LuaState();
        std::vector<std::string> calls;
        lua_getglobal(L, "calls");
        for (int i = 1; lua_istable(L, -1); ++i)
        {
            lua_rawgeti(L, -1, i);
            if (!lua_isstring(L, -1))
            {
                lua_pop(L, 1);
                break;
            }
            calls.push_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return calls;
    }
    std::vector<std::string> Highlights()
    {
        std::vector<std::string> lines = Lines("window ActivityEntryButton");
        for (const std::string& str : Lines("window ActivityValueTab"))
            lines.push_back(str);
        return lines;
    }

    std::unique_ptr<CValActTab> m_pTab;
};

TEST_F(ValActTabTest, InitFindsTheTableAndRegistersThreeFunctions)
{
    Make({});
    EXPECT_NE(m_pTab->ConfigTable(), nullptr);
    EXPECT_EQ(CValActTab::GetSingleton(), m_pTab.get());
    std::vector<std::string> names;
    for (const auto& fn : m_Host.UI().ScriptFunctions())
    {
        EXPECT_EQ(fn.nModuleId, m_pQuestor->GetId());
        names.push_back(fn.strName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"lua_ValActRequestList", "lua_ValActGetPlayerLevel",
                                               "lua_ValActSendRequest2"}));
    m_pTab.reset();
    EXPECT_EQ(CValActTab::GetSingleton(), nullptr);
}

TEST_F(ValActTabTest, EntriesAreSplitByFlagAndOrderedByTheirRows)
{
    // Rows: id -> order byte. Entry 3 (id 99) has no row and is left out.
    Make({BuildValActRow(5, 10, "A"), BuildValActRow(1, 11, "B"), BuildValActRow(5, 12, "C"),
          BuildValActRow(200, 13, "D"), BuildValActRow(3, -3, "E")});
    Deliver({.entries = {{.nConfigId = 10, .nValue = 305, .nFlag = 0},
                         {.nConfigId = 11, .nValue = 1234, .nFlag = 0},
                         {.nConfigId = 13, .nValue = 7, .nFlag = 2},
                         {.nConfigId = 99, .nValue = 1, .nFlag = 0},
                         {.nConfigId = 12, .nValue = 65535, .nFlag = 0},
                         {.nConfigId = -3, .nValue = 0, .nFlag = 1}},
             .nListFlag = 1});
    // Flagged first (order 3 before 200) whatever their order bytes; then the unflagged ones, the two
    // of order 5 in message order.
    EXPECT_EQ(m_pTab->FlaggedIndexes(), (std::vector<std::int32_t>{5, 2}));
    EXPECT_EQ(m_pTab->UnflaggedIndexes(), (std::vector<std::int32_t>{1, 0, 4}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "5 2 1"
                           " | 1:1 -3 0,0,0 E"
                           " | 2:2 13 0,0,7 D"
                           " | 3:0 11 12,3,4 B"
                           " | 4:0 10 3,0,5 A"
                           " | 5:0 12 655,3,5 C"
                           " #5"}));
}

TEST_F(ValActTabTest, CompareEntriesNeedsBothRows)
{
    Make({BuildValActRow(1, 1, ""), BuildValActRow(255, 2, "")});
    Deliver({.entries = {{.nConfigId = 1}, {.nConfigId = 2}, {.nConfigId = 3}}});
    EXPECT_TRUE(m_pTab->CompareEntries(0, 1));   // unsigned order bytes: 1 < 255
    EXPECT_FALSE(m_pTab->CompareEntries(1, 0));
    EXPECT_FALSE(m_pTab->CompareEntries(0, 2));  // no row for id 3
    EXPECT_FALSE(m_pTab->CompareEntries(0, 3));  // past the count
    EXPECT_FALSE(m_pTab->CompareEntries(-1, 0));
    EXPECT_EQ(m_pTab->FindConfigRow(3).Data(), nullptr);
}

TEST_F(ValActTabTest, ListsWithoutRowsOrTablesCallTheScriptWithNothing)
{
    struct SCase
    {
        const char* pszName;
        bool bWithTable;
    };
    for (const SCase& c : {SCase{"no matching rows", true}, SCase{"no table", false}})
    {
        SCOPED_TRACE(c.pszName);
        m_Host.UI().RunScript("calls = {}");
        if (c.bWithTable)
            Make({BuildValActRow(1, 50, "X")});
        else
        {
            m_Host.Tables().RemoveTable(kTableValAct);
            m_pTab.reset();
            m_pTab = std::make_unique<CValActTab>();
            m_pTab->Init();
            EXPECT_EQ(m_pTab->ConfigTable(), nullptr);
        }
        Deliver({.entries = {{.nConfigId = 1, .nValue = 999}, {.nConfigId = 2, .nFlag = 1}}, .nListFlag = 2});
        EXPECT_EQ(Calls(), (std::vector<std::string>{"0 0 0 #0"}));
        m_pTab.reset();
    }
}

TEST_F(ValActTabTest, TheCountIsClampedAndShortBodiesReadAsZero)
{
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<SValueEntryFields> entries;
    for (int i = 0; i < 50; ++i)
    {
        rows.push_back(BuildValActRow(static_cast<std::uint8_t>(i), static_cast<std::int16_t>(100 + i), ""));
        entries.push_back({.nConfigId = static_cast<std::int16_t>(100 + i), .nValue = 1});
    }
    rows.push_back(BuildValActRow(0, 0, "zero"));
    Make(rows);
    Deliver({.entries = entries, .count = 255});
    EXPECT_EQ(m_pTab->List().EntryCount(), 50);
    EXPECT_EQ(m_pTab->UnflaggedIndexes().size(), 50u);

    // A body cut after the first entry: the count says 3, the missing entries read as id 0.
    const ByteVector message =
        BuildValueListReply({.entries = {{.nConfigId = 100, .nValue = 42, .nFlag = 1}}, .count = 3, .nListFlag = 1});
    m_pTab->OnServerMessage(message.data() + kMsg112FrameSize, 1 + 1 + 5);
    EXPECT_EQ(m_pTab->List().nListFlag, 0);
    EXPECT_EQ(m_pTab->FlaggedIndexes(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(m_pTab->UnflaggedIndexes(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Calls().back(), "3 1 0 | 1:1 100 0,4,2  | 2:0 0 0,0,0 zero | 3:0 0 0,0,0 zero #3");
}

TEST_F(ValActTabTest, OtherOperationsAndEmptyBodiesAreIgnored)
{
    Make({BuildValActRow(1, 7, "A")});
    Deliver({.entries = {{.nConfigId = 7, .nValue = 5}}});
    ASSERT_EQ(Calls().size(), 1u);
    Deliver({.nOperation = 2, .entries = {{.nConfigId = 7, .nValue = 9}}});
    m_pTab->OnServerMessage(nullptr, 0);
    const std::uint8_t op1 = 1;
    m_pTab->OnServerMessage(&op1, 0);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(m_pTab->List().entries[0].nValue, 5);
}

TEST_F(ValActTabTest, CaptionsEndAtTheirZeroOrTheRowsEnd)
{
    // A 6-byte row holds 3 caption bytes and no terminator.
    Make({BuildValActRow(1, 1, "\xb2\xe2\xca\xd4"), BuildValActRow(2, 2, "ab\0cd")}, 6);  // 测试 (cut to 3 bytes)
    Deliver({.entries = {{.nConfigId = 1}, {.nConfigId = 2}}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"2 0 0 | 1:0 1 0,0,0 \xb2\xe2\xca | 2:0 2 0,0,0 ab #2"}));
}

TEST_F(ValActTabTest, RequestsWriteSubTypeAndOperationIntoACleanedBuffer)
{
    Make({});
    std::fill_n(m_Host.Net().GetSendBuffer(), CHostNetModule::kBufferSize, 0xAB);
    m_pTab->RequestList();
    m_Host.UI().CallScriptFunction("lua_ValActSendRequest2", {});
    const auto& sent = m_Host.Net().Sent();
    ASSERT_EQ(sent.size(), 2u);
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].nType, 112);
        ASSERT_GE(sent[i].bytes.size(), 2u);
        EXPECT_EQ(sent[i].bytes[0], 9);      // sub-type
        EXPECT_EQ(sent[i].bytes[1], i + 1);  // operation 1, then 2
    }
    // The whole frame was cleared: the message is 15210 bytes, zero behind the two written.
    ASSERT_EQ(sent[0].bytes.size(), static_cast<std::size_t>(kNetSendBufferMinSize));
    EXPECT_EQ(std::count(sent[0].bytes.begin() + 2, sent[0].bytes.end(), 0), kNetSendBufferMinSize - 2);

    // Without the network module the requests send nothing.
    m_Host.Net().ClearSent();
    g_pNetModule = nullptr;
    m_pTab.reset();
    CValActTab offline;  // the singleton that the script functions reach
    offline.Init();
    m_Host.UI().CallScriptFunction("lua_ValActRequestList", {});
    offline.SendRequest2();
    EXPECT_TRUE(m_Host.Net().Sent().empty());
}

TEST_F(ValActTabTest, PlayerLevelFallsBackToOne)
{
    Make({});
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_ValActGetPlayerLevel", {}), (std::vector<std::string>{"50"}));
    m_Host.Actors().SetHasPlayer(false);
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_ValActGetPlayerLevel", {}), (std::vector<std::string>{"1"}));
}

TEST_F(ValActTabTest, TheFirstListWithAHighUnflaggedValueHighlightsBothWindows)
{
    Make({BuildValActRow(1, 1, ""), BuildValActRow(1, 2, "")});
    // A flagged 999 does not count; an unflagged 300 does.
    Deliver({.entries = {{.nConfigId = 1, .nValue = 999, .nFlag = 1}, {.nConfigId = 2, .nValue = 300}}});
    EXPECT_TRUE(CValActTab::Highlighted());
    EXPECT_EQ(Highlights(), (std::vector<std::string>{"window ActivityEntryButton cmd=45 param=0 value=1 text=\"\"",
                                                      "window ActivityValueTab cmd=45 param=0 value=1 text=\"\""}));
    m_Host.Transcript().Clear();
    Deliver({.entries = {{.nConfigId = 2, .nValue = 400}}});
    EXPECT_TRUE(Highlights().empty());
}

TEST_F(ValActTabTest, TheHighlightCheckRunsForTheFirstListOnly)
{
    Make({BuildValActRow(1, 1, ""), BuildValActRow(1, 2, "")});
    EXPECT_FALSE(CValActTab::Highlighted());
    Deliver({.entries = {{.nConfigId = 1, .nValue = 299}, {.nConfigId = 2, .nValue = 999, .nFlag = 1}}});
    EXPECT_TRUE(CValActTab::Highlighted());
    Deliver({.entries = {{.nConfigId = 1, .nValue = 300}}});
    EXPECT_TRUE(Highlights().empty());
}

TEST_F(ValActTabTest, AMissingHighlightWindowHighlightsNothing)
{
    m_Host.UI().SetOnlyKnownWindows(true);
    m_Host.UI().AddWindow("ActivityEntryButton");
    Make({BuildValActRow(1, 1, "")});
    Deliver({.entries = {{.nConfigId = 1, .nValue = 300}}});
    EXPECT_TRUE(CValActTab::Highlighted());
    EXPECT_TRUE(Highlights().empty());
}

// The script call on its own: the path from the globals, its failures and the stack it leaves.
TEST_F(ValActTabTest, TheScriptCallReachesOnlyAFunctionAtTheEndOfThePath)
{
    lua_State* L = m_Host.UI().LuaState();
    CValueList args;
    const CValueInt seven(7);
    CValueTable table;
    table.AddString("k", "v");
    args.Add(&seven);
    args.Add(&table);
    struct SCase
    {
        const char* pszScript;
        int nResult;
        const char* pszGot;  // the global "got" after the call
    };
    const SCase cases[] = {
        {"UI = nil", -1, "nil"},
        {"UI = 5", -1, "nil"},
        {"UI = {}", -1, "nil"},
        {"UI = {children = 'x'}", -1, "nil"},
        {"UI = {children = {}}", -1, "nil"},
        {"UI = {children = {gameui = {OnUpdateValActTab = 3}}}", -1, "nil"},
        {"UI = {children = {gameui = {OnUpdateValActTab = function() error('boom') end}}}", -1, "nil"},
        {"UI = {children = {gameui = {OnUpdateValActTab = function(a, t, x) got = a .. t.k .. tostring(x) end}}}",
         0, "7vnil"},
        // A proxy along the path is indexed like a table.
        {"UI = setmetatable({}, {__index = function(_, k) return {gameui = {OnUpdateValActTab = function(a) got = "
         "k .. a end}} end})",
         0, "children7"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszScript);
        ASSERT_EQ(m_Host.UI().RunScript(std::string("got = nil ") + c.pszScript), "");
        lua_pushinteger(L, 123);  // something of the caller's that must stay
        const int nTop = lua_gettop(L);
        EXPECT_EQ(CallOnUpdateValActTab(L, args), c.nResult);
        EXPECT_EQ(lua_gettop(L), nTop);
        EXPECT_EQ(lua_tointeger(L, -1), 123);
        lua_settop(L, nTop - 1);
        lua_getglobal(L, "got");
        EXPECT_EQ(std::string(lua_isnil(L, -1) ? "nil" : lua_tostring(L, -1)), c.pszGot);
        lua_pop(L, 1);
    }
    EXPECT_EQ(CallOnUpdateValActTab(nullptr, args), -1);
}
} // namespace
