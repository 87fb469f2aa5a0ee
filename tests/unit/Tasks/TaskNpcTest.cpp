// The NPC task records: their task lists and order, and the mark over the NPC by priority with the
// (2900, 16) event when it changes.
#include <gtest/gtest.h>

#include "ModuleFixture.h"
#include "Tasks/TaskNpc2.h"

namespace
{
class TaskNpcTest : public CModuleFixture
{
protected:
    std::vector<std::int32_t> TaskIds(const CTaskNpc2& npc) const
    {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < npc.GetTaskCount(); ++i)
            ids.push_back(npc.GetTaskIdAt(i));
        return ids;
    }
};

// How a task of a case stands at the case's NPC.
struct STaskAtNpc
{
    int nState;
    bool bRepeatable;
    bool bGives;    // the NPC is the accept NPC
    bool bTakesIn;  // the NPC is the submit NPC
};
} // namespace

TEST_F(TaskNpcTest, TheMarkShowsTheMostUrgentTaskOfTheNpc)
{
    struct SCase
    {
        std::vector<STaskAtNpc> tasks;
        int nMark;
    };
    const SCase cases[] = {
        {{{TS_GOALS_COMPLETE, true, false, true}, {TS_AVAILABLE, false, true, false}}, NM_HAND_IN_REPEATABLE},
        {{{TS_GOALS_COMPLETE, true, false, true}, {TS_GOALS_COMPLETE, false, false, true}}, NM_HAND_IN},
        {{{TS_AVAILABLE, true, true, false}, {TS_AVAILABLE, false, true, false}}, NM_ACCEPT},
        {{{TS_AVAILABLE, true, true, false}, {TS_ACCEPTED, false, false, true}}, NM_ACCEPT_REPEATABLE},
        {{{TS_ACCEPTED, true, false, true}}, NM_IN_PROGRESS},
        {{{TS_ACCEPTED, false, true, false}}, NM_NONE},       // in progress shows only where it is handed in
        {{{TS_GOALS_COMPLETE, false, true, false}}, NM_NONE}, // ready, but handed in elsewhere
        {{{TS_AVAILABLE, false, false, true}}, NM_NONE},      // offered elsewhere
        {{{TS_NEW, false, true, true}, {TS_LOCKED, false, true, true}, {TS_FINISHED, false, true, true},
          {TS_FAILED, false, true, true}},
         NM_NONE},
    };
    std::int32_t nTaskId = 1;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const std::int32_t nNpc = 100 + static_cast<std::int32_t>(i);
        for (const STaskAtNpc& t : cases[i].tasks)
            Row(nTaskId++).Repeatable(t.bRepeatable ? 1 : 0).AcceptNpc(t.bGives ? nNpc : 1).SubmitNpc(t.bTakesIn ? nNpc : 1);
    }
    Build();
    nTaskId = 1;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        CTaskNpc2* pNpc = Mgr().GetNpc(100 + static_cast<std::int32_t>(i));
        ASSERT_NE(pNpc, nullptr);
        EXPECT_EQ(pNpc->GetTaskMark(), NM_NONE) << "case " << i;  // every task is still new
        for (const STaskAtNpc& t : cases[i].tasks)
            Task(nTaskId++).SetState(t.nState);
        EXPECT_EQ(pNpc->GetTaskMark(), cases[i].nMark) << "case " << i;
        // The kept counts agree with a full recomputation.
        pNpc->UpdateTaskMark(true);
        EXPECT_EQ(pNpc->GetTaskMark(), cases[i].nMark) << "case " << i;
    }
}

TEST_F(TaskNpcTest, AChangedMarkPostsTheEventAndANewRecordStaysSilent)
{
    Row(1).AcceptNpc(7).SubmitNpc(7);
    Row(2).AcceptNpc(8).SubmitNpc(7);
    Build();
    Mgr().OnTasksSynced();  // both available before the record exists
    CTaskNpc2* pNpc = Mgr().GetNpc(7);
    ASSERT_NE(pNpc, nullptr);
    EXPECT_EQ(pNpc->GetTaskMark(), NM_ACCEPT);
    EXPECT_TRUE(Lines("post").empty());

    Accept(1);  // task 1 in progress here; nothing left to accept
    Task(1).SetState(TS_ACCEPTED);  // the same state again: recomputed, unchanged, no event
    Accept(2);
    Task(2).OnGoalsComplete();
    EXPECT_EQ(Lines("post"), (std::vector<std::string>{PostShort(2900, 16, 7, NM_IN_PROGRESS),
                                                       PostShort(2900, 16, 7, NM_HAND_IN)}));
}

