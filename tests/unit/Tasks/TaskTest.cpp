// The task object: its state machine with the order of its notifications, goals, limits, timer,
// sub configuration, targets and rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleFixture.h"

namespace
{
// Holds the one record that the hooks and probes write to, so a test can compare the order of
// calls across them. The function-local static lives as long as the process, which is why the
// fixture empties it before each test.
std::vector<std::string>& Log()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}
// Receives the new state before the old one but prints old>new, so a step from 0 to 1 reads "state
// 1 0>1".
void StateHook(int nId, int, int nNew, int nOld)
{
    Log().push_back("state " + std::to_string(nId) + " " + std::to_string(nOld) + ">" + std::to_string(nNew));
}
// Each value of N gives a separate plain function whose address fits a hook vector; N picks the
// word from the name table, so it must stay between 0 and 6 and match the vector it is registered
// in.
template <int N>
void NamedHook(int nId, int)
{
    static const char* const s_apszNames[] = {"finished", "failed", "accepted", "available", "abandoned", "complete",
                                              "sync"};
    Log().push_back(std::string(s_apszNames[N]) + " " + std::to_string(nId));
}
// Prints both the old value passed as an argument and the one kept in the goal copy, so a
// disagreement between the two would show up in the log.
void GoalProgressHook(int nId, int, STaskGoalState goal, int nOld)
{
    Log().push_back("goal " + std::to_string(nId) + " old=" + std::to_string(nOld) + " cur=" +
                    std::to_string(goal.nCurrent) + " prev=" + std::to_string(goal.nPrevious));
}
void LimitProgressHook(int nId, int, STaskGoalState goal, int nOld)
{
    Log().push_back("limit " + std::to_string(nId) + " old=" + std::to_string(nOld) + " cur=" +
                    std::to_string(goal.nCurrent));
}

// A listener that logs under its own name. With pGrowTask set it also enlarges that task's
// listener list from inside the announcement. It is bound by address, so a probe has to outlive
// the state changes it listens to.
struct SProbe
{
    std::string strName;
    CTask* pGrowTask = nullptr;  // when set, the first call adds many listeners to this task
    void OnChange(int nId, int, int nNew, int nOld)
    {
        Log().push_back(strName + " " + std::to_string(nId) + " " + std::to_string(nOld) + ">" + std::to_string(nNew));
        if (pGrowTask != nullptr)
        {
            // The pointer is copied and then cleared before the loop, so the growth happens on the
            // first call only and later announcements just log.
            CTask* pTask = pGrowTask;
            pGrowTask = nullptr;
            for (int i = 0; i < 64; ++i)
                pTask->AddListener(STaskListener::Bind<SProbe, &SProbe::OnChange>(&s_Late));
        }
    }
    // One shared target for all 64 added bindings. Its own pGrowTask stays null, so late calls log
    // a line and never add further listeners.
    static SProbe s_Late;
};
SProbe SProbe::s_Late{"late"};

class TaskTest : public CModuleFixture
{
protected:
    TaskTest()
    {
        // The log must be empty before the hooks are registered and used, or lines from an earlier
        // test would end up in this one's comparison.
        Log().clear();
        g_vecTaskStateHooks.push_back(&StateHook);
        g_vecTaskFinishedHooks.push_back(&NamedHook<0>);
        g_vecTaskFailedHooks.push_back(&NamedHook<1>);
        g_vecTaskAcceptedHooks.push_back(&NamedHook<2>);
        g_vecTaskAvailableHooks.push_back(&NamedHook<3>);
        g_vecTaskAbandonedHooks.push_back(&NamedHook<4>);
        g_vecTaskCompleteHooks.push_back(&NamedHook<5>);
        g_vecTaskSyncHooks.push_back(&NamedHook<6>);
        g_vecTaskGoalProgressHooks.push_back(&GoalProgressHook);
        g_vecTaskLimitProgressHooks.push_back(&LimitProgressHook);
    }
    using Lines = std::vector<std::string>;
};
} // namespace

