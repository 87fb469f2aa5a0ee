#include "Tasks/Task.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "ByteReader.h"
#include "Tasks/Counter.h"
#include "Core/HostModules.h"
#include "Tasks/IdList.h"
#include "IntClamp.h"
#include "Platform.h"
#include "Core/Questor.h"
#include "Tasks/TaskHooks.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "TextConstants.h"
#include "TextFormat.h"

std::int32_t g_nCycleBonus = 0;

namespace
{
// The server's record of one running task (STaskStateRec, 93 bytes) as both replies carry it.
constexpr std::size_t kStateRecSize = 93;
constexpr std::size_t kRecSubId = 5;
constexpr std::size_t kRecSubTextId = 13;
constexpr std::size_t kRecState = 33;
constexpr std::size_t kRecGoalCount = 34;
// Up to six 4-byte goal values: 35 + 6 * 4 = 59, just where the limit count begins.
constexpr std::size_t kRecGoalValues = 35;
constexpr std::size_t kRecLimitCount = 59;
// Up to four 4-byte limit values, ending at 60 + 4 * 4 = 76, inside the 93-byte record.
constexpr std::size_t kRecLimitValues = 60;
// The cycle record behind the state record in the accept reply.
constexpr std::size_t kCycleRecBonus = kStateRecSize + 5;
constexpr std::size_t kCycleRecCycle = kStateRecSize + 6;
// The state records of the full task state reply.
constexpr std::size_t kListStateRecords = 2203;
// The last record, index 19, starts at 2203 + 19 * 93 = 3970. SyncFromServer turns down an index
// outside 0 to 19.
constexpr int kListMaxStateRecords = 20;

// How many state changes are being announced at this moment (nested while a hook or a listener of
// one change moves another task).
int s_nAnnouncedChanges = 0;

// Server state bytes and the task states they stand for.
constexpr int kServerAccepted = 1;
constexpr int kServerGoalsComplete = 2;
constexpr int kServerFailed = 3;

// The longest task name, in bytes of whole characters.
constexpr std::size_t kNameMax = STaskGoalState::kNameSize - 1;

// The level attribute of an actor.
constexpr int kAttributeLevel = 103;
// The reward type of the markers that the reward texts show with a fixed text.
constexpr std::int32_t kMarkerValue = STaskReward::kNotANumber;

// The largest number of milliseconds a time limit is measured in: elapsed times are taken from the
// 32-bit tick, so anything longer than this cannot be told apart from a wrap-around.
constexpr std::int64_t kMaxTimerMs = std::numeric_limits<std::int32_t>::max();

// Copies at most nMax bytes of whole characters of the text into a buffer of nSize bytes, always
// terminated.
void CopyName(char* pszOut, std::size_t nSize, std::string_view text, std::size_t nMax)
{
    CopyText(pszOut, nSize, TextHead(text, nMax));
}

// Both values of the new entry start at 0. The row index is kept because unused entries are left
// out: if row entry 0 has target 0, row entry 1 lands at position 0 but keeps nConfigIndex 1, by
// which its target list is found.
STaskGoalState MakeGoalState(int nConfigIndex, const STaskGoal& goal, std::string_view name, std::size_t nNameMax)
{
    STaskGoalState state;
    state.goal = goal;
    CopyName(state.szName, sizeof(state.szName), name, nNameMax);
    state.nConfigIndex = nConfigIndex;
    return state;
}

// Fills a goal or limit list with one entry per row entry whose target count is above 0, in order.
// The list is allocated once at its size, and only the entries in use are read in full.
template <class FnTarget, class FnState>
void LoadGoalStates(std::vector<STaskGoalState>& out, int nEntries, FnTarget target, FnState state)
{
    // A reload starts from nothing, so earlier progress is gone and pointers or spans into the old
    // entries are no longer valid.
    out.clear();
    std::size_t nInUse = 0;
    // Targets 5, 0, 3 give a count of 2, and the second pass keeps row entries 0 and 2 at
    // positions 0 and 1.
    for (int i = 0; i < nEntries; ++i)
        nInUse += target(i) > 0 ? 1 : 0;
    out.reserve(nInUse);
    for (int i = 0; i < nEntries; ++i)
        if (target(i) > 0)
            out.push_back(state(i));
}

// True when the decimal form of the key begins with the digits 4 and 8.
bool KeyBeginsWith48(std::int32_t nKey)
{
    // 16 characters hold the longest 32-bit value, the 11 characters of -2147483648, so the
    // conversion cannot run out of room.
    char sz[16];
    const auto result = std::to_chars(sz, sz + sizeof(sz), nKey);
    // The length is tested first because a one-digit key leaves sz[1] unwritten. 48 and 4812 pass;
    // 4, 148 and -48 do not.
    return result.ptr - sz >= 2 && sz[0] == '4' && sz[1] == '8';
}
} // namespace

bool IsSubGoalKind(int nKind)
{
    switch (nKind)
    {
    case 2: case 4: case 12: case 13: case 14: case 18: case 25: case 26: case 27: case 31: case 32:
        return true;
    default:
        return false;
    }
}

// Kinds 4, 18 and 27 are in this list and in that of IsSubGoalKind; the two answers are
// independent.
bool IsSpecialKindValue(int nKind)
{
    switch (nKind)
    {
    case 4: case 9: case 10: case 15: case 16: case 17: case 18: case 27:
        return true;
    default:
        return false;
    }
}

bool IsOnLogState(int nState)
{
    return nState == TS_ACCEPTED || nState == TS_GOALS_COMPLETE || nState == TS_FAILED;
}

