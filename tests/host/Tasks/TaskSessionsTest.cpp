// One process through several sessions: a start after the host replaced its tables reads only the
// tables of that start, and a full task state is the whole state of the player's tasks, whether
// another character follows after a stop and a start or without one; the same role's full state
// restores everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskWorld.h"

namespace
{
class TaskSessionsTest : public CTaskWorldTest
{
protected:
    TaskSessionsTest() { m_Host.Time().SetServerTime(1356969600 + 12 * 3600); }

    // The mark that the last (2900, 16) for the NPC posted, -1 when none was posted.
    int LastPostedMark(int nNpcId)
    {
        int nMark = -1;
        const std::string strPrefix = "post (2900,16) " + std::to_string(nNpcId) + ",";
        for (const std::string& strLine : Lines(strPrefix))
            nMark = std::stoi(strLine.substr(strPrefix.size()));
        return nMark;
    }
    // Runs frames with the clock on, and the task requests they sent.
    std::vector<int> CommandsOverFrames()
    {
        m_Host.Net().ClearSent();
        m_nTick += 500;
        CReferenceHost::SetTick(m_nTick);
        for (int i = 0; i < 40; ++i)
            m_Host.Update(16);
        return SentCommands();
    }

    std::uint32_t m_nTick = 1000000;
};

// Two characters of one account and what each one's full task state holds.
class TwoCharactersTest : public TaskSessionsTest
{
protected:
    void SetUp() override
    {
        Row(10).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 3);
        Row(11).SubmitNpc(8).Goal(0, 2, 481, 0, 1);
        Row(12);
        Row(13).Prerequisites("12");
        Row(14).Counter(3, 2);
        Row(15, 32).Counter(3, 0);
        Row(16, 5);
        Row(17, 9);
        Row(18).AutoSubmitMode(2).Goal(0, 2, 482, 0, 1);
        Row(19).AcceptNpc(9).SubmitNpc(9);
        m_Host.InstallGoalTargetModule();
        Start();
    }
    // A's tasks: 10 accepted with two of three, 11 and 18 (which hands itself in) ready to hand in,
    // 12 finished, 14 done as often as it counts, 15's cycle and cycle bonus, the practice value
    // and the border tasks open.
    void FullStateOfA()
    {
        STaskListFields list;
        list.bitmap = CompletedTaskBitmap({12});
        list.states = {{.nTaskId = 10, .nState = 1, .goals = {2}},
                       {.nTaskId = 11, .nState = 2, .goals = {1}},
                       {.nTaskId = 18, .nState = 2, .goals = {1}}};
        list.counters = {{.nKind = 1, .nId = 14, .nValue = 2}};
        list.cycles = {{.nTaskId = 15, .nBonus = 4, .nCycle = 3}};
        list.nPracticeValue = 1;
        list.nBorderFlag = 1;
        m_Host.GoalTargets().ClearTargets();
        Reply(BuildTaskListReply({}, list));
    }
    // B has accepted task 19 and nothing else.
    void FullStateOfB()
    {
        STaskListFields list;
        list.states = {{.nTaskId = 19, .nState = 1}};
        m_Host.GoalTargets().ClearTargets();
        Reply(BuildTaskListReply({}, list));
    }
    void ExpectTheSessionOfA()
    {
        EXPECT_EQ(State(10), TS_ACCEPTED);
        EXPECT_EQ(Q().GetGoalProgress(10, 0), 2);
        EXPECT_EQ(State(11), TS_GOALS_COMPLETE);
        EXPECT_EQ(Q().GetLogTaskCount(), 3);
        EXPECT_EQ(Q().GetNpcTaskMark(7), NM_IN_PROGRESS);
        EXPECT_EQ(Q().GetNpcTaskMark(8), NM_HAND_IN);
        EXPECT_EQ(Q().IsTaskFinishedOnce(12), 1);
        EXPECT_EQ(State(12), TS_FINISHED);
        EXPECT_EQ(State(13), TS_AVAILABLE);
        EXPECT_EQ(State(14), TS_LOCKED);  // done twice of two
        EXPECT_EQ(Task(15)->GetCycle(), 3);
        EXPECT_EQ(Task(15)->GetMaxDoneCount(), 14);
        EXPECT_EQ(Q().GetPracticeTaskState(), 1);
        EXPECT_EQ(State(17), TS_AVAILABLE);
        EXPECT_EQ(State(18), TS_GOALS_COMPLETE);
        EXPECT_EQ(State(19), TS_AVAILABLE);
        // The targets of the task restored as accepted, once.
        EXPECT_EQ(m_Host.GoalTargets().Targets(), std::vector<int>{480});
        EXPECT_EQ(CommandsOverFrames(), (std::vector<int>{2, 2}));  // task 18 hands itself in
    }
    // (the border tasks' state: the border stays as the server last switched it)
    void ExpectTheSessionOfBAlone(int nBorderTaskState)
    {
        EXPECT_EQ(State(19), TS_ACCEPTED);
        EXPECT_EQ(Q().GetLogTaskCount(), 1);
        EXPECT_EQ(State(10), TS_AVAILABLE);
        EXPECT_EQ(Q().GetGoalProgress(10, 0), 0);
        EXPECT_EQ(State(11), TS_AVAILABLE);
        EXPECT_EQ(Q().GetNpcTaskMark(7), NM_ACCEPT);
        EXPECT_EQ(Q().GetNpcTaskMark(8), NM_NONE);
        EXPECT_EQ(Q().GetNpcTaskMark(9), NM_IN_PROGRESS);
        EXPECT_EQ(Q().IsTaskFinishedOnce(12), 0);
        EXPECT_EQ(State(12), TS_AVAILABLE);
        EXPECT_EQ(State(13), TS_LOCKED);
        EXPECT_EQ(State(14), TS_AVAILABLE);
        EXPECT_EQ(Task(14)->GetDoneCount(), 0);
        EXPECT_EQ(Task(15)->GetCycle(), 0);
        EXPECT_EQ(Task(15)->GetMaxDoneCount(), 10);
        EXPECT_EQ(Q().GetPracticeTaskState(), 2);
        EXPECT_EQ(State(17), nBorderTaskState);
        EXPECT_EQ(State(18), TS_AVAILABLE);
        EXPECT_EQ(m_Host.GoalTargets().Targets(), std::vector<int>{});
        // The host was told of every mark that changed, and the last word is the mark B sees.
        EXPECT_EQ(LastPostedMark(7), NM_ACCEPT);
        EXPECT_EQ(LastPostedMark(8), NM_NONE);
        EXPECT_EQ(CommandsOverFrames(), std::vector<int>{});  // nothing hands itself in
    }
};
} // namespace