TEST_F(TaskTest, StateChangeRunsStateHooksThenListenersThenGroupListenersEvenForTheSameState)
{
    Row(1, 9);
    Build();
    SProbe listener{"listener"};
    SProbe group{"group"};
    Task(1).AddListener(STaskListener::Bind<SProbe, &SProbe::OnChange>(&listener));
    Task(1).AddGroupListener(STaskListener::Bind<SProbe, &SProbe::OnChange>(&group));
    Task(1).SetState(TS_LOCKED);
    // Repeating the state is deliberate: the second round must announce 1>1 to hooks, listeners
    // and group listeners alike, so SetState has no shortcut for an unchanged state.
    Task(1).SetState(TS_LOCKED);
    EXPECT_EQ(Log(), (Lines{"state 1 0>1", "listener 1 0>1", "group 1 0>1", "state 1 1>1", "listener 1 1>1",
                            "group 1 1>1"}));
}

TEST_F(TaskTest, ListenersAddedWhileAStateChangeIsAnnouncedAreSafe)
{
    Row(1);
    Build();
    SProbe grower{"grower", &Task(1)};
    Task(1).AddListener(STaskListener::Bind<SProbe, &SProbe::OnChange>(&grower));
    Task(1).SetState(TS_LOCKED);  // the vector of listeners grows (and moves) during the call
    // The grower itself plus the 64 bindings it added make 65.
    EXPECT_EQ(Task(1).GetListenerCount(), 65u);
    // The new listeners hear the change being announced as well.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "late 1 0>1"), 64);
}

TEST_F(TaskTest, ActivateLeavesStateZeroOnlyOnce)
{
    Row(1);
    Row(2);
    Build();
    Task(1).Activate();
    // State 0 is left in two steps, first to locked (1) and then to available (2), as the task has
    // no prerequisites. The sync hooks come last, when the state has settled.
    EXPECT_EQ(Log(), (Lines{"state 1 0>1", "state 1 1>2", "available 1", "sync 1"}));
    Log().clear();
    Task(1).Activate();
    EXPECT_TRUE(Log().empty());

    // A task the server records already accepted stays accepted, and its sync hooks ran only once.
    STaskListFields list;
    // The server's record moves task 2 out of state 0 before Activate is called, so Activate finds
    // nothing to do and must not pull the task back to locked or available.
    list.states = {State(2)};
    Sync(2, list);
    Log().clear();
    Task(2).Activate();
    EXPECT_EQ(Task(2).GetState(), TS_ACCEPTED);
    EXPECT_TRUE(Log().empty());
}

// In OnProgress the first argument picks the list, 1 for goals and 2 for limits, and the second
// the index in it. With a target of 10, -5 becomes 0, 20 becomes 10, and 7 is taken as it is, so
// progress may also fall.
TEST_F(TaskTest, ProgressClampsToTheTargetAndHandsTheHooksACopyWithTheOldValue)
{
    Row(1).Goal(0, 1, 900, 0, 10).Limit(0, 1, 0, 0, 5);
    Build();
    CTask& task = Task(1);
    task.OnProgress(1, 0, -5);
    task.OnProgress(1, 0, 20);
    task.OnProgress(1, 0, 7);
    task.OnProgress(2, 0, 3);
    // Ignored: an unknown list, a negative index, an index past the goals.
    task.OnProgress(3, 0, 1);
    task.OnProgress(1, -1, 1);
    task.OnProgress(1, 1, 1);
    EXPECT_EQ(Log(), (Lines{"goal 1 old=0 cur=0 prev=0", "goal 1 old=0 cur=10 prev=0", "goal 1 old=10 cur=7 prev=10",
                            "limit 1 old=0 cur=3"}));
    // Still 10, the value before the last accepted progress of 7; the ignored calls did not touch
    // it.
    EXPECT_EQ(task.GetGoal(0)->nPrevious, 10);
    EXPECT_EQ(task.GetGoal(1), nullptr);
    EXPECT_EQ(task.GetGoal(-1), nullptr);
}

