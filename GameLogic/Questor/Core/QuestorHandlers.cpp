// The handlers of the host events that the event map routes to the module object: task actions of
// the windows, the level-up steps, player movement over map areas, rank changes, the border-task
// switch, the start and end of an auto navigation, the use of task items and the small routes to
// the network logic. Each handler reaches only the parts that exist (before the start event and
// after the stop event most of them do not), and reads event payloads within their length.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "Core/HostModules.h"
#include "IAutoNaviModule.h"
#include "IItem.h"
#include "ITable.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Activities/RoyalTask.h"
#include "SWidgetCommand.h"
#include "Tasks/Task.h"
#include "Tasks/TaskActor.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "Config/TaskResMgr.h"
#include "Activities/TaskActivityList.h"
#include "Windows/TaskUILogic.h"
#include "Activities/ValActTab.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"

namespace
{
// The task action event: p1 names the windows' task actions; p2 is one of these actions.
constexpr std::intptr_t kTaskActionSource = 4;
constexpr int kActionAccept = 0;
constexpr int kActionSubmit = 2;
constexpr int kActionAbandonAndAccept = 3;

// The practice-task team rule of the accept action: tips for a player outside the team and for a
// team below the size.
constexpr int kTipNotInTeam = 20582;
constexpr int kTipTeamTooSmall = 20576;
constexpr int kPracticeTeamMinSize = 3;

// The accept message box: the message text (at most 1279 characters) and the box's style.
constexpr std::size_t kAcceptMessageSize = 1280;
constexpr int kAcceptMessageStyle = 22;

// The level-one hint box and the kinds of the tips-button event.
constexpr int kHintBoxX = 22;
constexpr int kHintBoxY = 45;
constexpr int kHintBoxStyle = 3;
constexpr int kTipsButtonLevelUp = 1;
constexpr int kTipsButtonTips = 2;

// The movement check reports reached areas at most once per this many milliseconds.
constexpr float kAreaReportIntervalMs = 1000.0f;

// Message 32: the border tasks switch, with its sub-type and the two values.
constexpr std::int16_t kBorderSubType = 27;
constexpr std::size_t kBorderValueOffset = 47;
constexpr std::int32_t kBorderTasksOn = 48001;
constexpr std::int32_t kBorderTasksOff = 48002;

// The end of an auto navigation at an NPC: the code, and the NPC hint posted for it.
constexpr std::intptr_t kNaviEndAtNpc = 1;

// Message 112: byte 0 the sub-type, int16 result at offset 1, the body from offset 3.
constexpr std::size_t kMsg112ResultOffset = 1;
constexpr std::size_t kMsg112BodyOffset = 3;
constexpr std::uint8_t kMsg112ValueTab = 9;
constexpr std::uint8_t kMsg112RoyalCards = 18;
constexpr int kNpcHintArrived = 2;

// Task items: the item template's task-item class, its task and the use kinds.
constexpr std::size_t kTemplateItemClass = 573;
constexpr std::int16_t kItemClassTask = 73;
constexpr std::size_t kTemplateUseKind = 587;
constexpr std::size_t kTemplateTaskId = 592;
constexpr std::uint8_t kUseKindItemCommand = 6;
constexpr std::uint8_t kUseKindTaskItemWindow = 13;
constexpr int kTipTaskOnLog = 30504;
constexpr int kTipDoneCountReached = 30525;
constexpr int kTipTaskLocked = 20524;
// The task-item window: the item text, the count, shown.
constexpr std::int32_t kCmdText = 409;
constexpr std::int32_t kCmdCount = 302;
constexpr std::int32_t kCmdShow = 209;
// The picture table is keyed by the 4-byte task id.
constexpr int kTaskIdKeySize = 4;

// An event parameter that carries an int.
int IntParam(std::intptr_t nParam)
{
    return static_cast<int>(nParam);
}

void ShowTip(int nCode)
{
    if (g_pTipModule != nullptr)
        g_pTipModule->ShowTip(nCode, 0);
}

// The practice-task team rule: a practice task is accepted only by a member of a team of three or
// more. Without a team or a player the rule does not apply. False (after its tip) when it refuses.
bool PassesPracticeTeamRule(CQuestor& questor, int nTaskId)
{
    if (questor.IsPracticeTask(nTaskId) == 0 || g_pTeamModule == nullptr || g_pActorMgr == nullptr)
        return true;
    ITeam* pTeam = g_pTeamModule->GetTeam();
    IActor* pPlayer = g_pActorMgr->GetPlayer();
    if (pTeam == nullptr || pPlayer == nullptr)
        return true;
    if (pTeam->FindMemberByHandle(pPlayer->GetHandle()) == nullptr)
    {
        ShowTip(kTipNotInTeam);
        return false;
    }
    if (pTeam->GetMemberCount() < kPracticeTeamMinSize)
    {
        ShowTip(kTipTeamTooSmall);
        return false;
    }
    return true;
}

// The message box of a task's accept message (the row's message id), when it has one.
void ShowAcceptMessage(const STaskConfig& row)
{
    const std::int32_t nMessageId = row.AcceptMessageId();
    if (nMessageId == 0 || g_pDataTables == nullptr || g_pUIModule == nullptr)
        return;
    const SMessageRecord* pRecord = g_pDataTables->GetMessageRecord(nMessageId, 0);
    if (pRecord == nullptr)
        return;
    // The message is a text from the data tables: an argument of the module's format, never the format.
    const std::string strMessage(CByteReader(pRecord->bytes, sizeof(pRecord->bytes)).Text(0, sizeof(pRecord->bytes)));
    char szText[kAcceptMessageSize] = {};
    FormatText(szText, sizeof(szText), PLAIN_TEXT(txt::kAcceptMessageFormat), strMessage.c_str());
    g_pUIModule->MessageBox(szText, PLAIN_TEXT(txt::kAcceptMessageCaption), kAcceptMessageStyle, 0, nMessageId, 0, 0,
                            0, PLAIN_TEXT(txt::kAcceptMessageCheck));
}

// Sends the same widget command to a window three times: the text, the count, then shown.
void ShowTaskItemWindow(IWindow& window, const std::string& strText, double dCount)
{
    SWidgetCommand command;
    command.nCmd = kCmdText;
    command.strText = strText;
    window.Command(&command);
    command.nCmd = kCmdCount;
    command.dValue = dCount;
    window.Command(&command);
    command.nCmd = kCmdShow;
    command.dValue = 1.0;
    window.Command(&command);
}
} // namespace

