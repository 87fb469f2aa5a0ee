// The task manager: building the tasks and indexes, the state lists, the NPC records on demand, the
// periodic work by frame count, the day check with its resets, the refreshes and group closing.
#include <gtest/gtest.h>

#include <algorithm>

#include "Tasks/AutoSubmitTask.h"
#include "LocalZone.h"
#include "ModuleFixture.h"
#include "Tasks/PracticeTask.h"
#include "Tasks/RandomEntranceTask.h"
#include "Tasks/TaskNpc2.h"

namespace
{
std::vector<int>& Activated()
{
    static std::vector<int> s_Ids;
    return s_Ids;
}
void RecordLeavingNew(int nId, int, int, int nOld)
{
    if (nOld == TS_NEW)
        Activated().push_back(nId);
}

class TaskMgrTest : public CModuleFixture
{
protected:
    TaskMgrTest() { Activated().clear(); }

    // Runs frames until the next one is the given frame of the 7200-frame cycle.
    void RunUntilNextFrameIs(int nFrame)
    {
        while ((CTaskMgr::GetFrame() + 1) % 7200 != nFrame)
            Mgr().Update();
    }
    void RunFrames(int n)
    {
        for (int i = 0; i < n; ++i)
            Mgr().Update();
    }
    // Sets the server clock to a local time of January or February 2013 (UTC+8).
    void SetDate(int nMonth, int nDay, int nHour = 12, int nMinute = 0, int nSecond = 0)
    {
        const int nDayOfYear = (nMonth == 2 ? 31 : 0) + nDay - 1;
        m_Host.Time().SetServerTime(kNewYear2013 + nDayOfYear * kDay + nHour * 3600 + nMinute * 60 + nSecond);
    }
    std::vector<std::int32_t> Ids(const CTaskIdList& list) const { return list.Ids(); }
    // What a start reads: the host's tables as they are now, through a configuration manager of
    // its own, which the manager then binds its tasks to.
    void LoadConfiguration()
    {
        auto pResMgr = std::make_unique<CTaskResMgr>();
        pResMgr->Load();
        Mgr().SetResMgr(pResMgr.get());
        m_pResMgr = std::move(pResMgr);
    }
};
} // namespace

TEST_F(TaskMgrTest, InitBuildsOnceInTableOrderAndRegistersTheStateHookOnce)
{
    Row(30);
    Row(10);
    Row(20);
    Build();
    Mgr().Init();
    ASSERT_EQ(Mgr().GetTasks().size(), 3u);
    EXPECT_EQ(Mgr().GetTasks()[0]->GetId(), 30);
    EXPECT_EQ(Mgr().GetTasks()[2]->GetId(), 20);
    EXPECT_EQ(g_vecTaskStateHooks.size(), 1u);
    EXPECT_TRUE(Mgr().IsInitialised());
    // The tasks are built without a notification: every list starts empty.
    EXPECT_TRUE(Mgr().LockedIds().Empty());

    g_vecTaskStateHooks.push_back(&RecordLeavingNew);
    Mgr().OnTasksSynced();
    EXPECT_EQ(Activated(), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{30, 10, 20}));
}

TEST_F(TaskMgrTest, ASecondRowWithAnIdAlreadySeenIsSkippedAndLogged)
{
    Row(1, 1).AcceptNpc(5);
    Row(1, 5).AcceptNpc(6);
    Row(2);
    Build();
    ASSERT_EQ(Mgr().GetTasks().size(), 2u);
    EXPECT_EQ(Task(1).GetKind(), 1);
    EXPECT_EQ(Mgr().GetAcceptTaskCount(6), 0);
    EXPECT_EQ(Mgr().GetPracticeTaskId(), -1);
    const auto logs = Lines("log level=2 GameLogic/Questor/TaskMgr:");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("task 1: row 1 "), std::string::npos) << logs[0];
}

TEST_F(TaskMgrTest, IndexesByNpcPrerequisiteTriggerKindConditionJobAndGroup)
{
    Row(1, 5).AcceptNpc(7).SubmitNpc(8).Prerequisites("|5,6").Trigger(77, 1).Condition(1, 0).RequiredJob(2);
    Row(2, 9).AcceptNpc(7).Prerequisites("5").Condition(5, 0).GroupKey(3);
    Row(3, 21).Prerequisites("0").Condition(7, 0).GroupKey(3);
    Row(4, 5).Prerequisites("5,5").Trigger(77, 0).Condition(3, 0);
    Row(5, 10);
    Build();
    EXPECT_EQ(Mgr().GetAcceptTaskCount(7), 2);
    EXPECT_EQ(Mgr().GetAcceptTask(7, 1), 2);
    EXPECT_EQ(Mgr().GetAcceptTask(7, 2), -1);
    EXPECT_EQ(Mgr().GetAcceptTask(7, -1), -1);
    EXPECT_EQ(Mgr().GetSubmitTaskCount(8), 1);
    EXPECT_EQ(Mgr().GetSubmitTask(8, 0), 1);
    EXPECT_EQ(Mgr().GetAcceptTaskCount(0), 3);  // rows without an accept NPC are indexed under 0
    EXPECT_EQ(Mgr().GetSubmitTaskCount(0), 4);
    std::vector<std::int32_t> dependants = {99};
    EXPECT_EQ(Mgr().CollectDependentTasks(5, dependants), 4);  // appended; the repeated 5 once
    EXPECT_EQ(dependants, (std::vector<std::int32_t>{99, 1, 2, 4}));
    dependants.clear();
    EXPECT_EQ(Mgr().CollectDependentTasks(0, dependants), 0);  // the no-prerequisite marker is no id
    EXPECT_EQ(Mgr().GetKindTaskCount(9), 1);
    EXPECT_EQ(Mgr().GetKindTask(21, 0), &Task(3));
    EXPECT_EQ(Mgr().GetKindTask(10, 1), nullptr);
    EXPECT_EQ(Mgr().GetKindTaskCount(5), 0);  // kinds other than 9, 10 and 21 are not indexed
    EXPECT_EQ(Mgr().GetPracticeTaskId(), 4);  // the last kind-5 row
}

