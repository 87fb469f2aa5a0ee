#pragma once
// CTask: the run-time object of one task of the player. The task manager creates one per row of the
// task table at start-up and keeps it until a later start builds the tasks of its own tables. A
// task holds its state, its goals and limits with their values, its sub configuration, its
// time-limit timer, its cycle and its completion counter, and moves between states only through the
// operations below. Every state change is announced to the global state hooks, then to the task's
// listeners, then to its group listeners; the operations run their own hook lists after the change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ITask.h"
#include "TaskConfig.h"

class CTaskMgr;

struct SCounter;
struct STaskText;
class CTaskResMgr;

// The cycle bonus of kind-32 tasks: set by the server, cleared at a new day.
extern std::int32_t g_nCycleBonus;

// The kind values the task model treats specially.
enum ETaskKind : int
{
    TK_FAMILY = 2,
    TK_LEVEL_REWARD = 4,
    TK_PRACTICE = 5,
    TK_BORDER_GROUP = 9,
    TK_BORDER = 10,
    TK_CYCLE3 = 14,
    TK_MEMTOR = 18,
    TK_WEEKLY = 21,
    TK_CYCLE5 = 26,
    TK_CYCLE6 = 27,
    TK_RANDOM_ENTRANCE = 28,
    TK_SUB_NAMED = 31,
    TK_CYCLE_BONUS = 32,
};

// The completion counter modes of a row: per kind or per task, counted on acceptance or on finishing.
enum ETaskCountMode : int
{
    CM_NONE = 0,
    CM_KIND_ON_ACCEPT = 1,
    CM_KIND_ON_FINISH = 2,
    CM_TASK_ON_ACCEPT = 3,
    CM_TASK_ON_FINISH = 4,
};

// The kinds whose goals, names, target lists, texts and rewards come from the sub configuration.
bool IsSubGoalKind(int nKind);
// The kinds that the NPC dialog leaves out of the offered tasks.
bool IsSpecialKindValue(int nKind);
// True for states 3, 4 and 6: the task is on the player's task log.
bool IsOnLogState(int nState);

// What the acceptance check reads of a row, taken from the row once. The check runs for every
// locked or available task at each refresh; a task keeps the rule of its own row, so the check
// reads one small record instead of several places of a large row, and the prerequisite list is
// split once instead of at every check.
struct STaskAcceptRule
{
    std::int32_t nNetworkGate = 0;
    std::int32_t nTriggerId = 0;
    std::int32_t nTriggerMin = 0;
    std::int32_t nTimeWindowStart = 0;
    std::int32_t nTimeWindowEnd = 0;
    std::int32_t nRequiredItem = 0;
    std::int32_t nRequiredAttribute = 0;
    std::int16_t nMinLevel = 0;
    std::int16_t nMaxLevel = 0;
    std::int16_t nRequiredItemCount = 0;
    std::int16_t nRequiredAttributeMin = 0;
    std::uint8_t nConditionType = 0;
    std::uint8_t nRequiredBranch = 0;
    std::uint8_t nRequiredJob = 0;
    std::int8_t nConditionParam = 0;
    // The prerequisite list split: listed (not empty and not the no-prerequisite marker), whether
    // any one of the ids suffices, and the ids.
    bool bPrerequisitesListed = false;
    bool bPrerequisitesAnyOf = false;

    static STaskAcceptRule Read(const STaskConfig& row);
    // The prerequisite ids in list order.
    std::span<const std::int32_t> Prerequisites() const
    {
        if (m_nPrerequisites <= kPrerequisitesInPlace)
            return std::span<const std::int32_t>(m_InPlace.data(), m_nPrerequisites);
        return m_LongList;
    }

    // Up to this many prerequisite ids are kept in place, without an allocation.
    static constexpr std::size_t kPrerequisitesInPlace = 4;

private:
    // A row names one or two tasks as a rule: lists of up to this many ids are held in place, so
    // the check reads them with the rest of the rule; a longer list is held on the heap.
    std::size_t m_nPrerequisites = 0;
    std::array<std::int32_t, kPrerequisitesInPlace> m_InPlace{};
    std::vector<std::int32_t> m_LongList;
};