int CQuestor::OnAcceptRequest(SModuleEvent* pEvent)
{
    // The request is the module's own: it ends the dispatch also when there is nothing to send it
    // with (before the start, after the stop).
    if (pEvent != nullptr && m_pNetLogic != nullptr)
        m_pNetLogic->SendAcceptTask(IntParam(pEvent->p2));
    return 1;
}

int CQuestor::OnActorGone(SModuleEvent* pEvent)
{
    if (pEvent == nullptr || pEvent->p2 == 0 || m_pNetLogic == nullptr)
        return 0;
    // p2 points to the handle (an int32) of the actor that left.
    const CByteReader handle(reinterpret_cast<const void*>(pEvent->p2), sizeof(std::int32_t));
    m_pNetLogic->ForgetNpc(handle.I32(0));
    return 0;
}

int CQuestor::OnActivityInfoMessage(SModuleEvent* pEvent)
{
    if (m_pUILogic == nullptr || m_pUILogic->m_pActivityList == nullptr)
        return 0;
    return m_pUILogic->m_pActivityList->OnActivityInfoMsg(pEvent);
}

int CQuestor::OnNetMessage19(SModuleEvent* pEvent)
{
    // Every task actor goes at once; no hide event is sent for them. Like every server message, it
    // counts only with its payload.
    if (pEvent != nullptr && pEvent->p2 != 0 && m_pTaskActor != nullptr)
        m_pTaskActor->Clear();
    return 0;
}

int CQuestor::OnNetMessage107(SModuleEvent*)
{
    if (m_pUILogic != nullptr && m_pUILogic->m_pRoyalTask != nullptr)
        m_pUILogic->m_pRoyalTask->HideActivityListDlg();
    return 0;
}