TEST_F(TaskMgrTest, LookupsNeverCreateEntriesAndNpcRecordsExistOnlyForNamedNpcs)
{
    Row(1).AcceptNpc(7);
    Build();
    EXPECT_EQ(Mgr().GetAcceptTaskCount(999), 0);
    EXPECT_EQ(Mgr().GetSubmitTask(999, 0), -1);
    EXPECT_EQ(Mgr().FindTask(999), nullptr);
    EXPECT_EQ(Mgr().GetNpc(999), nullptr);
    EXPECT_EQ(Mgr().GetNpcRecordCount(), 0);
    CTaskNpc2* pNpc = Mgr().GetNpc(7);
    ASSERT_NE(pNpc, nullptr);
    EXPECT_EQ(Mgr().GetNpc(7), pNpc);
    EXPECT_NE(Mgr().GetNpc(0), nullptr);  // the submit NPC 0 of the row
    EXPECT_EQ(Mgr().GetNpcRecordCount(), 2);
    EXPECT_EQ(Mgr().FindNpc(8), nullptr);
}

struct SFindTaskCase
{
    std::vector<std::int32_t> ids;    // the rows' task ids
    std::vector<std::int32_t> absent; // ids without a task
};

TEST_F(TaskMgrTest, FindTaskAnswersTheSameForDenseAndSparseIds)
{
    const SFindTaskCase cases[] = {
        {{10, 11, 13}, {9, 12, 14, 0, -1, INT32_MIN, INT32_MAX}},        // dense: looked up by position
        {{1, 1000000, -5}, {0, 2, 999999, 1000001, INT32_MIN, INT32_MAX}},  // sparse: the map alone
        {{INT32_MIN, INT32_MAX}, {0, INT32_MIN + 1, INT32_MAX - 1}},
    };
    for (const SFindTaskCase& c : cases)
    {
        m_pTaskMgr.reset();
        m_pCounters.reset();
        m_pResMgr.reset();
        m_Rows.clear();
        for (std::int32_t nId : c.ids)
            Row(nId);
        Build();
        for (std::int32_t nId : c.ids)
        {
            const CTask* pTask = Mgr().FindTask(nId);
            ASSERT_NE(pTask, nullptr) << nId;
            EXPECT_EQ(pTask->GetId(), nId);
        }
        for (std::int32_t nId : c.absent)
            EXPECT_EQ(Mgr().FindTask(nId), nullptr) << nId;
    }
}

TEST_F(TaskMgrTest, StateListsFollowEveryChange)
{
    Row(1).AcceptNpc(5).Limit(0, 3, 0, 0, 60);
    Row(2).AcceptNpc(5).Flags(1);  // not offered by NPCs
    Row(3);                        // no accept NPC: not offered either
    Row(4).Repeatable(1).AutoSubmitMode(2);
    Row(5).TimeWindow(800, 2200);
    Build();
    Mgr().OnTasksSynced();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Ids(Mgr().OfferIds()), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Ids(Mgr().TimedIds()), (std::vector<std::int32_t>{5}));

    Accept(1);  // 2 -> 3 with a time limit
    EXPECT_FALSE(Mgr().AvailableIds().Contains(1));
    EXPECT_FALSE(Mgr().OfferIds().Contains(1));
    EXPECT_EQ(Ids(Mgr().LogIds()), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Ids(Mgr().TimedIds()), (std::vector<std::int32_t>{5, 1}));
    Task(1).SetState(TS_ACCEPTED);  // the same state again changes nothing
    EXPECT_EQ(Ids(Mgr().LogIds()), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Mgr().GetLogTaskAt(0), &Task(1));
    EXPECT_EQ(Mgr().GetLogTaskAt(1), nullptr);
    EXPECT_EQ(Mgr().GetLogTaskAt(-1), nullptr);
    EXPECT_TRUE(Mgr().HasLogTaskOfKind(1));
    EXPECT_FALSE(Mgr().HasLogTaskOfKind(5));

    Task(1).OnFinished();
    EXPECT_EQ(Ids(Mgr().FinishedIds()), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(Mgr().LogIds().Empty());
    EXPECT_FALSE(Mgr().TimedIds().Contains(1));
    Task(1).SetState(TS_ACCEPTED);  // the server puts a finished task back: it stays finished
    EXPECT_TRUE(Mgr().FinishedIds().Contains(1));

    Accept(4);
    Task(4).OnGoalsComplete();  // auto-submit in state 4 needs the timer pass
    EXPECT_TRUE(Mgr().TimedIds().Contains(4));
    Task(4).OnFinished();  // repeatable: never enters the finished list
    EXPECT_FALSE(Mgr().FinishedIds().Contains(4));
    EXPECT_FALSE(Mgr().TimedIds().Contains(4));
    EXPECT_TRUE(Mgr().AvailableIds().Contains(4));
}

