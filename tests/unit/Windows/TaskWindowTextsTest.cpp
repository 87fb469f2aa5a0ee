// The texts of the task window scripts: the detail table of a task row, task counts, the offered
// tasks, the trace lines, the dialog, target and submit tables, the on-log check, and the accept and
// NPC talk actions. Each script function is called on the host's Lua state as a script would call
// it; tables are read back field by field. Rows are put straight into list 0 of the window logic.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TaskTextFixture.h"
#include "Windows/TaskUILogic.h"

#include <lua.hpp>

namespace
{
// A value of a script result as text: numbers in their shortest form, booleans as true/false.
std::string ValueText(lua_State* L, int nIndex)
{
    switch (lua_type(L, nIndex))
    {
    case LUA_TNUMBER: {
        char sz[32];
        std::snprintf(sz, sizeof(sz), "%.15g", lua_tonumber(L, nIndex));
        return sz;
    }
    case LUA_TBOOLEAN:
        return lua_toboolean(L, nIndex) != 0 ? "true" : "false";
    case LUA_TSTRING:
        return lua_tostring(L, nIndex);
    default:
        return lua_typename(L, lua_type(L, nIndex));
    }
}

// A result table read back: its text-keyed fields and its nested lists (index 0 upward).
struct SResultTable
{
    std::map<std::string, std::string> fields;
    std::map<std::string, std::vector<std::string>> lists;

    const std::string& operator[](const std::string& strKey) const
    {
        static const std::string s_strMissing = "<missing>";
        auto it = fields.find(strKey);
        return it != fields.end() ? it->second : s_strMissing;
    }
    // The nested list under a key (empty when there is none).
    std::vector<std::string> List(const std::string& strKey) const
    {
        auto it = lists.find(strKey);
        return it != lists.end() ? it->second : std::vector<std::string>();
    }
};

// The entries of a list table from index 0; a gap ends the list.
std::vector<std::string> ReadList(lua_State* L, int nIndex)
{
    std::vector<std::string> items;
    for (int i = 0;; ++i)
    {
        lua_rawgeti(L, nIndex, i);
        const bool bNil = lua_isnil(L, -1);
        if (!bNil)
            items.push_back(ValueText(L, -1));
        lua_pop(L, 1);
        if (bNil)
            return items;
    }
}

SResultTable ReadTable(lua_State* L, int nIndex)
{
    SResultTable table;
    lua_pushnil(L);
    while (lua_next(L, nIndex) != 0)
    {
        const std::string strKey = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "#" + ValueText(L, -2);
        if (lua_istable(L, -1))
            table.lists[strKey] = ReadList(L, lua_gettop(L));
        else
            table.fields[strKey] = ValueText(L, -1);
        lua_pop(L, 1);
    }
    return table;
}
} // namespace

class TaskWindowTextsTest : public CTaskTextFixture
{
protected:
    static constexpr int kAcceptNpc = 500;
    static constexpr int kSubmitNpc = 501;
    static constexpr int kTargetNpc = 600;

    TaskWindowTextsTest()
    {
        g_pScriptEngine = &m_Host.UI().ScriptEngine();
        m_pLogic = std::make_unique<CTaskUILogic>();
        L = m_Host.UI().LuaState();
    }
    ~TaskWindowTextsTest() override
    {
        lua_settop(L, 0);
        m_pLogic.reset();
        g_pScriptEngine = nullptr;
    }