int CQuestor::OnLevelUp(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 0;
    const int nLevel = IntParam(pEvent->p1);
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_OPEN_TIPS_BTN, PLAIN_TEXT(txt::kTipsButtonFormat), kTipsButtonLevelUp, 0);
    if (nLevel >= 1 && g_pWindowModule != nullptr && pEvent->p3 < 1)
    {
        if (nLevel == 1)
            g_pWindowModule->ShowHintBox(PLAIN_TEXT(txt::kLevelOneHintWindow), PLAIN_TEXT(txt::kLevelOneHintText),
                                         kHintBoxX, kHintBoxY, kHintBoxStyle);
        if (g_pUIModule != nullptr && m_pUILogic != nullptr)
            m_pUILogic->ShowNaviLine(m_pUILogic->m_bNaviLineShown);
    }
    ShowLevelGoalTips(nLevel);
    // The refresh runs the acceptance check, which needs the configuration of a start.
    if (m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshActiveTasks();
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_ACTIVITY_LEVEL_UP, PLAIN_TEXT(txt::kActivityLevelUpFormat), nLevel);
    return 0;
}

int CQuestor::OnTipsEvent(SModuleEvent* pEvent)
{
    if (pEvent != nullptr && g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_OPEN_TIPS_BTN, PLAIN_TEXT(txt::kTipsButtonFormat), kTipsButtonTips,
                                 pEvent->p1 == 1 ? 1 : 0);
    return 0;
}

int CQuestor::OnRefreshEvent(SModuleEvent*)
{
    return 0;
}

int CQuestor::OnIgnoredEvent(SModuleEvent*)
{
    return 0;
}

int CQuestor::OnTaskAction(SModuleEvent* pEvent)
{
    if (pEvent == nullptr || pEvent->p1 != kTaskActionSource)
        return 0;
    // The module's own task action ends the dispatch even when there is nothing to send it with.
    if (m_pNetLogic == nullptr)
        return 1;
    const int nTaskId = IntParam(pEvent->p3);
    switch (IntParam(pEvent->p2))
    {
    case kActionAccept:
    {
        if (!PassesPracticeTeamRule(*this, nTaskId))
            return 1;
        m_pNetLogic->SendAcceptTask(nTaskId);
        // p4 is the row the poster had at hand; the message id is read from the task's own row, so
        // a pointer from outside is never read as a row.
        const CTaskResMgr* pResMgr = m_pTaskMgr != nullptr ? m_pTaskMgr->GetResMgr() : nullptr;
        const STaskConfig* pRow = pResMgr != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
        if (pEvent->p4 != 0 && pRow != nullptr)
            ShowAcceptMessage(*pRow);
        break;
    }
    case kActionSubmit:
    {
        std::vector<int> chosenRewards;
        if (g_pNpcDialogModule != nullptr)
            g_pNpcDialogModule->GetChosenRewards(chosenRewards);
        m_pNetLogic->SendSubmitTask(nTaskId, chosenRewards);
        break;
    }
    case kActionAbandonAndAccept:
        m_pNetLogic->SendAbandonTask(nTaskId);
        m_pNetLogic->SendAcceptTask(nTaskId);
        break;
    default:
        break;
    }
    return 1;
}

int CQuestor::OnEnterWorldMessage(SModuleEvent*)
{
    if (g_pNetModule == nullptr || g_pUIModule == nullptr)
        return 0;
    if (!g_pNetModule->GetEnterWorldFlag())
        g_pUIModule->FireUIEvent(UIE_OPEN_TASK_TRACE_LIST, PLAIN_TEXT(txt::kTraceListFormat), 1);
    if (m_pUILogic != nullptr && m_pUILogic->m_pRoyalTask != nullptr)
        m_pUILogic->m_pRoyalTask->OnEnterWorld();
    return 0;
}

int CQuestor::OnPlayerMoved(SModuleEvent*)
{
    if (g_pActorMgr == nullptr || g_pAreaModule == nullptr)
        return 0;
    IActor* pPlayer = g_pActorMgr->GetPlayer();
    IActorModel* pModel = pPlayer != nullptr ? pPlayer->GetModel() : nullptr;
    const SActorPosition* pPosition = pModel != nullptr ? pModel->GetPosition() : nullptr;
    if (pPosition == nullptr)
        return 0;
    int nArea = 0;
    int nSecond = 0;
    if (g_pAreaModule->FindArea(pPosition->nX, pPosition->nY, &nArea, &nSecond) &&
        m_fMoveAccumMs > kAreaReportIntervalMs)
    {
        ReportAreaReached(g_pActorMgr->GetCurrentMapId(), nArea);
        m_fMoveAccumMs = 0.0f;
    }
    return 0;
}