TEST_F(TaskMgrTest, TimersRunEveryTwentyFramesAndTimeWindowsEvery3600)
{
    Row(1).Limit(0, 3, 0, 0, 600);
    Row(2).TimeWindow(800, 2200);
    Build();
    Mgr().OnTasksSynced();
    Accept(1);
    ASSERT_EQ(Task(2).GetState(), TS_AVAILABLE);
    RunUntilNextFrameIs(3561);
    SetDate(1, 1, 23, 0);  // outside the window (the same day: no new-day work)
    CReferenceHost::SetTick(1000000 + 9000);
    RunFrames(19);                                  // frames 3561 to 3579
    EXPECT_EQ(Task(1).GetLimits()[0].nCurrent, 0);
    RunFrames(1);                                   // frame 3580
    EXPECT_EQ(Task(1).GetLimits()[0].nCurrent, 9);
    EXPECT_EQ(Task(2).GetState(), TS_AVAILABLE);    // the window is re-checked only every 3600
    RunFrames(20);                                  // frame 3600
    EXPECT_EQ(Task(2).GetState(), TS_LOCKED);
    EXPECT_EQ(CTaskMgr::GetFrame(), 3600);
}

TEST_F(TaskMgrTest, TheFirstDayCheckRunsTheNewDayWork)
{
    Row(1).Counter(3, 1);
    Row(2, 5);
    Build();
    Mgr().OnTasksSynced();
    Accept(1);
    Task(1).OnAbandoned();  // the counter is full: locked
    ASSERT_EQ(Task(1).GetState(), TS_LOCKED);
    g_nCycleBonus = 4;
    auto& practice = dynamic_cast<CPracticeTask&>(Task(2));
    practice.m_nPracticeState = 0;

    Mgr().CheckDate();
    EXPECT_EQ(Task(1).GetDoneCount(), 0);
    EXPECT_EQ(Task(1).GetState(), TS_AVAILABLE);  // the refresh after the counters were reset
    EXPECT_EQ(g_nCycleBonus, 0);
    EXPECT_EQ(practice.m_nPracticeState, 2);
    EXPECT_EQ(Lines("post (2900,21)"), std::vector<std::string>{PostLong(2900, 21)});
    EXPECT_EQ(Mgr().LastDate().tm_mday, 1);

    // The same day again: nothing.
    g_nCycleBonus = 4;
    Mgr().CheckDate();
    EXPECT_EQ(g_nCycleBonus, 4);
    EXPECT_EQ(Lines("post (2900,21)").size(), 1u);
}

TEST_F(TaskMgrTest, WithoutAPracticeTaskTheNewDayPostsNothing)
{
    Row(1);
    Build();
    Mgr().CheckDate();
    EXPECT_TRUE(Lines("post").empty());
}

TEST_F(TaskMgrTest, TheDayCheckLooksFifteenSecondsAheadAndComparesTheWholeDate)
{
    Row(1).ResetPeriod(1);
    Build();
    SetDate(1, 5, 23, 59, 40);
    Mgr().CheckDate();
    Task(1).MarkFinished();
    SetDate(1, 5, 23, 59, 44);  // 15 seconds ahead is still the 5th
    Mgr().CheckDate();
    EXPECT_TRUE(Task(1).IsFinishedOnce());
    SetDate(1, 5, 23, 59, 50);  // 15 seconds ahead is already the 6th
    Mgr().CheckDate();
    EXPECT_FALSE(Task(1).IsFinishedOnce());
    EXPECT_EQ(Mgr().LastDate().tm_mday, 6);

    // The 6th of the next month is a new day too, and the daily list still holds the task.
    Task(1).MarkFinished();
    SetDate(2, 6);
    Mgr().CheckDate();
    EXPECT_FALSE(Task(1).IsFinishedOnce());
}

TEST_F(TaskMgrTest, WeeklyResetsRunAtEveryNewWeek)
{
    Row(1, 21);
    Row(2).ResetPeriod(2);
    Row(3).ResetPeriod(3);
    Build();
    SetDate(1, 5);  // a Saturday
    Mgr().CheckDate();
    struct SStep
    {
        int nMonth, nDay;
        bool bWeekReset, bMonthReset;
    };
    const SStep steps[] = {
        {1, 6, false, false},  // Sunday
        {1, 7, true, false},   // Monday
        {1, 8, false, false},
        {1, 14, true, false},  // the next Monday: the weekly list is reset again
        {1, 20, false, false}, // Sunday
        {1, 22, true, false},  // Tuesday, the Monday skipped: still a new week
        {1, 27, false, false}, // Sunday
        {1, 31, true, false},  // Thursday of the next week
        {2, 1, false, true},   // from the 31st to the 1st: the daily and the monthly reset in one check
    };
    for (const SStep& step : steps)
    {
        for (int nId : {1, 2, 3})
            Task(nId).MarkFinished();
        SetDate(step.nMonth, step.nDay);
        Mgr().CheckDate();
        EXPECT_EQ(!Task(1).IsFinishedOnce(), step.bWeekReset) << step.nMonth << "-" << step.nDay;
        EXPECT_EQ(!Task(2).IsFinishedOnce(), step.bWeekReset) << step.nMonth << "-" << step.nDay;
        EXPECT_EQ(!Task(3).IsFinishedOnce(), step.bMonthReset) << step.nMonth << "-" << step.nDay;
    }
}

