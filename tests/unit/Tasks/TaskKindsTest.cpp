// The task kinds: the class each row gets, the kind predicates, the completion counters, the
// kind classes' own steps and the kind-9 group listener.
#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

#include "AssertReport.h"
#include "Tasks/AutoSubmitTask.h"
#include "Tasks/BorderTask.h"
#include "Tasks/FamilyTask.h"
#include "Tasks/MemTorTask.h"
#include "ModuleFixture.h"
#include "Tasks/PracticeTask.h"
#include "Tasks/RandomEntranceTask.h"

namespace
{
// Checks how a configuration row's kind, auto-submit mode and counter settings shape the task
// built from it. Most tests add rows, call Build() and then drive the tasks through accept, sync,
// finish and fail steps, reading state straight from the task objects. Counters may be shared
// between tasks and the cycle bonus is a global, so a step on one task can change what another one
// answers. The counter manager is also tested alone, without the fixture.
class TaskKindsTest : public CModuleFixture
{
};
} // namespace

TEST_F(TaskKindsTest, TheFactoryChoosesTheClassByAutoSubmitModeThenKind)
{
    struct SCase
    {
        std::int8_t nKind;
        std::uint8_t nAutoSubmit;
        // A std::type_info cannot be copied, so the case refers to the object that typeid yields.
        const std::type_info& type;
    };
    // Mode 2 wins over the kind, so kind 5 becomes an auto-submit task instead of a practice task.
    // Kind 31 is the exception and stays a plain CTask.
    const SCase cases[] = {
        {1, 0, typeid(CTask)},         {5, 2, typeid(CAutoSubmitTask)},   {31, 2, typeid(CTask)},
        {5, 0, typeid(CPracticeTask)}, {28, 0, typeid(CRandomEntranceTask)}, {2, 0, typeid(CFamilyTask)},
        {9, 0, typeid(CBorderTask)},   {10, 0, typeid(CBorderTask)},      {18, 0, typeid(CMemTorTask)},
        {1, 2, typeid(CAutoSubmitTask)},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        Row(i + 1, cases[i].nKind).AutoSubmitMode(cases[i].nAutoSubmit);
    Build();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    {
        // The reference matters: typeid applied to a polymorphic object gives its dynamic class,
        // while a pointer would only give the pointer type.
        const CTask& task = Task(i + 1);
        EXPECT_EQ(typeid(task), cases[i].type) << "row " << i + 1;
        // Only the border tasks start disabled.
        EXPECT_EQ(task.IsEnabled(), cases[i].type != typeid(CBorderTask)) << "row " << i + 1;
    }
}

TEST_F(TaskKindsTest, KindPredicatesAndCycleLimits)
{
    struct SCase
    {
        std::int8_t nKind;
        bool bSubGoals, bSpecial, bCycles;
        int nMaxCycles;
    };
    // The predicates are independent of each other: kind 4 has sub goals and is special without
    // cycles, kind 5 only has cycles, and kind 27 has all three.
    const SCase cases[] = {
        {1, false, false, false, 0},  {2, true, false, true, 10},  {4, true, true, false, 0},
        {5, false, false, true, 5},   {9, false, true, false, 0},  {10, false, true, false, 0},
        {12, true, false, false, 0},  {13, true, false, false, 0}, {14, true, false, true, 3},
        {15, false, true, false, 0},  {16, false, true, false, 0}, {17, false, true, false, 0},
        {18, true, true, false, 0},   {21, false, false, false, 0}, {25, true, false, false, 0},
        {26, true, false, true, 5},   {27, true, true, true, 6},   {28, false, false, false, 0},
        {31, true, false, false, 0},  {32, true, false, true, 14}, {-1, false, false, false, 0},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        Row(i + 1, cases[i].nKind);
    Build();
    // Set after Build(), yet it counts, because the cycle limit is computed when asked. Of the
    // kinds listed only 32 uses it: 10 + 4 = 14.
    g_nCycleBonus = 4;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    {
        const SCase& c = cases[i];
        const CTask& task = Task(i + 1);
        EXPECT_EQ(task.UsesSubGoals(), c.bSubGoals) << int{c.nKind};
        // The free functions must agree with the task methods for every kind listed, including -1.
        EXPECT_EQ(IsSubGoalKind(c.nKind), c.bSubGoals) << int{c.nKind};
        EXPECT_EQ(task.IsSpecialKind(), c.bSpecial) << int{c.nKind};
        EXPECT_EQ(IsSpecialKindValue(c.nKind), c.bSpecial) << int{c.nKind};
        EXPECT_EQ(task.HasCycles(), c.bCycles) << int{c.nKind};
        EXPECT_EQ(task.GetMaxCycles(), c.nMaxCycles) << int{c.nKind};
    }
    // Without a row every predicate answers no.
    const CTask noRow(999);
    EXPECT_FALSE(noRow.UsesSubGoals() || noRow.IsSpecialKind() || noRow.HasCycles() || noRow.IsRepeatable() ||
                 noRow.HasCounter() || noRow.HasTimeLimit());
    EXPECT_EQ(noRow.GetMaxCycles() + noRow.GetMaxDoneCount() + noRow.GetDoneCount(), 0);
}

TEST_F(TaskKindsTest, TasksOfOneKindShareTheCounterOfTheFirstRow)
{
    // The first argument chooses both the sharing and the moment of counting: 1 and 2 share one
    // counter per kind, 3 gives the task its own. The second is the limit.
    Row(1, 7).Counter(1, 3);
    Row(2, 7).Counter(2, 5);  // also per kind: the same counter, the first row's limit
    Row(3, 7).Counter(3, 4);  // per task
    Build();
    ASSERT_NE(Task(1).GetCounter(), nullptr);
    EXPECT_EQ(Task(1).GetCounter(), Task(2).GetCounter());
    EXPECT_EQ(Task(1).GetCounter()->nLimit, 3);
    EXPECT_EQ(Task(1).GetCounter()->nKind, CK_PER_KIND);
    // The id of a per-kind counter is the kind, here 7; that of a per-task counter is the task id,
    // here 3.
    EXPECT_EQ(Task(1).GetCounter()->nId, 7);
    EXPECT_EQ(Task(3).GetCounter()->nKind, CK_PER_TASK);
    EXPECT_EQ(Task(3).GetCounter()->nId, 3);
    EXPECT_EQ(Task(2).GetMaxDoneCount(), 5);  // the row's limit, not the counter's
    // Three rows, but two counters: one shared by tasks 1 and 2, one for task 3.
    EXPECT_EQ(m_pCounters->GetCounterCount(), 2);

    // Task 1 counts on acceptance, task 2 on finishing, up to the limit.
    for (int i = 0; i < 4; ++i)
        Accept(1);
    EXPECT_EQ(Task(2).GetDoneCount(), 3);
    m_pCounters->ResetAll();
    // Now task 2 does the counting and task 1 sees the result, so sharing works in both
    // directions.
    Task(2).OnFinished();
    EXPECT_EQ(Task(1).GetDoneCount(), 1);
}

TEST_F(TaskKindsTest, ANegativeCounterLimitBecomesZeroAndTheTaskIsNeverAcceptable)
{
    Row(1).Counter(3, -1);  // the limit byte 0xFF
    Build();
    ASSERT_NE(Task(1).GetCounter(), nullptr);
    EXPECT_EQ(Task(1).GetCounter()->nLimit, 0);
    Accept(1);
    EXPECT_EQ(Task(1).GetDoneCount(), 0);
    EXPECT_EQ(m_pQuestor->CanAcceptTaskNow(1), 0);
}

TEST_F(TaskKindsTest, Kind32LimitFollowsTheBonusWhileItsCounterWaitsForTheNext)
{
    Row(1, 32).Counter(3, 0);
    Build();
    // The row's limit of 0 is not used for kind 32; with no bonus the counter starts at 10.
    EXPECT_EQ(Task(1).GetCounter()->nLimit, 10);
    // Writing the global directly changes only what is computed on demand: the task answers 10 + 5
    // = 15, while the counter keeps the limit stored in it.
    g_nCycleBonus = 5;
    EXPECT_EQ(Task(1).GetMaxDoneCount(), 15);
    EXPECT_EQ(Task(1).GetCounter()->nLimit, 10);
    // The setter writes the global and also refreshes the stored limit, 10 + 7 = 17.
    Task(1).SetCycleBonus(7);
    EXPECT_EQ(g_nCycleBonus, 7);
    EXPECT_EQ(Task(1).GetCounter()->nLimit, 17);
    // 10 - 100 would be -90, which is raised to 0.
    Task(1).SetCycleBonus(-100);  // never a negative limit
    EXPECT_EQ(Task(1).GetCounter()->nLimit, 0);
}

TEST(CounterMgr, ADuplicateKeyIsReportedAndRefused)
{
    std::stringbuf buffer;
    // The log is redirected to memory so its text can be compared. The std::ios qualifier selects
    // the overload that takes a buffer, which file and string streams hide behind their own
    // rdbuf().
    std::streambuf* pOld = g_AssertLog.std::ios::rdbuf(&buffer);
    g_AssertLog.clear();
    CCounterMgr counters;
    SCounter* pFirst = counters.AddCounter(-5, CK_PER_TASK, 2);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(counters.AddCounter(-5, CK_PER_TASK, 9), nullptr);
    EXPECT_NE(counters.AddCounter(-5, CK_PER_KIND, 9), nullptr);  // another kind, another key
    EXPECT_EQ(counters.FindCounter(CK_PER_TASK, -5), pFirst);
    // The sign is part of the key: 5 must not find the counter stored under -5.
    EXPECT_EQ(counters.FindCounter(CK_PER_TASK, 5), nullptr);
    g_AssertLog.std::ios::rdbuf(pOld);
    // Exactly one report is expected, from the refused duplicate. Neither adding the other kind
    // nor the failed lookup may write anything.
    EXPECT_EQ(buffer.str(), "ASSERT Detected:\n  expression is: false\n  file = GameLogic/Questor/Counter\n  line=48\n\n");
}

TEST_F(TaskKindsTest, AutoSubmitTaskNotesWhenItsGoalsWereComplete)
{
    Row(1).AutoSubmitMode(2);
    Build();
    // The cast to a reference throws if the factory built another class, so a wrong type fails the
    // test here.
    auto& task = dynamic_cast<CAutoSubmitTask&>(Task(1));
    // All bits set means that no completion has been noted yet.
    EXPECT_EQ(task.GetCompleteTick(), 0xFFFFFFFFu);
    CReferenceHost::SetTick(5000);
    task.OnGoalsComplete();
    EXPECT_EQ(task.GetCompleteTick(), 5000u);
    STaskListFields list;
    list.states = {State(1, 2)};
    CReferenceHost::SetTick(7000);
    // A full state that already lists the goals as complete notes the tick of the sync, replacing
    // the earlier 5000.
    Sync(1, list);
    EXPECT_EQ(task.GetCompleteTick(), 7000u);
    EXPECT_TRUE(Mgr().TimedIds().Contains(1));  // goals complete: the timer pass hands it in
}

TEST_F(TaskKindsTest, PracticeAndEntranceTasksKeepTheirKindDataEvenWhenTheAcceptStops)
{
    Row(1, 5);
    Row(2, 28);
    Build();
    STaskStateFields state = State(1);
    state.nSubId = 9;  // no such sub row: the accept stops before the state change
    STaskCycleFields cycle;
    cycle.kindData = {1, 2, 3};
    // The data becomes 1, 2, 3 followed by sevens up to 31 bytes, so index 0 and index 30 check
    // both ends of the copy.
    cycle.kindData.resize(31, 7);
    Accept(1, state, cycle);
    auto& practice = dynamic_cast<CPracticeTask&>(Task(1));
    // The state is still new although the data below has arrived, so the kind data is taken before
    // the sub row check stops the accept.
    EXPECT_EQ(practice.GetState(), TS_NEW);
    EXPECT_EQ(practice.m_PracticeData[0], 1);
    EXPECT_EQ(practice.m_PracticeData[30], 7);
    Accept(2, State(2), cycle);
    EXPECT_EQ(dynamic_cast<CRandomEntranceTask&>(Task(2)).m_EntranceData[2], 3);

    STaskListFields list;
    list.states = {State(1)};
    // 2 - (-2147483648) is 2147483650, three more than a 32-bit int can hold. The ordinary case
    // further down gives 2 - 1 = 1.
    list.nPracticeValue = -2147483647 - 1;  // 2 minus it does not fit: capped
    Sync(1, list);
    EXPECT_EQ(practice.m_nPracticeState, 2147483647);
    list.nPracticeValue = 1;
    Sync(1, list);
    EXPECT_EQ(practice.m_nPracticeState, 1);
}

TEST_F(TaskKindsTest, AKind9TaskEnteringOrLeavingTheLogRechecksTheOthers)
{
    Row(1, 9);
    Row(2, 9).MinLevel(40);
    Row(3, 9);
    Build();
    // Border tasks start disabled, so the sync alone does not make them available. Enabling each
    // one afterwards does.
    Mgr().OnTasksSynced();
    for (int nId : {1, 2, 3})
        Task(nId).SetEnabled(true);
    ASSERT_EQ(Task(2).GetState(), TS_AVAILABLE);

    // The numbers in these notes are task states: 1 locked, 2 available, 3 accepted, 5 finished, 6
    // failed.
    Accept(1);  // 2 -> 3: nobody else of the kind may be accepted now
    EXPECT_EQ(Task(2).GetState(), TS_LOCKED);
    EXPECT_EQ(Task(3).GetState(), TS_LOCKED);
    Task(1).OnFailed();  // 3 -> 6 stays on the log: nothing to re-check
    EXPECT_EQ(Task(2).GetState(), TS_LOCKED);
    Task(1).OnFinished();  // 6 -> 5 leaves the log: the others are free at once
    EXPECT_EQ(Task(2).GetState(), TS_AVAILABLE);
    EXPECT_EQ(Task(3).GetState(), TS_AVAILABLE);

    // A change that stays off the log (here 1 -> 2 of task 3) re-checks nobody: task 2, whose level
    // rule now fails, keeps its state until something re-checks it.
    Task(3).SetEnabled(false);
    // The level drops below task 2's minimum of 40 while task 3 is disabled. Enabling task 3 is
    // then the only event that could trigger a re-check of task 2.
    m_Host.Actors().Player().SetLevel(30);
    Task(3).SetEnabled(true);
    EXPECT_EQ(Task(2).GetState(), TS_AVAILABLE);
    // An explicit update applies the level rule, 30 against 40, which shows that the earlier state
    // was merely out of date.
    Task(2).UpdateAvailability();
    EXPECT_EQ(Task(2).GetState(), TS_LOCKED);
}
