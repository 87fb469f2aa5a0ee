// The texts and actions of the task window scripts, driven through the loaded library the way a
// window script uses them: the script functions are called from Lua, tables are read in Lua and
// handed back as one text.
#include <string>
#include <vector>

#include "HostTableNames.h"
#include "TaskWorld.h"

namespace
{
// Window-script helpers: the trace lines joined by "|" after their count; the name and line count of
// the detail of the first task row of list 0 (after a refresh), or "none".
constexpr const char* kHelperScript = R"(
function JoinTrace()
    local n, t = lua_GetTraceLines()
    local s = tostring(n)
    for i = 0, n - 1 do s = s .. "|" .. t[i] end
    return s
end
function FirstDetail()
    lua_RefreshTaskList()
    for id = 0, 50 do
        local d = lua_GetTaskDetail(0, id)
        if d then return d.name .. "|" .. d.lineCount .. "|" .. d.list[0] end
    end
    return "none"
end
)";
} // namespace

class WindowTextsHostTest : public CTaskWorldTest
{
protected:
    static constexpr int kTargetNpc = 600;

    void StartWorld()
    {
        Row(100).Goal(0, 2, kTargetNpc, 0, 1);
        Text(100, "寻人");
        m_pNpcs->AddRow(BuildNpcRow(kTargetNpc, Utf8ToGbk("老张")));
        Start();
        Sync();
        ASSERT_EQ(m_Host.UI().RunScript(kHelperScript), "");
    }
    std::vector<std::string> Call(const std::string& strName, const std::vector<double>& args = {})
    {
        return m_Host.UI().CallScriptFunction(strName, args);
    }
};

TEST_F(WindowTextsHostTest, TraceLinesAndDetailFollowTheTaskLog)
{
    StartWorld();
    EXPECT_EQ(Call("JoinTrace"), std::vector<std::string>{"1|" + Utf8ToGbk("当前任务")});
    EXPECT_EQ(Call("FirstDetail"), std::vector<std::string>{"none"});

    Accept(100);
    EXPECT_EQ(Call("JoinTrace"), std::vector<std::string>{"3|" + Utf8ToGbk("当前任务") + "|[task=100]" +
                                                          Utf8ToGbk("寻人") + "[/task]|  - [link=2,600]" +
                                                          Utf8ToGbk("老张") + "[/link]: 0/1"});
    // The detail: the name, two lines (the empty goal section and the target line).
    EXPECT_EQ(Call("FirstDetail"), std::vector<std::string>{Utf8ToGbk("寻人") + "|2|"});
    EXPECT_EQ(Call("lua_IsTaskOnLog", {100}), std::vector<std::string>{"1"});
}

TEST_F(WindowTextsHostTest, AcceptTaskSendsTheAcceptRequest)
{
    StartWorld();
    EXPECT_TRUE(Call("lua_AcceptTask", {100}).empty());
    m_Host.Pump();
    EXPECT_EQ(SentCommands(), std::vector<int>{1});
}

TEST_F(WindowTextsHostTest, OfferedTasksNearTheLimitStillTakeAShorterNameThatFits)
{
    // Eleven 200-byte names (2375 bytes) and a 128-byte one (144) leave 40 bytes: a 60-byte name
    // (entry 76) is passed over without its row being needed, a 24-byte one (entry 40) fills the
    // text exactly, and a one-byte name after it is only counted.
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i)
        names.push_back(std::string(200, static_cast<char>('a' + i)));
    names.push_back(std::string(128, 'p'));
    names.push_back(std::string(60, 'q'));
    names.push_back(std::string(24, 'r'));
    names.push_back("s");
    std::string strExpected;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        Row(200 + static_cast<int>(i), 1).AcceptNpc(kNpcId).MinLevel(1).MaxLevel(99);
        Text(200 + static_cast<int>(i), names[i]);
        if (i != 12 && i != 14)
            strExpected += (i == 0 ? "" : "\n") + std::string("(unknown NPC): ") + names[i];
    }
    ASSERT_EQ(strExpected.size(), 2559u);
    StartWorld();
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {1}), (std::vector<std::string>{strExpected, "15"}));
    // Asked again, with every name now kept by its task, the list comes out the same.
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {1}), (std::vector<std::string>{strExpected, "15"}));
}