// Null when there is no task manager, so each lookup through it has to allow for a missing
// configuration manager.
const CTaskResMgr* CTask::ResMgr()
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    return pTaskMgr != nullptr ? pTaskMgr->GetResMgr() : nullptr;
}

std::uint32_t CTask::Tick()
{
    return PlatformGetTickMs();
}

CTask::CTask(std::int32_t nTaskId, const STaskConfig* pKnownRow, const STaskStorage* pStorage) : m_nId(nTaskId)
{
    Bind(pKnownRow, pStorage);
}

void CTask::Bind(const STaskConfig* pKnownRow, const STaskStorage* pStorage)
{
    if (pStorage != nullptr && pStorage->pRecord != nullptr)
    {
        m_pRecord = pStorage->pRecord;
    }
    else
    {
        if (m_pOwnRecord == nullptr)
            m_pOwnRecord = std::make_unique<STaskAcceptRecord>();
        m_pRecord = m_pOwnRecord.get();
    }
    m_pEntryStore = pStorage != nullptr && pStorage->pGoalPool != nullptr ? pStorage->pGoalPool : &m_OwnEntries;
    STaskAcceptRecord& record = *m_pRecord;
    record = STaskAcceptRecord();
    record.nId = m_nId;
    if (const CTaskResMgr* pResMgr = ResMgr())
    {
        if (const STaskConfig* pRow = pKnownRow != nullptr ? pKnownRow : pResMgr->FindTaskConfig(m_nId))
        {
            m_ConfigView = *pRow;
            m_pConfig = &m_ConfigView;
            record.bHasRow = true;
            record.nKind = m_ConfigView.Kind();
            const int nCounterMode = m_ConfigView.CounterMode();
            record.bHasCounter = nCounterMode >= CM_KIND_ON_ACCEPT && nCounterMode <= CM_TASK_ON_FINISH;
            record.nCounterLimit = m_ConfigView.CounterLimit();
            record.bRepeatable = m_ConfigView.Repeatable() != 0;
            record.bOfferedByNpcs = m_ConfigView.AcceptNpc() > 0 && !m_ConfigView.NotOfferedByNpcs();
            // A task of its own keeps no prerequisite ids: its acceptance is that of the manager's
            // task of its id.
            static std::vector<std::int32_t> s_Unkept;
            s_Unkept.clear();
            record.rule = STaskAcceptRule::Read(
                m_ConfigView, pStorage != nullptr && pStorage->pPrerequisiteIds != nullptr ? *pStorage->pPrerequisiteIds
                                                                                           : s_Unkept);
        }
    }
    CTask::LoadConfigGoals();
    CTask::BindCounter();
    if (m_pConfig == nullptr)
        return;
    if (m_pConfig->ResetPeriod() != 0)
    {
        if (CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton())
            pTaskMgr->AddResetTask(m_pConfig->ResetPeriod(), m_nId);
    }
}

void CTask::Rebind(const STaskConfig& row, const STaskStorage& storage)
{
    // Everything construction sets goes back to its built value first; the record is written anew
    // by Bind (the manager's record of this start, not the one the task had).
    m_nSubId = -1;
    m_dwTimerStart = kTimerNotStarted;
    m_nEntryStart = kNoEntries;
    m_nGoalCount = 0;
    m_nLimitCount = 0;
    m_nCycle = 0;
    m_nSubTextId = -1;
    m_SubGoals.clear();
    m_OwnEntries.clear();
    ForgetRowViews();
    Bind(&row, &storage);
}

void CTask::ForgetRowViews()
{
    // The views hold the host's row addresses: they go, so nothing can read a row through them.
    m_pConfig = nullptr;
    m_ConfigView = STaskConfig();
    m_pSubConfig = nullptr;
    m_SubConfigView = STaskSubConfig();
    // The name is a text row's; the next start's text table names the task again.
    m_bNameLoaded = false;
    m_szName[0] = '\0';
    m_Listeners.clear();
    m_GroupListeners.clear();
}

void CTask::ReleaseRows()
{
    ForgetRowViews();
    // What the record took from the row reads as for a task without one; what the task holds of
    // its own (state, flags, counter) stays.
    STaskAcceptRecord& record = *m_pRecord;
    record.rule = STaskAcceptRule();
    record.nKind = -1;
    record.nCounterLimit = 0;
    record.bHasRow = false;
    record.bHasCounter = false;
    record.bRowChecked = false;
    record.bRepeatable = false;
    record.bOfferedByNpcs = false;
}

void CTask::Retire()
{
    ReleaseRows();
    // The record leaves the manager's array, which the next start builds anew.
    if (m_pRecord != m_pOwnRecord.get())
    {
        if (m_pOwnRecord == nullptr)
            m_pOwnRecord = std::make_unique<STaskAcceptRecord>();
        *m_pOwnRecord = *m_pRecord;
        m_pRecord = m_pOwnRecord.get();
    }
    // A task without a row has no counter.
    m_pRecord->pCounter = nullptr;
    if (m_pEntryStore != &m_OwnEntries)
    {
        const std::span<const STaskGoalState> entries = ConfigEntries(0, std::size_t{m_nGoalCount} + m_nLimitCount);
        m_OwnEntries.assign(entries.begin(), entries.end());
        m_pEntryStore = &m_OwnEntries;
        m_nEntryStart = entries.empty() ? kNoEntries : 0;
        if (entries.empty())
            m_nGoalCount = m_nLimitCount = 0;
    }
}

