#pragma once
// CTask: the run-time object of one task of the player. The task manager creates one per row of the
// task table at start-up and keeps it as long as the module lives: a stop lets go of its rows, and a
// later start binds it to the row of its id in that start's tables (or retires it). A
// task holds its state, its goals and limits with their values, its sub configuration, its
// time-limit timer, its cycle and its completion counter, and moves between states only through the
// operations below. Every state change is announced to the global state hooks, then to the task's
// listeners, then (kind 9) to the group listener; the operations run their own hook lists after the
// change. What the acceptance check reads of the task lives in its acceptance record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "ITask.h"
#include "Config/TaskConfig.h"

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

// What the acceptance check reads of a row, taken from the row once (the row never changes). The
// prerequisite ids are kept in a list of the reader's (the task manager holds one for all its
// tasks), from nPrerequisiteStart on, nPrerequisiteCount of them.
struct STaskAcceptRule
{
    std::int32_t nTriggerId = 0;
    std::int32_t nTriggerMin = 0;
    std::int32_t nTimeWindowStart = 0;
    std::int32_t nTimeWindowEnd = 0;
    std::int32_t nRequiredItem = 0;
    std::int32_t nRequiredAttribute = 0;
    std::uint32_t nPrerequisiteStart = 0;
    std::int16_t nMinLevel = 0;
    std::int16_t nMaxLevel = 0;
    std::int16_t nRequiredItemCount = 0;
    std::int16_t nRequiredAttributeMin = 0;
    // A list is read up to 127 characters: at most 64 ids.
    std::uint8_t nPrerequisiteCount = 0;
    std::uint8_t nConditionType = 0;
    std::int8_t nConditionParam = 0;
    std::uint8_t nRequiredBranch = 0;
    std::uint8_t nRequiredJob = 0;
    bool bNetworkGate = false;
    // The prerequisite list is listed (not empty and not the no-prerequisite marker), and whether
    // any one of its ids suffices.
    bool bPrerequisitesListed = false;
    bool bPrerequisitesAnyOf = false;

    // (row, ids) the rule of the row; its prerequisite ids are appended to ids.
    static STaskAcceptRule Read(const STaskConfig& row, std::vector<std::int32_t>& ids);
};

// Everything the acceptance check reads of one task: the rule of its row and the task's own state,
// flags, kind and counter; beside them the two row flags that the state lists ask at a state
// change. The task manager keeps one per task in a packed array in table order, which the
// availability refreshes walk; the task reads and writes its fields there, so there is one copy of
// each. A task built outside the manager has a record of its own. One cache line each.
struct alignas(64) STaskAcceptRecord
{
    STaskAcceptRule rule;
    std::int32_t nId = 0;
    SCounter* pCounter = nullptr;
    std::int32_t nState = 0;
    // The row's kind (-1 without a row) and completion limit.
    std::int8_t nKind = -1;
    std::int8_t nCounterLimit = 0;
    bool bHasRow : 1 = false;
    // The row's counter mode asks for a completion counter.
    bool bHasCounter : 1 = false;
    bool bEnabled : 1 = true;
    bool bFinishedOnce : 1 = false;
    // The task's row was found to be the one the task table answers for its id.
    bool bRowChecked : 1 = false;
    // The row's repeatable byte is set; its accept NPC is above 0 and its flags leave it among
    // the NPCs' offers.
    bool bRepeatable : 1 = false;
    bool bOfferedByNpcs : 1 = false;
};
static_assert(sizeof(STaskAcceptRecord) == 64);

// The completion limit of a task: 0 without a row, the cycle bonus plus 10 for kind 32, else the
// row's limit.
inline int MaxDoneCount(const STaskAcceptRecord& record)
{
    if (!record.bHasRow)
        return 0;
    return record.nKind == TK_CYCLE_BONUS ? g_nCycleBonus + 10 : record.nCounterLimit;
}