TEST_F(TwoCharactersTest, AfterAStopAndAStartBSeesNothingOfA)
{
    FullStateOfA();
    ExpectTheSessionOfA();
    m_Host.Stop();
    m_Host.Start();
    m_Host.Pump();
    FullStateOfB();
    m_Host.Pump();
    ExpectTheSessionOfBAlone(TS_LOCKED);  // the start built the border tasks closed
}

TEST_F(TwoCharactersTest, ASecondFullStateReplacesTheFirst)
{
    FullStateOfA();
    ExpectTheSessionOfA();
    FullStateOfB();
    m_Host.Pump();
    // B's flag 0 does not close the border that A's flag opened: the flag only ever opens it.
    ExpectTheSessionOfBAlone(TS_AVAILABLE);
}

TEST_F(TwoCharactersTest, TheSameRolesFullStateAfterAStopAndAStartRestoresEverything)
{
    FullStateOfA();
    ExpectTheSessionOfA();
    m_Host.Stop();
    m_Host.Start();
    FullStateOfA();
    ExpectTheSessionOfA();
    // One registration of everything: the hand-in of task 11 changes NPC 8's mark once.
    m_Host.Pump();
    m_Host.Transcript().Clear();
    Reply(BuildCompletedReply({.nTaskId = 11}));
    m_Host.Pump();
    EXPECT_EQ(Lines("post (2900,16)"), std::vector<std::string>{"post (2900,16) 8,0,0,0 sender=" +
                                                                std::to_string(m_Host.QuestorId())});
    EXPECT_EQ(State(11), TS_FINISHED);
    EXPECT_EQ(Q().GetLogTaskCount(), 2);
}