TEST_F(TaskTest, SyncTakesTheServerRecordClampingGoalsButNotLimits)
{
    Row(1).Goal(0, 1, 900, 0, 10).Limit(0, 1, 0, 0, 5).Limit(1, 3, 0, 0, 600);
    Build();
    STaskListFields list;
    // A record for another task stands first, so the right one has to be found by its id and not
    // by its position.
    STaskStateFields other = State(99);
    // The second argument, 2, arrives as TS_GOALS_COMPLETE, which the log shows as state 4.
    STaskStateFields state = State(1, 2);
    state.goals = {15};
    state.limits = {-7, 30};
    list.states = {other, state};
    Sync(1, list, 1);
    CTask& task = Task(1);
    EXPECT_EQ(task.GetState(), TS_GOALS_COMPLETE);
    EXPECT_EQ(task.GetGoal(0)->nCurrent, 10);
    EXPECT_EQ(task.GetGoal(0)->nPrevious, 10);
    EXPECT_EQ(task.GetLimits()[0].nCurrent, -7);
    EXPECT_EQ(task.GetLimits()[1].nCurrent, 30);
    // The limit of type 3 is the timed one and counts seconds. With 30 of them already used at
    // tick 1000000, the start is placed 30000 ms back, at 970000.
    EXPECT_EQ(task.GetTimerStart(), 1000000u - 30000u);
    // The state came from the server: no complete hooks, but the sync hooks.
    EXPECT_EQ(Log(), (Lines{"state 1 0>4", "sync 1"}));

    // From 970000 to 1005999 is 35999 ms, which gives 35 whole seconds. GetElapsedTime answers
    // 35000 because it is built from the stored seconds and not from the tick.
    CReferenceHost::SetTick(1000000 + 5999);
    task.UpdateTimer();
    EXPECT_EQ(task.GetLimits()[1].nCurrent, 35);
    EXPECT_EQ(task.GetElapsedTime(), 35000);
    EXPECT_EQ(task.GetTimeLimit(), 600000);
    // Past the limit the value stays at the target.
    CReferenceHost::SetTick(1000000 + 3600000);
    task.UpdateTimer();
    EXPECT_EQ(task.GetLimits()[1].nCurrent, 600);
    EXPECT_EQ(task.GetLimits()[1].nPrevious, 30);  // the timer never touches the previous value
}

TEST_F(TaskTest, TimerArithmeticSurvivesWrapAroundHugeAndNegativeValues)
{
    Row(1).Limit(0, 3, 0, 0, 2000000000);
    Build();
    CTask& task = Task(1);
    // A tick about to wrap: the elapsed time is still right after the wrap.
    CReferenceHost::SetTick(0xFFFFF000u);
    Accept(1);
    CReferenceHost::SetTick(0x00002000u);
    task.UpdateTimer();
    EXPECT_EQ(task.GetLimits()[0].nCurrent, 12);  // 0x3000 ms later

    // A start at the tick that means "no timer" still starts the timer.
    CReferenceHost::SetTick(CTask::kTimerNotStarted);
    Accept(1);
    EXPECT_NE(task.GetTimerStart(), CTask::kTimerNotStarted);

    // Server values far beyond what the tick measures, or negative, neither overflow nor wrap.
    STaskListFields list;
    STaskStateFields state = State(1);
    // 2000000000 seconds times 1000 does not fit 32 bits, so the product is held at 2147483647 ms.
    // Measured back through the tick, that leaves 2147483 whole seconds.
    state.limits = {2000000000};
    list.states = {state};
    Sync(1, list);
    EXPECT_EQ(task.GetElapsedTime(), 2147483647);  // seconds x 1000, capped
    task.UpdateTimer();
    EXPECT_EQ(task.GetLimits()[0].nCurrent, 2147483);  // the longest span the tick can tell
    // Minus 50 seconds puts the start 50000 ms ahead of the current tick. The elapsed time reports
    // that as it stands until UpdateTimer runs and brings the value to 0.
    list.states[0].limits = {-50};
    Sync(1, list);
    EXPECT_EQ(task.GetElapsedTime(), -50000);
    task.UpdateTimer();
    EXPECT_EQ(task.GetLimits()[0].nCurrent, 0);  // a start in the future counts as now
}