CTask::~CTask() = default;

// Takes the first limit of the time type. UpdateTimerAt picks its entry by the same test, so the
// limit shown is the one that is kept running.
const STaskGoalState* CTask::FindTimeLimit() const
{
    for (const STaskGoalState& limit : GetLimits())
        if (limit.goal.nType == kTimeLimitType && limit.goal.nTarget != 0)
            return &limit;
    return nullptr;
}

// In milliseconds, made from the stored whole seconds, so it moves in steps of 1000 and stands
// still between timer updates. The product is formed in 64 bits: 3,000,000 seconds would be
// 3,000,000,000 ms, which does not fit in 32 bits.
int CTask::GetElapsedTime() const
{
    const STaskGoalState* pLimit = FindTimeLimit();
    return pLimit != nullptr ? ClampToInt32(static_cast<std::int64_t>(pLimit->nCurrent) * 1000) : 0;
}

int CTask::GetTimeLimit() const
{
    const STaskGoalState* pLimit = FindTimeLimit();
    return pLimit != nullptr ? ClampToInt32(static_cast<std::int64_t>(pLimit->goal.nTarget) * 1000) : 0;
}

bool CTask::UsesSubGoals() const
{
    return m_pConfig != nullptr && IsSubGoalKind(m_pConfig->Kind());
}

bool CTask::IsSpecialKind() const
{
    return m_pConfig != nullptr && IsSpecialKindValue(m_pConfig->Kind());
}

bool CTask::HasCycles() const
{
    if (m_pConfig == nullptr)
        return false;
    switch (m_pConfig->Kind())
    {
    case TK_FAMILY: case TK_PRACTICE: case TK_CYCLE3: case TK_CYCLE5: case TK_CYCLE6: case TK_CYCLE_BONUS:
        return true;
    default:
        return false;
    }
}

// Has to cover the same kinds as HasCycles, since IsOnLastCycle compares the current cycle with
// this number. For kind 32 it moves with the server's bonus: a bonus of 3 gives 13.
int CTask::GetMaxCycles() const
{
    if (m_pConfig == nullptr)
        return 0;
    switch (m_pConfig->Kind())
    {
    case TK_FAMILY: return 10;
    case TK_PRACTICE: case TK_CYCLE5: return 5;
    case TK_CYCLE3: return 3;
    case TK_CYCLE6: return 6;
    case TK_CYCLE_BONUS: return g_nCycleBonus + 10;
    default: return 0;
    }
}

bool CTask::IsRepeatable() const
{
    return m_pRecord->bRepeatable;
}

// With a per-kind counter mode the counter is looked up by kind, so the number may include
// completions of other tasks of that kind.
int CTask::GetDoneCount() const
{
    const SCounter* pCounter = m_pRecord->pCounter;
    return pCounter != nullptr ? pCounter->nCount : 0;
}

int CTask::GetMaxDoneCount() const
{
    return MaxDoneCount(*m_pRecord);
}

bool CTask::HasCounter() const
{
    return m_pRecord->bHasCounter;
}

bool CTask::CountsCompletion(bool bOnAccept) const
{
    if (m_pConfig == nullptr)
        return false;
    const int nMode = m_pConfig->CounterMode();
    return bOnAccept ? nMode == CM_KIND_ON_ACCEPT || nMode == CM_TASK_ON_ACCEPT
                     : nMode == CM_KIND_ON_FINISH || nMode == CM_TASK_ON_FINISH;
}

bool CTask::CountCompletion(bool bOnAccept)
{
    // Nothing to count at this moment is a success: the caller goes on with its state change.
    if (!CountsCompletion(bOnAccept))
        return true;
    SCounter* pCounter = m_pRecord->pCounter;
    if (pCounter == nullptr)
        return false;
    // The sum is formed in 64 bits so that it cannot overflow before the cap. With a limit of 5, a
    // count of 4 becomes 5 and a count of 5 stays 5; a count of 7 left over from a higher limit
    // drops to 5.
    pCounter->nCount = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(pCounter->nCount) + 1, pCounter->nLimit));
    return true;
}

void CTask::SetState(int nNewState)
{
    const int nOldState = m_pRecord->nState;
    m_pRecord->nState = nNewState;
    ++s_nAnnouncedChanges;
    RunTaskStateHooks(m_nId, m_nSubId, nNewState, nOldState);
    // An index loop over a size read at every step: a listener may add listeners (a new NPC record)
    // while the change is announced, and each entry is copied before its call for the same reason.
    for (std::size_t i = 0; i < m_Listeners.size(); ++i)
    {
        const STaskListener listener = m_Listeners[i];
        listener.Notify(m_nId, m_nSubId, nNewState, nOldState);
    }
    // The group rule of kind 9 is the first group listener.
    if (GetKind() == TK_BORDER_GROUP)
        OnGroupTaskChanged(m_nId, m_nSubId, nNewState, nOldState);
    for (std::size_t i = 0; i < m_GroupListeners.size(); ++i)
    {
        const STaskListener listener = m_GroupListeners[i];
        listener.Notify(m_nId, m_nSubId, nNewState, nOldState);
    }
    --s_nAnnouncedChanges;
}

int CTask::AnnouncedChanges()
{
    return s_nAnnouncedChanges;
}

// Without the module object nothing can be accepted.
bool CTask::CanAccept() const
{
    CQuestor* pQuestor = CQuestor::GetSingleton();
    return pQuestor != nullptr && pQuestor->CanAcceptOwnTask(*this) != 0;
}