// One goal, sub goal or limit at run time: a copy of the configuration entry, the current and the
// previous value, the name (empty for limits) and the entry's index in its row. Only the entries in
// use are kept, so a goal's position among them is not its row index when an earlier entry is unused;
// what the row keeps per entry (names, target id lists) belongs to the row index.
struct STaskGoalState
{
    static constexpr std::size_t kNameSize = 64;
    STaskGoal goal;
    std::int32_t nCurrent = 0;
    std::int32_t nPrevious = 0;
    char szName[kNameSize] = {};
    std::int32_t nConfigIndex = 0;

    bool IsDone() const { return nCurrent >= goal.nTarget; }
};

// An object told of each state change of a task: (task id, sub id, new state, old state).
struct STaskListener
{
    using PFN_Callback = void (*)(void* pObject, int nTaskId, int nSubId, int nNewState, int nOldState);

    void* pObject = nullptr;
    PFN_Callback pfnCallback = nullptr;

    // A listener that calls a member function of the object.
    template <class T, void (T::*Method)(int, int, int, int)>
    static STaskListener Bind(T* pObject)
    {
        return {pObject, [](void* p, int nTaskId, int nSubId, int nNewState, int nOldState) {
                    (static_cast<T*>(p)->*Method)(nTaskId, nSubId, nNewState, nOldState);
                }};
    }
    void Notify(int nTaskId, int nSubId, int nNewState, int nOldState) const
    {
        if (pfnCallback != nullptr)
            pfnCallback(pObject, nTaskId, nSubId, nNewState, nOldState);
    }
};

// Aligned to a cache line, so what the acceptance check reads of a task lies in its first two lines.
class alignas(64) CTask : public ITask
{
public:
    // A timer that has not been started.
    static constexpr std::uint32_t kTimerNotStarted = 0x80000000u;
    static constexpr int kMaxGoals = 6;
    static constexpr int kMaxLimits = 4;
    static constexpr int kGoalList = 1;
    static constexpr int kLimitList = 2;
    static constexpr int kTimeLimitType = 3;

    // (task id, the configuration manager's row of the id when the caller has it already; null: the
    // task looks its row up)
    explicit CTask(std::int32_t nTaskId, const STaskConfig* pRow = nullptr);
    virtual ~CTask();
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    // ITask
    int GetId() const override { return m_nId; }
    int GetSubId() const override { return m_nSubId; }
    int GetState() const override { return m_nState; }
    bool HasTimeLimit() const override { return FindTimeLimit() != nullptr; }
    int GetElapsedTime() const override;
    int GetTimeLimit() const override;
    bool UsesSubGoals() const override;
    bool IsSpecialKind() const override;
    bool HasCycles() const override;
    int GetMaxCycles() const override;
    int GetCycle() const override { return m_nCycle; }
    bool IsRepeatable() const override;
    const STaskConfig* GetConfig() const override { return m_pConfig; }
    int GetDoneCount() const override;
    int GetMaxDoneCount() const override;
    void SyncFromServer(const void* pBody, int nBodySize, int nIndex) override;
    void Activate() override;
    void OnAccepted(const void* pBody, int nBodySize) override;
    void OnAbandoned() override;
    void OnFinished() override;
    void OnFailed() override;
    void OnProgress(int nList, int nIndex, int nValue) override;
    void UpdateAvailability() override;
    void OnGoalsComplete() override;
    void OnGoalsIncomplete() override;
    void UpdateTimer() override;
    void MarkFinished() override;
    void SetEnabled(bool bEnabled) override;
    const STaskText* GetTextRecord() const override;
    void LoadConfigGoals() override;
    void LoadSubGoals() override;
    void BindCounter() override;
    void LoadName() override;
    bool CanAccept() const override;