TEST_F(TaskNpcTest, EntriesAreSortedOnceByStateInTableOrderWithinARank)
{
    Row(1).AcceptNpc(7);
    Row(2).AcceptNpc(7);
    Row(3).AcceptNpc(7);
    Row(4).AcceptNpc(7);
    Row(5).SubmitNpc(7).AcceptNpc(7);
    Row(6).SubmitNpc(7);
    Build();
    Task(1).SetState(TS_ACCEPTED);
    Task(2).SetState(TS_AVAILABLE);
    Task(3).SetState(TS_FINISHED);
    Task(4).SetState(TS_AVAILABLE);
    Task(6).SetState(TS_FINISHED);
    CTaskNpc2* pNpc = Mgr().GetNpc(7);
    ASSERT_NE(pNpc, nullptr);
    EXPECT_EQ(TaskIds(*pNpc), (std::vector<std::int32_t>{3, 6, 2, 4, 1, 5}));
    // A task that gives and takes in here has one entry with both flags and listens once.
    EXPECT_EQ(pNpc->GetEntries()[5].nFlags, STaskNpcEntry::kGives | STaskNpcEntry::kSubmits);
    EXPECT_EQ(Task(5).GetListenerCount(), 1u);
    EXPECT_TRUE(pNpc->HasTask(6));
    EXPECT_FALSE(pNpc->HasTask(9));

    Task(5).SetState(TS_AVAILABLE);  // later changes do not reorder
    EXPECT_EQ(TaskIds(*pNpc), (std::vector<std::int32_t>{3, 6, 2, 4, 1, 5}));
    EXPECT_EQ(pNpc->GetTaskIdAt(-1), -1);
    EXPECT_EQ(pNpc->GetTaskIdAt(6), -1);
}

TEST_F(TaskNpcTest, ARecordCreatedWhileATaskAnnouncesAChangeKeepsItsMarkExact)
{
    Row(1).AcceptNpc(7).SubmitNpc(7);
    Build();
    // A listener that creates the NPC's record in the middle of the announcement: the record joins
    // the task's listeners and hears the same change it already counted.
    struct SCreator
    {
        CTaskMgr* pMgr;
        void OnChange(int, int, int, int) { pMgr->GetNpc(7); }
    } creator{&Mgr()};
    Task(1).AddListener(STaskListener::Bind<SCreator, &SCreator::OnChange>(&creator));
    Task(1).SetState(TS_GOALS_COMPLETE);
    CTaskNpc2* pNpc = Mgr().FindNpc(7);
    ASSERT_NE(pNpc, nullptr);
    EXPECT_EQ(pNpc->GetTaskMark(), NM_HAND_IN);
    Task(1).SetState(TS_FINISHED);
    EXPECT_EQ(pNpc->GetTaskMark(), NM_NONE);
}

TEST_F(TaskNpcTest, AMarkPostedInsideAnotherTasksChangeIsWhatTheTasksShow)
{
    Row(1).AcceptNpc(8).SubmitNpc(7);
    Row(2).AcceptNpc(7);
    Build();
    Mgr().OnTasksSynced();
    Accept(1);
    // A listener of task 1, told before the record, takes task 2 off the board while task 1's
    // change is being announced: the record hears of task 2 before it hears of task 1.
    struct SMover
    {
        CTask* pOther;
        void OnChange(int, int, int nNewState, int)
        {
            if (nNewState == TS_GOALS_COMPLETE)
                pOther->SetState(TS_LOCKED);
        }
    } mover{&Task(2)};
    Task(1).AddListener(STaskListener::Bind<SMover, &SMover::OnChange>(&mover));
    CTaskNpc2* pNpc = Mgr().GetNpc(7);
    ASSERT_NE(pNpc, nullptr);
    ASSERT_EQ(pNpc->GetTaskMark(), NM_ACCEPT);
    m_Host.Transcript().Clear();

    Task(1).OnGoalsComplete();
    // Only the mark that the tasks stand for is posted: task 1 is ready to hand in here, task 2 shows
    // nothing (task 1 was no longer in progress when task 2 moved).
    EXPECT_EQ(Lines("post"), std::vector<std::string>{PostShort(2900, 16, 7, NM_HAND_IN)});
    EXPECT_EQ(pNpc->GetTaskMark(), NM_HAND_IN);
}