TEST_F(TaskMgrTest, AClockSteppingBackAcrossMidnightIsNoNewDay)
{
    Row(1).ResetPeriod(1);
    Row(2).ResetPeriod(2);
    Row(3).ResetPeriod(3);
    Row(4, 5);
    Build();
    struct SStep
    {
        int nMonth, nDay, nHour, nMinute, nSecond;
        bool bDaily, bWeekly, bMonthly;
    };
    const SStep steps[] = {
        {6, 30, 12, 0, 0, true, true, true},    // Sunday: the first check
        {7, 1, 0, 0, 10, true, true, true},     // Monday the 1st
        {6, 30, 23, 59, 30, false, false, false},  // corrected back across midnight
        {7, 1, 0, 0, 20, false, false, false},  // and past midnight again
        {7, 2, 0, 0, 0, true, false, false},
    };
    for (const char* pszZone : {kPinnedZone, kSummerZone})
    {
        SCOPED_TRACE(pszZone);
        const CLocalZone zone(pszZone);
        if (!zone.InEffect())
            continue;
        Mgr().LastDate() = std::tm{};
        m_Host.Transcript().Clear();
        int nNewDays = 0;
        for (const SStep& step : steps)
        {
            SCOPED_TRACE(std::to_string(step.nMonth) + "-" + std::to_string(step.nDay) + " " + std::to_string(step.nHour));
            for (int nId : {1, 2, 3})
                Task(nId).MarkFinished();
            m_Host.Time().SetServerTime(LocalTime(2013, step.nMonth, step.nDay, step.nHour, step.nMinute, step.nSecond));
            Mgr().CheckDate();
            nNewDays += step.bDaily ? 1 : 0;
            EXPECT_EQ(!Task(1).IsFinishedOnce(), step.bDaily);
            EXPECT_EQ(!Task(2).IsFinishedOnce(), step.bWeekly);
            EXPECT_EQ(!Task(3).IsFinishedOnce(), step.bMonthly);
            EXPECT_EQ(Lines("post (2900,21)").size(), static_cast<std::size_t>(nNewDays));
        }
        EXPECT_EQ(Mgr().LastDate().tm_mday, 2);
    }
}

TEST_F(TaskMgrTest, AClockReadingZeroDecidesNoDay)
{
    Row(1).ResetPeriod(1);
    Row(2, 5);
    Build();
    struct SCase
    {
        const char* pszWhat;
        bool bFullStateBeforeTheTime;
        bool bNewDay;  // at the first real reading
    };
    const SCase cases[] = {
        {"nothing stored: the first real reading is a new day", false, true},
        {"a full state before the time: the first real reading is its day", true, false},
    };
    for (const char* pszZone : {kPinnedZone, kSummerZone})
    {
        const CLocalZone zone(pszZone);
        if (!zone.InEffect())
            continue;
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(pszZone) + ": " + c.pszWhat);
            Mgr().LastDate() = std::tm{};
            m_Host.Transcript().Clear();
            Task(1).MarkFinished();
            m_Host.Time().SetServerTime(0);
            Mgr().CheckDate();
            if (c.bFullStateBeforeTheTime)
                Mgr().StoreServerDate();
            EXPECT_TRUE(Lines("post (2900,21)").empty());
            EXPECT_EQ(Mgr().LastDate().tm_mday, 0);

            m_Host.Time().SetServerTime(LocalTime(2013, 7, 10, 12, 0));
            Mgr().CheckDate();
            EXPECT_EQ(!Task(1).IsFinishedOnce(), c.bNewDay);
            EXPECT_EQ(Lines("post (2900,21)").size(), c.bNewDay ? 1u : 0u);
            EXPECT_EQ(Mgr().LastDate().tm_mday, 10);
            m_Host.Time().SetServerTime(LocalTime(2013, 7, 11, 12, 0));
            Mgr().CheckDate();
            EXPECT_EQ(Lines("post (2900,21)").size(), c.bNewDay ? 2u : 1u);
        }
    }
}

