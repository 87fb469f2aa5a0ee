#pragma once
// CTaskNpc2: the task list of one NPC (the tasks it gives and takes in) and the mark the host shows
// over it. Created on first use by the task manager and kept for the life of the process; it
// listens to each of its tasks and posts (2900, 16) when a state change changes its mark. A stop
// makes the record let go of its tasks (they let go of their rows), and the next start lists the
// tasks that start's tables give the NPC.
//
// The mark is kept current in constant time per state change: the record counts, for each of the
// five things a mark can show, how many of its tasks show it, and moves one task between the
// counts when that task changes state. A change made while another task's change is announced
// counts every task of the record again, as the other task may not have been counted yet.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ITaskNpc.h"

class CTask;

// One task of an NPC: 2 = this NPC gives the task, 1 = it takes it in; both may be set.
struct STaskNpcEntry
{
    static constexpr std::int32_t kSubmits = 1;
    static constexpr std::int32_t kGives = 2;
    std::int32_t nTaskId = 0;
    std::int32_t nFlags = 0;
};

// True when a sorts before b: finished tasks, then available, then accepted, then the rest.
bool CompareNpcTaskEntries(const STaskNpcEntry& a, const STaskNpcEntry& b);

class CTaskNpc2 : public ITaskNpc
{
public:
    explicit CTaskNpc2(std::int32_t nNpcId);
    virtual ~CTaskNpc2() = default;
    CTaskNpc2(const CTaskNpc2&) = delete;
    CTaskNpc2& operator=(const CTaskNpc2&) = delete;

    // ITaskNpc
    int GetTaskCount() const override { return static_cast<int>(m_Entries.size()); }
    int GetTaskIdAt(int nIndex) const override;
    int GetTaskMark() const override { return m_nMark; }

    std::int32_t GetNpcId() const { return m_nNpcId; }
    bool HasTask(std::int32_t nTaskId) const { return m_EntryIndex.find(nTaskId) != m_EntryIndex.end(); }
    const std::vector<STaskNpcEntry>& GetEntries() const { return m_Entries; }

    // Fills the entries from the task manager's NPC indexes (construction, Rebind).
    void CollectTasks();
    // Lets go of the tasks (they are about to go): no entries, and the mark "none", posted when it
    // changes.
    void Unbind();
    // Lists the tasks of the NPC that the task manager has now, as at construction; the mark
    // follows them, posted when it changes.
    void Rebind();
    // (task id, flags) adds the task, or ORs the flags into its entry; tasks that do not exist are skipped.
    void AddTask(std::int32_t nTaskId, std::int32_t nFlags);
    // Recomputes the mark from every task; posts (2900, 16) when it changed and not silent.
    void UpdateTaskMark(bool bSilent);
    // The listener callback of each task: moves the task between the counts and updates the mark.
    void OnTaskStateChanged(int nTaskId, int nSubId, int nNewState, int nOldState);

private:
    // What one task shows at this NPC in one state.
    enum EShows : int
    {
        SHOW_NOTHING = -1,
        SHOW_HAND_IN = 0,
        SHOW_HAND_IN_REPEATABLE,
        SHOW_ACCEPT,
        SHOW_ACCEPT_REPEATABLE,
        SHOW_IN_PROGRESS,
        SHOW_COUNT
    };
    // Per entry, in entry order: what the task showed when the record last looked at it.
    struct SEntryState
    {
        const CTask* pTask = nullptr;
        int nShows = SHOW_NOTHING;
    };

    int Shows(std::size_t nEntry) const;
    void Recount(std::size_t nEntry);
    int MarkFromCounts() const;
    void SetMark(int nMark, bool bSilent);

    std::int32_t m_nNpcId;
    std::int32_t m_nMark = NM_NOT_COMPUTED;
    std::vector<STaskNpcEntry> m_Entries;
    std::vector<SEntryState> m_EntryStates;
    std::unordered_map<std::int32_t, std::size_t> m_EntryIndex;  // task id -> entry
    int m_anShowCounts[SHOW_COUNT] = {};
};
