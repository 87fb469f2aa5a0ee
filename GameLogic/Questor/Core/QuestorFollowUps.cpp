// The accept and completion follow-ups of the module object: the visible response that a task's
// configuration row describes once the server confirmed the task (effects, NPC animations, task
// actors, chapter screens, following the practice team's leader, the offer of the next task in an
// NPC dialog), the accept-by-id handler, and the three goal-target hooks that hand the target ids of
// a task's goals to the host's goal-target module.
#include <cstdio>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Core/HostModules.h"
#include "IGoalTargetModule.h"
#include "Tasks/IdList.h"
#include "Texts/NpcDialogPages.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Core/QuestorTaskFunctions.h"
#include "Tasks/Task.h"
#include "Tasks/TaskActor.h"
#include "Config/TaskConfig.h"
#include "TaskDialogRecords.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "Texts/TaskTextEngine.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Core/UpdateMath.h"
#include "Windows/TaskUILogic.h"

namespace
{
constexpr int kEffectsPerOccasion = 3;
// The task whose completion also ends the guide step 10.
constexpr int kGuideTask = 10;
// The goal types whose keys name a target of their own: by the second key, and by the key.
constexpr std::uint8_t kGoalTypeSecondKeyTarget = 5;
constexpr std::uint8_t kGoalTypeKeyTarget = 2;
// The accept action of the windows (3100, 2) with the task-action source 4.
constexpr int kTaskActionEvent = 2;
constexpr std::intptr_t kTaskActionSource = 4;
constexpr std::intptr_t kActionAccept = 0;
// The next-task offer: the text of the dialog (the second of the text row), its pages, the family
// offer line and the section that it starts with.
constexpr int kDialogText = 1;
constexpr int kNameText = 0;
constexpr int kOfferPageKind = 2;
constexpr std::size_t kSectionMax = 1279;
// The offer line holds the whole section and, beside it, room for the markup of the line (the
// count, the accept option and their tags), so that the accept option is never cut off.
constexpr std::size_t kOfferLineMax = kSectionMax + 255;
constexpr int kFirstSection = 1;

// The chapter that the acceptance of a task opens, and the chapter that its completion stamps; 0
// for the other tasks.
int OpeningChapter(int nTaskId)
{
    constexpr int kOpeningTasks[] = {10, 55, 164, 296, 453, 659, 3000};
    for (int i = 0; i < static_cast<int>(std::size(kOpeningTasks)); ++i)
        if (kOpeningTasks[i] == nTaskId)
            return i + 1;
    return 0;
}

int StampChapter(int nTaskId)
{
    constexpr int kStampTasks[] = {52, 142, 276, 396, 575, 695};
    for (int i = 0; i < static_cast<int>(std::size(kStampTasks)); ++i)
        if (kStampTasks[i] == nTaskId)
            return i + 1;
    return 0;
}

// What a row shows on one occasion (acceptance or completion).
struct SOccasion
{
    STaskEffectRec aEffects[kEffectsPerOccasion];
    STaskAnimRec animation;
    STaskActorRec actor;
};

SOccasion AcceptOccasion(const STaskConfig& row)
{
    return {{row.AcceptEffect(0), row.AcceptEffect(1), row.AcceptEffect(2)}, row.AcceptAnim(), row.AcceptActor()};
}

SOccasion CompletionOccasion(const STaskConfig& row)
{
    return {{row.CompleteEffect(0), row.CompleteEffect(1), row.CompleteEffect(2)}, row.CompleteAnim(),
            row.CompleteActor()};
}

// Queues the occasion's effects, animation and task actor; true when an effect or an animation was
// queued (the actor does not count).
bool PlayOccasion(CQuestor& questor, const SOccasion& occasion)
{
    bool bPlayed = false;
    for (const STaskEffectRec& effect : occasion.aEffects)
    {
        if (effect.nEffectId == 0)
            continue;
        questor.PlayEffectRecord(effect);
        bPlayed = true;
    }
    const STaskAnimRec& animation = occasion.animation;
    if (animation.nAnimId >= 1 && animation.nTemplateId >= 1)
    {
        questor.AddTimedAction(animation.nTemplateId, SecondsToMs(animation.nDelaySec), animation.nAnimId,
                               SecondsToMs(animation.nDurationSec));
        bPlayed = true;
    }
    const STaskActorRec& actor = occasion.actor;
    CTaskActor* pTaskActor = questor.GetTaskActor();
    if (pTaskActor != nullptr && actor.nKindCode >= 1 && actor.nTemplateId >= 1 && actor.nDurationSec >= 1)
        pTaskActor->AddActor(actor.nKindCode, {actor.nX, actor.nY}, SecondsToMs(actor.nDelaySec), actor.nTemplateId,
                             actor.nMapId, SecondsToMs(actor.nDurationSec), actor.nFlag == 0);
    return bPlayed;
}

// A practice task's member follows the team's leader.
void FollowPracticeLeader(CQuestor& questor, int nTaskId)
{
    if (questor.IsPracticeTask(nTaskId) == 0 || g_pActorMgr == nullptr || g_pTeamModule == nullptr)
        return;
    IActor* pPlayer = g_pActorMgr->GetPlayer();
    ITeam* pTeam = g_pTeamModule->GetTeam();
    if (pPlayer == nullptr || pTeam == nullptr)
        return;
    const char* pszLeader = pTeam->GetLeaderName();
    const char* pszSelf = pPlayer->GetName();
    ITeamMember* pLeader = pszLeader != nullptr ? pTeam->FindMemberByName(pszLeader) : nullptr;
    ITeamMember* pSelf = pszSelf != nullptr ? pTeam->FindMemberByName(pszSelf) : nullptr;
    if (pPlayer->GetAnimator() == nullptr || pLeader == nullptr || pSelf == nullptr || pSelf->IsLeader())
        return;
    g_pActorMgr->FollowActor(pLeader->GetActorKey(), 1, 1);
}

CTask* FindHookTask(int nTaskId)
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    return pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
}