// The border switch is the server's word about the world: the border message and a full state's
// flag of 1 switch it, and no full state's reset takes it back; only a start builds it closed.
TEST_F(TaskSessionsTest, TheBorderStaysAsTheServerLastSwitchedIt)
{
    Row(1, 9);
    Row(2, 10);
    Row(3);
    struct SStep
    {
        int nBorderMessage;  // 48001 opens, 48002 closes, 0: none
        int nFullStateFlag;  // -1: no full state
        int nBorderTaskState;
    };
    struct SCase
    {
        const char* pszName;
        std::vector<SStep> steps;
    };
    const SCase cases[] = {
        {"opened before the first full state", {{48001, -1, TS_NEW}, {0, 0, TS_AVAILABLE}}},
        {"opened in the session, then a reconnect", {{0, 0, TS_LOCKED}, {48001, -1, TS_AVAILABLE}, {0, 0, TS_AVAILABLE}}},
        {"closed in the session, then a reconnect", {{0, 1, TS_AVAILABLE}, {48002, -1, TS_LOCKED}, {0, 0, TS_LOCKED}}},
        {"closed, then a flag of 1", {{0, 0, TS_LOCKED}, {48002, 1, TS_AVAILABLE}}},
    };
    for (const SCase& c : cases)
    {
        Start();
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const SStep& step = c.steps[i];
            if (step.nBorderMessage != 0)
                m_Host.ServerMessage(32, BuildBorderTasksMsg({.nValue = step.nBorderMessage}), 1);
            if (step.nFullStateFlag >= 0)
                Reply(BuildTaskListReply({}, {.nBorderFlag = static_cast<std::uint8_t>(step.nFullStateFlag)}));
            EXPECT_EQ(State(1), step.nBorderTaskState) << c.pszName << ", step " << i;
            EXPECT_EQ(State(2), step.nBorderTaskState) << c.pszName << ", step " << i;
        }
        m_Host.Stop();
    }
}

// What the server said between a start and the first full state stands: that full state keeps what
// it does not name. A later full state is the whole state again.
TEST_F(TaskSessionsTest, TheFirstFullStateKeepsACycleRecordThatCameBeforeIt)
{
    Row(15, 32).Counter(3, 0);
    Row(16);
    Start();
    Reply(BuildCycleReply({}, {.nTaskId = 15, .nBonus = 4, .nCycle = 3}));
    Reply(BuildTaskListReply({}, {.cycles = {{.nTaskId = 16, .nCycle = 1}}}));
    EXPECT_EQ(Task(15)->GetCycle(), 3);
    EXPECT_EQ(Task(15)->GetMaxDoneCount(), 14);  // cycle bonus 4 + 10
    EXPECT_EQ(Task(16)->GetCycle(), 1);

    Reply(BuildTaskListReply({}, {}));
    EXPECT_EQ(Task(15)->GetCycle(), 0);
    EXPECT_EQ(Task(15)->GetMaxDoneCount(), 10);
    EXPECT_EQ(Task(16)->GetCycle(), 0);
}

TEST_F(TaskSessionsTest, AStartReadsOnlyTheTablesOfThatStart)
{
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 5);
    Row(2).AcceptNpc(8);
    Row(3).AcceptNpc(9);
    Text(1, "旧名");
    Start();
    Sync();
    EXPECT_EQ(Q().GetNpcTaskMark(8), NM_ACCEPT);
    EXPECT_EQ(Q().GetNpcTaskMark(9), NM_ACCEPT);
    m_Host.Stop();

    // The host replaces every table: task 1 wants two, task 2 a higher level, task 3 is gone and
    // task 4 is new; the texts are others too.
    m_Rows.clear();
    m_pTexts = std::make_shared<CHostTextTable>();
    m_pNpcs = std::make_shared<CHostTable>(kNpcRowSize);
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 2);
    Row(2).AcceptNpc(8).MinLevel(40);
    Row(4).AcceptNpc(10);
    Text(1, "新名");
    Start();
    Reply(BuildTaskListReply({}, {.states = {{.nTaskId = 1, .nState = 1, .goals = {4}}}}));

    EXPECT_EQ(Q().GetGoalProgress(1, 0), 2);  // the new row's target
    EXPECT_EQ(Q().HasLogTaskNamed(Utf8ToGbk("新名").c_str()), 1);
    EXPECT_EQ(Q().HasLogTaskNamed(Utf8ToGbk("旧名").c_str()), 0);
    EXPECT_EQ(Q().GetNpcTaskMark(7), NM_IN_PROGRESS);
    EXPECT_EQ(Q().CanAcceptTaskNow(2), 0);  // level 30 is below the new bound
    EXPECT_EQ(State(2), TS_LOCKED);
    EXPECT_EQ(Q().GetNpcTaskMark(8), NM_NONE);
    EXPECT_EQ(Q().FindTask(3), nullptr);
    EXPECT_EQ(State(3), -1);
    EXPECT_EQ(Q().GetNpcRecord(9), nullptr);  // no row names NPC 9 now
    EXPECT_EQ(Q().GetNpcTaskMark(10), NM_ACCEPT);
}