void CTask::UpdateAvailability()
{
    // Only a locked or an available task can change by the answer, and the check changes nothing:
    // a task in any other state (a kind-9 group re-check of tasks not activated yet) is not checked.
    const int nState = GetState();
    if (nState == TS_LOCKED || nState == TS_AVAILABLE)
        ApplyAvailability(CanAccept());
}

// Moves only between locked and available; a new, accepted, failed or finished task is left as it
// is. The state tests also prevent repeated announcements, because SetState notifies even when
// nothing changes.
void CTask::ApplyAvailability(bool bCanAccept)
{
    if (bCanAccept)
    {
        if (GetState() == TS_LOCKED)
        {
            SetState(TS_AVAILABLE);
            RunTaskHooks(g_vecTaskAvailableHooks, m_nId, m_nSubId);
        }
    }
    else if (GetState() == TS_AVAILABLE)
    {
        SetState(TS_LOCKED);
    }
}

void CTask::Activate()
{
    // Only a new task is activated, so a second call does nothing until ResetToInitialState has
    // made the task new again.
    if (GetState() != TS_NEW)
        return;
    // The step through locked is needed: ApplyAvailability does not act on a new task.
    SetState(TS_LOCKED);
    UpdateAvailability();
    RunTaskHooks(g_vecTaskSyncHooks, m_nId, m_nSubId);
}

// On success the sub goals are still those of the earlier row until LoadSubGoals runs;
// TakeServerSub makes the two calls in that order.
bool CTask::SelectSubConfig(std::int32_t nSubId)
{
    const CTaskResMgr* pResMgr = ResMgr();
    const STaskSubConfig* pRow = pResMgr != nullptr ? pResMgr->FindSubConfig(nSubId, m_nId) : nullptr;
    if (pRow == nullptr)
    {
        // Without its row a sub task has no goals either: nothing may read through a missing row.
        m_pSubConfig = nullptr;
        m_SubGoals.clear();
        return false;
    }
    m_SubConfigView = *pRow;
    m_pSubConfig = &m_SubConfigView;
    return true;
}

CTask::ESubTaken CTask::TakeServerSub(const CByteReader& rec)
{
    const std::int32_t nSubId = rec.I32(kRecSubId);
    // A record that names no sub task leaves the present sub ids, row and goals untouched;
    // ClearSub is what drops them.
    if (nSubId == 0)
        return SUB_NONE;
    // The ids are stored before the row is looked up, so after SUB_MISSING the task carries the
    // new ids with no sub row and no sub goals.
    m_nSubId = nSubId;
    m_nSubTextId = rec.I32(kRecSubTextId);
    if (!SelectSubConfig(nSubId))
        return SUB_MISSING;
    LoadSubGoals();
    return SUB_TAKEN;
}

void CTask::ClearSub()
{
    // No sub task is -1 here, while a server record says it with 0.
    m_nSubId = -1;
    m_nSubTextId = -1;
    m_pSubConfig = nullptr;
    m_SubGoals.clear();
}

void CTask::StartTimer(std::int64_t nElapsedSec)
{
    // A negative elapsed time counts as none; more than the tick can measure counts as the most it
    // can (the shown value is capped at the limit's target anyway).
    const std::int64_t nElapsedMs = std::min(std::max<std::int64_t>(nElapsedSec, 0) * 1000, kMaxTimerMs);
    // The start is set back by the time already spent, and may wrap below 0. At tick 1000 with 5
    // seconds elapsed it becomes 1000 - 5000, that is 4294963296; at tick 3000 the unsigned
    // difference is 7000, which reads as 7 seconds.
    std::uint32_t dwStart = Tick() - static_cast<std::uint32_t>(nElapsedMs);
    // The start may not look like the "no timer" value; one millisecond earlier is as good.
    if (dwStart == kTimerNotStarted)
        --dwStart;
    m_dwTimerStart = dwStart;
}

// Tests what OnAccepted would stop at, without changing anything. It is worth asking first,
// because OnAccepted counts the completion before it looks for the sub row.
bool CTask::CanTakeAcceptRecord(const void* pBody, int nBodySize) const
{
    if (CountsCompletion(true) && m_pRecord->pCounter == nullptr)
        return false;
    // A negative size becomes 0; cast directly to the unsigned size it would turn into a huge
    // length.
    const CByteReader rec(pBody, nBodySize > 0 ? static_cast<std::size_t>(nBodySize) : 0);
    const std::int32_t nSubId = rec.I32(kRecSubId);
    if (nSubId == 0)
        return true;
    const CTaskResMgr* pResMgr = ResMgr();
    return pResMgr != nullptr && pResMgr->FindSubConfig(nSubId, m_nId) != nullptr;
}

void CTask::OnAccepted(const void* pBody, int nBodySize)
{
    const CByteReader rec(pBody, nBodySize > 0 ? static_cast<std::size_t>(nBodySize) : 0);
    // The counter goes first: when it is needed but not bound, the sub task is not taken. Either
    // failure ends the call before the timer, the cycle and the state are touched.
    if (!CountCompletion(true) || TakeServerSub(rec) == SUB_MISSING)
        return;
    // The timer, like the cycle below, is set before the state is announced, so listeners to the
    // acceptance already find it running.
    if (HasTimeLimit())
        StartTimer(0);
    if (HasCycles())
    {
        m_nCycle = rec.I8(kCycleRecCycle);
        // Passed on for each kind with cycles, but SetCycleBonus ignores it for kinds other than
        // 32.
        SetCycleBonus(rec.I8(kCycleRecBonus));
    }
    SetState(TS_ACCEPTED);
    RunTaskHooks(g_vecTaskAcceptedHooks, m_nId, m_nSubId);
}