IGoalTargetModule* GoalTargetModule()
{
    CQuestor* pQuestor = CQuestor::GetSingleton();
    return pQuestor != nullptr ? pQuestor->FindGoalTargetModule() : nullptr;
}

// Hands the targets of every goal of the task (the sub goals for the kinds that use them) over.
void AddGoalTargets(IGoalTargetModule& module, const CTask& task)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < task.GetGoalCount(); ++i)
    {
        ids.clear();
        task.GetGoalTargets(i, ids);
        for (std::int32_t nId : ids)
            module.AddTarget(nId);
    }
}

// Hands every id of a target id list that is not 0 over.
void AddListTargets(IGoalTargetModule& module, std::string_view list)
{
    if (list.empty())
        return;
    std::vector<std::int32_t> ids;
    SplitIdList(list, PLAIN_TEXT(txt::kIdListSeparator), ids, kIdListMaxChars);
    for (std::int32_t nId : ids)
        if (nId != 0)
            module.AddTarget(nId);
}

// The heading of the offered task on its parent page: after the page's text, or alone.
void AddOfferHeading(STaskDialogEntry& parent, const char* pszTaskName)
{
    char szPage[STaskDialogEntry::kPageTextSize];
    CopyText(szPage, sizeof(szPage), TextOf(parent.szPageText));
    TrimWhitespace(szPage);
    std::string strHeading = szPage[0] == '\0' ? PLAIN_TEXT(txt::kOfferHeadingStart)
                                               : PLAIN_TEXT(txt::kOfferHeadingStartAfterText);
    strHeading += TextOf(pszTaskName);
    strHeading += PLAIN_TEXT(txt::kOfferHeadingEnd);
    AppendField(parent.aszGroupText[0], STaskDialogEntry::kGroupTextSize, strHeading);
}
} // namespace

void CQuestor::OnTaskAcceptedFollowUp(int nTaskId)
{
    const STaskConfig* pRow = FindTaskRow(nTaskId);
    if (pRow == nullptr)
        return;
    PlayOccasion(*this, AcceptOccasion(*pRow));
    if (m_pUILogic != nullptr && OpeningChapter(nTaskId) > 0)
        m_pUILogic->ShowChapterOpening(OpeningChapter(nTaskId));
    FollowPracticeLeader(*this, nTaskId);
    PostEvent(EC_TASK, TE_ACCEPT_SHOWN, nTaskId, 0, 0, 0, 0);
}

