// The task model's part of the module object's start-up, stop and update: the task and counter
// managers once per module object, the item index, the tasks, the hooks, and the task manager's
// frame work, run through CQuestor without loading the library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "HostSystem.h"
#include "Core/HostModules.h"
#include "HostTableNames.h"
#include "Core/Questor.h"
#include "ReferenceHost.h"
#include "RowBuilder.h"
#include "Tasks/Task.h"
#include "Tasks/TaskHooks.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"

namespace
{
class QuestorTaskStartTest : public ::testing::Test
{
protected:
    QuestorTaskStartTest()
    {
        host_system::PinLocalZone("Asia/Shanghai");
        ClearHooks();
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        pTasks->AddRow(CTaskConfigBuilder(1, 1).Goal(0, 1, 1000100, 0, 2).Goal(1, 4, 1000100, 0, 1).Bytes());
        pTasks->AddRow(CTaskConfigBuilder(2, 5).Goal(2, 1, 1000200, 0, 1).Goal(3, 2, 1000100, 0, 1).Bytes());
        m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
        m_Host.DataTables().SetTable(18, pTasks);
        m_Questor.Init(&m_Host.Kernel(), &m_Host.ModuleManager());
        m_Host.ModuleManager().Register("Questor", &m_Questor);
    }
    ~QuestorTaskStartTest() override
    {
        m_Questor.OnShutdown(nullptr);
        ClearHooks();
        // Start-up pointed every module-wide pointer at this host.
        ClearHostModules();
    }
    static void ClearHooks()
    {
        for (auto* pList : {&g_vecTaskFinishedHooks, &g_vecTaskFailedHooks, &g_vecTaskAcceptedHooks,
                            &g_vecTaskAvailableHooks, &g_vecTaskAbandonedHooks, &g_vecTaskCompleteHooks,
                            &g_vecTaskSyncHooks})
            pList->clear();
        g_vecTaskStateHooks.clear();
        g_vecTaskGoalProgressHooks.clear();
        g_vecTaskLimitProgressHooks.clear();
    }
    std::size_t HookCount() const
    {
        return g_vecTaskFinishedHooks.size() + g_vecTaskFailedHooks.size() + g_vecTaskAcceptedHooks.size() +
               g_vecTaskStateHooks.size() + g_vecTaskGoalProgressHooks.size() + g_vecTaskCompleteHooks.size();
    }

    CReferenceHost m_Host;
    CQuestor m_Questor;
};
} // namespace

TEST_F(QuestorTaskStartTest, StartBuildsTheTasksTheItemIndexAndTheHooks)
{
    m_Questor.OnInit(nullptr);
    CTaskMgr* pTaskMgr = m_Questor.GetTaskMgr();
    ASSERT_NE(pTaskMgr, nullptr);
    ASSERT_NE(m_Questor.GetCounterMgr(), nullptr);
    EXPECT_EQ(pTaskMgr->GetTasks().size(), 2u);
    EXPECT_EQ(pTaskMgr->GetResMgr(), m_Questor.GetResMgr());
    // Goals of types 1 and 4 list their task under the item, once per goal.
    const std::map<int, std::list<int>> expected = {{1000100, {1, 1}}, {1000200, {2}}};
    EXPECT_EQ(m_Questor.GetItemTasks(), expected);
    EXPECT_EQ(g_vecTaskStateHooks.size(), 1u);
    EXPECT_EQ(HookCount(), 9u);  // the state hook, the five reactions and three goal-target hooks
}

TEST_F(QuestorTaskStartTest, AStartAfterAStopKeepsTheManagersAndAddsNothingTwice)
{
    m_Questor.OnInit(nullptr);
    CTaskMgr* pTaskMgr = m_Questor.GetTaskMgr();
    CCounterMgr* pCounters = m_Questor.GetCounterMgr();
    CTask* pTask = pTaskMgr->FindTask(1);
    ASSERT_NE(pTask, nullptr);
    m_Questor.OnShutdown(nullptr);
    EXPECT_EQ(m_Questor.GetTaskMgr(), pTaskMgr);
    EXPECT_EQ(m_Questor.GetCounterMgr(), pCounters);
    EXPECT_EQ(pTaskMgr->GetResMgr(), nullptr);  // the stop deleted the configuration manager
    // The tasks stay, holding no row until the next start; the item index went with the rows.
    EXPECT_EQ(pTaskMgr->FindTask(1), pTask);
    EXPECT_EQ(pTask->GetConfig(), nullptr);
    EXPECT_TRUE(m_Questor.GetItemTasks().empty());
    m_Questor.OnInit(nullptr);
    EXPECT_EQ(m_Questor.GetTaskMgr(), pTaskMgr);
    // The start bound the same tasks, once, to the rows of its tables.
    ASSERT_EQ(pTaskMgr->FindTask(1), pTask);
    EXPECT_EQ(pTask->GetConfig()->Row(), m_Questor.GetResMgr()->FindTaskRow(1));
    EXPECT_EQ(pTaskMgr->GetTasks().size(), 2u);
    EXPECT_EQ(pTaskMgr->GetResMgr(), m_Questor.GetResMgr());
    EXPECT_EQ(m_Questor.GetItemTasks().at(1000100).size(), 2u);
    EXPECT_EQ(HookCount(), 9u);
}

TEST_F(QuestorTaskStartTest, UpdateRunsTheTaskManagerOnlyWhileStarted)
{
    m_Questor.OnInit(nullptr);
    m_Questor.GetTaskMgr()->OnTasksSynced();
    const int nFrame = CTaskMgr::GetFrame();
    m_Questor.Update(16);
    EXPECT_EQ(CTaskMgr::GetFrame(), (nFrame + 1) % 7200);
    // Within 20 frames the day check runs the new-day work, which posts (2900, 21) for the practice task.
    for (int i = 0; i < 20; ++i)
        m_Questor.Update(16);
    EXPECT_EQ(m_Host.Transcript().LinesStartingWith("post (2900,21)").size(), 1u);
    m_Questor.OnShutdown(nullptr);
    m_Questor.Update(16);
    EXPECT_EQ(CTaskMgr::GetFrame(), (nFrame + 21) % 7200);
}

TEST_F(QuestorTaskStartTest, HostHappeningsRefreshTheTasksWhileStarted)
{
    m_Questor.OnInit(nullptr);
    CTask* pTask = m_Questor.GetTaskMgr()->FindTask(1);
    ASSERT_NE(pTask, nullptr);
    m_Questor.GetTaskMgr()->OnTasksSynced();
    ASSERT_EQ(pTask->GetState(), TS_AVAILABLE);
    m_Host.Actors().SetHasPlayer(false);
    m_Questor.OnShutdown(nullptr);
    SModuleEvent levelUp{0, 2600, 1132, 60, 0, 0, 0, 0};
    m_Questor.OnLevelUp(&levelUp);  // stopped: nothing is re-checked
    EXPECT_EQ(pTask->GetState(), TS_AVAILABLE);
    m_Questor.OnInit(nullptr);
    // The start bound the task again, as built; it leaves the new state with the full task state.
    ASSERT_EQ(m_Questor.GetTaskMgr()->FindTask(1), pTask);
    EXPECT_EQ(pTask->GetState(), TS_NEW);
    m_Host.Actors().SetHasPlayer(true);
    m_Questor.GetTaskMgr()->OnTasksSynced();
    ASSERT_EQ(pTask->GetState(), TS_AVAILABLE);
    m_Host.Actors().SetHasPlayer(false);
    m_Questor.OnLevelUp(&levelUp);
    EXPECT_EQ(pTask->GetState(), TS_LOCKED);
}