    // Calls a script function with number arguments; its results stay on the stack from index 1.
    int Call(lua_CFunction pfn, const std::vector<double>& args = {})
    {
        lua_settop(L, 0);
        lua_pushcfunction(L, pfn);
        for (double d : args)
            lua_pushnumber(L, d);
        if (lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0) != 0)
        {
            ADD_FAILURE() << "script error: " << lua_tostring(L, -1);
            lua_settop(L, 0);
        }
        return lua_gettop(L);
    }
    // The single table result of a call, or nullopt (nil, or no table).
    std::optional<SResultTable> CallTable(lua_CFunction pfn, const std::vector<double>& args)
    {
        const int nResults = Call(pfn, args);
        EXPECT_EQ(nResults, 1);
        if (nResults < 1 || !lua_istable(L, 1))
            return std::nullopt;
        return ReadTable(L, 1);
    }
    // The results of a call as texts.
    std::vector<std::string> CallValues(lua_CFunction pfn, const std::vector<double>& args = {})
    {
        const int nResults = Call(pfn, args);
        std::vector<std::string> values;
        for (int i = 1; i <= nResults; ++i)
            values.push_back(ValueText(L, i));
        return values;
    }
    std::optional<SResultTable> Detail(int nRowId, int nList = 0)
    {
        return CallTable(&CTaskUILogic::LuaGetTaskDetail, {static_cast<double>(nList), static_cast<double>(nRowId)});
    }

    // A row of list 0: a task row of the task, or a header row (task id 0).
    void ListRow(int nRowId, int nTaskId, int nKind = TASK_LIST_ROW_TASK, const std::string& strText = "")
    {
        STaskListRow row;
        row.nParentId = nKind == TASK_LIST_ROW_TASK ? 0 : -1;
        row.nRowId = nRowId;
        row.nKind = nKind;
        row.nTaskId = nTaskId;
        std::snprintf(row.szText, sizeof(row.szText), "%s", strText.c_str());
        m_pLogic->m_Lists[0].push_back(row);
    }

    // A task with accept and submit NPCs, one NPC goal, a text row and a row of list 0 (row id =
    // task id).
    CTaskConfigBuilder& PlainTask(int nTaskId, const std::string& strName, int nKind = 1)
    {
        CTaskConfigBuilder& row = Row(nTaskId, static_cast<std::int8_t>(nKind))
                                      .AcceptNpc(kAcceptNpc)
                                      .SubmitNpc(kSubmitNpc)
                                      .Goal(0, 2, kTargetNpc, 0, 1);
        Texts(nTaskId, {{0, Gbk(strName)},
                        {1, Gbk("对话")},
                        {5, Gbk("交付")},
                        {8, Gbk("描述 {player}")},
                        {9, Gbk("目标")},
                        {10, Gbk("奖励")}});
        ListRow(nTaskId, nTaskId);
        return row;
    }
    void World()
    {
        NpcRow(kTargetNpc, Gbk("老张"));
        Place(kAcceptNpc, Gbk("村长"));
        BuildAll();
    }

    lua_State* L = nullptr;
    std::unique_ptr<CTaskUILogic> m_pLogic;
};