void CQuestor::OnTaskCompletedFollowUp(int nTaskId)
{
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const CTask* pTask = pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
    const STaskConfig* pRow = pTask != nullptr ? pTask->GetConfig() : nullptr;
    if (pRow == nullptr)
        return;
    // An effect or an animation of the completion takes the place of the next task's offer.
    const bool bPlayed = PlayOccasion(*this, CompletionOccasion(*pRow));
    const std::int32_t nNextId = pRow->NextTask();
    const STaskConfig* pNextRow = nNextId != 0 ? FindTaskRow(nNextId) : nullptr;
    if (!bPlayed && pNextRow != nullptr && CanAcceptTaskNow(pNextRow->TaskId()) != 0)
        OfferNextTask(*pTask, *pNextRow);
    if (m_pUILogic != nullptr && StampChapter(nTaskId) > 0)
        m_pUILogic->ShowChapterStamp(StampChapter(nTaskId));
    else if (nTaskId == kGuideTask)
    {
        RunGuidanceEvent(kGuideTask);
    }
    if (pRow->RequiredJob() != 0 && pRow->GroupKey() != 0 && pTaskMgr != nullptr)
        pTaskMgr->CloseTaskGroup(pRow->GroupKey());
    PostEvent(EC_TASK, TE_COMPLETION_SHOWN, nTaskId, -1, 0, 0, 0);
}

void CQuestor::OfferNextTask(const CTask& completed, const STaskConfig& nextRow)
{
    CTaskResMgr* pResMgr = m_pResMgr;
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (pResMgr == nullptr || pTaskMgr == nullptr)
        return;
    // The record is large (about 2.9 MB): it lives on the heap for this call only.
    std::unique_ptr<STaskDialog> pDialog(new (std::nothrow) STaskDialog());
    if (pDialog == nullptr)
        return;
    STaskDialog& dialog = *pDialog;
    // The offer starts from a record of zero bytes, not from the values an entry is built with
    // (-1 for the option id, the action, the filled mark and the picks).
    for (STaskDialogEntry& entry : dialog.aEntries)
    {
        entry.nOptionId = 0;
        std::fill(std::begin(entry.anGroupPick), std::end(entry.anGroupPick), 0);
        entry.nAction = STaskDialogEntry::ACTION_OPEN_PAGE;
        entry.nFilled = 0;
    }
    dialog.nCount = 1;
    dialog.aEntries[0].nParentId = -1;

    const std::int32_t nNextId = nextRow.TaskId();
    const STaskText* pText = pResMgr->FindTaskText(nNextId);
    const bool bFamily = nextRow.Kind() == TK_FAMILY;
    std::string strText(TextOf(pText->apszTexts[kDialogText]));
    if (bFamily)
    {
        // A family task opens with the count of the tasks taken today and the accept link.
        const CTask* pNextTask = pTaskMgr->FindTask(nNextId);
        if (pNextTask == nullptr)
            return;
        const std::string strSection = CutText(TextOf(ExtractTextSection(kFirstSection, strText.c_str(), SF_BODY)),
                                               kSectionMax);
        const std::string strLine = FormatCapped(kOfferLineMax, PLAIN_TEXT(txt::kOfferFamilyLine), 1,
                                                 strSection.c_str(), pNextTask->GetDoneCount(), 1, 1, 1);
        strText = BuildLinkText(strLine.c_str(), BuildLinkList(strText.c_str()).c_str());
    }
    const std::string strPages(TextOf(pResMgr->FormatTaskText(strText.c_str(), nNextId, false, false)));
    const bool bClosingLast = pResMgr->AddDialogPages(&nextRow, &dialog, strPages.c_str(), kOfferPageKind, bFamily);

    // The accept option is the last page entry: before the closing option when one follows it.
    const int nAccept = dialog.nCount - (bClosingLast ? 2 : 1);
    if (nAccept >= 0 && nAccept < dialog.nCount && nAccept < STaskDialog::kMaxEntries)
    {
        STaskDialogEntry& accept = dialog.aEntries[nAccept];
        accept.nOptionType = STaskDialogEntry::OPTION_ACCEPT;
        accept.nAction = STaskDialogEntry::ACTION_TASK;
        accept.nActionParam = STaskDialogEntry::TASK_ACCEPT;
        accept.nMark = completed.IsRepeatable() ? STaskDialogEntry::MARK_ACCEPT_REPEATABLE : STaskDialogEntry::MARK_ACCEPT;
        accept.nTaskId = nNextId;
        accept.pConfig = nextRow.Row();
        const int nParent = accept.nParentId == 0 ? 0 : FindDialogEntry(&dialog, accept.nParentId);
        if (nParent >= 0 && nParent < dialog.nCount && nParent < STaskDialog::kMaxEntries)
        {
            accept.nOptionType = STaskDialogEntry::OPTION_ACCEPT;
            accept.nMark = STaskDialogEntry::MARK_ACCEPT;
            STaskDialogEntry& parent = dialog.aEntries[nParent];
            AddOfferHeading(parent, pText->apszTexts[kNameText]);
            AddDialogGoalText(&nextRow, pResMgr, &parent);
            AddDialogRewardText(&nextRow, &parent);
        }
    }
    if (g_pNpcDialogModule != nullptr)
        g_pNpcDialogModule->OpenDialog(&dialog, PLAIN_TEXT(txt::kOfferDialogTitle), nextRow.AcceptNpc(), 0);
}