// A host keeps a task it found (a tracker entry, a dialog) across a character switch over the
// tables it kept: the task is the same object, bound again to its row, as built until the next
// character's full state sets it. (Before task objects lived as long as the module, this read a
// freed task: a heap-use-after-free under AddressSanitizer.)
TEST_F(TaskSessionsTest, AHeldTaskOutlivesAStopAndAStartOverTheSameTables)
{
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 5);
    Row(2).AcceptNpc(7);
    Text(1, "药草");
    Start();
    Reply(BuildTaskListReply({}, {.states = {{.nTaskId = 1, .nState = 1, .goals = {3}}}}));
    ITask* pTask = Q().FindTask(1);
    ASSERT_NE(pTask, nullptr);
    ASSERT_EQ(pTask->GetState(), TS_ACCEPTED);

    m_Host.Stop();
    m_Host.Start();
    m_Host.Pump();
    EXPECT_EQ(pTask->GetId(), 1);
    EXPECT_EQ(pTask->GetState(), TS_NEW);
    EXPECT_NE(pTask->GetConfig(), nullptr);
    EXPECT_EQ(Q().FindTask(1), pTask);
    // The next character has the task ready to hand in.
    Reply(BuildTaskListReply({}, {.states = {{.nTaskId = 1, .nState = 2, .goals = {5}}}}));
    m_Host.Pump();
    EXPECT_EQ(pTask->GetState(), TS_GOALS_COMPLETE);
    EXPECT_EQ(Q().GetGoalProgress(1, 0), 5);
    EXPECT_EQ(Q().HasLogTaskNamed(Utf8ToGbk("药草").c_str()), 1);
    EXPECT_EQ(Q().GetNpcTaskMark(7), NM_HAND_IN);
    EXPECT_EQ(State(2), TS_AVAILABLE);
}

