// The task queries of IQuestor as another host module asks them: NPC marks, task states and goal
// values, goal items, the targets of accepted tasks, names and levels, level rewards and the text
// kept for a hand-in; each with the neutral answer when a part, a task or a row is missing.
#include <cstring>
#include <string>
#include <vector>

#include "HostWorld.h"
#include "ITaskNpc.h"

namespace
{
class TaskQueriesTest : public CHostWorldTest
{
protected:
    // The tips as (title, text), UTF-8.
    static std::vector<std::pair<std::string, std::string>> Tips(const STargetTip* pTips, int nCount)
    {
        std::vector<std::pair<std::string, std::string>> tips;
        for (int i = 0; i < nCount; ++i)
            tips.emplace_back(GbkToUtf8(pTips[i].szTitle), GbkToUtf8(pTips[i].szText));
        return tips;
    }
};
} // namespace

TEST_F(TaskQueriesTest, BeforeTheStartEveryQueryAnswersItsNeutralValue)
{
    ASSERT_TRUE(m_Host.Load());
    IQuestor& q = Q();
    EXPECT_EQ(q.GetNpcTaskMark(7), 0);
    EXPECT_EQ(q.GetNpcTaskMarkOrNone(7), -1);
    EXPECT_EQ(q.HasNoTaskToSubmit(7), 1);
    EXPECT_EQ(q.GetLogTaskCount(), 0);
    EXPECT_EQ(q.GetTaskState(1), -1);
    EXPECT_EQ(q.FindTask(1), nullptr);
    EXPECT_EQ(q.GetNpcRecord(7), nullptr);
    EXPECT_EQ(q.IsTaskOnLog(1), 0);
    EXPECT_EQ(q.HasLogTaskNamed(nullptr), 0);
    EXPECT_EQ(q.CheckGoalItems(1, 0, nullptr, nullptr), 1);
    EXPECT_EQ(q.IsPracticeTask(1), 0);
    EXPECT_EQ(q.GetPracticeTaskState(), 0);
    EXPECT_EQ(q.NpcHasTasks(7), 0);
    EXPECT_EQ(q.CountNpcTasksInState(7, -1), 0);
    EXPECT_EQ(q.FindAcceptableKind4Task(7), -1);
    EXPECT_EQ(q.GetLevelReward375(), 0);
    EXPECT_EQ(q.IsChapterScreenShown(), 0);
    EXPECT_FALSE(q.FindOpenActivity(7, nullptr, true));
    STargetTip tip{};
    EXPECT_EQ(q.GetTargetTips(&tip, 1, 7), 0);
    std::vector<STargetGoal> goals(2);
    EXPECT_EQ(q.CollectTargetGoals(goals, 7), 2);
    std::vector<int> ids = {5};
    EXPECT_FALSE(q.GetTasksForItem(1, ids));
    EXPECT_EQ(q.CollectDependentTasks(1, ids), 1);
    int nLevel = 9;
    EXPECT_STREQ(q.GetTaskName(1, &nLevel), "");
    EXPECT_EQ(nLevel, 0);  // no configuration manager
    SPendingText pending{};
    ASSERT_EQ(q.GetPendingText(&pending), &pending);
    EXPECT_EQ(pending.nTaskId, -1);
    EXPECT_STREQ(pending.szText, "");
    EXPECT_EQ(q.GetPendingText(nullptr), nullptr);
}