TEST_F(TaskTest, AcceptTakesCounterSubRowTimerAndCycle)
{
    Row(1, 32).Counter(3, 5).Limit(0, 3, 0, 0, 60);
    // The sub row fills slots 0 and 2 and leaves slot 1 empty. Loaded goals are packed together,
    // so key 480 from slot 2 is found at index 1.
    SubRow(7, 1).Goal(0, 1, 900, 0, 4).GoalName(0, "wolves").Goal(2, 2, 480, 0, 1);
    Build();
    STaskStateFields state = State(1);
    state.nSubId = 7;
    state.nSubTextId = 70;
    STaskCycleFields cycle;
    cycle.nCycle = 4;
    cycle.nBonus = 3;
    Accept(1, state, cycle);
    CTask& task = Task(1);
    EXPECT_EQ(task.GetState(), TS_ACCEPTED);
    EXPECT_EQ(task.GetSubId(), 7);
    EXPECT_EQ(task.GetSubTextId(), 70);
    ASSERT_EQ(task.GetGoalCount(), 2);
    EXPECT_STREQ(task.GetGoal(0)->szName, "wolves");
    EXPECT_EQ(task.GetGoal(1)->goal.nKey, 480);
    EXPECT_EQ(task.GetTimerStart(), 1000000u);
    EXPECT_EQ(task.GetCycle(), 4);
    // The bonus of the cycle record lands in a global, not in the task, so it is shared by
    // whatever reads it.
    EXPECT_EQ(g_nCycleBonus, 3);
    // Nothing has been finished yet, so under counter mode 3 the accept itself is what counts.
    EXPECT_EQ(task.GetDoneCount(), 1);
    EXPECT_EQ(task.GetCounter()->nLimit, 13);
    EXPECT_EQ(task.GetMaxDoneCount(), 13);
    // The accepted hooks run after the state change, so they already see the task as accepted.
    EXPECT_EQ(Log().back(), "accepted 1");
}

TEST_F(TaskTest, AcceptWithAMissingSubRowDropsTheSubGoalsAndStops)
{
    Row(1, 12);
    SubRow(7, 1).Goal(0, 1, 900, 0, 4);
    Build();
    STaskStateFields state = State(1);
    state.nSubId = 7;
    Accept(1, state);
    ASSERT_EQ(Task(1).GetGoalCount(), 1);
    // The abandon returns the task to available, giving the second accept a known state that it
    // must leave alone.
    Task(1).OnAbandoned();
    Log().clear();

    state.nSubId = 8;  // no such sub row
    Accept(1, state);
    CTask& task = Task(1);
    // The requested sub id is kept even though no row matches it, and the goals of sub row 7 are
    // dropped instead of lingering under the new id.
    EXPECT_EQ(task.GetSubId(), 8);
    EXPECT_EQ(task.GetSubConfig(), nullptr);
    EXPECT_EQ(task.GetGoalCount(), 0);
    EXPECT_EQ(task.GetGoal(0), nullptr);
    EXPECT_EQ(task.GetState(), TS_AVAILABLE);  // as the abandon left it
    EXPECT_TRUE(Log().empty());
    // The same for the server's full state: the state is taken, the rest stops.
    STaskListFields list;
    list.states = {state};
    list.states[0].goals = {3};
    Sync(1, list);
    EXPECT_EQ(task.GetState(), TS_ACCEPTED);
    EXPECT_EQ(task.GetGoalCount(), 0);
    EXPECT_EQ(Log(), (Lines{"state 1 2>3"}));
}

TEST_F(TaskTest, ACounterModeWithoutItsCounterStopsAcceptAndFinish)
{
    Row(1).Counter(1, 5);
    Row(2).Counter(4, 5);
    // Mode 1 needs the counter on accept and mode 4 on finish, so each task meets the unbound
    // counter at a different point.
    Build(false);  // no counter manager: nothing can be bound
    Accept(1);
    EXPECT_EQ(Task(1).GetState(), TS_NEW);
    Task(2).OnFinished();
    EXPECT_EQ(Task(2).GetState(), TS_NEW);
    // The finished-once flag is set before the counter is looked up, so it stays set although the
    // state never moves.
    EXPECT_TRUE(Task(2).IsFinishedOnce());
    EXPECT_TRUE(Log().empty());
}

