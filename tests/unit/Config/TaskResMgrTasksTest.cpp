// Configuration lookups that read the player's tasks: the NPC dialog order and the hand-in goals.
#include <vector>

#include "ModuleFixture.h"

namespace
{
class TaskResMgrTasksTest : public CModuleFixture
{
};
} // namespace

TEST_F(TaskResMgrTasksTest, NpcTasksListSubGoalKindsFirstThenReadyThenAvailable)
{
    // Accept NPC 70 offers all of these; task 13 is of a sub-goal kind.
    Row(10, 1).AcceptNpc(70).SubmitNpc(70);
    Row(11, 1).AcceptNpc(70).SubmitNpc(70);
    Row(12, 1).AcceptNpc(70).SubmitNpc(70);
    Row(13, 12).AcceptNpc(70).SubmitNpc(70);
    Row(14, 1).AcceptNpc(70).SubmitNpc(70);
    SubRow(1, 13).Goal(0, 2, 70, 0, 1);
    Build();
    Mgr().OnTasksSynced();
    Task(10).SetState(TS_ACCEPTED);
    Task(11).SetState(TS_GOALS_COMPLETE);
    Task(12).SetState(TS_AVAILABLE);
    Task(13).SetState(TS_AVAILABLE);
    Task(14).SetState(TS_GOALS_COMPLETE);

    std::vector<const STaskConfig*> rows;
    ASSERT_EQ(m_pResMgr->CollectNpcTasks(rows, 70), 4);
    std::vector<int> ids;
    for (const STaskConfig* p : rows)
        ids.push_back(p->TaskId());
    // Equal rows keep their list order (11 before 14); the accepted task is not listed.
    EXPECT_EQ(ids, (std::vector<int>{13, 11, 14, 12}));
    EXPECT_EQ(m_pResMgr->CollectNpcTasks(rows, 71), 0);
    EXPECT_TRUE(rows.empty());
}

TEST_F(TaskResMgrTasksTest, GoalItemsOfClassOneComeOneUnitPerEntry)
{
    Row(20, 1).Goal(0, 1, 1000500, 0, 5).Goal(1, 1, 1000600, 0, 3).Goal(2, 4, 1000700, 0, 2).Goal(3, 1, 0, 0, 9);
    Build();
    m_Host.Items().SetItemClass(1000500, 1);
    std::vector<STaskGoal> goals;
    ASSERT_EQ(m_pResMgr->CollectGoalItems(20, goals), 6);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(goals[static_cast<std::size_t>(i)].nKey, 1000500);
        EXPECT_EQ(goals[static_cast<std::size_t>(i)].nTarget, 1);
    }
    EXPECT_EQ(goals[5].nKey, 1000600);
    EXPECT_EQ(goals[5].nTarget, 3);
    EXPECT_EQ(m_pResMgr->CollectGoalItems(99, goals), 0);
    EXPECT_TRUE(goals.empty());
}

TEST_F(TaskResMgrTasksTest, RepeatableReadsTheTaskObject)
{
    Row(30, 1).Repeatable(1);
    Row(31, 1);
    Build();
    EXPECT_TRUE(IsTaskRepeatable(m_pResMgr->FindTaskConfig(30)));
    EXPECT_FALSE(IsTaskRepeatable(m_pResMgr->FindTaskConfig(31)));
    EXPECT_FALSE(IsTaskRepeatable(nullptr));
}