TEST_F(TaskWindowTextsTest, NumberTextsComposeTensAndOnes)
{
    const struct
    {
        int n;
        const char* pszUtf8;
    } cases[] = {
        {0, "零"},      {7, "七"},      {10, "十"},     {11, "十一"},     {19, "十九"},
        {20, "二十"},   {35, "三十五"}, {90, "九十"},   {109, "十十九"}, {110, "110"},
        {-1, "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTaskUILogic::FormatChineseNumber(c.n), Gbk(c.pszUtf8)) << c.n;
}

TEST_F(TaskWindowTextsTest, DetailIsNilWithoutATaskRowOrTask)
{
    PlainTask(100, "寻人");
    Row(101);  // no text row, no list row
    ListRow(0, 0, TASK_LIST_ROW_GROUP, "header");
    ListRow(1, 0);    // the fixed row of list 0: no task
    ListRow(7, 999);  // a task id without configuration row
    World();

    EXPECT_FALSE(Detail(0));
    EXPECT_FALSE(Detail(1));
    EXPECT_FALSE(Detail(7));
    EXPECT_FALSE(Detail(55));     // no such row
    EXPECT_FALSE(Detail(100, 5)); // no such list
    EXPECT_TRUE(Detail(100));
}

TEST_F(TaskWindowTextsTest, DetailOfAnAcceptedTask)
{
    PlainTask(100, "寻人").Reward(0, 7, 0, 300, 0);
    World();
    Accept(100);

    const std::optional<SResultTable> detail = Detail(100);
    ASSERT_TRUE(detail);
    const SResultTable& t = *detail;
    EXPECT_EQ(t["kind"], "1");
    EXPECT_EQ(t["name"], Gbk("寻人"));
    // The accept NPC has a place row and links; the submit NPC has none and shows the placeholder.
    EXPECT_EQ(t["acceptNpc"], "[link=1,500]" + Gbk("村长") + "[/link]");
    EXPECT_EQ(t["submitNpc"], "(no submit NPC)");
    EXPECT_EQ(t["territory"], "false");
    EXPECT_EQ(t["taskId"], "100");
    EXPECT_EQ(t["cycle"], "");
    EXPECT_EQ(t["time"], "");
    EXPECT_EQ(t["prerequisites"], "");
    EXPECT_EQ(t["description"], Gbk("描述 林风"));
    EXPECT_EQ(t["reward"], Gbk("奖励") + "\n- Experience 300\n");
    EXPECT_EQ(t["fixedCount"], "0");
    EXPECT_EQ(t["choiceText"], "");
    EXPECT_EQ(t["choiceCount"], "0");
    EXPECT_EQ(t["marked"], "0");
    // The goal section, then one target line per goal.
    EXPECT_EQ(t.List("list"), (std::vector<std::string>{Gbk("目标"), "* [link=2,600]" + Gbk("老张") + "[/link]  0/1"}));
    EXPECT_EQ(t["lineCount"], "2");
}

TEST_F(TaskWindowTextsTest, TheDetailKeepsItsChoiceTextUnderTheKeyOfTheOtherTables)
{
    PlainTask(100, "寻人").Reward(0, 3, 1000001, 1, 1).Reward(1, 3, 1000002, 1, 1).ChoiceCount(1);
    World();
    Accept(100);
    const std::optional<SResultTable> detail = Detail(100);
    ASSERT_TRUE(detail);
    EXPECT_EQ((*detail)["choiceText"], "Choose 1 item(s)");
    EXPECT_EQ((*detail)["choiceCount"], "2");
    EXPECT_EQ(detail->fields.count("choice"), 0u);
}

TEST_F(TaskWindowTextsTest, DetailLinksFallBackToThePlainFormAndMarksByPrefix)
{
    PlainTask(100, "寻人");
    m_pLogic->m_Lists[0].back().szText[0] = '/';
    m_pLogic->m_Lists[0].back().szText[1] = 'P';
    World();
    m_Host.Links().SetRefused(1, kAcceptNpc, true);

    const std::optional<SResultTable> detail = Detail(100);
    ASSERT_TRUE(detail);
    EXPECT_EQ((*detail)["acceptNpc"], "[name=1,500]" + Gbk("村长") + "[/name]");
    EXPECT_EQ((*detail)["marked"], "1");
}

TEST_F(TaskWindowTextsTest, DetailRemainingTime)
{
    // Limit 0 is the time limit (target in seconds); the clock runs the seconds elapsed since acceptance.
    const struct
    {
        std::int32_t nLimitSec;
        std::int32_t nElapsedSec;
        const char* pszUtf8;
    } cases[] = {
        {3600, 1, "剩余时间：0小时59分59秒"},
        {30 * 3600 + 2, 1, "剩余时间：30小时0分1秒"},  // no day part
        {10, 10, "即将超时"},                          // less than a second left
        {10, 20, "即将超时"},                          // ran out
    };
    int nTaskId = 100;
    for (const auto& c : cases)
    {
        PlainTask(nTaskId, "限时").RemainingTimeDisplay(1).Limit(0, 3, 0, 0, c.nLimitSec);
        ++nTaskId;
    }
    World();
    nTaskId = 100;
    for (const auto& c : cases)
    {
        CReferenceHost::SetTick(1000000);
        Accept(nTaskId);
        CReferenceHost::SetTick(1000000 + 1000 * static_cast<std::uint32_t>(c.nElapsedSec));
        Task(nTaskId).UpdateTimer();
        const std::optional<SResultTable> detail = Detail(nTaskId);
        ASSERT_TRUE(detail);
        EXPECT_EQ((*detail)["time"], Gbk(c.pszUtf8)) << c.nLimitSec << " " << c.nElapsedSec;
        ++nTaskId;
    }
}

TEST_F(TaskWindowTextsTest, DetailListOfPracticeAndFamilyTasks)
{
    PlainTask(100, "修行", TK_PRACTICE);
    Row(200, TK_FAMILY).AcceptNpc(kAcceptNpc);
    Texts(200, {{0, Gbk("家族")}});
    ListRow(200, 200);
    SubRow(20, 200).Goal(0, 2, kTargetNpc, 0, 1);
    SubTexts(21, {{6, Gbk("家族目标")}});
    World();
    Accept(100);
    AcceptSub(200, 20, 21);

    const std::optional<SResultTable> practice = Detail(100);
    ASSERT_TRUE(practice);
    EXPECT_EQ(practice->List("list").size(), 1u);
    EXPECT_EQ((*practice)["lineCount"], "1");

    const std::optional<SResultTable> family = Detail(200);
    ASSERT_TRUE(family);
    const std::vector<std::string> lines = family->List("list");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), Gbk("已完成0次"));
    EXPECT_EQ((*family)["lineCount"], std::to_string(lines.size()));
    EXPECT_EQ((*family)["cycle"], "(0/10)");
}

