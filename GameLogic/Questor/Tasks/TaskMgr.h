#pragma once
// CTaskMgr: the player's task container, one per process. It owns every task and every NPC record,
// builds one task per row of the task table at start-up with indexes by accept NPC, submit NPC,
// prerequisite, trigger, kind and group, keeps lists of task ids by state through its state hook,
// and runs the periodic work of the tasks: timers, the availability re-check of time-window tasks
// and the day check with the daily, weekly and monthly resets.
//
// Every index and list is in table order, except the state lists, which are in the order the tasks
// entered them. Lookups never create entries for the ids they are asked about.
//
// Task objects live as long as the manager (a host may hold one across a stop and a start). A stop
// lets go of the rows: the tasks stay listed with their states and state lists, answering what they
// hold themselves, and every index built from the rows goes. A start binds the tasks to the tables
// of that start: the task of an id whose row is there is bound to it again (the same object, built
// anew over the row), a row of a new id gets a new task, and a task whose row is gone is retired (no
// longer listed, still alive, answering without a row; a later start with its id binds it again). A
// task whose row asks for another class is superseded by a new one (retired for good). A full task
// state that follows another in the same start starts every task, counter and state list from its
// initial state before it is applied; the first one of a start finds them as the start bound them.
//
// The tasks that a start builds lie in one block of equal slots in table order, built in one pass
// over the rows (at the first start, every task); beside the tasks of a start, in table order, the
// packed array of their acceptance records, which the availability refreshes walk without touching
// the task objects, and one pool of their goals and limits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Tasks/Task.h"
#include "Tasks/TaskIdIndex.h"
#include "Tasks/TaskIdList.h"
#include "Tasks/TaskFactory.h"
#include "Tasks/TaskIdMap.h"
#include "kernel/CSingleton.h"

class CTaskNpc2;
class CTaskResMgr;

class CTaskMgr : public CSingleton<CTaskMgr>
{
public:
    // The periods of the reset lists.
    static constexpr int kResetDaily = 1;
    static constexpr int kResetWeekly = 2;
    static constexpr int kResetMonthly = 3;

    CTaskMgr();
    ~CTaskMgr();
    CTaskMgr(const CTaskMgr&) = delete;
    CTaskMgr& operator=(const CTaskMgr&) = delete;

    // The configuration manager of the current start, or null at a stop. Either way the tasks let go
    // of the rows they were bound to at once (ReleaseRows: the NPC records let go of them, their
    // marks become "none", and every index built from the rows goes), so nothing holds a row of the
    // host's tables between a stop and the next start; a start's Init then binds them to its rows.
    void SetResMgr(const CTaskResMgr* pResMgr);
    const CTaskResMgr* GetResMgr() const { return m_pResMgr; }
    // The configuration manager of the current start, or null outside it (or without a manager).
    static const CTaskResMgr* CurrentResMgr()
    {
        const CTaskMgr* pTaskMgr = GetSingleton();
        return pTaskMgr != nullptr ? pTaskMgr->GetResMgr() : nullptr;
    }

    // Binds the tasks to the rows of the current configuration (once for each): a row's task is the
    // task kept for its id when it has the row's class (built anew over the row), else a new one;
    // tasks whose ids have no row are retired. Builds the indexes, binds the NPC records to the
    // tasks and registers the state hook (once). With pItemTasks, the same pass over the
    // rows (every row, in table order) lists under the key of each goal of type 1 or 4 the row's
    // task id, as the item index of data table 18 does when that table is the task table; true
    // when the rows were visited (false: already built, or no configuration).
    bool Init(std::map<int, std::list<int>>* pItemTasks = nullptr);
    // True when the tasks of the current configuration are built.
    bool IsInitialised() const { return m_bInitialised; }
    // Every task, counter and state list returns to the state it was built in, the cycle bonus to 0,
    // and the NPC marks follow: a full task state is the whole state of the player's tasks, so what
    // it does not name must not stay from an earlier one (another character, a reconnect).
    void ResetToInitialState();
    // The reset before a full task state that follows another: ResetToInitialState, except that the
    // border tasks stay switched as the server last said (the border message or a full state's
    // flag): the switch is the server's word about the world, not the player's task state.
    void ResetPlayerState();