TEST_F(TaskQueriesTest, NpcMarksAndTheirTasks)
{
    Row(1).AcceptNpc(7).SubmitNpc(7);
    Row(2).AcceptNpc(8).SubmitNpc(8).Repeatable(1);
    Row(3).AcceptNpc(8);
    Row(4, 4).AcceptNpc(9);
    Row(5, 4).AcceptNpc(9).MinLevel(99);
    Start();
    Sync();
    Accept(1, {}, 2);  // ready to hand in at NPC 7
    Accept(2, {}, 2);  // a repeatable task ready to hand in at NPC 8
    IQuestor& q = Q();
    EXPECT_EQ(q.GetNpcTaskMark(7), NM_HAND_IN);
    EXPECT_EQ(q.HasNoTaskToSubmit(7), 0);
    EXPECT_EQ(q.GetNpcTaskMark(8), NM_HAND_IN_REPEATABLE);
    EXPECT_EQ(q.HasNoTaskToSubmit(8), 1);  // only mark 1 counts
    EXPECT_EQ(q.GetNpcTaskMark(99), 0);    // no row names NPC 99: no record
    EXPECT_EQ(q.GetNpcTaskMarkOrNone(99), -1);
    EXPECT_EQ(q.HasNoTaskToSubmit(99), 1);
    EXPECT_EQ(q.GetNpcTaskMarkOrNone(7), NM_HAND_IN);
    EXPECT_EQ(q.NpcHasTask(8, 3), 1);
    EXPECT_EQ(q.NpcHasTask(8, 1), 0);
    EXPECT_EQ(q.NpcHasTasks(8), 1);
    EXPECT_EQ(q.NpcHasTasks(99), 0);
    EXPECT_EQ(q.CountNpcTasksInState(8, TS_GOALS_COMPLETE), 1);
    EXPECT_EQ(q.CountNpcTasksInState(8, -1), 2);
    EXPECT_EQ(q.CountNpcTasksInState(99, -1), 0);
    ITaskNpc* pNpc = q.GetNpcRecord(8);
    ASSERT_NE(pNpc, nullptr);
    EXPECT_EQ(pNpc->GetTaskCount(), 2);
    // The NPC's first kind-4 task, when it can be accepted now.
    EXPECT_EQ(q.FindAcceptableKind4Task(9), 4);
    EXPECT_EQ(q.FindAcceptableKind4Task(7), -1);
    m_Host.Stop();
    EXPECT_EQ(q.NpcHasTask(8, 3), 0);  // without the configuration manager
}

TEST_F(TaskQueriesTest, TaskStatesNamesAndGoalValues)
{
    Row(1).Goal(0, 1, 5001, 0, 5).Goal(1, 2, 6001, 0, 3).ListLevel(-12);
    Row(2, 5);
    Row(3, 4);
    Text(1, "狼群");
    Text(2, "修行");
    Start();
    Sync();
    IQuestor& q = Q();
    EXPECT_EQ(q.GetTaskState(1), TS_AVAILABLE);
    EXPECT_EQ(q.GetTaskState(404), -1);
    Accept(1, {1, 0});
    STaskProgressFields progress;
    progress.nValue = 4;
    STaskReplyHead head;
    head.nTaskId = 1;
    Reply(BuildProgressReply(head, progress));
    EXPECT_EQ(q.GetTaskState(1), TS_ACCEPTED);
    EXPECT_EQ(q.IsTaskOnLog(1), 1);
    EXPECT_EQ(q.IsTaskOnLog(2), 0);
    EXPECT_EQ(q.GetLogTaskCount(), 1);
    EXPECT_EQ(q.GetGoalProgress(1, 0), 4);
    EXPECT_EQ(q.GetGoalPreviousValue(1, 0), 1);  // the value before the last progress
    EXPECT_EQ(q.GetGoalProgress(1, 6), 0);
    EXPECT_EQ(q.GetGoalPreviousValue(1, -1), 0);
    EXPECT_EQ(q.GetGoalProgress(404, 0), 0);
    ASSERT_NE(q.FindTask(1), nullptr);
    EXPECT_EQ(q.FindTask(1)->GetId(), 1);

    // Names on the log: exact and case-sensitive; a null name is the empty name.
    EXPECT_EQ(q.HasLogTaskNamed(Utf8ToGbk("狼群").c_str()), 1);
    EXPECT_EQ(q.HasLogTaskNamed(Utf8ToGbk("狼").c_str()), 0);
    EXPECT_EQ(q.HasLogTaskNamed(Utf8ToGbk("修行").c_str()), 0);  // not on the log
    EXPECT_EQ(q.HasLogTaskNamed(nullptr), 0);

    int nLevel = 77;
    EXPECT_EQ(GbkToUtf8(q.GetTaskName(1, &nLevel)), "狼群");
    EXPECT_EQ(nLevel, -12);  // the list level, sign-extended
    nLevel = 77;
    EXPECT_STREQ(q.GetTaskName(404, &nLevel), "");
    EXPECT_EQ(nLevel, 77);  // no row: the level stays
    EXPECT_STREQ(q.GetTaskName(3, nullptr), "");

    EXPECT_EQ(q.IsPracticeTask(2), 1);
    EXPECT_EQ(q.IsPracticeTask(1), 0);
    EXPECT_EQ(q.HasPracticeTask(), 0);
    EXPECT_EQ(q.HasKind4Task(), 0);
    Accept(2);
    Accept(3);
    EXPECT_EQ(q.HasPracticeTask(), 1);
    EXPECT_EQ(q.HasKind4Task(), 1);
    Reply(BuildPracticeStateReply({}, -3));
    EXPECT_EQ(q.GetPracticeTaskState(), 5);
}

