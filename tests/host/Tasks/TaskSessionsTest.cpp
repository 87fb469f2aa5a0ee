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

TEST_F(TaskSessionsTest, BetweenAStopAndTheNextStartNothingReadsTheTablesOfTheStoppedStart)
{
    Row(1).AcceptNpc(7).SubmitNpc(7).Goal(0, 2, 480, 0, 5);
    Text(1, "旧名");
    Start();
    Reply(BuildTaskListReply({}, {.states = {{.nTaskId = 1, .nState = 1, .goals = {1}}}}));
    ASSERT_EQ(Q().IsTargetOfLogTask(480), 1);
    ITaskNpc* pNpc = Q().GetNpcRecord(7);
    ASSERT_NE(pNpc, nullptr);
    m_Host.Stop();
    // The host frees its tables after the stop (under the sanitizers a read of them would show).
    auto pEmpty = std::make_shared<CHostTable>(kTaskConfigRowSize);
    m_Host.Tables().SetTable(kTableTaskConfig, pEmpty);
    m_Host.DataTables().SetTable(18, pEmpty);
    m_pTexts = std::make_shared<CHostTextTable>();
    m_Host.Tables().SetTable(kTableTaskText, m_pTexts);
    EXPECT_EQ(Q().IsTargetOfLogTask(480), 0);
    EXPECT_EQ(Q().HasLogTaskNamed(Utf8ToGbk("旧名").c_str()), 0);
    EXPECT_EQ(Q().FindTask(1), nullptr);
    EXPECT_EQ(Q().GetLogTaskCount(), 0);
    EXPECT_EQ(Q().GetNpcTaskMark(7), NM_NONE);
    EXPECT_EQ(pNpc->GetTaskCount(), 0);
}