    // In the header: every state change, hook and bit of a full state asks.
    CTask* FindTask(std::int32_t nTaskId) const
    {
        const std::uint32_t nPosition = PositionOf(nTaskId);
        return nPosition < m_TaskOrder.size() ? m_TaskOrder[nPosition] : nullptr;
    }
    // The acceptance record of the task at a position of table order, null outside it.
    const STaskAcceptRecord* GetRecordAt(std::size_t nPosition) const
    {
        return nPosition < m_TaskOrder.size() ? &m_Records[nPosition] : nullptr;
    }
    // The acceptance records of the tasks, in table order.
    std::span<const STaskAcceptRecord> Records() const { return {m_Records.data(), m_TaskOrder.size()}; }
    // The prerequisite ids of a rule of one of the manager's tasks, and the positions of their
    // tasks (CTaskIdMap::kNone for an id without a task); empty for any other rule.
    std::span<const std::int32_t> Prerequisites(const STaskAcceptRule& rule) const
    {
        return Segment(std::span<const std::int32_t>(m_PrerequisiteIds), rule);
    }
    std::span<const std::uint32_t> PrerequisitePositions(const STaskAcceptRule& rule) const
    {
        return Segment(std::span<const std::uint32_t>(m_PrerequisitePositions), rule);
    }
    // The NPC's record, created on first use for an NPC that a row names; null for any other id.
    CTaskNpc2* GetNpc(std::int32_t nNpcId);
    // The NPC's record when it exists; never creates one.
    CTaskNpc2* FindNpc(std::int32_t nNpcId) const;
    int GetAcceptTaskCount(std::int32_t nNpcId) const;
    int GetSubmitTaskCount(std::int32_t nNpcId) const;
    // (NPC id, index) a task id of the NPC's index entry, -1 outside it.
    std::int32_t GetAcceptTask(std::int32_t nNpcId, int nIndex) const;
    std::int32_t GetSubmitTask(std::int32_t nNpcId, int nIndex) const;
    // The task at a position of the task log, null outside it.
    CTask* GetLogTaskAt(int nIndex) const;
    // True when a task of the log has a row of that kind (a task without a row is kind -1).
    bool HasLogTaskOfKind(int nKind) const;
    // The tasks of kinds 9, 10 and 21 in table order.
    int GetKindTaskCount(int nKind) const;
    CTask* GetKindTask(int nKind, int nIndex) const;
    // True while a kind-9 task is accepted, has its goals complete or has failed.
    bool HasKind9TaskOnLog() const { return !m_Kind9OnLog.empty(); }
    // (task id, out) appends the tasks that list the task as a prerequisite; the size of out.
    int CollectDependentTasks(std::int32_t nTaskId, std::vector<std::int32_t>& out) const;
    // (period, task id) enters the task into the daily, weekly or monthly reset list.
    void AddResetTask(int nPeriod, std::int32_t nTaskId);

    // The state hook: keeps the state lists current.
    static void OnTaskStateChanged(int nTaskId, int nSubId, int nNewState, int nOldState);
    // The per-frame work.
    void Update();
    // Every task leaves the new state, in table order (after the full task state arrived).
    void OnTasksSynced();

    // Availability refreshes: UpdateAvailability on every task of a set.
    void RefreshActiveTasks();
    void RefreshJobTasks();
    void RefreshTriggeredTasks(std::int32_t nTriggerId);
    void RefreshModuleConditionTasks();
    void RefreshPlayerConditionTasks();
    void RefreshDependentTasks(std::int32_t nTaskId);
    // Closes a group: its tasks on the log fail, the others count as finished.
    void CloseTaskGroup(std::int32_t nGroupKey);