TEST_F(TaskTest, FinishingARepeatableTaskLandsItBackInLockedOrAvailable)
{
    Row(1, 12).Repeatable(1).Counter(4, 3);
    // Task 2 waits for task 1, which shows when a finish reaches its dependents.
    Row(2).Prerequisites("1");
    SubRow(7, 1).Goal(0, 1, 900, 0, 4);
    Build();
    Mgr().OnTasksSynced();
    EXPECT_EQ(Task(2).GetState(), TS_LOCKED);
    STaskStateFields state = State(1);
    state.nSubId = 7;
    Accept(1, state);
    Log().clear();
    Task(1).OnFinished();
    // The finished hooks run while the task is still in state 5. Only then does it go back to
    // locked and on to available, and task 2 is released last. Task 1 is by then no longer in the
    // finished state, so its finished-once flag has to satisfy the prerequisite.
    EXPECT_EQ(Log(), (Lines{"state 1 3>5", "finished 1", "state 1 5>1", "state 1 1>2", "available 1", "state 2 1>2",
                            "available 2"}));
    CTask& task = Task(1);
    // The sub row belongs to one run only; the finish clears its ids and goals, and the next
    // accept brings its own.
    EXPECT_EQ(task.GetSubId(), -1);
    EXPECT_EQ(task.GetSubTextId(), -1);
    EXPECT_EQ(task.GetSubConfig(), nullptr);
    EXPECT_EQ(task.GetGoalCount(), 0);
    EXPECT_TRUE(task.IsFinishedOnce());
    EXPECT_EQ(task.GetDoneCount(), 1);
}

TEST_F(TaskTest, MarkFinishedSetsTheFlagAndFinishesOnlyWhatCannotRepeat)
{
    Row(1).Repeatable(1);
    Row(2);
    Build();
    Task(1).MarkFinished();
    Task(2).MarkFinished();
    EXPECT_TRUE(Task(1).IsFinishedOnce());
    // A repeatable task gets the flag alone, since moving it to finished would take it out of its
    // cycle.
    EXPECT_EQ(Task(1).GetState(), TS_NEW);
    EXPECT_EQ(Task(2).GetState(), TS_FINISHED);
    EXPECT_EQ(Log(), (Lines{"state 2 0>5"}));  // no finished hooks
}

TEST_F(TaskTest, AbandonFailAndGoalTransitionsRunTheirHooks)
{
    Row(1);
    Build();
    Accept(1);
    Log().clear();
    Task(1).OnGoalsComplete();
    Task(1).OnGoalsIncomplete();
    Task(1).OnFailed();
    Task(1).OnAbandoned();
    // Going back from complete to accepted (4>3) has no hook of its own and shows as a state line
    // only. The abandoned hooks run while the task is locked, before the availability check lifts
    // it to 2.
    EXPECT_EQ(Log(), (Lines{"state 1 3>4", "complete 1", "state 1 4>3", "state 1 3>6", "failed 1", "state 1 6>1",
                            "abandoned 1", "state 1 1>2", "available 1"}));
}

TEST_F(TaskTest, SetEnabledRechecksAvailability)
{
    Row(1, 10);
    Build();
    Mgr().OnTasksSynced();
    EXPECT_FALSE(Task(1).IsEnabled());  // border tasks start disabled
    EXPECT_EQ(Task(1).GetState(), TS_LOCKED);
    // With no prerequisites on the row, the enabled flag alone decides between locked and
    // available, and SetEnabled applies it at once in both directions.
    Task(1).SetEnabled(true);
    EXPECT_EQ(Task(1).GetState(), TS_AVAILABLE);
    Task(1).SetEnabled(false);
    EXPECT_EQ(Task(1).GetState(), TS_LOCKED);
}