TEST_F(TaskWindowTextsTest, TaskCounts)
{
    PlainTask(100, "甲");
    PlainTask(101, "乙");
    PlainTask(102, "丙");
    World();
    Accept(100);
    Task(101).SetState(TS_AVAILABLE);
    Task(102).SetState(TS_AVAILABLE);

    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetTaskCount, {0}), std::vector<std::string>{"1"});
    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetTaskCount, {2}), std::vector<std::string>{"2"});
    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetTaskCount, {1}), std::vector<std::string>{"0"});
    // A finished task that cannot be taken again counts as finished.
    Task(100).SetState(TS_FINISHED);
    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetTaskCount, {1}), std::vector<std::string>{"1"});
    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetTaskCount, {0}), std::vector<std::string>{"0"});
    // Any other value answers 0, never the argument itself.
    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetTaskCount, {7}), std::vector<std::string>{"0"});
}

TEST_F(TaskWindowTextsTest, OfferedTasksByClass)
{
    PlainTask(100, "主线", 1);
    PlainTask(101, "支线", 3);
    PlainTask(102, "其他", 7).AcceptNpc(kSubmitNpc);  // no place row
    World();
    for (int nTaskId : {100, 101, 102})
        Task(nTaskId).SetState(TS_AVAILABLE);
    ASSERT_EQ(Mgr().OfferIds().Size(), 3);

    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetAcceptableTasks, {1}),
              (std::vector<std::string>{"[link=1,500]" + Gbk("村长") + "[/link]: " + Gbk("主线"), "1"}));
    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetAcceptableTasks, {3}),
              (std::vector<std::string>{"(unknown NPC): " + Gbk("其他"), "1"}));
    EXPECT_EQ(CallValues(&CTaskUILogic::LuaGetAcceptableTasks, {4}), (std::vector<std::string>{"", "0"}));
}

TEST_F(TaskWindowTextsTest, OfferedTasksTextStopsGrowingButCountsEveryTask)
{
    const std::string strLongName(400, 'x');
    for (int i = 0; i < 10; ++i)
        PlainTask(100 + i, strLongName);
    World();
    for (int i = 0; i < 10; ++i)
        Task(100 + i).SetState(TS_AVAILABLE);

    const std::vector<std::string> values = CallValues(&CTaskUILogic::LuaGetAcceptableTasks, {1});
    ASSERT_EQ(values.size(), 2u);
    EXPECT_LE(values[0].size(), 2559u);
    EXPECT_GT(values[0].size(), 2000u);
    EXPECT_EQ(values[1], "10");
}

class TaskTraceLinesTest : public TaskWindowTextsTest
{
protected:
    // The trace lines: the count, then the lines from index 0.
    std::vector<std::string> Trace()
    {
        const int nResults = Call(&CTaskUILogic::LuaGetTraceLines);
        EXPECT_EQ(nResults, 2);
        if (nResults != 2 || !lua_istable(L, 2))
            return {};
        std::vector<std::string> lines = ReadList(L, 2);
        EXPECT_EQ(ValueText(L, 1), std::to_string(lines.size()));
        return lines;
    }
};

TEST_F(TaskTraceLinesTest, FirstLineByLevelAndNavigationHeader)
{
    World();
    EXPECT_EQ(Trace(), std::vector<std::string>{Gbk("当前任务")});
    m_Host.Actors().Player().SetLevel(0);
    EXPECT_EQ(Trace(), std::vector<std::string>{Gbk("暂无任务，请提升等级")});
    m_pLogic->m_bNaviLineShown = true;
    std::snprintf(m_pLogic->m_szNaviHeader, sizeof(m_pLogic->m_szNaviHeader), "%s", "navi header");
    EXPECT_EQ(Trace(), std::vector<std::string>{"navi header"});
}

TEST_F(TaskTraceLinesTest, TasksOfTheLogWithTargetsOrSubmitNpc)
{
    PlainTask(100, "寻人");
    PlainTask(101, "送信").SubmitNpc(0);
    PlainTask(102, "回报");
    World();
    m_Host.DataTables().SetNpcRecord(kSubmitNpc, Gbk("掌柜"));
    Accept(100);
    Accept(101);
    Accept(102);
    Task(101).SetState(TS_GOALS_COMPLETE);  // ready to hand in, no submit NPC
    Task(102).SetState(TS_GOALS_COMPLETE);  // ready to hand in at the submit NPC

    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           Gbk("当前任务"),
                           "[task=100]" + Gbk("寻人") + "[/task]",
                           "  - [link=2,600]" + Gbk("老张") + "[/link]: 0/1",
                           "[task=101]" + Gbk("送信") + "[/task] " + Gbk("（可交付）"),
                           "[task=102]" + Gbk("回报") + "[/task] " + Gbk("（可交付）"),
                           "  [link=1,501]" + Gbk("掌柜") + "[/link]",
                       }));
}