TEST_F(TaskMgrTest, AFullStateInTheLastSecondsOfADayStoresThatDay)
{
    Row(1).ResetPeriod(1);
    Row(2, 5);
    Build();
    for (const char* pszZone : {kPinnedZone, kSummerZone})
    {
        const CLocalZone zone(pszZone);
        if (!zone.InEffect())
            continue;
        SCOPED_TRACE(pszZone);
        m_Host.Transcript().Clear();
        Task(1).MarkFinished();
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 10, 23, 59, 50));
        Mgr().StoreServerDate();
        EXPECT_EQ(Mgr().LastDate().tm_mday, 10);
        // The next morning is a new day for the counters the full state set.
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 11, 8, 0));
        Mgr().CheckDate();
        EXPECT_FALSE(Task(1).IsFinishedOnce());
        EXPECT_EQ(Lines("post (2900,21)").size(), 1u);
        EXPECT_EQ(Mgr().LastDate().tm_mday, 11);
    }
}

TEST_F(TaskMgrTest, UpdateChecksTheDateEveryTwentyFrames)
{
    Row(1).ResetPeriod(1);
    Build();
    RunUntilNextFrameIs(20);
    RunFrames(1);
    Task(1).MarkFinished();
    SetDate(1, 2);
    RunFrames(19);
    EXPECT_TRUE(Task(1).IsFinishedOnce());
    RunFrames(1);
    EXPECT_FALSE(Task(1).IsFinishedOnce());
}

TEST_F(TaskMgrTest, WithoutTheServerClockTheDayCheckDoesNothing)
{
    Row(1).ResetPeriod(1);
    Build();
    Task(1).MarkFinished();
    g_pTimeModule = nullptr;
    Mgr().CheckDate();
    EXPECT_TRUE(Task(1).IsFinishedOnce());
}

TEST_F(TaskMgrTest, ClosingAGroupFailsWhatIsInProgressAndFinishesTheRest)
{
    Row(1).GroupKey(4);
    Row(2).GroupKey(4);
    Row(3).GroupKey(4);
    Row(4).GroupKey(4).Repeatable(1);
    Row(5).GroupKey(5);
    Build();
    Mgr().OnTasksSynced();
    Accept(1);
    Accept(2);
    Task(2).OnGoalsComplete();
    Mgr().CloseTaskGroup(4);
    EXPECT_EQ(Task(1).GetState(), TS_FAILED);
    EXPECT_EQ(Task(2).GetState(), TS_FAILED);
    EXPECT_EQ(Task(3).GetState(), TS_FINISHED);
    EXPECT_EQ(Task(4).GetState(), TS_AVAILABLE);  // repeatable: only marked as done once
    EXPECT_TRUE(Task(4).IsFinishedOnce());
    EXPECT_EQ(Task(5).GetState(), TS_AVAILABLE);
    Mgr().CloseTaskGroup(99);
}

TEST_F(TaskMgrTest, RefreshesRecheckTheirOwnSets)
{
    Row(1).Trigger(77, 3);
    Row(2).RequiredJob(4);
    Row(3).Condition(2, 5);
    Row(4).Condition(5, 0);
    Build();
    Mgr().OnTasksSynced();
    EXPECT_EQ(Ids(Mgr().LockedIds()), (std::vector<std::int32_t>{1, 2, 3, 4}));  // nobody qualifies yet
    m_Host.PlayerValues().SetValue(77, 3);
    m_Host.Actors().Player().SetJob(4);
    m_Host.Actors().Player().SetConditions(0, 5, 0);
    m_Host.Condition().SetValue(1);
    Mgr().RefreshTriggeredTasks(76);
    Mgr().RefreshTriggeredTasks(77);
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{1}));
    Mgr().RefreshJobTasks();
    Mgr().RefreshPlayerConditionTasks();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{1, 2, 3}));
    Mgr().RefreshModuleConditionTasks();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{1, 2, 3, 4}));
    m_Host.Actors().Player().SetJob(0);
    Mgr().RefreshActiveTasks();
    EXPECT_EQ(Ids(Mgr().LockedIds()), (std::vector<std::int32_t>{2}));
}