TEST_F(TaskTest, GoalTargetsComeFromTheTargetListsAndNpcKeysBeginningWith48)
{
    Row(1)
        .Goal(0, 2, 480, 0, 1).TargetList(0, "11,12")
        .Goal(1, 2, 4800, 0, 1)
        .Goal(2, 2, 840, 0, 1)
        .Goal(3, 1, 48, 0, 1)
        .Goal(4, 1, 900, 0, 1).TargetList(4, std::string(125, ',') + "77,88");
    Build();
    const CTask& task = Task(1);
    // Goal 0 gives its list first and then its own key. Goal 1 has only its key, goal 2's key 840
    // does not begin with 48, and goal 3 has key 48 but type 1, whose key is not a target. For
    // goal 4 the 125 commas and "77" take 127 characters; the text is cut before 88, and the empty
    // items add nothing.
    const std::pair<int, std::vector<std::int32_t>> cases[] = {
        {0, {11, 12, 480}}, {1, {4800}}, {2, {}}, {3, {}}, {4, {77}}};
    for (const auto& [nGoal, expected] : cases)
    {
        std::vector<std::int32_t> targets;
        EXPECT_EQ(task.GetGoalTargets(nGoal, targets), static_cast<int>(expected.size())) << nGoal;
        EXPECT_EQ(targets, expected) << nGoal;
    }
    // The result is the size of the list after the call, not the number added, so an index outside
    // the goals answers 1 for a list that already held one entry.
    std::vector<std::int32_t> targets = {5};
    EXPECT_EQ(task.GetGoalTargets(5, targets), 1);  // outside the goals: the list as it was
    EXPECT_EQ(targets, std::vector<std::int32_t>{5});

    // A task without a table row answers 0 instead, whatever the list holds, and leaves the list
    // alone.
    const CTask noRow(555);
    EXPECT_EQ(noRow.GetGoalTargets(0, targets), 0);
    EXPECT_EQ(targets, std::vector<std::int32_t>{5});

    EXPECT_TRUE(task.WantsTarget(12));
    EXPECT_FALSE(task.WantsTarget(13));
    // One of one completes goal 0, and WantsTarget passes over completed goals; goal 1 is still
    // open, so 4800 stays wanted.
    Task(1).OnProgress(1, 0, 1);  // goal 0 done: its targets are no longer wanted
    EXPECT_FALSE(task.WantsTarget(12));
    EXPECT_TRUE(task.WantsTarget(4800));
}

TEST_F(TaskTest, NamesAreCutToTheirFields)
{
    const std::string strLong(100, 'n');
    Row(1).GoalName(0, std::string(32, 'g')).Goal(0, 1, 900, 0, 1).Goal(1, 1, 901, 0, 0);
    Row(2);
    TextRow(1, strLong.c_str());
    TextRow(2, nullptr);
    Build();
    // A name of 100 letters is cut to 63, and a missing text gives an empty name, not a null
    // pointer.
    EXPECT_EQ(std::string(Task(1).GetName()), std::string(63, 'n'));
    EXPECT_STREQ(Task(2).GetName(), "");
    ASSERT_EQ(Task(1).GetGoalCount(), 1);  // goals with a target of 0 are not loaded
    // A goal name of 32 letters still fits whole.
    EXPECT_EQ(std::string(Task(1).GetGoal(0)->szName), std::string(32, 'g'));
}

TEST_F(TaskTest, TextRecordOfTheTaskOrOfItsSubText)
{
    Row(1);
    Row(2, 12);
    TextRow(1, "one");
    auto pSubTexts = std::make_shared<CHostSubTextTable>();
    STaskSubTextRow subText;
    subText.nSubTextId = 70;
    subText.text.apszTexts[0] = pSubTexts->Own("sub");
    pSubTexts->AddRow(subText, 70);
    m_Host.Tables().SetTable(kTableSubText, pSubTexts);
    SubRow(7, 2);
    Build();
    EXPECT_STREQ(Task(1).GetTextRecord()->apszTexts[0], "one");
    // A task of kind 12 takes its text from the sub text table by the sub text id, which it only
    // gets on accept, so callers must expect null before that.
    EXPECT_EQ(Task(2).GetTextRecord(), nullptr);  // no sub text id yet
    STaskStateFields state = State(2);
    state.nSubId = 7;
    state.nSubTextId = 70;
    Accept(2, state);
    ASSERT_NE(Task(2).GetTextRecord(), nullptr);
    EXPECT_STREQ(Task(2).GetTextRecord()->apszTexts[0], "sub");
}