void CTask::SetCycleBonus(int nBonus)
{
    if (m_pConfig == nullptr || m_pConfig->Kind() != TK_CYCLE_BONUS)
        return;
    // One value for all kind-32 tasks: the number of cycles and the completion limit of each of
    // them follow it at once.
    g_nCycleBonus = nBonus;
    UpdateAvailability();
    // The bound counter holds its own copy of the limit, which CountCompletion caps at, so it has
    // to follow the bonus. A bonus of 3 gives 13; a bonus of -12 gives 0 and not -2.
    if (SCounter* pCounter = m_pRecord->pCounter)
        pCounter->nLimit = std::max(0, g_nCycleBonus + 10);
}

void CTask::OnFinished()
{
    m_pRecord->bFinishedOnce = true;
    if (!CountCompletion(false))
        return;
    // The finish is announced and its hooks run while the sub ids are still set, so they learn
    // which sub task was finished.
    SetState(TS_FINISHED);
    RunTaskHooks(g_vecTaskFinishedHooks, m_nId, m_nSubId);
    // A repeatable task does not stay finished: listeners hear finished, then locked, and then
    // available if it may be accepted again. The sub task is cleared before that last check, so an
    // available announcement carries sub id -1.
    if (IsRepeatable())
    {
        SetState(TS_LOCKED);
        ClearSub();
        UpdateAvailability();
    }
    // Comes last, so that the dependent tasks are checked against this task's finished flag and
    // its final state.
    if (CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton())
        pTaskMgr->RefreshDependentTasks(m_nId);
}

// Records an earlier completion: no counter is raised, the finished hooks do not run and dependent
// tasks are not refreshed. A repeatable task gets only the flag and keeps its state.
void CTask::MarkFinished()
{
    m_pRecord->bFinishedOnce = true;
    if (!IsRepeatable())
        SetState(TS_FINISHED);
}

// The abandoned hooks see the task locked; only after them may it become available again. The sub
// ids are kept.
void CTask::OnAbandoned()
{
    SetState(TS_LOCKED);
    RunTaskHooks(g_vecTaskAbandonedHooks, m_nId, m_nSubId);
    UpdateAvailability();
}

void CTask::OnFailed()
{
    SetState(TS_FAILED);
    RunTaskHooks(g_vecTaskFailedHooks, m_nId, m_nSubId);
}

void CTask::OnGoalsComplete()
{
    SetState(TS_GOALS_COMPLETE);
    RunTaskHooks(g_vecTaskCompleteHooks, m_nId, m_nSubId);
}

// Takes the task back to accepted when its goals no longer hold. Unlike the accepted and complete
// operations it runs no hook list of its own, so only the state announcement tells of it.
void CTask::OnGoalsIncomplete()
{
    SetState(TS_ACCEPTED);
}

void CTask::ResetToInitialState()
{
    // Written directly, because SetState would announce the change.
    m_pRecord->nState = TS_NEW;
    m_pRecord->bEnabled = true;
    m_pRecord->bFinishedOnce = false;
    ClearSub();
    m_nCycle = 0;
    // Goals and limits lie one after the other in the store, so one span covers both. The sub
    // goals need no reset, as ClearSub has dropped them.
    for (STaskGoalState& entry : ConfigEntries(0, std::size_t{m_nGoalCount} + m_nLimitCount))
        entry.nCurrent = entry.nPrevious = 0;
    m_dwTimerStart = kTimerNotStarted;
}

void CTask::SetEnabled(bool bEnabled)
{
    // The flag is set before the check that depends on it. Disabling a task locks it only if it
    // was available; one on the log stays there.
    m_pRecord->bEnabled = bEnabled;
    UpdateAvailability();
}

// Stores one reported value and tells the progress hooks. Reaching the target does not change the
// state here; that is left to OnGoalsComplete.
void CTask::OnProgress(int nList, int nIndex, int nValue)
{
    std::span<STaskGoalState> entries;
    if (nList == kGoalList)
        entries = GoalsInUse();
    else if (nList == kLimitList)
        entries = Limits();
    else
        return;
    // The index counts the entries in use, not the row's entries. The sign is tested before the
    // cast, which would make a negative index a huge one.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= entries.size())
        return;
    STaskGoalState& entry = entries[static_cast<std::size_t>(nIndex)];
    const std::int32_t nOld = entry.nCurrent;
    entry.nPrevious = entry.nCurrent;
    // With a target of 10, a value of 14 is stored as 10 and -1 as 0. The inner max keeps the
    // upper bound from falling below 0, since std::clamp is undefined when its bounds are
    // reversed.
    entry.nCurrent = std::clamp(nValue, 0, std::max(entry.goal.nTarget, 0));
    // The hooks get a copy: they may change the task while they run.
    const STaskGoalState copy = entry;
    RunTaskProgressHooks(nList == kGoalList ? g_vecTaskGoalProgressHooks : g_vecTaskLimitProgressHooks, m_nId,
                         m_nSubId, copy, nOld);
}

