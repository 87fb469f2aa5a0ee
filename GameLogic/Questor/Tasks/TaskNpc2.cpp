#include "Tasks/TaskNpc2.h"

#include <algorithm>
#include <iterator>

#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"

namespace
{
// Where a task of an NPC sorts by its state: finished, available, accepted, then the rest.
int EntryRank(const STaskNpcEntry& entry)
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTask* pTask = pTaskMgr != nullptr ? pTaskMgr->FindTask(entry.nTaskId) : nullptr;
    switch (pTask != nullptr ? pTask->GetState() : -1)
    {
    case TS_FINISHED: return 0;
    case TS_AVAILABLE: return 1;
    case TS_ACCEPTED: return 2;
    default: return 3;
    }
}
} // namespace

bool CompareNpcTaskEntries(const STaskNpcEntry& a, const STaskNpcEntry& b)
{
    // Equal ranks compare false both ways, which the sort requires of its comparison.
    return EntryRank(a) < EntryRank(b);
}

CTaskNpc2::CTaskNpc2(std::int32_t nNpcId) : m_nNpcId(nNpcId)
{
    // The list must be filled before the mark is computed; the first mark is stored without an
    // event.
    CollectTasks();
    UpdateTaskMark(true);
}

int CTaskNpc2::GetTaskIdAt(int nIndex) const
{
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_Entries.size()
               ? m_Entries[static_cast<std::size_t>(nIndex)].nTaskId
               : -1;
}

void CTaskNpc2::CollectTasks()
{
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (pTaskMgr == nullptr)
        return;
    // A task found in both tables gets one entry: kGives is set first, then kSubmits is ORed in,
    // giving 2 | 1 = 3.
    const int nAccept = pTaskMgr->GetAcceptTaskCount(m_nNpcId);
    for (int i = 0; i < nAccept; ++i)
        AddTask(pTaskMgr->GetAcceptTask(m_nNpcId, i), STaskNpcEntry::kGives);
    const int nSubmit = pTaskMgr->GetSubmitTaskCount(m_nNpcId);
    for (int i = 0; i < nSubmit; ++i)
        AddTask(pTaskMgr->GetSubmitTask(m_nNpcId, i), STaskNpcEntry::kSubmits);

    // A stable sort: entries of equal rank keep their table order. The list is sorted only here.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), CompareNpcTaskEntries);
    // AddTask recorded positions from before the sort. With task 10 accepted at 0 and task 20
    // available at 1, the sort puts 20 first, so both positions are stale. The state records did
    // not move either and are rebuilt with nothing shown, which is right only while the show
    // counts are zero; a recount must follow.
    m_EntryIndex.clear();
    m_EntryStates.assign(m_Entries.size(), SEntryState{});
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        m_EntryIndex[m_Entries[i].nTaskId] = i;
        m_EntryStates[i].pTask = pTaskMgr->FindTask(m_Entries[i].nTaskId);
    }
}

void CTaskNpc2::Unbind()
{
    m_Entries.clear();
    m_EntryStates.clear();
    m_EntryIndex.clear();
    // Zeroed before the mark is derived, so MarkFromCounts yields NM_NONE.
    std::fill(std::begin(m_anShowCounts), std::end(m_anShowCounts), 0);
    SetMark(MarkFromCounts(), false);
}

void CTaskNpc2::Rebind()
{
    // Clearing first makes AddTask treat each id as new and listen to the task that exists now.
    // The mark passes through NM_NONE, so a mark that ends up unchanged is still posted twice,
    // once going and once returning.
    Unbind();
    CollectTasks();
    UpdateTaskMark(false);
}

void CTaskNpc2::AddTask(std::int32_t nTaskId, std::int32_t nFlags)
{
    const auto it = m_EntryIndex.find(nTaskId);
    if (it != m_EntryIndex.end())
    {
        // Returning here keeps a known task from getting a second listener.
        m_Entries[it->second].nFlags |= nFlags;
        return;
    }
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    CTask* pTask = pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
    if (pTask == nullptr)
        return;
    pTask->AddListener(STaskListener::Bind<CTaskNpc2, &CTaskNpc2::OnTaskStateChanged>(this));
    // The size before the push is the position the new entry will take.
    m_EntryIndex.emplace(nTaskId, m_Entries.size());
    m_Entries.push_back({nTaskId, nFlags});
    m_EntryStates.push_back({pTask, SHOW_NOTHING});
}