    // The day check: a new calendar day, week or month of the server clock runs its resets. A clock
    // that reads 0 (the server has not sent its time yet) decides nothing.
    void CheckDate();
    // The date that the day check would see now becomes the stored date, so the next check finds no
    // new day (the full task state sets the counters of the server's day). Before the server's time
    // has arrived, the first real reading of the clock becomes the stored date instead.
    void StoreServerDate();
    // The date of the last day check (the full-state reply stores the server's date here).
    std::tm& LastDate() { return m_tmLastDate; }

    // The state lists.
    const CTaskIdList& AvailableIds() const { return m_AvailableIds; }
    const CTaskIdList& LogIds() const { return m_LogIds; }
    const CTaskIdList& OfferIds() const { return m_OfferIds; }
    const CTaskIdList& LockedIds() const { return m_LockedIds; }
    const CTaskIdList& FinishedIds() const { return m_FinishedIds; }
    const CTaskIdList& TimedIds() const { return m_TimedIds; }
    // The id of the last kind-5 row in table order, -1 without one.
    std::int32_t GetPracticeTaskId() const { return m_nPracticeTaskId; }
    // Every task of the current tables in table order (since a stop: those of the stopped start).
    const std::vector<CTask*>& GetTasks() const { return m_TaskOrder; }
    // The tasks no longer listed, whose rows were gone at a start: alive until the manager goes.
    std::size_t GetRetiredTaskCount() const { return m_RetiredTasks.size() + m_SupersededTasks.size(); }
    int GetNpcRecordCount() const { return static_cast<int>(m_Npcs.size()); }
    // The frame counter of Update (0..7199).
    static int GetFrame();

private:
    // The tasks let go of their rows, with everything built from the rows (a stop, or before a start
    // binds them again).
    void ReleaseRows();
    // Destroys every task object, listed or retired, and frees their blocks.
    void DestroyTasks();
    // The position of the task of an id in table order, CTaskIdMap::kNone without one.
    std::uint32_t PositionOf(std::int32_t nTaskId) const
    {
        return LookUpPosition(m_DensePositions, m_nDenseFirstId, m_Positions, nTaskId);
    }
    // The position of an id in the look-up of one start (its dense table when it has one, else its
    // id map), CTaskIdMap::kNone without one.
    static std::uint32_t LookUpPosition(const std::vector<std::uint32_t>& dense, std::int32_t nDenseFirstId,
                                        const CTaskIdMap& positions, std::int32_t nTaskId)
    {
        if (!dense.empty())
        {
            const std::int64_t nIndex = static_cast<std::int64_t>(nTaskId) - nDenseFirstId;
            return nIndex >= 0 && nIndex < static_cast<std::int64_t>(dense.size())
                       ? dense[static_cast<std::size_t>(nIndex)]
                       : CTaskIdMap::kNone;
        }
        return positions.Find(nTaskId);
    }
    template <class T>
    static std::span<const T> Segment(std::span<const T> all, const STaskAcceptRule& rule)
    {
        const std::size_t nStart = rule.nPrerequisiteStart;
        return nStart + rule.nPrerequisiteCount <= all.size() ? all.subspan(nStart, rule.nPrerequisiteCount)
                                                              : std::span<const T>();
    }
    // The NPC records in NPC id order (the order their mark changes are posted in).
    std::vector<CTaskNpc2*> NpcRecords() const;
    void IndexTask(const CTask& task);
    void BuildDenseTaskTable();
    std::array<CTaskIdList*, 6> StateLists()
    {
        return {&m_AvailableIds, &m_LogIds, &m_OfferIds, &m_LockedIds, &m_FinishedIds, &m_TimedIds};
    }
    static constexpr std::int64_t kDenseSlotsPerTask = 4;
    void HandleStateChange(std::int32_t nTaskId, int nNewState, int nOldState);
    // UpdateAvailability on every existing task of the ids, in order; a task whose state stays is
    // not touched.
    void RefreshTasks(std::span<const std::int32_t> ids) const;
    // The same over the tasks at positions of table order (the buffer goes back to the manager).
    void RefreshPositions(std::vector<std::uint32_t>&& positions) const;
    // An empty buffer for the positions of a pass over tasks: the manager's own when no pass holds
    // it (a pass that a state change starts within another gets a new one), so a pass allocates
    // nothing once the buffer has grown.
    std::vector<std::uint32_t> TakePositionBuffer() const;
    void GiveBackPositionBuffer(std::vector<std::uint32_t>&& positions) const;
    // Appends the position of the task of every id of the list (past the tasks for an id without one).
    void AppendPositions(const CTaskIdList& ids, std::vector<std::uint32_t>& positions) const;
    // The size of a key's entry, 0 without one; the id at a position of it, -1 outside it.
    static int CountIds(const CTaskIdIndex& index, std::int32_t nKey);
    static std::int32_t IdAt(const CTaskIdIndex& index, std::int32_t nKey, int nIndex);
    void OnNewDay();
    void ResetDaily();
    void ResetWeekly();
    void ResetMonthly();
    // Clears the finished-once flag of every listed task, then re-checks their availability.
    void ResetTasks(std::span<const std::int32_t> ids) const;