// Takes over the state, sub task, goal values, limit values and timer from one record of the full
// reply. Nothing is counted and the accepted, failed and complete hook lists do not run: this
// restores a situation and does not play it through.
void CTask::SyncFromServer(const void* pBody, int nBodySize, int nIndex)
{
    if (nIndex < 0 || nIndex >= kListMaxStateRecords)
        return;
    const CByteReader body(pBody, nBodySize > 0 ? static_cast<std::size_t>(nBodySize) : 0);
    // Index 2, for example, reads the 93 bytes from 2203 + 2 * 93 = 2389 on.
    const CByteReader rec = body.Sub(kListStateRecords + kStateRecSize * static_cast<std::size_t>(nIndex), kStateRecSize);

    // Any other state byte leaves the state as it is, and the rest of the record is still read.
    switch (rec.U8(kRecState))
    {
    case kServerAccepted: SetState(TS_ACCEPTED); break;
    case kServerGoalsComplete: SetState(TS_GOALS_COMPLETE); break;
    case kServerFailed: SetState(TS_FAILED); break;
    default: break;
    }

    // The record's goal values are those of its sub task when it names one.
    const ESubTaken eSub = TakeServerSub(rec);
    // Without the sub row the goal values have nothing to belong to, so the goals, limits and
    // timer stay as they were and the sync hooks do not run.
    if (eSub == SUB_MISSING)
        return;
    const std::span<STaskGoalState> goals =
        eSub == SUB_TAKEN ? std::span<STaskGoalState>(m_SubGoals) : ConfigEntries(0, m_nGoalCount);

    // The smallest of three counts bounds the loop: a record with 4 values for a task with 2 goals
    // in use fills 2. A negative count byte fills none.
    const int nGoals = std::min({static_cast<int>(rec.I8(kRecGoalCount)), kMaxGoals, static_cast<int>(goals.size())});
    for (int i = 0; i < nGoals; ++i)
    {
        STaskGoalState& goal = goals[static_cast<std::size_t>(i)];
        // Value i goes to the i-th entry in use. Previous is set equal to current, so the restored
        // value does not look like fresh progress.
        goal.nCurrent = std::min(rec.I32(kRecGoalValues + 4 * static_cast<std::size_t>(i)), goal.goal.nTarget);
        goal.nPrevious = goal.nCurrent;
    }
    const std::span<STaskGoalState> limits = Limits();
    const int nLimits = std::min({static_cast<int>(rec.I8(kRecLimitCount)), kMaxLimits, static_cast<int>(limits.size())});
    for (int i = 0; i < nLimits; ++i)
    {
        STaskGoalState& limit = limits[static_cast<std::size_t>(i)];
        limit.nCurrent = rec.I32(kRecLimitValues + 4 * static_cast<std::size_t>(i));
        limit.nPrevious = limit.nCurrent;
        // For a time limit the value is the seconds already spent, so the timer is started that
        // far back and goes on from there.
        if (limit.goal.nType == kTimeLimitType)
            StartTimer(limit.nCurrent);
    }
    // By now the values and the timer match the record. The state listeners were told earlier,
    // before the values were read, so code that needs the values belongs in these hooks.
    RunTaskHooks(g_vecTaskSyncHooks, m_nId, m_nSubId);
}

void CTask::UpdateTimer()
{
    UpdateTimerAt(Tick());
}

// Brings the shown seconds of a running time limit up to date. It only stores the value: no hook
// runs and the state does not change when the target is reached.
void CTask::UpdateTimerAt(std::uint32_t dwTick)
{
    if (m_dwTimerStart == kTimerNotStarted)
        return;
    for (STaskGoalState& limit : Limits())
    {
        if (limit.goal.nType != kTimeLimitType || limit.goal.nTarget == 0)
            continue;
        // Unsigned 32-bit arithmetic: the tick's wrap-around is harmless.
        const std::uint32_t dwElapsedSec = (dwTick - m_dwTimerStart) / 1000u;
        const std::uint32_t dwTarget = static_cast<std::uint32_t>(std::max(limit.goal.nTarget, 0));
        // Started at tick 10000 with a target of 60, tick 75500 gives 65 seconds, stored as 60.
        // The cap is applied before the cast, so the result fits the signed field.
        limit.nCurrent = static_cast<std::int32_t>(std::min(dwElapsedSec, dwTarget));
        // One timer serves the task, so only the first time limit is updated.
        return;
    }
}

void CTask::LoadConfigGoals()
{
    if (m_pConfig == nullptr)
        return;
    const STaskConfig& row = *m_pConfig;
    // The row never changes, so a second load finds the same entries in use: it writes them again
    // where the first one put them.
    std::vector<STaskGoalState>& store = *m_pEntryStore;
    // Positions are kept rather than pointers because push_back may move the whole store, which
    // other tasks can share. For the same reason a span from ConfigEntries must not be held while
    // another task may be added.
    const bool bFirstLoad = m_nEntryStart == kNoEntries;
    std::size_t nAt = bFirstLoad ? store.size() : m_nEntryStart;
    auto put = [&](const STaskGoalState& entry) {
        if (bFirstLoad)
            store.push_back(entry);
        else
            store[nAt] = entry;
        ++nAt;
    };
    std::uint8_t nGoals = 0;
    std::uint8_t nLimits = 0;
    // Taken before put moves nAt on: it is where this task's entries begin.
    const std::size_t nStart = nAt;
    for (int i = 0; i < STaskConfig::kGoalCount; ++i)
    {
        if (row.GoalTarget(i) <= 0)
            continue;
        // Goals are written before limits, the order that GetLimits relies on when it skips
        // m_nGoalCount entries. A second load sets the values back to 0.
        put(MakeGoalState(i, row.Goal(i), row.GoalName(i), STaskConfig::kGoalNameSize));
        ++nGoals;
    }
    for (int i = 0; i < STaskConfig::kLimitCount; ++i)
    {
        if (row.LimitTarget(i) <= 0)
            continue;
        put(MakeGoalState(i, row.Limit(i), {}, 0));
        ++nLimits;
    }
    // Set even when no entry is in use: the task then counts as loaded, with both counts 0.
    m_nEntryStart = static_cast<std::uint32_t>(nStart);
    m_nGoalCount = nGoals;
    m_nLimitCount = nLimits;
}