TEST_F(TaskWindowTextsTest, DialogTargetAndSubmitTables)
{
    PlainTask(100, "寻人").Reward(0, 7, 0, 50, 0);
    // An item template goal and a goal item named by the row; no texts.
    Row(101).Goal(0, 1, 1000123, 0, 2).Goal(1, 1, 5000, 0, 1).GoalName(1, Gbk("药草"));
    m_Host.Items().SetItemName(1000123, Gbk("木材"));
    m_Host.Items().Template(1000123);
    World();
    Accept(100);
    Accept(101);

    const std::optional<SResultTable> dialog = CallTable(&CTaskUILogic::LuaGetDialogInfo, {100});
    ASSERT_TRUE(dialog);
    EXPECT_EQ((*dialog)["text"], Gbk("对话"));
    EXPECT_EQ((*dialog)["rewardText"], "Experience 50\n");
    EXPECT_EQ((*dialog)["choiceText"], "");
    EXPECT_EQ((*dialog)["rewardCount"], "0");
    EXPECT_EQ((*dialog)["subGoals"], "0");

    const std::optional<SResultTable> target = CallTable(&CTaskUILogic::LuaGetTargetInfo, {100});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->fields, (std::map<std::string, std::string>{{"text", Gbk("描述 林风")}}));

    const std::optional<SResultTable> submit = CallTable(&CTaskUILogic::LuaGetSubmitInfo, {100});
    ASSERT_TRUE(submit);
    EXPECT_EQ((*submit)["text"], Gbk("交付"));
    EXPECT_EQ((*submit)["handInCount"], "0");
    EXPECT_EQ(submit->lists.count("list"), 0u);

    // Empty texts fall back; the hand-in item of a template id is named by the item module.
    EXPECT_EQ((*CallTable(&CTaskUILogic::LuaGetDialogInfo, {101}))["text"], "...");
    EXPECT_EQ((*CallTable(&CTaskUILogic::LuaGetTargetInfo, {101}))["text"], "(no target description)");
    const std::optional<SResultTable> handIn = CallTable(&CTaskUILogic::LuaGetSubmitInfo, {101});
    ASSERT_TRUE(handIn);
    EXPECT_EQ((*handIn)["text"], "...");
    EXPECT_EQ((*handIn)["handInCount"], "2");
    EXPECT_EQ(handIn->List("list"), (std::vector<std::string>{Gbk("木材"), Gbk("药草")}));

    for (lua_CFunction pfn : {&CTaskUILogic::LuaGetDialogInfo, &CTaskUILogic::LuaGetTargetInfo,
                              &CTaskUILogic::LuaGetSubmitInfo})
        EXPECT_FALSE(CallTable(pfn, {999}));
}

TEST_F(TaskWindowTextsTest, TargetInfoOfASubGoalTaskWithoutSubTextRow)
{
    Row(200, TK_FAMILY);
    SubRow(20, 200).Goal(0, 2, kTargetNpc, 0, 1);
    World();
    AcceptSub(200, 20, 77);  // sub text 77 has no row: the task has no text record
    const std::optional<SResultTable> target = CallTable(&CTaskUILogic::LuaGetTargetInfo, {200});
    ASSERT_TRUE(target);
    EXPECT_EQ((*target)["text"], "(no target description)");
}

TEST_F(TaskWindowTextsTest, IsTaskOnLogByState)
{
    PlainTask(100, "甲");
    World();
    const struct
    {
        int nState;
        const char* pszOnLog;
    } cases[] = {{TS_AVAILABLE, "0"}, {TS_ACCEPTED, "1"}, {TS_GOALS_COMPLETE, "1"}, {TS_FINISHED, "0"}, {TS_FAILED, "1"}};
    for (const auto& c : cases)
    {
        Task(100).SetState(c.nState);
        EXPECT_EQ(CallValues(&CTaskUILogic::LuaIsTaskOnLog, {100}), std::vector<std::string>{c.pszOnLog}) << c.nState;
    }
    EXPECT_EQ(CallValues(&CTaskUILogic::LuaIsTaskOnLog, {999}), std::vector<std::string>{"0"});
}