int CQuestor::OnRankEvent(SModuleEvent* pEvent)
{
    if (pEvent != nullptr)
        ShowRankGoalTips(IntParam(pEvent->p1), IntParam(pEvent->p2));
    return 0;
}

int CQuestor::OnNetMessage32(SModuleEvent* pEvent)
{
    if (pEvent == nullptr || pEvent->p2 == 0 || pEvent->p1 == 0)
        return 0;
    const CByteReader message = MessagePayload(*pEvent);
    if (message.I16(0) != kBorderSubType)
        return 0;
    const std::int32_t nValue = message.I32(kBorderValueOffset);
    if (nValue != kBorderTasksOn && nValue != kBorderTasksOff)
        return 0;
    // Switching a task re-checks its availability, which needs the configuration of a start.
    if (!m_bStarted || m_pTaskMgr == nullptr)
        return 0;
    for (const int nKind : {TK_BORDER_GROUP, TK_BORDER})
        for (int i = 0; i < m_pTaskMgr->GetKindTaskCount(nKind); ++i)
            if (CTask* pTask = m_pTaskMgr->GetKindTask(nKind, i))
                pTask->SetEnabled(nValue == kBorderTasksOn);
    return 0;
}

int CQuestor::OnAutoNaviStart(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 1;
    IModuleManager* pManager = m_pKernel != nullptr ? m_pKernel->GetModuleManager() : nullptr;
    if (pManager == nullptr || pManager->FindModule(PLAIN_TEXT(txt::kModuleResource)) == nullptr ||
        pManager->FindModule(PLAIN_TEXT(txt::kModuleUI)) == nullptr ||
        pManager->FindModule(PLAIN_TEXT(txt::kModuleActorMgr)) == nullptr)
        return 1;
    auto* pAutoNavi = static_cast<IAutoNaviModule*>(pManager->FindModule(PLAIN_TEXT(txt::kModuleAutoNavi)));
    if (pAutoNavi == nullptr)
        return 1;
    if (const SNaviRoute* pRoute = pAutoNavi->GetRoute(pEvent->p1, pEvent->p2, pEvent->p3, pEvent->p4, 1))
    {
        static_assert(sizeof(m_NaviRoute) == sizeof(pRoute->bytes));
        std::memcpy(m_NaviRoute, pRoute->bytes, sizeof(m_NaviRoute));
        if (m_pUILogic != nullptr)
            m_pUILogic->UpdateNaviLine(m_NaviRoute, IntParam(pEvent->p1));
    }
    // The line is switched on also when no route came back.
    if (m_pUILogic != nullptr)
        m_pUILogic->m_bNaviLineShown = true;
    FireEmptyUIEvent(UIE_UPDATE_TASK_TRACE_CONTI_NEXT_LIST);
    return 0;
}

int CQuestor::OnAutoNaviNoop(SModuleEvent*)
{
    return 0;
}

int CQuestor::OnAutoNaviEnd(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 1;
    if (m_pUILogic != nullptr)
    {
        m_pUILogic->m_bNaviLineShown = false;
        std::memset(m_pUILogic->m_szNaviTip, 0, sizeof(m_pUILogic->m_szNaviTip));
        std::memset(m_pUILogic->m_szNaviHeader, 0, sizeof(m_pUILogic->m_szNaviHeader));
    }
    FireEmptyUIEvent(UIE_UPDATE_TASK_TRACE_CONTI_NEXT_LIST);
    if (pEvent->p3 == kNaviEndAtNpc && pEvent->p4 != 0)
        PostEventShort(EC_NPC, kNpcHintArrived, pEvent->p4, 0, 0, 0);
    return 0;
}