void CTask::LoadSubGoals()
{
    // Without a sub row the list is left alone; SelectSubConfig has already emptied it when the
    // lookup failed.
    if (m_pSubConfig == nullptr)
        return;
    const STaskSubConfig& row = *m_pSubConfig;
    LoadGoalStates(
        m_SubGoals, STaskSubConfig::kGoalCount, [&row](int i) { return row.GoalTarget(i); },
        [&row](int i) { return MakeGoalState(i, row.Goal(i), row.GoalName(i), STaskGoalState::kNameSize - 1); });
}

void CTask::BindCounter()
{
    SCounter*& pCounter = m_pRecord->pCounter;
    // The old binding is dropped first, so each early return below leaves null, and
    // CountCompletion then stops an operation that has to count.
    pCounter = nullptr;
    if (!HasCounter())
        return;
    // The row is certain to exist here, because bHasCounter is set only when one was taken.
    const int nMode = m_pConfig->CounterMode();
    const bool bPerKind = nMode == CM_KIND_ON_ACCEPT || nMode == CM_KIND_ON_FINISH;
    const std::int32_t nKind = bPerKind ? CK_PER_KIND : CK_PER_TASK;
    // A task of kind 5 in a per-kind mode looks for the counter (per kind, 5); task 1200 in a
    // per-task mode looks for (per task, 1200).
    const std::int32_t nId = bPerKind ? m_pConfig->Kind() : m_nId;
    CCounterMgr* pCounters = CCounterMgr::GetSingleton();
    if (pCounters == nullptr)
        return;
    // Mind the argument order: FindCounter takes the counter kind and then the id, AddCounter the
    // id and then the kind.
    pCounter = pCounters->FindCounter(nKind, nId);
    if (pCounter == nullptr)
        pCounter = pCounters->AddCounter(nId, nKind, CTask::GetMaxDoneCount());
}

void CTask::LoadName()
{
    const CTaskResMgr* pResMgr = ResMgr();
    const STaskText* pText = pResMgr != nullptr ? pResMgr->FindTaskText(m_nId) : nullptr;
    const char* pszName = pText != nullptr ? pText->apszTexts[0] : nullptr;
    // A missing text row or name is copied as an empty text, which also wipes a name loaded
    // before.
    CopyName(m_szName, sizeof(m_szName), pszName != nullptr ? std::string_view(pszName) : std::string_view(),
             kNameMax);
    // Without the configuration manager the name is loaded at the next ask.
    m_bNameLoaded = pResMgr != nullptr;
}

// The pointer leads into the task's own buffer, so it must not outlive the task, and a later
// LoadName rewrites the text behind it.
const char* CTask::GetName() const
{
    // Read at the first ask, not at construction: most tasks are never named.
    if (!m_bNameLoaded)
        const_cast<CTask*>(this)->CTask::LoadName();
    return m_szName;
}

// The result can be null in both branches when the row is missing. Only a task without sub goals
// gets the empty text record in place of a missing configuration manager.
const STaskText* CTask::GetTextRecord() const
{
    const CTaskResMgr* pResMgr = ResMgr();
    if (UsesSubGoals())
    {
        const STaskSubTextRow* pRow = pResMgr != nullptr ? pResMgr->FindSubTextRow(m_nSubTextId) : nullptr;
        return pRow != nullptr ? &pRow->text : nullptr;
    }
    return pResMgr != nullptr ? pResMgr->FindTaskText(m_nId) : InitEmptyTaskText();
}

STaskGoalState* CTask::GetGoal(int nIndex)
{
    return const_cast<STaskGoalState*>(static_cast<const CTask*>(this)->GetGoal(nIndex));
}

// Null for an index outside the goals in use. The pointer leads into a list that may be refilled
// or moved, so it should not be kept across a change of sub task or the building of other tasks.
const STaskGoalState* CTask::GetGoal(int nIndex) const
{
    const std::span<const STaskGoalState> goals = GoalsInUse();
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < goals.size() ? &goals[static_cast<std::size_t>(nIndex)]
                                                                           : nullptr;
}

int CTask::GetGoalTargets(int nGoal, std::vector<std::int32_t>& out) const
{
    if (m_pConfig == nullptr)
        return 0;
    const STaskGoalState* pGoal = GetGoal(nGoal);
    // An unknown goal adds nothing, but the answer is still the size of out, including what the
    // caller had in it.
    if (pGoal == nullptr)
        return static_cast<int>(out.size());
    // The list of the goal's own row entry, as its name is.
    const int nEntry = pGoal->nConfigIndex;
    const std::string_view list = UsesSubGoals()
                                      ? (m_pSubConfig != nullptr ? m_pSubConfig->TargetList(nEntry) : std::string_view())
                                      : m_pConfig->TargetList(nEntry);
    if (!list.empty())
        SplitIdList(list, PLAIN_TEXT(txt::kIdListSeparator), out);
    // A goal of type 2 whose key begins with 48, such as 4812, names its own key as a target
    // besides those of the list.
    if (pGoal->goal.nType == 2 && KeyBeginsWith48(pGoal->goal.nKey))
        out.push_back(pGoal->goal.nKey);
    return static_cast<int>(out.size());
}