TEST_F(TaskWindowTextsTest, AcceptPostsTheActionWithTheRowOrNull)
{
    PlainTask(100, "甲");
    World();
    m_Host.Transcript().Clear();

    EXPECT_TRUE(CallValues(&CTaskUILogic::LuaAcceptTask, {999}).empty());
    EXPECT_TRUE(CallValues(&CTaskUILogic::LuaAcceptTask, {100}).empty());
    const std::vector<std::string> posts = Lines("post (3100,2)");
    ASSERT_EQ(posts.size(), 2u);
    // p1 the action source, p2 the accept action, p3 the task id, p4 the row (null without one).
    EXPECT_EQ(posts[0], "post (3100,2) 4,0,999,0 sender=" + std::to_string(m_pQuestor->GetId()));
    EXPECT_EQ(posts[1].rfind("post (3100,2) 4,0,100,<address>", 0), 0u);
    // The row is the host's own row, not the module's view of it.
    const void* pHostRow = CTaskMgr::GetSingleton()->GetResMgr()->FindTaskRow(100);
    ASSERT_NE(pHostRow, nullptr);
    ASSERT_FALSE(m_Host.ModuleManager().Queued().empty());
    EXPECT_EQ(m_Host.ModuleManager().Queued().back().p4, reinterpret_cast<std::intptr_t>(pHostRow));
}

TEST_F(TaskWindowTextsTest, NpcTalkOnlyWithOneArgument)
{
    World();
    m_Host.Transcript().Clear();
    EXPECT_TRUE(CallValues(&CTaskUILogic::LuaRequestNpcTalk, {777, 1}).empty());
    EXPECT_TRUE(CallValues(&CTaskUILogic::LuaRequestNpcTalk).empty());
    EXPECT_TRUE(m_Host.UI().FiredEvents().empty());
    CallValues(&CTaskUILogic::LuaRequestNpcTalk, {777});
    ASSERT_EQ(m_Host.UI().FiredEvents().size(), 1u);
    EXPECT_EQ(m_Host.UI().FiredEvents()[0].nId, 80);
    EXPECT_EQ(m_Host.UI().FiredEvents()[0].strArgs, "0,3,777");
}

TEST_F(TaskTraceLinesTest, SubGoalTasksNameTheirSubRowAndLinkTheirPlace)
{
    Row(300, TK_SUB_NAMED);
    SubRow(30, 300).Name(Gbk("皇榜之一")).Goal(0, 11, 700, 0, 1);
    Row(320, TK_CYCLE_BONUS);
    SubRow(32, 320).Goal(0, 11, 701, 0, 1);  // no place row for 701
    Place(700, Gbk("驿站"), Gbk("驿站外"));
    World();
    AcceptSub(300, 30, 0);
    AcceptSub(320, 32, 0, 12);

    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           Gbk("当前任务"),
                           "[task=300]" + Gbk("皇榜之一") + "[/task]",
                           "  [link=1,700]" + Gbk("驿站外") + "[/link]",
                           "[task=320]" + Gbk("领地任务第十二环") + "[/task]",
                       }));
}

TEST_F(TaskTraceLinesTest, AFamilyTaskPastTheTenthCycleHasAnEmptyName)
{
    Row(400, TK_FAMILY);
    SubRow(40, 400).Goal(0, 11, 700, 0, 1);
    Row(410, TK_FAMILY);
    SubRow(41, 410).Goal(0, 11, 700, 0, 1);
    Place(700, Gbk("驿站"), Gbk("驿站外"));
    World();
    AcceptSub(400, 40, 0, 10);
    AcceptSub(410, 41, 0, 11);
    const std::vector<std::string> lines = Trace();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[1], "[task=400][/task]");
    EXPECT_EQ(lines[1], "[task=400]" + Gbk("家族任务第十轮") + "[/task]");
    EXPECT_EQ(lines[3], "[task=410][/task]");
}

TEST_F(TaskWindowTextsTest, BorderGroupTasksLeadWithTheDigitTextOfTheirId)
{
    PlainTask(907, "边境", TK_BORDER_GROUP);
    World();
    Accept(907);

    EXPECT_EQ((*CallTable(&CTaskUILogic::LuaGetDialogInfo, {907}))["text"], "7" + Gbk("对话"));
    const std::optional<SResultTable> detail = Detail(907);
    ASSERT_TRUE(detail);
    ASSERT_FALSE(detail->List("list").empty());
    EXPECT_EQ(detail->List("list")[0], "7" + Gbk("目标"));
}