TEST_F(TaskMgrTest, AStartBindsTheTasksToItsOwnTablesAndTheNpcRecordsFollow)
{
    Row(1).AcceptNpc(7).Counter(3, 2);
    Row(2).SubmitNpc(8).Goal(0, 2, 480, 0, 1);
    Row(3).AcceptNpc(8);
    Build();
    Mgr().OnTasksSynced();
    Task(1).GetCounter()->nCount = 2;
    Accept(2);
    Task(2).OnGoalsComplete();
    CTask* pTask1 = &Task(1);
    CTask* pTask2 = &Task(2);
    CTask* pTask3 = &Task(3);
    CTaskNpc2* pNpc7 = Mgr().GetNpc(7);
    CTaskNpc2* pNpc8 = Mgr().GetNpc(8);
    ASSERT_NE(pNpc7, nullptr);
    ASSERT_NE(pNpc8, nullptr);
    EXPECT_EQ(pNpc7->GetTaskMark(), NM_ACCEPT);
    EXPECT_EQ(pNpc8->GetTaskMark(), NM_HAND_IN);
    m_Host.Transcript().Clear();

    // The next start's tables: task 1 moved to NPC 9, task 3 is gone, task 4 is new.
    auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
    pTasks->AddRow(CTaskConfigBuilder(4, 1).AcceptNpc(9).Bytes());
    pTasks->AddRow(CTaskConfigBuilder(1, 1).AcceptNpc(9).Counter(3, 2).Bytes());
    pTasks->AddRow(CTaskConfigBuilder(2, 1).SubmitNpc(8).Goal(0, 2, 480, 0, 1).Bytes());
    m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
    LoadConfiguration();
    // The tasks let go of their rows at once and keep what they hold; the records let go of them
    // and say so; what only the rows told (the NPC indexes) is gone.
    ASSERT_EQ(Mgr().GetTasks().size(), 3u);
    EXPECT_EQ(Mgr().FindTask(2), pTask2);
    EXPECT_EQ(pTask2->GetConfig(), nullptr);
    EXPECT_EQ(pTask2->GetKind(), -1);
    EXPECT_EQ(pTask2->GetState(), TS_GOALS_COMPLETE);
    EXPECT_EQ(pTask1->GetDoneCount(), 2);
    EXPECT_EQ(Ids(Mgr().LogIds()), std::vector<std::int32_t>{2});
    EXPECT_EQ(pNpc8->GetTaskCount(), 0);
    EXPECT_EQ(Mgr().GetAcceptTaskCount(7), 0);
    EXPECT_EQ(Mgr().GetNpc(8), nullptr);
    EXPECT_EQ(Lines("post"), (std::vector<std::string>{PostShort(2900, 16, 7, NM_NONE), PostShort(2900, 16, 8, NM_NONE)}));

    Mgr().Init();
    ASSERT_EQ(Mgr().GetTasks().size(), 3u);
    // The same objects for the ids that stay, built anew over their new rows; a new one for task 4.
    EXPECT_EQ(Mgr().GetTasks()[0]->GetId(), 4);
    EXPECT_EQ(Mgr().FindTask(1), pTask1);
    EXPECT_EQ(Mgr().FindTask(2), pTask2);
    EXPECT_NE(Mgr().FindTask(4), nullptr);
    EXPECT_EQ(pTask1->GetConfig()->AcceptNpc(), 9);
    EXPECT_EQ(pTask2->GetState(), TS_NEW);
    EXPECT_EQ(pTask2->GetGoalCount(), 1);
    EXPECT_EQ(Task(1).GetDoneCount(), 0);
    EXPECT_EQ(m_pCounters->GetCounterCount(), 1);
    EXPECT_TRUE(Mgr().LogIds().Empty());
    // Task 3 is retired: not listed, alive, answering without a row.
    EXPECT_EQ(Mgr().FindTask(3), nullptr);
    EXPECT_EQ(Mgr().GetRetiredTaskCount(), 1u);
    EXPECT_EQ(pTask3->GetId(), 3);
    EXPECT_EQ(pTask3->GetConfig(), nullptr);
    EXPECT_EQ(pTask3->GetDoneCount(), 0);
    // The kept record lists the new task once; NPC 7 is named by no row now.
    EXPECT_EQ(Mgr().GetNpc(8), pNpc8);
    EXPECT_EQ(pNpc8->GetTaskCount(), 1);
    EXPECT_EQ(Task(2).GetListenerCount(), 1u);
    EXPECT_EQ(pTask3->GetListenerCount(), 0u);
    EXPECT_EQ(Mgr().GetNpc(7), nullptr);
    EXPECT_EQ(g_vecTaskStateHooks.size(), 1u);
    Mgr().OnTasksSynced();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{4, 1, 2}));
    EXPECT_EQ(Mgr().GetNpc(9)->GetTaskMark(), NM_ACCEPT);
    EXPECT_EQ(Mgr().GetNpc(9)->GetTaskCount(), 2);
}