int CTaskNpc2::Shows(std::size_t nEntry) const
{
    // The result depends on state and role together: with goals complete, flags 2 show nothing,
    // while flags 3 show a hand-in.
    const CTask* pTask = m_EntryStates[nEntry].pTask;
    if (pTask == nullptr || pTask->GetConfig() == nullptr)
        return SHOW_NOTHING;
    const std::int32_t nFlags = m_Entries[nEntry].nFlags;
    const bool bRepeatable = pTask->IsRepeatable();
    switch (pTask->GetState())
    {
    case TS_GOALS_COMPLETE:
        if ((nFlags & STaskNpcEntry::kSubmits) != 0)
            return bRepeatable ? SHOW_HAND_IN_REPEATABLE : SHOW_HAND_IN;
        return SHOW_NOTHING;
    case TS_AVAILABLE:
        if ((nFlags & STaskNpcEntry::kGives) != 0)
            return bRepeatable ? SHOW_ACCEPT_REPEATABLE : SHOW_ACCEPT;
        return SHOW_NOTHING;
    case TS_ACCEPTED:
        return (nFlags & STaskNpcEntry::kSubmits) != 0 ? SHOW_IN_PROGRESS : SHOW_NOTHING;
    default:
        return SHOW_NOTHING;
    }
}

void CTaskNpc2::Recount(std::size_t nEntry)
{
    // What the task showed before leaves its count and what it shows now enters one. This reads the
    // task's current state rather than the announced states, so nested or repeated announcements
    // of one change keep the counts exact.
    SEntryState& state = m_EntryStates[nEntry];
    // SHOW_NOTHING is -1 and has no count, so it must never be used as an index.
    if (state.nShows != SHOW_NOTHING)
        --m_anShowCounts[state.nShows];
    state.nShows = Shows(nEntry);
    if (state.nShows != SHOW_NOTHING)
        ++m_anShowCounts[state.nShows];
}

int CTaskNpc2::MarkFromCounts() const
{
    // The first non-zero count wins, so one repeatable hand-in outranks three tasks on offer.
    if (m_anShowCounts[SHOW_HAND_IN] > 0)
        return NM_HAND_IN;
    if (m_anShowCounts[SHOW_HAND_IN_REPEATABLE] > 0)
        return NM_HAND_IN_REPEATABLE;
    if (m_anShowCounts[SHOW_ACCEPT] > 0)
        return NM_ACCEPT;
    if (m_anShowCounts[SHOW_ACCEPT_REPEATABLE] > 0)
        return NM_ACCEPT_REPEATABLE;
    if (m_anShowCounts[SHOW_IN_PROGRESS] > 0)
        return NM_IN_PROGRESS;
    return NM_NONE;
}

void CTaskNpc2::SetMark(int nMark, bool bSilent)
{
    const int nOld = m_nMark;
    // Stored even when silent, so the next call compares against the current mark.
    m_nMark = nMark;
    if (bSilent || nMark == nOld)
        return;
    if (CQuestor* pQuestor = CQuestor::GetSingleton())
        pQuestor->PostEventShort(EC_TASK, TE_NPC_MARK_CHANGED, m_nNpcId, nMark, 0, 0);
}

void CTaskNpc2::UpdateTaskMark(bool bSilent)
{
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        Recount(i);
    SetMark(MarkFromCounts(), bSilent);
}

void CTaskNpc2::OnTaskStateChanged(int nTaskId, int, int, int)
{
    const auto it = m_EntryIndex.find(nTaskId);
    // A change inside another task's announcement: that task has changed too and may not have been
    // recounted yet, so every entry is counted again and the mark is what the tasks show now.
    if (it == m_EntryIndex.end() || CTask::AnnouncedChanges() > 1)
    {
        UpdateTaskMark(false);
        return;
    }
    Recount(it->second);
    SetMark(MarkFromCounts(), false);
}