    // (accept reply body, its size) true when OnAccepted can take the record: the counter that the
    // row counts on at acceptance is bound, and a sub id the record names has its sub row.
    bool CanTakeAcceptRecord(const void* pBody, int nBodySize) const;
    // The only writer of the state after construction; notifies even when the state is unchanged.
    void SetState(int nNewState);
    // Kind 32 only: the server's cycle bonus, with the counter limit that follows it.
    void SetCycleBonus(int nBonus);
    // (goal index, out) appends the target ids of that goal; the size of out (0 without a row).
    int GetGoalTargets(int nGoal, std::vector<std::int32_t>& out) const;
    // True when a goal that is not done yet names the target.
    bool WantsTarget(std::int32_t nTargetId) const;
    // The goals in use: the sub goals for the sub-goal kinds, else the row's goals.
    int GetGoalCount() const { return static_cast<int>(GoalsInUse().size()); }
    STaskGoalState* GetGoal(int nIndex);
    const STaskGoalState* GetGoal(int nIndex) const;
    bool IsOnLog() const { return IsOnLogState(m_nState); }
    bool HasCounter() const;
    // (out) appends the task's rewards by its kind; the number of entries in out.
    int GetRewards(std::vector<STaskReward>& out) const;
    // The kind-9 group listener: a kind-9 task entering or leaving the task log re-checks the others.
    void OnGroupTaskChanged(int nTaskId, int nSubId, int nNewState, int nOldState);
    // Back to the state the task was built in, without a notification: new, no sub task, goal and
    // limit values 0, no timer, cycle 0, enabled, not finished; what it keeps of its row and its
    // listeners stay. The kinds reset their own fields too.
    virtual void ResetToInitialState();

    void AddListener(const STaskListener& listener) { m_Listeners.push_back(listener); }
    void AddGroupListener(const STaskListener& listener) { m_GroupListeners.push_back(listener); }
    std::size_t GetListenerCount() const { return m_Listeners.size(); }

    bool IsEnabled() const { return m_bEnabled; }
    bool IsFinishedOnce() const { return m_bFinishedOnce; }
    void ClearFinishedOnce() { m_bFinishedOnce = false; }
    void SetCycle(int nCycle) { m_nCycle = nCycle; }
    int GetSubTextId() const { return m_nSubTextId; }
    const STaskSubConfig* GetSubConfig() const { return m_pSubConfig; }
    SCounter* GetCounter() const { return m_pCounter; }
    const std::vector<STaskGoalState>& GetConfigGoals() const { return m_Goals; }
    const std::vector<STaskGoalState>& GetLimits() const { return m_Limits; }
    const std::vector<STaskGoalState>& GetSubGoals() const { return m_SubGoals; }
    const char* GetName() const { return m_szName; }
    std::uint32_t GetTimerStart() const { return m_dwTimerStart; }
    // The row's kind, -1 without a row.
    int GetKind() const { return m_nKind; }
    // The acceptance rule of the row, read at construction (a rule of nothing without a row).
    const STaskAcceptRule& GetAcceptRule() const { return m_AcceptRule; }
    // True once the task's row was found to be the one the task table answers for its id.
    bool IsRowChecked() const { return m_bRowChecked; }
    // Marks the row checked and finds the tasks of the prerequisite ids once (null for an id without
    // a task): the manager's tasks stay the same as long as this task does.
    void MarkRowChecked(const CTaskMgr& taskMgr) const;
    // The tasks of the prerequisite ids in list order, when they were found (at most the in-place
    // number); empty with bFound false otherwise.
    std::span<const CTask* const> GetPrerequisiteTasks(bool& bFound) const
    {
        bFound = m_bPrerequisiteTasksFound;
        return std::span<const CTask* const>(m_apPrerequisiteTasks.data(), m_nPrerequisiteTaskCount);
    }
    // Ask the processor to bring what the acceptance check reads into the cache: first the task's
    // own lines, then (once those have arrived) the counter they point to.
    void PrefetchAcceptanceData() const
    {
        // The object starts on a cache line (alignas above): its first two lines hold what is read.
        const char* pBytes = reinterpret_cast<const char*>(this);
        __builtin_prefetch(pBytes);
        __builtin_prefetch(pBytes + 64);
    }
    void PrefetchCounter() const
    {
        if (m_pCounter != nullptr)
            __builtin_prefetch(m_pCounter);
        if (m_bPrerequisiteTasksFound && m_apPrerequisiteTasks[0] != nullptr)
            __builtin_prefetch(m_apPrerequisiteTasks[0]);
    }

protected:
    // The configuration manager the task manager was built from, or null.
    static const CTaskResMgr* ResMgr();
    // The current system tick.
    static std::uint32_t Tick();
    // Sets the enabled flag without re-checking availability (kinds created disabled).
    void SetEnabledFlag(bool bEnabled) { m_bEnabled = bEnabled; }

private:
    const STaskGoalState* FindTimeLimit() const;
    const std::vector<STaskGoalState>& GoalsInUse() const { return UsesSubGoals() ? m_SubGoals : m_Goals; }
    std::vector<STaskGoalState>& GoalsInUse() { return UsesSubGoals() ? m_SubGoals : m_Goals; }
    // Takes the sub configuration row of the sub id; without one the sub row and the sub goals are
    // dropped together and false is returned.
    bool SelectSubConfig(std::int32_t nSubId);
    // What a server record's sub id did: named none, took its sub row (and goals), or named a sub
    // row that is missing (the operation stops there).
    enum ESubTaken : int
    {
        SUB_NONE,
        SUB_TAKEN,
        SUB_MISSING,
    };
    ESubTaken TakeServerSub(const CByteReader& rec);
    // Drops the sub ids, the sub row and the sub goals.
    void ClearSub();
    // Starts the time limit so that it shows nElapsedSec seconds now.
    void StartTimer(std::int64_t nElapsedSec);
    // Counts one completion on the bound counter (count = min(count + 1, limit)) when the row's
    // counter mode counts at acceptance (or at finishing); false when it should but no counter is
    // bound, which stops the operation before its state change.
    bool CountCompletion(bool bOnAccept);
    // True when the row's counter mode counts at acceptance (or at finishing).
    bool CountsCompletion(bool bOnAccept) const;
    void AppendRowRewards(std::vector<STaskReward>& out) const;
    void AppendLevelRewards(std::vector<STaskReward>& out) const;
    bool IsOnLastCycle() const { return HasCycles() && m_nCycle == GetMaxCycles(); }