// One goal, sub goal or limit at run time: a copy of the configuration entry, the current and the
// previous value, the name (empty for limits) and the entry's index in its row. Only the entries in
// use are kept, so a goal's position among them is not its row index when an earlier entry is unused;
// what the row keeps per entry (names, target id lists) belongs to the row index.
struct STaskGoalState
{
    static constexpr std::size_t kNameSize = 64;
    // The values first: with the entry's type, key and target they share one cache line, which is
    // all that the timers and the progress steps read.
    std::int32_t nCurrent = 0;
    std::int32_t nPrevious = 0;
    STaskGoal goal;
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

// Where a task built by the task manager keeps what it shares with the manager's other tasks: its
// acceptance record in the manager's packed array, the pool its goals and limits are kept in, and
// the list its prerequisite ids are appended to.
struct STaskStorage
{
    STaskAcceptRecord* pRecord = nullptr;
    std::vector<STaskGoalState>* pGoalPool = nullptr;
    std::vector<std::int32_t>* pPrerequisiteIds = nullptr;
};

class CTask : public ITask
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
    // task looks its row up, the task manager's storage for the task; null: the task keeps its own)
    explicit CTask(std::int32_t nTaskId, const STaskConfig* pRow = nullptr, const STaskStorage* pStorage = nullptr);
    virtual ~CTask();
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    // ITask
    int GetId() const override { return m_nId; }
    int GetSubId() const override { return m_nSubId; }
    int GetState() const override { return m_pRecord->nState; }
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
    // The number of state changes whose announcement (hooks and listeners) is running: above 1 when
    // one of them was started by the hooks or the listeners of another.
    static int AnnouncedChanges();
    // UpdateTimer at a tick already read: the timer pass reads the tick once for all its tasks.
    virtual void UpdateTimerAt(std::uint32_t dwTick);
    // The state change of UpdateAvailability for an acceptance answer already known: locked to
    // available when it may be accepted, available to locked when not.
    void ApplyAvailability(bool bCanAccept);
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
    bool IsOnLog() const { return IsOnLogState(GetState()); }
    bool HasCounter() const;
    // (out) appends the task's rewards by its kind; the number of entries in out.
    int GetRewards(std::vector<STaskReward>& out) const;
    // The kind-9 group listener: a kind-9 task entering or leaving the task log re-checks the others.
    void OnGroupTaskChanged(int nTaskId, int nSubId, int nNewState, int nOldState);
    // Back to the state the task was built in, without a notification: new, no sub task, goal and
    // limit values 0, no timer, cycle 0, enabled, not finished; what it keeps of its row and its
    // listeners stay. The kinds reset their own fields too.
    virtual void ResetToInitialState();
    // (row of a start, the task manager's storage of that start) the task becomes what construction
    // over the row builds, without a notification: the row's view, rule, goals, limits and counter
    // are read anew, everything else returns to its built value (the kinds' own fields too), and the
    // listeners go (the NPC records list the task again). The row asks for the task's own class.
    virtual void Rebind(const STaskConfig& row, const STaskStorage& storage);
    // Lets go of the rows (a stop: the host may free or replace its tables): the task keeps what it
    // holds itself (id, sub ids, state, enabled and finished flags, cycle, timer, goal and limit
    // values, its counter) and reads as a task without a row (no view, no sub row, kind -1, no rule,
    // not repeatable, no name until a start's text table names it again). Its listeners go.
    void ReleaseRows();
    // Rows released, the task moves its record and its goals into storage of its own (the next
    // start builds the manager's anew) and drops its counter, as a task without a row has none: a
    // retired task answers without a row for as long as the module lives.
    void Retire();

    void AddListener(const STaskListener& listener) { m_Listeners.push_back(listener); }
    // A listener told after the others (and after the kind-9 group rule).
    void AddGroupListener(const STaskListener& listener) { m_GroupListeners.push_back(listener); }
    std::size_t GetListenerCount() const { return m_Listeners.size(); }