int CQuestor::OnUseTaskItem(SModuleEvent* pEvent)
{
    if (pEvent == nullptr || pEvent->p1 == 0 || pEvent->p2 == 0)
        return 0;
    IItem* pItem = reinterpret_cast<IItem*>(pEvent->p1);
    const SItemTemplate* pTemplate = pItem->GetView() != nullptr ? pItem->GetTemplate() : nullptr;
    if (pTemplate == nullptr)
        return 0;
    const CByteReader templ(pTemplate->bytes, sizeof(pTemplate->bytes));
    if (templ.I16(kTemplateItemClass) != kItemClassTask)
        return 0;

    const std::int32_t nTaskId = templ.I32(kTemplateTaskId);
    const CTask* pTask = m_pTaskMgr != nullptr ? m_pTaskMgr->FindTask(nTaskId) : nullptr;
    if (pTask == nullptr)
        return 1;
    if (pTask->IsOnLog())
    {
        ShowTip(kTipTaskOnLog);
        return 1;
    }
    if (pTask->GetState() != TS_AVAILABLE)
    {
        const int nMaxDone = pTask->GetMaxDoneCount();
        ShowTip(nMaxDone >= 1 && pTask->GetDoneCount() >= nMaxDone ? kTipDoneCountReached : kTipTaskLocked);
        return 1;
    }

    // p2 points to the two int32 values of the item command.
    const CByteReader command(reinterpret_cast<const void*>(pEvent->p2), 2 * sizeof(std::int32_t));
    const std::int32_t nA = command.I32(0);
    const std::int32_t nB = command.I32(sizeof(std::int32_t));
    switch (templ.U8(kTemplateUseKind))
    {
    case kUseKindItemCommand:
        if (g_pItemModule != nullptr)
            g_pItemModule->ItemCommand(nA, nB, 0);
        return 1;
    case kUseKindTaskItemWindow:
    {
        ITable* pTable = FindTaskTable();
        if (pTable == nullptr || g_pUIModule == nullptr)
            return 1;
        std::uint8_t key[kTaskIdKeySize] = {};
        CByteWriter keyWriter(key, sizeof(key));
        keyWriter.I32(nTaskId);
        const void* pRow = pTable->FindRow(key, kTaskIdKeySize);
        IWindow* pWindow = pRow != nullptr ? g_pUIModule->FindWindow(PLAIN_TEXT(txt::kTaskItemWindow)) : nullptr;
        if (pWindow == nullptr)
            return 1;
        const STaskPictureRow row(pRow, pTable->GetRowSize());
        ShowTaskItemWindow(*pWindow,
                           std::string(PLAIN_TEXT(txt::kTaskItemTextPrefix)) + std::string(row.TaskItemText()) +
                               PLAIN_TEXT(txt::kTaskItemTextSuffix),
                           static_cast<double>(nB));
        return 1;
    }
    default:
        return 0;
    }
}

// The host happenings that make tasks run the acceptance check again; only while started, since
// the check needs the configuration of a start.
int CQuestor::OnTaskTrigger(SModuleEvent* pEvent)
{
    if (pEvent != nullptr && m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshTriggeredTasks(static_cast<std::int32_t>(pEvent->p1));
    return 0;
}

int CQuestor::OnPlayerConditionRefresh(SModuleEvent*)
{
    if (m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshPlayerConditionTasks();
    return 0;
}

int CQuestor::OnModuleConditionRefresh(SModuleEvent*)
{
    if (m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshModuleConditionTasks();
    return 0;
}

int CQuestor::OnJobTaskRefresh(SModuleEvent* pEvent)
{
    if (pEvent != nullptr && pEvent->p2 != 0 && m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshJobTasks();
    return 0;
}

int CQuestor::OnNetMessage112(SModuleEvent* pEvent)
{
    if (pEvent == nullptr || pEvent->p2 == 0 || m_pUILogic == nullptr)
        return 0;
    // Byte 0 the sub-type, int16 result at offset 1, the body from offset 3.
    const CByteReader payload = MessagePayload(*pEvent);
    if (payload.I16(kMsg112ResultOffset) != 0)
        return 0;
    const std::size_t nBodySize = payload.Size() > kMsg112BodyOffset ? payload.Size() - kMsg112BodyOffset : 0;
    const std::uint8_t* pBody = nBodySize > 0 ? payload.Data() + kMsg112BodyOffset : nullptr;
    const std::uint8_t nSubType = payload.U8(0);
    if (nSubType == kMsg112ValueTab && m_pUILogic->m_pValActTab != nullptr)
        m_pUILogic->m_pValActTab->OnServerMessage(pBody, nBodySize);
    else if (nSubType == kMsg112RoyalCards && m_pUILogic->m_pRoyalTask != nullptr)
        m_pUILogic->m_pRoyalTask->OnServerReply(pBody, nBodySize);
    return 0;
}

int CQuestor::OnHideActivityList(SModuleEvent* pEvent)
{
    if (pEvent != nullptr && m_pUILogic != nullptr && m_pUILogic->m_pRoyalTask != nullptr)
        m_pUILogic->m_pRoyalTask->HideActivityListDlg();
    return 0;
}