    // What the acceptance check and the state lists read of every task comes first, so that it
    // shares the object's first cache lines.
    std::int32_t m_nId;
    std::int32_t m_nState = TS_NEW;
    // The row's kind (-1 without a row) and whether it asks for a completion counter: read from the
    // row at construction, as the row never changes.
    std::int32_t m_nKind = -1;
    bool m_bHasCounter = false;
    bool m_bEnabled = true;
    bool m_bFinishedOnce = false;
    mutable bool m_bRowChecked = false;
    mutable bool m_bPrerequisiteTasksFound = false;
    mutable std::uint8_t m_nPrerequisiteTaskCount = 0;
    // The row's completion limit, read at construction (the row never changes).
    std::int8_t m_nCounterLimit = 0;
    SCounter* m_pCounter = nullptr;
    const STaskConfig* m_pConfig = nullptr;
    mutable std::array<const CTask*, STaskAcceptRule::kPrerequisitesInPlace> m_apPrerequisiteTasks{};
    STaskAcceptRule m_AcceptRule;
    // The task keeps its own views of its rows (a view is the host row's address and size), so
    // they stay valid while the host keeps its tables, whatever happens to the configuration manager.
    STaskConfig m_ConfigView;
    std::int32_t m_nSubId = -1;
    std::int32_t m_nSubTextId = -1;
    std::int32_t m_nCycle = 0;
    std::vector<STaskListener> m_Listeners;
    std::vector<STaskListener> m_GroupListeners;
    STaskSubConfig m_SubConfigView;
    const STaskSubConfig* m_pSubConfig = nullptr;
    std::vector<STaskGoalState> m_Goals;
    std::vector<STaskGoalState> m_Limits;
    std::vector<STaskGoalState> m_SubGoals;
    char m_szName[64] = {};
    std::uint32_t m_dwTimerStart = kTimerNotStarted;
};