int CQuestor::OnAcceptById(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 1;
    // The accept action of the windows with the host's row; the module's handler takes the row only
    // as a flag.
    const STaskConfig* pRow = FindTaskRow(static_cast<std::int32_t>(pEvent->p1));
    PostToOwnerShort(EC_TASK_ACTION, kTaskActionEvent, kTaskActionSource, kActionAccept, pEvent->p1,
                     reinterpret_cast<std::intptr_t>(pRow != nullptr ? pRow->Row() : nullptr));
    return 1;
}

IGoalTargetModule* CQuestor::FindGoalTargetModule()
{
    if (m_pGoalTargetModule != nullptr || m_bGoalTargetAskedInReply)
        return m_pGoalTargetModule;
    m_bGoalTargetAskedInReply = m_nServerReplyDepth > 0;
    IModuleManager* pManager = m_pKernel != nullptr ? m_pKernel->GetModuleManager() : nullptr;
    if (pManager != nullptr)
        m_pGoalTargetModule = static_cast<IGoalTargetModule*>(pManager->FindModule(PLAIN_TEXT(txt::kModuleGoalTarget)));
    return m_pGoalTargetModule;
}

void CQuestor::BeginServerReply()
{
    if (m_nServerReplyDepth++ == 0)
        m_bGoalTargetAskedInReply = false;
}

void CQuestor::EndServerReply()
{
    if (m_nServerReplyDepth > 0 && --m_nServerReplyDepth == 0)
        m_bGoalTargetAskedInReply = false;
}

void RegisterGoalTargetsHook(int nTaskId, int)
{
    IGoalTargetModule* pModule = GoalTargetModule();
    const CTask* pTask = pModule != nullptr ? FindHookTask(nTaskId) : nullptr;
    if (pTask != nullptr)
        AddGoalTargets(*pModule, *pTask);
}

void RegisterAcceptedGoalTargetsHook(int nTaskId, int)
{
    // The sync hooks run for every task a full state activates; only an accepted one has targets
    // to hand over, so the module is looked for only then.
    const CTask* pTask = FindHookTask(nTaskId);
    if (pTask == nullptr || pTask->GetState() != TS_ACCEPTED)
        return;
    if (IGoalTargetModule* pModule = GoalTargetModule())
        AddGoalTargets(*pModule, *pTask);
}

void RegisterProgressTargetsHook(int nTaskId, int, STaskGoalState goal, int)
{
    // Only a goal that is done, or that fell back from done, changes what its targets mean.
    const std::int32_t nCurrent = goal.nCurrent;
    const std::int32_t nPrevious = goal.nPrevious;
    const std::int32_t nTarget = goal.goal.nTarget;
    if (!(nCurrent >= nTarget || (nCurrent < nPrevious && nPrevious == nTarget)))
        return;
    IGoalTargetModule* pModule = GoalTargetModule();
    const CTask* pTask = pModule != nullptr ? FindHookTask(nTaskId) : nullptr;
    if (pTask == nullptr)
        return;
    if (pTask->UsesSubGoals())
    {
        const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
        const CTaskResMgr* pResMgr = pTaskMgr != nullptr ? pTaskMgr->GetResMgr() : nullptr;
        const STaskSubConfig* pSub = pResMgr != nullptr ? pResMgr->FindSubConfig(pTask->GetSubId(), nTaskId) : nullptr;
        if (pSub != nullptr)
            AddListTargets(*pModule, pSub->TargetList(0));
        return;
    }
    const STaskConfig* pRow = pTask->GetConfig();
    if (pRow == nullptr)
        return;
    for (int i = 0; i < STaskConfig::kGoalCount; ++i)
        AddListTargets(*pModule, pRow->TargetList(i));
    for (int i = 0; i < STaskConfig::kGoalCount; ++i)
    {
        const STaskGoal rowGoal = pRow->Goal(i);
        if (rowGoal.nType == kGoalTypeSecondKeyTarget && rowGoal.nKey2 != 0)
            pModule->AddTarget(rowGoal.nKey2);
        else if (rowGoal.nType == kGoalTypeKeyTarget && rowGoal.nKey != 0)
            pModule->AddTarget(rowGoal.nKey);
    }
}