TEST_F(WindowTextsHostTest, OfferedEntriesFollowTheTablesOfEachStart)
{
    // The accept NPC has a place row and a name in the first start; after a stop the NPC is renamed
    // and the task's name is longer, then the place row is gone: each start shows its own tables,
    // and the lengths of the first start decide nothing after it.
    auto pPlaces = std::make_shared<CHostTable>(kPlaceRowSize);
    pPlaces->AddRow(BuildPlaceRow(kNpcId, Utf8ToGbk("老李"), Utf8ToGbk("村口")));
    m_Host.Tables().SetTable(kTablePlace, pPlaces);
    m_Host.DataTables().SetName(kNpcId, Utf8ToGbk("老李"));
    Row(200, 1).AcceptNpc(kNpcId).MinLevel(1).MaxLevel(99);
    Text(200, "first");
    StartWorld();
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {1}),
              (std::vector<std::string>{"[link=1,777]" + Utf8ToGbk("老李") + "[/link]: first", "1"}));

    m_Host.Stop();
    m_Host.DataTables().SetName(kNpcId, Utf8ToGbk("李老汉"));
    m_pTexts = std::make_shared<CHostTextTable>();
    Text(200, "the second name");
    Start();
    Sync();
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {1}),
              (std::vector<std::string>{"[link=1,777]" + Utf8ToGbk("李老汉") + "[/link]: the second name", "1"}));

    m_Host.Stop();
    m_Host.Tables().SetTable(kTablePlace, std::make_shared<CHostTable>(kPlaceRowSize));
    Start();
    Sync();
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {1}),
              (std::vector<std::string>{"(unknown NPC): the second name", "1"}));
}

TEST_F(WindowTextsHostTest, OfferedEntriesLongerThanTheirLimitAreCutAtAWholeCharacter)
{
    // Two 600-byte names of two-byte characters. The first entry, "(unknown NPC): " (15 bytes) and
    // the name, is cut to 499 bytes (242 characters); the second, one byte longer in front, to 498
    // (241 characters), as a character cannot be split.
    std::string strUtf8Name;
    for (int i = 0; i < 300; ++i)
        strUtf8Name += "字";
    for (int i = 0; i < 2; ++i)
    {
        Row(200 + i, 1).AcceptNpc(kNpcId).MinLevel(1).MaxLevel(99);
        Text(200 + i, strUtf8Name);
    }
    StartWorld();
    const std::string strName = Utf8ToGbk(strUtf8Name);
    const std::string strExpected = "(unknown NPC): " + strName.substr(0, 484) + "\n(unknown NPC): " +
                                    strName.substr(0, 482);
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {1}), (std::vector<std::string>{strExpected, "2"}));
}

TEST_F(WindowTextsHostTest, NpcTalkSendsTheRequestAndOpensTheDialog)
{
    StartWorld();
    EXPECT_TRUE(Call("lua_RequestNpcTalk", {kNpcId, 1}).empty());
    EXPECT_TRUE(SentCommands().empty());

    EXPECT_TRUE(Call("lua_RequestNpcTalk", {kNpcId}).empty());
    EXPECT_EQ(SentCommands(), std::vector<int>{17});
    EXPECT_EQ(Lines("ui.event 80"), std::vector<std::string>{UIEvent(80, "OnOpenNpcDlg", "0,3,777")});
}

TEST_F(WindowTextsHostTest, OfferedTasksStopGrowingAtTheTextLimitAndCountOn)
{
    // Main tasks (kind 1) offered by an NPC without place row. An entry is "(unknown NPC): " and the
    // name, with a line break before all but the first. Eleven 200-byte names take 215 + 10 * 216 =
    // 2375 of the 2559 bytes; the twelfth (216) does not fit, but the shorter 168-byte one after it
    // fills the text exactly (184), and the last is only counted. A side task (kind 3) among them
    // is not taken.
    const std::string strNoNpc = "(unknown NPC): ";
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back(std::string(199, static_cast<char>('a' + i)) + "!");
    names.push_back(std::string(168, 'z'));
    names.push_back("y");
    std::string strExpected;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        Row(200 + static_cast<int>(i), 1).AcceptNpc(kNpcId).MinLevel(1).MaxLevel(99);
        Text(200 + static_cast<int>(i), names[i]);
        if (i < 11 || i == 12)
            strExpected += (i == 0 ? "" : "\n") + strNoNpc + names[i];
    }
    ASSERT_EQ(strExpected.size(), 2559u);
    Row(300, 3).AcceptNpc(kNpcId).MinLevel(1).MaxLevel(99);
    Text(300, "side");
    StartWorld();
    ASSERT_EQ(Call("lua_GetTaskCount", {2}), std::vector<std::string>{"15"});
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {1}), (std::vector<std::string>{strExpected, "14"}));
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {2}), (std::vector<std::string>{strNoNpc + "side", "1"}));
    EXPECT_EQ(Call("lua_GetAcceptableTasks", {4}), (std::vector<std::string>{"", "0"}));
}