    bool IsEnabled() const { return m_pRecord->bEnabled; }
    bool IsFinishedOnce() const { return m_pRecord->bFinishedOnce; }
    void ClearFinishedOnce() { m_pRecord->bFinishedOnce = false; }
    void SetCycle(int nCycle) { m_nCycle = nCycle; }
    int GetSubTextId() const { return m_nSubTextId; }
    const STaskSubConfig* GetSubConfig() const { return m_pSubConfig; }
    SCounter* GetCounter() const { return m_pRecord->pCounter; }
    std::span<const STaskGoalState> GetConfigGoals() const { return ConfigEntries(0, m_nGoalCount); }
    std::span<const STaskGoalState> GetLimits() const { return ConfigEntries(m_nGoalCount, m_nLimitCount); }
    std::span<const STaskGoalState> GetSubGoals() const { return m_SubGoals; }
    // The name of the task's text row, at most 63 bytes of whole characters, read when first asked
    // for (LoadName); empty without one.
    const char* GetName() const;
    std::uint32_t GetTimerStart() const { return m_dwTimerStart; }
    // The row's kind, -1 without a row.
    int GetKind() const { return m_pRecord->nKind; }
    // What the acceptance check reads of the task (the rule of its row, read at construction).
    const STaskAcceptRecord& GetAcceptRecord() const { return *m_pRecord; }
    const STaskAcceptRule& GetAcceptRule() const { return m_pRecord->rule; }
    // True once the task's row was found to be the one the task table answers for its id.
    bool IsRowChecked() const { return m_pRecord->bRowChecked; }
    void MarkRowChecked() const { m_pRecord->bRowChecked = true; }

protected:
    // The configuration manager the task manager was built from, or null.
    static const CTaskResMgr* ResMgr();
    // The current system tick.
    static std::uint32_t Tick();
    // Sets the enabled flag without re-checking availability (kinds created disabled).
    void SetEnabledFlag(bool bEnabled) { m_pRecord->bEnabled = bEnabled; }

private:
    static constexpr std::uint32_t kNoEntries = 0xFFFFFFFFu;

    // What construction does after the id: the record (the storage's or the task's own), the row's
    // view and rule, the goals and limits, the counter and the reset period.
    void Bind(const STaskConfig* pKnownRow, const STaskStorage* pStorage);
    // Drops the views of the rows, the name taken from a text row and the listeners.
    void ForgetRowViews();

    const STaskGoalState* FindTimeLimit() const;
    // nCount entries of the row's goals and limits from position nFrom (goals first, then limits).
    std::span<STaskGoalState> ConfigEntries(std::size_t nFrom, std::size_t nCount) const
    {
        if (m_nEntryStart == kNoEntries)
            return {};
        return std::span<STaskGoalState>(m_pEntryStore->data() + m_nEntryStart + nFrom, nCount);
    }
    std::span<const STaskGoalState> GoalsInUse() const
    {
        return UsesSubGoals() ? std::span<const STaskGoalState>(m_SubGoals) : GetConfigGoals();
    }
    std::span<STaskGoalState> GoalsInUse()
    {
        return UsesSubGoals() ? std::span<STaskGoalState>(m_SubGoals) : ConfigEntries(0, m_nGoalCount);
    }
    std::span<STaskGoalState> Limits() { return ConfigEntries(m_nGoalCount, m_nLimitCount); }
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

    // What the timer pass and a state change read comes first: in the task's first cache line
    // (the manager's slots start lines), then its listeners.
    // The record in the task manager's array, or the task's own.
    STaskAcceptRecord* m_pRecord = nullptr;
    std::int32_t m_nId;
    std::int32_t m_nSubId = -1;
    std::uint32_t m_dwTimerStart = kTimerNotStarted;
    // The row's goals and then its limits, the entries in use, in the manager's pool or in the
    // task's own list, from m_nEntryStart on (kNoEntries until they are first loaded).
    std::uint32_t m_nEntryStart = kNoEntries;
    std::vector<STaskGoalState>* m_pEntryStore = nullptr;
    std::uint8_t m_nGoalCount = 0;
    std::uint8_t m_nLimitCount = 0;
    std::int32_t m_nCycle = 0;
    const STaskConfig* m_pConfig = nullptr;
    std::int32_t m_nSubTextId = -1;
    std::vector<STaskListener> m_Listeners;
    std::vector<STaskListener> m_GroupListeners;
    std::unique_ptr<STaskAcceptRecord> m_pOwnRecord;
    // The task keeps its own views of its rows (a view is the host row's address and size), so
    // they stay valid while the host keeps its tables, whatever happens to the configuration manager.
    STaskConfig m_ConfigView;
    STaskSubConfig m_SubConfigView;
    const STaskSubConfig* m_pSubConfig = nullptr;
    std::vector<STaskGoalState> m_SubGoals;
    std::vector<STaskGoalState> m_OwnEntries;
    mutable bool m_bNameLoaded = false;
    mutable char m_szName[64] = {};
};