// The same over tables the host replaced and freed: a kept id is the same object bound to its new
// row, a removed id's task is retired (no longer listed, alive, answering without a row), a new id
// gets a new task.
TEST_F(TaskSessionsTest, AHeldTaskOutlivesAStopAndAStartOverReplacedTables)
{
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 5);
    Row(3).AcceptNpc(9).Counter(3, 2).Goal(0, 2, 481, 0, 4);
    Text(1, "旧名");
    Start();
    STaskListFields first;
    first.states = {{.nTaskId = 1, .nState = 1, .goals = {3}}, {.nTaskId = 3, .nState = 1, .goals = {2}}};
    first.counters = {{.nKind = 1, .nId = 3, .nValue = 1}};
    Reply(BuildTaskListReply({}, first));
    ITask* pTask1 = Q().FindTask(1);
    ITask* pTask3 = Q().FindTask(3);
    ASSERT_NE(pTask1, nullptr);
    ASSERT_NE(pTask3, nullptr);
    m_Host.Stop();

    // Start installs new tables in place of the old ones, which go: task 1 wants two now, task 3 is
    // gone, task 4 is new; the texts are others too.
    m_Rows.clear();
    m_pTexts = std::make_shared<CHostTextTable>();
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 2);
    Row(4).AcceptNpc(10);
    Text(1, "新名");
    Start();
    EXPECT_EQ(Q().FindTask(1), pTask1);
    EXPECT_EQ(pTask1->GetState(), TS_NEW);
    ASSERT_NE(pTask1->GetConfig(), nullptr);
    EXPECT_EQ(Q().FindTask(3), nullptr);
    EXPECT_EQ(State(3), -1);
    EXPECT_EQ(pTask3->GetId(), 3);
    EXPECT_EQ(pTask3->GetState(), TS_ACCEPTED);
    EXPECT_EQ(pTask3->GetConfig(), nullptr);
    EXPECT_FALSE(pTask3->IsRepeatable());
    EXPECT_EQ(pTask3->GetDoneCount(), 0);
    EXPECT_EQ(pTask3->GetMaxDoneCount(), 0);
    EXPECT_EQ(pTask3->GetTimeLimit(), 0);
    ITask* pTask4 = Q().FindTask(4);
    ASSERT_NE(pTask4, nullptr);
    EXPECT_NE(pTask4, pTask3);

    Reply(BuildTaskListReply({}, {.states = {{.nTaskId = 1, .nState = 1, .goals = {4}}}}));
    m_Host.Pump();
    EXPECT_EQ(pTask1->GetState(), TS_ACCEPTED);
    EXPECT_EQ(Q().GetGoalProgress(1, 0), 2);  // the new row's target
    EXPECT_EQ(Q().HasLogTaskNamed(Utf8ToGbk("新名").c_str()), 1);
    EXPECT_EQ(Q().HasLogTaskNamed(Utf8ToGbk("旧名").c_str()), 0);
    EXPECT_EQ(Q().GetLogTaskCount(), 1);
    EXPECT_EQ(pTask4->GetState(), TS_AVAILABLE);
    EXPECT_EQ(pTask3->GetState(), TS_ACCEPTED);  // a full state does not reach a retired task
    EXPECT_EQ(Q().GetNpcRecord(9), nullptr);
    EXPECT_EQ(Q().GetNpcTaskMark(10), NM_ACCEPT);

    // A later start whose tables have id 3 again binds the retired task to its row.
    m_Host.Stop();
    Row(3).AcceptNpc(9);
    Start();
    EXPECT_EQ(Q().FindTask(3), pTask3);
    EXPECT_EQ(pTask3->GetState(), TS_NEW);
    EXPECT_NE(pTask3->GetConfig(), nullptr);
    Sync();
    EXPECT_EQ(Q().GetNpcTaskMark(9), NM_ACCEPT);
}

// Between a stop and the next start (the host has freed its tables) a task answers what it holds
// itself and reads no row, and so do the module's queries: what only a row can tell reads as for
// a task without a row.
TEST_F(TaskSessionsTest, BetweenAStopAndTheNextStartATaskAnswersWithoutARow)
{
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 5).Goal(1, 1, 1000100, 0, 2).Counter(3, 4).Repeatable(1);
    Row(2).Prerequisites("1");
    Text(1, "旧名");
    Start();
    STaskListFields list;
    list.states = {{.nTaskId = 1, .nState = 1, .goals = {1, 2}}};
    list.counters = {{.nKind = 1, .nId = 1, .nValue = 3}};
    Reply(BuildTaskListReply({}, list));
    ASSERT_EQ(Q().IsTargetOfLogTask(480), 1);
    ITask* pTask = Q().FindTask(1);
    ASSERT_NE(pTask, nullptr);
    ITaskNpc* pNpc = Q().GetNpcRecord(7);
    ASSERT_NE(pNpc, nullptr);
    std::vector<int> ids;
    ASSERT_TRUE(Q().GetTasksForItem(1000100, ids));
    m_Host.Stop();
    // The host frees its tables after the stop (under the sanitizers a read of them would show).
    auto pEmpty = std::make_shared<CHostTable>(kTaskConfigRowSize);
    m_Host.Tables().SetTable(kTableTaskConfig, pEmpty);
    m_Host.DataTables().SetTable(18, pEmpty);
    m_pTexts = std::make_shared<CHostTextTable>();
    m_Host.Tables().SetTable(kTableTaskText, m_pTexts);

    // What the task holds itself.
    EXPECT_EQ(Q().FindTask(1), pTask);
    EXPECT_EQ(pTask->GetId(), 1);
    EXPECT_EQ(pTask->GetState(), TS_ACCEPTED);
    EXPECT_EQ(pTask->GetDoneCount(), 3);
    EXPECT_EQ(Q().GetTaskState(1), TS_ACCEPTED);
    EXPECT_EQ(Q().IsTaskOnLog(1), 1);
    EXPECT_EQ(Q().GetLogTaskCount(), 1);
    EXPECT_EQ(Q().GetGoalProgress(1, 1), 2);
    // What only a row can tell.
    EXPECT_EQ(pTask->GetConfig(), nullptr);
    EXPECT_FALSE(pTask->IsRepeatable());
    EXPECT_FALSE(pTask->UsesSubGoals());
    EXPECT_FALSE(pTask->HasCycles());
    EXPECT_EQ(pTask->GetMaxDoneCount(), 0);
    EXPECT_FALSE(pTask->CanAccept());
    EXPECT_EQ(Q().IsTargetOfLogTask(480), 0);
    EXPECT_EQ(Q().HasLogTaskNamed(Utf8ToGbk("旧名").c_str()), 0);
    EXPECT_EQ(Q().CanAcceptTaskNow(2), 0);
    ids.clear();
    EXPECT_EQ(Q().CollectDependentTasks(1, ids), 0);
    EXPECT_FALSE(Q().GetTasksForItem(1000100, ids));
    int nLevel = 5;
    EXPECT_STREQ(Q().GetTaskName(1, &nLevel), "");
    EXPECT_EQ(nLevel, 0);
    EXPECT_EQ(Q().GetNpcTaskMark(7), NM_NONE);
    EXPECT_EQ(Q().GetNpcRecord(7), nullptr);
    EXPECT_EQ(pNpc->GetTaskCount(), 0);
}