// A start binds every kept task to its row as construction builds it: whatever the last session
// left in the task and in its kind's own fields goes back to its built value.
TEST_F(TaskMgrTest, AStartBuildsAKeptTaskOfEveryClassAsConstructionDoes)
{
    Row(1).Goal(0, 2, 480, 0, 5).Limit(0, 3, 0, 0, 60).Counter(3, 2);
    Row(2, 5);
    Row(3, 28);
    Row(4).AutoSubmitMode(2).Goal(0, 2, 481, 0, 1);
    Row(5, 9);
    Row(6, 2);
    SubRow(60, 6).Goal(0, 2, 482, 0, 3);
    Build();
    Mgr().OnTasksSynced();
    STaskStateFields state1 = State(1);
    state1.goals = {3};
    Accept(1, state1);
    Task(1).OnProgress(1, 0, 4);
    Task(1).SetCycle(2);
    STaskCycleFields kindData;
    kindData.nCycle = 2;
    kindData.kindData = ByteVector(31, 7);
    Accept(2, State(2), kindData);
    Accept(3, State(3), kindData);
    Accept(4);
    Task(4).OnGoalsComplete();
    Task(5).SetEnabled(true);
    STaskStateFields state6 = State(6);
    state6.nSubId = 60;
    Accept(6, state6);
    ASSERT_EQ(Task(6).GetSubId(), 60);
    ASSERT_EQ(dynamic_cast<const CPracticeTask&>(Task(2)).m_PracticeData[0], 7);
    ASSERT_EQ(dynamic_cast<const CRandomEntranceTask&>(Task(3)).m_EntranceData[0], 7);
    ASSERT_NE(dynamic_cast<const CAutoSubmitTask&>(Task(4)).GetCompleteTick(), 0xFFFFFFFFu);
    ASSERT_TRUE(Task(5).IsEnabled());
    ASSERT_NE(Task(1).GetTimerStart(), CTask::kTimerNotStarted);
    std::vector<CTask*> kept = Mgr().GetTasks();

    // The next start over the same rows.
    LoadConfiguration();
    Mgr().Init();
    ASSERT_EQ(Mgr().GetTasks(), kept);
    for (CTask* pTask : kept)
    {
        EXPECT_EQ(pTask->GetState(), TS_NEW) << pTask->GetId();
        EXPECT_EQ(pTask->GetSubId(), -1) << pTask->GetId();
        EXPECT_EQ(pTask->GetCycle(), 0) << pTask->GetId();
        EXPECT_EQ(pTask->GetTimerStart(), CTask::kTimerNotStarted) << pTask->GetId();
        EXPECT_FALSE(pTask->IsFinishedOnce()) << pTask->GetId();
        EXPECT_EQ(pTask->GetListenerCount(), 0u) << pTask->GetId();
        EXPECT_NE(pTask->GetConfig(), nullptr) << pTask->GetId();
    }
    EXPECT_EQ(Task(1).GetGoal(0)->nCurrent, 0);
    EXPECT_EQ(Task(1).GetGoal(0)->goal.nTarget, 5);
    EXPECT_EQ(Task(1).GetDoneCount(), 0);
    EXPECT_NE(Task(1).GetCounter(), nullptr);
    EXPECT_TRUE(Task(1).IsEnabled());
    const auto& practice = dynamic_cast<const CPracticeTask&>(Task(2));
    EXPECT_EQ(practice.m_nPracticeState, 0);
    EXPECT_EQ(std::count(std::begin(practice.m_PracticeData), std::end(practice.m_PracticeData), 0), 31);
    const auto& entrance = dynamic_cast<const CRandomEntranceTask&>(Task(3));
    EXPECT_EQ(std::count(std::begin(entrance.m_EntranceData), std::end(entrance.m_EntranceData), 0), 31);
    EXPECT_EQ(dynamic_cast<const CAutoSubmitTask&>(Task(4)).GetCompleteTick(), 0xFFFFFFFFu);
    EXPECT_FALSE(Task(5).IsEnabled());
    EXPECT_EQ(Task(6).GetSubConfig(), nullptr);
    EXPECT_TRUE(Task(6).GetSubGoals().empty());
    EXPECT_EQ(Task(6).GetSubTextId(), -1);
}

TEST_F(TaskMgrTest, ARetiredTaskIsBoundAgainWhenItsIdComesBack)
{
    Row(1);
    Row(2).Goal(0, 2, 480, 0, 3);
    Build();
    CTask* pTask2 = &Task(2);
    auto startWith = [this](std::vector<CTaskConfigBuilder> rows) {
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        for (CTaskConfigBuilder& row : rows)
            pTasks->AddRow(row.Bytes());
        m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
        LoadConfiguration();
        Mgr().Init();
    };
    startWith({CTaskConfigBuilder(1, 1)});
    EXPECT_EQ(Mgr().FindTask(2), nullptr);
    EXPECT_EQ(pTask2->GetGoalCount(), 1);  // the goals it held stay with it
    startWith({CTaskConfigBuilder(1, 1), CTaskConfigBuilder(2, 1).Goal(0, 2, 480, 0, 5)});
    EXPECT_EQ(Mgr().FindTask(2), pTask2);
    EXPECT_EQ(Mgr().GetRetiredTaskCount(), 0u);
    EXPECT_EQ(pTask2->GetGoal(0)->goal.nTarget, 5);
}

// A task's class comes from its row: a row of another class for a kept id gets a new task, and the
// old object is superseded (retired for good, answering without a row). A change of kind within
// one class keeps the object.
TEST_F(TaskMgrTest, ARowOfAnotherClassSupersedesTheTaskOfItsId)
{
    Row(1, 1);
    Row(2, 9);
    Row(3, 12);
    Build();
    CTask* pTask1 = &Task(1);
    CTask* pTask2 = &Task(2);
    CTask* pTask3 = &Task(3);
    auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
    pTasks->AddRow(CTaskConfigBuilder(1, 5).Bytes());   // a plain task becomes the practice task
    pTasks->AddRow(CTaskConfigBuilder(2, 10).Bytes());  // a border task stays one
    pTasks->AddRow(CTaskConfigBuilder(3, 13).Bytes());  // a plain task stays one
    m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
    LoadConfiguration();
    Mgr().Init();
    ASSERT_NE(Mgr().FindTask(1), nullptr);
    EXPECT_NE(Mgr().FindTask(1), pTask1);
    EXPECT_NE(dynamic_cast<CPracticeTask*>(Mgr().FindTask(1)), nullptr);
    EXPECT_EQ(Mgr().GetPracticeTaskId(), 1);
    EXPECT_EQ(pTask1->GetConfig(), nullptr);
    EXPECT_EQ(pTask1->GetId(), 1);
    EXPECT_EQ(Mgr().FindTask(2), pTask2);
    EXPECT_EQ(pTask2->GetKind(), 10);
    EXPECT_FALSE(pTask2->IsEnabled());  // built closed again
    EXPECT_EQ(Mgr().FindTask(3), pTask3);
    EXPECT_EQ(pTask3->GetKind(), 13);
    EXPECT_EQ(Mgr().GetRetiredTaskCount(), 1u);
}