bool CTask::WantsTarget(std::int32_t nTargetId) const
{
    std::vector<std::int32_t> targets;
    for (int i = 0; i < GetGoalCount(); ++i)
    {
        // GetGoalTargets appends, so without this the targets of an earlier goal, perhaps one
        // already done, would be taken for those of this goal.
        targets.clear();
        GetGoalTargets(i, targets);
        const STaskGoalState* pGoal = GetGoal(i);
        if (pGoal != nullptr && !pGoal->IsDone() &&
            std::find(targets.begin(), targets.end(), nTargetId) != targets.end())
            return true;
    }
    return false;
}

void CTask::AppendRowRewards(std::vector<STaskReward>& out) const
{
    if (m_pConfig == nullptr)
        return;
    for (int i = 0; i < STaskConfig::kRewardCount; ++i)
    {
        const STaskReward reward = m_pConfig->Reward(i);
        // A value of 0 marks an unused entry of the row and is left out.
        if (reward.nValue != 0)
            out.push_back(reward);
    }
}

void CTask::AppendLevelRewards(std::vector<STaskReward>& out) const
{
    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    const CTaskResMgr* pResMgr = ResMgr();
    if (pPlayer == nullptr || pResMgr == nullptr)
        return;
    // Kind 31 finds its level rewards by the sub id, the other kinds by the task id. The player's
    // level is read at each call, so the rewards can change while the task runs.
    const std::int32_t nKey = GetKind() == TK_SUB_NAMED ? m_nSubId : m_nId;
    const SLevelRewardRow* pRow = pResMgr->FindLevelReward(pPlayer->GetAttribute(kAttributeLevel, 0), nKey);
    if (pRow == nullptr)
        return;
    for (int i = 0; i < SLevelRewardRow::kEntryCount; ++i)
    {
        STaskReward entry = pRow->Entry(i);
        if (entry.nValue == 0)
            continue;
        // Level rewards are not offered as a choice, whatever their row entry says.
        entry.nChoice = 0;
        out.push_back(entry);
    }
}

// A level-graded reward value of the module object (0 without it).
static std::int32_t LevelReward(int (CQuestor::*pfnValue)())
{
    CQuestor* pQuestor = CQuestor::GetSingleton();
    return pQuestor != nullptr ? (pQuestor->*pfnValue)() : 0;
}

int CTask::GetRewards(std::vector<STaskReward>& out) const
{
    // A marker carries a reward type but no amount: its value is the not-a-number constant, which
    // must not be added up or shown as a number.
    auto marker = [&out](std::uint8_t nType) { out.push_back({nType, 0, kMarkerValue, 0}); };
    switch (GetKind())
    {
    case TK_FAMILY:
        // The row's rewards come only with the last cycle, for this kind when the cycle equals 10.
        if (IsOnLastCycle())
        {
            AppendRowRewards(out);
            marker(3);
        }
        marker(1);
        marker(7);
        break;
    case TK_LEVEL_REWARD:
        out.push_back({1, 0, LevelReward(&CQuestor::GetLevelReward375), 0});
        break;
    case TK_PRACTICE:
        AppendRowRewards(out);
        marker(1);
        marker(13);
        if (IsOnLastCycle())
            marker(3);
        break;
    case TK_CYCLE3:
    case TK_CYCLE5:
        AppendLevelRewards(out);
        if (IsOnLastCycle())
            AppendRowRewards(out);
        break;
    case TK_MEMTOR:
        out.push_back({1, 0, LevelReward(&CQuestor::GetLevelReward225Alt), 0});
        break;
    case TK_CYCLE6:
        AppendLevelRewards(out);
        marker(19);
        break;
    case TK_CYCLE_BONUS:
        // Each tenth cycle brings the row's rewards; the test above 0 is needed because 0 % 10 is
        // 0 too. IsOnLastCycle would not do here: with a bonus of 10 the last cycle is 20, yet
        // cycle 10 still pays.
        if (m_nCycle > 0 && m_nCycle % 10 == 0)
            AppendRowRewards(out);
        marker(3);
        marker(1);
        marker(7);
        break;
    default:
        // A task without a row has kind -1 and ends up here too; AppendRowRewards then adds
        // nothing.
        if (UsesSubGoals())
            AppendLevelRewards(out);
        else
            AppendRowRewards(out);
        break;
    }
    return static_cast<int>(out.size());
}

void CTask::OnGroupTaskChanged(int nTaskId, int, int nNewState, int nOldState)
{
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTask* pTask = pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
    // The id may belong to a task that is gone or of another kind; neither affects this group.
    if (pTask == nullptr || pTask->GetKind() != TK_BORDER_GROUP)
        return;
    // Only a task entering or leaving the task log changes what the others may do: no kind-9 task
    // can be accepted while one of them is on the log.
    if (IsOnLogState(nNewState) == IsOnLogState(nOldState))
        return;
    const int nCount = pTaskMgr->GetKindTaskCount(TK_BORDER_GROUP);
    for (int i = 0; i < nCount; ++i)
    {
        CTask* pOther = pTaskMgr->GetKindTask(TK_BORDER_GROUP, i);
        // The calls may change states and so come back into this method, but locked and available
        // are both off the log, so the comparison above ends the nested call and the chain stops
        // there.
        if (pOther != nullptr && pOther != pTask)
            pOther->UpdateAvailability();
    }
}