TEST_F(TaskQueriesTest, GoalItemsMustMatchTheItemGoalsExactly)
{
    Row(1).Goal(0, 1, 5001, 0, 2).Goal(1, 1, 5002, 0, 3).Goal(2, 2, 5003, 0, 9);
    Row(2).Goal(0, 2, 5003, 0, 1);
    Start();
    Sync();
    struct SCase
    {
        int nTaskId;
        std::vector<int> ids;
        std::vector<int> counts;
        int nExpected;
    };
    const SCase cases[] = {
        {1, {5001, 5002}, {2, 3}, 1},
        {1, {5002, 5001}, {3, 2}, 1},                // order does not matter
        {1, {5001, 5002, 5001}, {1, 3, 1}, 1},       // an id given twice is summed
        {1, {5001, 5002}, {2, 4}, 0},                // one count too high
        {1, {5001, 5002}, {2, 2}, 0},                // one too low
        {1, {5001}, {2}, 0},                         // an item missing
        {1, {5001, 5002, 7777}, {2, 3, 50}, 1},      // unrelated items do not matter
        {1, {}, {}, 0},                              // nothing offered for a task that asks
        {2, {}, {}, 1},                              // nothing asked: nothing needed
        {404, {5001}, {1}, 1},                       // a task without a row passes
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Q().CheckGoalItems(c.nTaskId, static_cast<int>(c.ids.size()), c.ids.data(), c.counts.data()),
                  c.nExpected)
            << "task " << c.nTaskId << ", " << c.ids.size() << " ids";
    // Null arrays count as no items, whatever the count says.
    EXPECT_EQ(Q().CheckGoalItems(1, 5, nullptr, nullptr), 0);
    EXPECT_EQ(Q().CheckGoalItems(2, 5, nullptr, nullptr), 1);
}

TEST_F(TaskQueriesTest, TargetTipsStopAtTheCallersMaximum)
{
    Row(1).Goal(0, 11, 300, 0, 1).Goal(1, 11, 301, 0, 1).Goal(2, 11, 300, 0, 1);
    Row(2).Goal(0, 11, 300, 0, 1).Goal(1, 0, 0, 0, 0).Goal(2, 11, 300, 0, 1);  // no goals after type 0
    Row(3).Goal(0, 11, 300, 0, 1);
    Text(1, "甲", "去找他");
    Text(2, "乙");
    Start();
    Sync();
    Accept(1);
    Accept(2);
    Accept(3);  // no text row
    STargetTip tips[5];
    std::memset(tips, 0x5A, sizeof(tips));
    EXPECT_EQ(Tips(tips, Q().GetTargetTips(tips, 4, 300)),
              (std::vector<std::pair<std::string, std::string>>{
                  {"甲", "去找他"}, {"甲", "去找他"}, {"乙", "完成任务目标"}, {"", "完成任务目标"}}));
    // One entry: the first goal of task 1 ends the walk; nothing is written past the maximum.
    std::memset(tips, 0x5A, sizeof(tips));
    EXPECT_EQ(Q().GetTargetTips(tips, 1, 300), 1);
    EXPECT_EQ(static_cast<unsigned char>(tips[1].szTitle[0]), 0x5A);
    EXPECT_EQ(Q().GetTargetTips(tips, 0, 300), 0);
    EXPECT_EQ(Q().GetTargetTips(tips, -1, 300), 0);
    EXPECT_EQ(Q().GetTargetTips(nullptr, 4, 300), 0);
    EXPECT_EQ(Q().GetTargetTips(tips, 4, 999), 0);
}