    std::tm m_tmLastDate{};
    // The full task state arrived while the clock read 0: the next day check only stores its date.
    bool m_bStoreFirstReading = false;
    bool m_bInitialised = false;
    const CTaskResMgr* m_pResMgr = nullptr;
    // The blocks of slots the task objects were built in, one a start that built new tasks; freed
    // with the manager.
    std::vector<std::unique_ptr<STaskSlotLine[]>> m_TaskBlocks;
    // The tasks of the current tables in table order.
    std::vector<CTask*> m_TaskOrder;
    // Retired tasks by id (bound again by a start whose tables have the id), and superseded ones
    // (a row of their id asked for another class), never bound again.
    std::unordered_map<std::int32_t, CTask*> m_RetiredTasks;
    std::vector<CTask*> m_SupersededTasks;
    // The acceptance record of each task, at the task's position (slots past the tasks are unused).
    std::vector<STaskAcceptRecord> m_Records;
    // The goals and limits of every task, and the prerequisite ids of every rule with the
    // positions of their tasks.
    std::vector<STaskGoalState> m_GoalPool;
    std::vector<std::int32_t> m_PrerequisiteIds;
    std::vector<std::uint32_t> m_PrerequisitePositions;
    // Task id -> position. When the ids are dense enough, also by (id - first id): a look-up is then
    // one read. Built once the tasks are made; empty otherwise.
    CTaskIdMap m_Positions;
    std::vector<std::uint32_t> m_DensePositions;
    std::int32_t m_nDenseFirstId = 0;
    std::unordered_map<std::int32_t, std::unique_ptr<CTaskNpc2>> m_Npcs;
    CTaskIdList m_AvailableIds;
    CTaskIdList m_LogIds;
    CTaskIdList m_OfferIds;
    CTaskIdList m_LockedIds;
    CTaskIdList m_FinishedIds;
    CTaskIdList m_TimedIds;
    CTaskIdIndex m_SubmitNpcIndex;
    CTaskIdIndex m_AcceptNpcIndex;
    CTaskIdIndex m_PrerequisiteIndex;
    CTaskIdIndex m_TriggerIndex;
    std::int32_t m_nPracticeTaskId = -1;
    CTaskIdIndex m_KindIndex;
    std::vector<std::int32_t> m_PlayerConditionIds;
    std::vector<std::int32_t> m_ModuleConditionIds;
    std::vector<std::int32_t> m_DailyResetIds;
    std::vector<std::int32_t> m_WeeklyResetIds;
    std::vector<std::int32_t> m_MonthlyResetIds;
    std::vector<std::int32_t> m_JobTaskIds;
    CTaskIdIndex m_GroupIndex;
    std::unordered_set<std::int32_t> m_Kind9OnLog;
    mutable std::vector<std::uint32_t> m_PositionBuffer;
};