TEST_F(TaskTest, RewardsByKind)
{
    auto pLevelRewards = std::make_shared<CHostTable>(kLevelRewardRowSize);
    // Each row pays 500 plus its key, so the value names the row it came from: 505 can only be the
    // row of task 5.
    for (int nKey : {2, 3, 4, 5, 6, 7, 9, 70})
        pLevelRewards->AddRow(BuildLevelRewardRow(nKey, 99, {{1, 0, 500 + nKey}}));
    m_Host.Tables().SetTable(kTableLevelReward, pLevelRewards);
    // The level reward value of the player's level 50 (data table 31: int16 level, int32 value).
    auto pLevelValues = std::make_shared<CHostTable>(6);
    pLevelValues->AddRow(CRowBuilder(6).I16(0, 50).I32(2, 2).Bytes());
    m_Host.DataTables().SetTable(31, pLevelValues);
    struct SCase
    {
        std::int32_t nId;
        std::int8_t nKind;
        int nCycle;
        std::vector<std::pair<int, int>> rewards;  // (type, value)
    };
    constexpr int M = STaskReward::kNotANumber;
    const SCase cases[] = {
        {1, 2, 10, {{3, 9}, {3, M}, {1, M}, {7, M}}},  // family, last cycle
        {2, 2, 3, {{1, M}, {7, M}}},
        {3, 4, 0, {{1, 2 * 375}}},                     // the level reward value times 375
        {12, 18, 0, {{1, 2 * 225}}},                   // times 225
        {4, 5, 5, {{3, 9}, {1, M}, {13, M}, {3, M}}},  // practice, last cycle
        {5, 14, 3, {{1, 505}, {3, 9}}},                // level rewards, then the row's on the last cycle
        {6, 26, 1, {{1, 506}}},
        {7, 27, 0, {{1, 507}, {19, M}}},
        {8, 32, 20, {{3, 9}, {3, M}, {1, M}, {7, M}}},
        {10, 32, 0, {{3, M}, {1, M}, {7, M}}},
        {9, 12, 0, {{1, 509}}},                        // other sub-goal kinds: the level rewards
        {11, 1, 0, {{3, 9}}},                          // plain kinds: the row's rewards
    };
    // Every task gets the same two row rewards. The plain kind of task 11 hands out just the
    // first, (3, 9), so the second, with its value of 0, is left out.
    for (const SCase& c : cases)
        Row(c.nId, c.nKind).Reward(0, 3, 1000001, 9, 1).Reward(1, 3, 1000002, 0, 0);
    Build();
    for (const SCase& c : cases)
    {
        CTask& task = Task(c.nId);
        // The cycle is set directly, without an accept. Tasks 1 and 2 share kind 2 and differ only
        // in the cycle: at 10 the row's reward and a further one of type 3 come first, at 3
        // neither appears.
        task.SetCycle(c.nCycle);
        std::vector<STaskReward> rewards;
        EXPECT_EQ(task.GetRewards(rewards), static_cast<int>(c.rewards.size())) << c.nId;
        std::vector<std::pair<int, int>> got;
        for (const STaskReward& r : rewards)
            got.emplace_back(r.nType, r.nValue);
        // The pairs are compared in order, so the sequence of the rewards counts as well as their
        // content.
        EXPECT_EQ(got, c.rewards) << "task " << c.nId;
    }
}

TEST_F(TaskTest, LevelRewardsOfKind31AreKeyedByTheSubIdAndNeedAPlayer)
{
    auto pLevelRewards = std::make_shared<CHostTable>(kLevelRewardRowSize);
    // Both the sub id 70 and the task id 12 have a row, so a lookup by the wrong key would give
    // 120 instead of 700 and not just an empty list.
    pLevelRewards->AddRow(BuildLevelRewardRow(70, 99, {{1, 0, 700}}));
    pLevelRewards->AddRow(BuildLevelRewardRow(12, 99, {{1, 0, 120}}));
    m_Host.Tables().SetTable(kTableLevelReward, pLevelRewards);
    Row(12, 31);
    SubRow(70, 12);
    Build();
    STaskStateFields state = State(12);
    state.nSubId = 70;
    Accept(12, state);
    std::vector<STaskReward> rewards;
    ASSERT_EQ(Task(12).GetRewards(rewards), 1);
    EXPECT_EQ(rewards[0].nValue, 700);
    // Without a player the level rewards cannot be chosen, and the answer is an empty list even
    // though the row exists.
    m_Host.Actors().SetHasPlayer(false);
    rewards.clear();
    EXPECT_EQ(Task(12).GetRewards(rewards), 0);
}