TEST_F(TaskQueriesTest, TargetTipsOfSubGoalTasksAndTheFamilyCycle)
{
    Row(1, 2);  // family tasks take their goals from the sub row
    Row(2, 12);
    Row(3, 12);
    SubRow(10, 1).Quality(1).Goal(0, 11, 300, 0, 1);
    SubRow(20, 2).Quality(1).Goal(0, 11, 300, 0, 1);
    SubRow(30, 3).Quality(2).Goal(0, 11, 300, 0, 1);  // another quality shows no tip
    Text(2, "乙");
    SubText(200, "子目标");
    Start();
    Sync();
    STaskCycleFields cycle;
    cycle.nTaskId = 1;
    cycle.nCycle = 3;
    Accept(1, {}, 1, 10, 0, cycle);
    Accept(2, {}, 1, 20, 200);
    Accept(3, {}, 1, 30);
    STargetTip tips[4];
    EXPECT_EQ(Tips(tips, Q().GetTargetTips(tips, 4, 300)),
              (std::vector<std::pair<std::string, std::string>>{{"家族任务(第四轮)", "完成任务目标"},
                                                                {"乙", "子目标"}}));
    // A family cycle past the cycle words ends the tips altogether.
    cycle.nCycle = 11;
    Accept(1, {}, 1, 10, 0, cycle);
    EXPECT_EQ(Q().GetTargetTips(tips, 4, 300), 0);
}

TEST_F(TaskQueriesTest, TargetGoalsAreAppendedToTheCallersList)
{
    Row(1, 19).Goal(0, 13, 41, 300, 5).Goal(1, 28, 42, 300, 6).Goal(2, 13, 43, 301, 7);
    Row(2).Goal(0, 28, 44, 300, 8);
    Row(3).Goal(0, 13, 45, 300, 9);  // not accepted
    Text(1, "甲");
    Start();
    Sync();
    Accept(1);
    Accept(2);
    std::vector<STargetGoal> goals(1);
    goals[0].nTaskId = 99;
    EXPECT_EQ(Q().CollectTargetGoals(goals, 300), 4);
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_EQ(goals[0].nTaskId, 99);  // kept
    struct SExpected
    {
        const char* pszName;
        int nKey, nTaskId, nTarget, bSpecial;
    };
    const SExpected expected[] = {{"甲", 41, 1, 5, 1}, {"甲", 42, 1, 6, 1}, {"", 44, 2, 8, 0}};
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const STargetGoal& goal = goals[i + 1];
        EXPECT_EQ(GbkToUtf8(goal.pszTaskName), expected[i].pszName) << i;
        EXPECT_EQ(goal.nGoalKey, expected[i].nKey) << i;
        EXPECT_EQ(goal.nTaskId, expected[i].nTaskId) << i;
        EXPECT_EQ(goal.nTargetCount, expected[i].nTarget) << i;
        EXPECT_EQ(goal.bSpecialKind, expected[i].bSpecial) << i;
    }
}