TEST_F(TaskMgrTest, TheResetStartsEveryTaskCounterAndListFromWhereItWasBuilt)
{
    Row(1).AcceptNpc(7).SubmitNpc(7).Counter(3, 2).Goal(0, 2, 480, 0, 3).Limit(0, 3, 0, 0, 60);
    Row(2);
    Row(3, 9);
    Row(4, 5);
    Row(5, 32).Counter(3, 0);
    Row(6).AutoSubmitMode(2).Goal(0, 2, 481, 0, 1);
    Build();
    Mgr().OnTasksSynced();
    Accept(1);
    Task(1).OnProgress(1, 0, 2);
    Task(2).MarkFinished();
    Task(3).SetEnabled(true);
    Task(5).SetCycle(3);
    Task(5).SetCycleBonus(4);
    Accept(6);
    Task(6).OnGoalsComplete();
    auto& practice = dynamic_cast<CPracticeTask&>(Task(4));
    practice.m_nPracticeState = 1;
    practice.m_PracticeData[0] = 9;
    CTaskNpc2* pNpc = Mgr().GetNpc(7);
    ASSERT_EQ(pNpc->GetTaskMark(), NM_IN_PROGRESS);
    m_Host.Transcript().Clear();

    Mgr().ResetToInitialState();
    for (const CTask* pTask : Mgr().GetTasks())
        EXPECT_EQ(pTask->GetState(), TS_NEW) << pTask->GetId();
    for (const CTaskIdList* pList : {&Mgr().AvailableIds(), &Mgr().LogIds(), &Mgr().OfferIds(), &Mgr().LockedIds(),
                                     &Mgr().FinishedIds(), &Mgr().TimedIds()})
        EXPECT_TRUE(pList->Empty());
    EXPECT_EQ(Task(1).GetDoneCount(), 0);
    EXPECT_EQ(Task(1).GetGoal(0)->nCurrent, 0);
    EXPECT_EQ(Task(1).GetLimits()[0].nCurrent, 0);
    EXPECT_EQ(Task(1).GetTimerStart(), CTask::kTimerNotStarted);
    EXPECT_FALSE(Task(2).IsFinishedOnce());
    EXPECT_FALSE(Task(3).IsEnabled());
    EXPECT_EQ(practice.m_nPracticeState, 0);
    EXPECT_EQ(practice.m_PracticeData[0], 0);
    EXPECT_EQ(g_nCycleBonus, 0);
    EXPECT_EQ(Task(5).GetCycle(), 0);
    EXPECT_EQ(Task(5).GetCounter()->nLimit, 10);
    EXPECT_EQ(dynamic_cast<CAutoSubmitTask&>(Task(6)).GetCompleteTick(), 0xFFFFFFFFu);
    // The mark follows at once and is posted; the listeners stay registered once.
    EXPECT_EQ(pNpc->GetTaskMark(), NM_NONE);
    EXPECT_EQ(Lines("post"), std::vector<std::string>{PostShort(2900, 16, 7, NM_NONE)});
    EXPECT_EQ(Task(1).GetListenerCount(), 1u);

    Mgr().OnTasksSynced();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{1, 2, 4, 5, 6}));
    EXPECT_EQ(Ids(Mgr().LockedIds()), std::vector<std::int32_t>{3});  // the border task is closed again
    EXPECT_EQ(pNpc->GetTaskMark(), NM_ACCEPT);
}

// The refreshes find the prerequisite tasks by their places in the tables of the current start:
// after a start over other tables (other places, a sparse id, a prerequisite gone) every task
// answers as the check by id does.
TEST_F(TaskMgrTest, PrerequisitesFollowTheTablesOfEachStart)
{
    Row(1).Prerequisites("3");      // a later row
    Row(2).Prerequisites("|99,3");  // any of an id without a task and a later row
    Row(3);
    Build();
    Mgr().OnTasksSynced();
    Task(3).MarkFinished();
    Mgr().RefreshActiveTasks();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{1, 2}));

    // The next start: task 3 comes first, a sparse id needs task 1, task 1 needs the gone task 2.
    auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
    pTasks->AddRow(CTaskConfigBuilder(3, 1).Bytes());
    pTasks->AddRow(CTaskConfigBuilder(2000000, 1).Prerequisites("1").Bytes());
    pTasks->AddRow(CTaskConfigBuilder(1, 1).Prerequisites("2").Bytes());
    m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
    LoadConfiguration();
    Mgr().Init();
    Mgr().OnTasksSynced();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{3}));
    Task(1).MarkFinished();
    Mgr().RefreshActiveTasks();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{3, 2000000}));
    for (const std::int32_t nId : {3, 2000000})
        EXPECT_EQ(Task(nId).CanAccept(), m_pQuestor->CanAcceptTask(nId, 1, -1) == 1) << nId;
    Task(1).ClearFinishedOnce();
    Mgr().RefreshActiveTasks();
    EXPECT_EQ(Ids(Mgr().AvailableIds()), (std::vector<std::int32_t>{3}));
}