// Every operation of a task the host holds, between a stop and the next start, reads no row of
// the freed tables, and the next start binds the task as built.
TEST_F(TaskSessionsTest, EveryOperationOfAHeldTaskBetweenAStopAndAStartReadsNoRow)
{
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 5).Limit(0, 3, 0, 0, 60).Counter(4, 2);
    Text(1, "旧名");
    Start();
    Reply(BuildTaskListReply({}, {.states = {{.nTaskId = 1, .nState = 1, .goals = {1}, .limits = {10}}}}));
    ITask* pTask = Q().FindTask(1);
    ASSERT_NE(pTask, nullptr);
    ASSERT_TRUE(pTask->HasTimeLimit());
    m_Host.Stop();
    auto pEmpty = std::make_shared<CHostTable>(kTaskConfigRowSize);
    m_Host.Tables().SetTable(kTableTaskConfig, pEmpty);
    m_Host.DataTables().SetTable(18, pEmpty);
    m_pTexts = std::make_shared<CHostTextTable>();
    m_Host.Tables().SetTable(kTableTaskText, m_pTexts);

    const std::vector<std::uint8_t> body(4000, 0);
    const int nBody = static_cast<int>(body.size());
    EXPECT_EQ(pTask->GetTextRecord() == nullptr, false);  // the empty text row: no text table
    pTask->LoadName();
    pTask->LoadConfigGoals();
    pTask->LoadSubGoals();
    pTask->BindCounter();
    pTask->UpdateTimer();
    pTask->UpdateAvailability();
    pTask->OnProgress(1, 0, 4);
    pTask->OnGoalsComplete();
    pTask->OnGoalsIncomplete();
    pTask->OnFailed();
    pTask->OnAbandoned();
    pTask->OnAccepted(body.data(), nBody);
    pTask->SyncFromServer(body.data(), nBody, 0);
    pTask->SetEnabled(true);
    pTask->OnFinished();
    pTask->MarkFinished();
    pTask->Activate();
    EXPECT_EQ(pTask->GetState(), TS_FINISHED);
    EXPECT_EQ(pTask->GetElapsedTime(), 10000);  // the limit's value it holds
    m_Host.Pump();

    m_Rows.clear();
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 5);
    Start();
    EXPECT_EQ(Q().FindTask(1), pTask);
    EXPECT_EQ(pTask->GetState(), TS_NEW);
    EXPECT_FALSE(pTask->HasTimeLimit());
    Sync();
    EXPECT_EQ(State(1), TS_AVAILABLE);
    EXPECT_EQ(Q().GetNpcTaskMark(7), NM_ACCEPT);
    EXPECT_EQ(Q().GetLogTaskCount(), 0);
}