TEST_F(TaskQueriesTest, TargetsOfTheLogAndFlaggedNpcRows)
{
    Row(1).Goal(0, 2, 48000007, 0, 1);  // talk to NPC 48000007
    m_pNpcs->AddRow(BuildNpcRow(48000007, "a"));
    m_pNpcs->AddRow(BuildNpcRow(500, "b", 48000007, 1));  // NPC 500 stands for the goal's NPC
    m_pNpcs->AddRow(BuildNpcRow(501, "c"));
    Start();
    Sync();
    EXPECT_EQ(Q().IsTargetOfLogTask(48000007), 0);  // not accepted yet
    Accept(1);
    EXPECT_EQ(Q().IsTargetOfLogTask(48000007), 1);
    EXPECT_EQ(Q().IsTargetOfLogTask(500), 1);  // through the row's second id
    EXPECT_EQ(Q().IsTargetOfLogTask(501), 0);
    EXPECT_EQ(Q().IsNpcRowFlagged(500), 1);
    EXPECT_EQ(Q().IsNpcRowFlagged(501), 0);
    EXPECT_EQ(Q().IsNpcRowFlagged(502), 0);
    // The goal reached: no longer a target.
    Accept(1, {1});
    EXPECT_EQ(Q().IsTargetOfLogTask(48000007), 0);
}

TEST_F(TaskQueriesTest, ItemTasksAndDependentTasks)
{
    Row(1).Goal(0, 1, 5001, 0, 1).Goal(1, 4, 5001, 0, 1);
    Row(2).Goal(0, 4, 5001, 0, 1).Prerequisites("1");
    Row(3).Prerequisites("2,1");
    Start();
    Sync();
    std::vector<int> ids = {42};
    EXPECT_TRUE(Q().GetTasksForItem(5001, ids));
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 2}));  // replaced, one entry per goal
    EXPECT_FALSE(Q().GetTasksForItem(5002, ids));
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 2}));
    std::vector<int> dependents = {42};
    EXPECT_EQ(Q().CollectDependentTasks(1, dependents), 3);
    EXPECT_EQ(dependents, (std::vector<int>{42, 2, 3}));
}

TEST_F(TaskQueriesTest, LevelRewardsScaleTheValueOfThePlayersLevel)
{
    auto pLevels = std::make_shared<CHostTable>(6);  // int16 level, int32 value
    pLevels->AddRow(CRowBuilder(6).I16(0, 30).I32(2, 4).Bytes());
    pLevels->AddRow(CRowBuilder(6).I16(0, 31).I32(2, 10000000).Bytes());
    m_Host.DataTables().SetTable(31, pLevels);
    Start();
    Sync();
    EXPECT_EQ(Q().GetLevelReward375(), 1500);
    EXPECT_EQ(Q().GetLevelReward600(), 2400);
    EXPECT_EQ(Q().GetLevelReward225(), 900);
    EXPECT_EQ(Q().GetLevelReward225Alt(), 900);
    m_Host.Actors().Player().SetLevel(31);  // the product stays inside the int range
    EXPECT_EQ(Q().GetLevelReward600(), 2147483647);
    m_Host.Actors().Player().SetLevel(32);  // no row
    EXPECT_EQ(Q().GetLevelReward375(), 0);
    m_Host.Actors().SetHasPlayer(false);
    EXPECT_EQ(Q().GetLevelReward375(), 0);
}

TEST_F(TaskQueriesTest, ThePendingTextKeepsItsFirst1023Characters)
{
    Start();
    Sync();
    const std::string strLong(2000, 'a');
    Q().SetPendingText(12, strLong.c_str());
    SPendingText pending;
    std::memset(&pending, 0x5A, sizeof(pending));
    ASSERT_EQ(Q().GetPendingText(&pending), &pending);
    EXPECT_EQ(pending.nTaskId, 12);
    EXPECT_EQ(std::string(pending.szText), strLong.substr(0, 1023));
    Q().SetPendingText(13, nullptr);
    Q().GetPendingText(&pending);
    EXPECT_EQ(pending.nTaskId, 13);
    EXPECT_STREQ(pending.szText, "");
}
