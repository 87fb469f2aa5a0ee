#include "Server/TaskNetworkLogic.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "ByteWriter.h"
#include "Tasks/Counter.h"
#include "Core/HostModules.h"
#include "IItem.h"
#include "IntClamp.h"
#include "Tasks/PracticeTask.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "Core/QuestorTaskFunctions.h"
#include "Tasks/RandomEntranceTask.h"
#include "SWidgetCommand.h"
#include "Tasks/Task.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"
#include "Server/TaskScript.h"
#include "Windows/TaskUILogic.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"
#include "kernel/ILogger.h"

namespace
{
// Task commands (byte 0 of a message of type 30).
constexpr std::uint8_t kCmdAccept = 1;
constexpr std::uint8_t kCmdSubmit = 2;
constexpr std::uint8_t kCmdAbandon = 4;
constexpr std::uint8_t kCmdFullState = 6;
constexpr std::uint8_t kCmdGuidanceGoal = 9;
constexpr std::uint8_t kCmdNpcTalk = 17;
// Message 43 (a practice task failed) and message 15 (the activity information request).
constexpr std::uint8_t kPracticeFailureCmd = 2;
constexpr std::uint8_t kActivityInfoCmd = 31;
constexpr std::uint8_t kActivityInfoSubCmd = 1;

// The hand-in request (738 bytes): head, the chosen reward indexes, the goal items.
constexpr std::size_t kSubmitSize = 738;
constexpr std::size_t kSubmitChosenCount = 9;
constexpr std::size_t kSubmitChosen = 10;
constexpr std::size_t kSubmitMaxChosen = 6;
constexpr std::size_t kSubmitItemCount = 16;
constexpr std::size_t kSubmitItems = 18;
constexpr std::size_t kSubmitItemSize = 6;
constexpr std::size_t kSubmitMaxItems = 24;
constexpr std::uint8_t kSubmitItemMarker = 255;

// Reward entries of type 3 are items; goal keys from 1000000 up are item template ids, -1 any item
// of the group named by the second key.
constexpr std::uint8_t kRewardItem = 3;
constexpr std::int32_t kFirstItemTemplate = 1000000;
constexpr std::int32_t kAnyItemOfGroup = -1;
// Containers: the bag and the submit slots; the item property that holds the count.
constexpr int kBagContainer = 1;
constexpr int kSubmitSlotContainer = 71;
constexpr int kItemCountProperty = 2;
// Family tasks done fewer than this many times hand in without a bag-space check.
constexpr int kFamilyBagCheckDoneCount = 10;

// Tips: the channel of formatted tips and the numbered texts of the client-side checks.
constexpr int kTipChannel = 5;
constexpr int kTipWrongJob = 30547;
constexpr int kTipBagFull = 20503;
constexpr int kTipWrongItem = 20568;
constexpr int kTipTooFewItems = 51028;
constexpr int kTipAccepted = 20501;
constexpr int kTipCompleted = 20502;
constexpr int kTipAbandoned = 20504;
constexpr int kTipDoneCount = 30501;

// The reply head (8 bytes) and the reply types.
constexpr std::size_t kHeadResult = 0;
constexpr std::size_t kHeadFlag = 2;
constexpr std::size_t kHeadType = 3;
constexpr std::size_t kHeadTaskId = 4;
constexpr std::size_t kBody = 8;
constexpr std::uint8_t kFlagHandleAsAccepted = 1;
enum ETaskReply : std::uint8_t
{
    TR_ACCEPTED = 1,
    TR_COMPLETED = 2,
    TR_PROGRESS = 3,
    TR_REMOVED = 4,
    TR_TASK_LIST = 6,
    TR_CYCLE = 8,
    TR_ACTOR_TIP = 11,
    TR_PRACTICE_STATE = 12,
};
// The log lines of a refused reply and of a completion without a configuration row.
constexpr int kLogLineRefused = 414;
constexpr int kLogLineCompletionWithoutRow = 1129;
constexpr int kLogLevelError3 = 3;
constexpr int kLogLevelError2 = 2;

// STaskStateRec (93 bytes) and STaskCycleRec (38 bytes).
constexpr std::size_t kStateRecSize = 93;
constexpr std::size_t kStateSubId = 5;
constexpr std::size_t kStateSubTextId = 13;
constexpr std::size_t kStateState = 33;
constexpr std::size_t kStateGoalCount = 34;
constexpr std::size_t kStateGoals = 35;
constexpr std::size_t kStateLimitCount = 59;
constexpr std::size_t kStateLimits = 60;
constexpr std::uint8_t kServerGoalsComplete = 2;
constexpr std::size_t kCycleRecSize = 38;
constexpr std::size_t kCycleKind = 4;
constexpr std::size_t kCycleBonus = 5;
constexpr std::size_t kCycleCycle = 6;
constexpr std::size_t kCycleKindData = 7;
// STaskProgressMsg.
constexpr std::size_t kProgressSubType = 0;
constexpr std::size_t kProgressList = 1;
constexpr std::size_t kProgressIndex = 2;
constexpr std::size_t kProgressValue = 3;
constexpr std::uint8_t kProgressStep = 1;
constexpr std::uint8_t kProgressGoalsComplete = 2;
constexpr std::uint8_t kProgressFailed = 3;
// STaskListMsg (the full task state) and STaskCounterRec (9 bytes).
constexpr std::size_t kListCycleCount = 838;
constexpr std::size_t kListCycles = 840;
constexpr int kListMaxCycles = 12;
constexpr std::size_t kListPracticeValue = 1296;
constexpr std::size_t kListBorderFlag = 1300;
constexpr std::size_t kListCounterCount = 1301;
constexpr std::size_t kListCounters = 1302;
constexpr int kListMaxCounters = 100;
constexpr std::size_t kCounterRecSize = 9;
constexpr std::size_t kListStateCount = 2202;
constexpr std::size_t kListStates = 2203;
constexpr int kListMaxStates = 20;
// The actor tip reply: sub-type, tip code, the actor's 64-bit id in two halves.
constexpr std::uint8_t kActorTipNamed = 2;
constexpr std::size_t kActorTipCode = 1;
constexpr std::size_t kActorTipLow = 5;
constexpr std::size_t kActorTipHigh = 9;

// Special tasks: task 10 with its guide markers, the starter tasks 13 to 15.
constexpr std::int32_t kGuideTask = 10;
constexpr std::int32_t kFirstStarterTask = 13;
constexpr std::int32_t kLastStarterTask = 15;
// Kinds that open the NPC dialog after an accept although they use sub goals.
constexpr int kKindNoDialog7 = 7;
constexpr int kKindNoDialog25 = 25;
constexpr int kKindNoDialog27 = 27;
// Practice maps have ids in this range.
constexpr int kFirstPracticeMap = 1000000;
constexpr int kLastPracticeMap = 2000000;
// The NPC speech channels of a sub-goal accept and of a plain accept.
constexpr int kSpeechGoalText = 3;
constexpr int kSpeechAcceptText = 4;
constexpr int kAcceptSpeechText = 3;  // the fourth text of a text row
// The goal-text variant of the accept speech of sub-goal tasks.
constexpr int kAcceptGoalTextVariant = 1;
// The NPC dialog module is told of each talk goal of a task with these two values.
constexpr std::uint8_t kGoalTypeTalk = 11;
constexpr int kTalkGoalKind = 8;
constexpr int kTalkGoalValue = 146;

// Widget commands of the task picture window.
constexpr int kCmdPictureText = 409;
// The path of the task image that a completion picture starts (the row's image number).
constexpr std::size_t kTaskImagePathSize = 256;
constexpr int kCmdPictureCount = 302;
constexpr int kCmdShowWindow = 209;

// Message 16 (SNpcAppearMsg): the fields this logic reads.
constexpr std::size_t kAppearHandle = 0;
constexpr std::size_t kAppearActorKind = 13;
constexpr std::size_t kAppearTemplate = 14;
constexpr std::uint8_t kActorKindNpc = 5;
constexpr std::int32_t kTemplateNpcA = 49000101;
constexpr std::int32_t kTemplateNpcB = 49000102;
constexpr std::int32_t kTemplateMarkerNpc = 49300001;
// Guide markers: creation values, offsets over the actor, the attach point and attach values.
constexpr int kMarkerMode = 1;
constexpr std::uint32_t kMarkerColour = 0xFFFFFFFFu;
constexpr int kMarkerFirstX = -80;
constexpr int kMarkerFirstY = -159;
constexpr int kMarkerNpcFirstX = -62;
constexpr int kMarkerSecondX = -105;
constexpr int kMarkerSecondY = -190;
constexpr int kMarkerAttachPoint = 9;
constexpr int kMarkerAttachLayer = 3;

CQuestor* Questor()
{
    return CQuestor::GetSingleton();
}

const CTaskResMgr* ResMgr()
{
    const CQuestor* pQuestor = Questor();
    return pQuestor != nullptr ? pQuestor->GetResMgr() : nullptr;
}

CTask* FindTask(std::int32_t nTaskId)
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    return pTaskMgr != nullptr ? pTaskMgr->FindTask(nTaskId) : nullptr;
}

ILogger* Logger()
{
    const CQuestor* pQuestor = Questor();
    IKernel* pKernel = pQuestor != nullptr ? pQuestor->GetKernel() : nullptr;
    return pKernel != nullptr ? pKernel->GetLogger() : nullptr;
}

void PostTaskEvent(int nId)
{
    if (CQuestor* pQuestor = Questor())
        pQuestor->PostEvent(EC_TASK, nId, 0, 0, 0, 0, 0);
}

void SetSelectedTask(std::int32_t nTaskId)
{
    if (CTaskUILogic* pUILogic = CTaskUILogic::GetSingleton())
        pUILogic->m_nSelectedTaskId = nTaskId;
}

// The NPC the player talks to, 0 without the NPC dialog module.
int CurrentNpcId()
{
    return g_pNpcDialogModule != nullptr ? g_pNpcDialogModule->GetCurrentNpcId() : 0;
}

// A host text that may be null.
const char* TextOrEmpty(const char* psz)
{
    return psz != nullptr ? psz : "";
}

// The name of a task's text row ("" without one).
const char* TextRowName(std::int32_t nTaskId)
{
    const CTaskResMgr* pResMgr = ResMgr();
    const STaskText* pText = pResMgr != nullptr ? pResMgr->FindTaskText(nTaskId) : nullptr;
    return pText != nullptr ? TextOrEmpty(pText->apszTexts[0]) : "";
}

// The name a task reply shows: the sub configuration's name for a kind-31 row whose sub id (above
// 0) has one, else the text row's name.
std::string TaskName(const STaskConfig& row, std::int32_t nSubId)
{
    const CTaskResMgr* pResMgr = ResMgr();
    if (row.Kind() == TK_SUB_NAMED && nSubId > 0 && pResMgr != nullptr)
        if (const STaskSubConfig* pSub = pResMgr->FindSubConfig(nSubId, row.TaskId()))
            return std::string(pSub->Name());
    return TextRowName(row.TaskId());
}

void ShowNameTip(int nCode, const std::string& strName)
{
    if (g_pTipModule != nullptr)
        g_pTipModule->ShowTipFormat(kTipChannel, nCode, PLAIN_TEXT(txt::kFormatText), strName.c_str());
}

void FireIntUIEvent(int nEventId, int nValue)
{
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(nEventId, PLAIN_TEXT(txt::kFormatInt), nValue);
}

// Refused replies whose tip is the numbered text alone, and those that show the task's name.
bool IsPlainRefusal(int nCode)
{
    switch (nCode)
    {
    case 20503: case 20509: case 20514: case 20515: case 20516:
        return true;
    default:
        return (nCode >= 20528 && nCode <= 20538) || (nCode >= 20540 && nCode <= 20549);
    }
}

bool IsNamedRefusal(int nCode)
{
    switch (nCode)
    {
    case 20507: case 20508: case 20510: case 20513: case 20517: case 20518: case 20519: case 20523: case 20524:
    case 20525:
        return true;
    default:
        return false;
    }
}

bool IsTaskOnLog(std::int32_t nTaskId)
{
    const CTask* pTask = FindTask(nTaskId);
    return pTask != nullptr && pTask->IsOnLog();
}

bool IsPracticeTask(std::int32_t nTaskId)
{
    const STaskConfig* pRow = FindTaskRow(nTaskId);
    return pRow != nullptr && pRow->Kind() == TK_PRACTICE;
}

bool LogHasTasks()
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    return pTaskMgr != nullptr && !pTaskMgr->LogIds().Empty();
}

bool FinishedListEmpty()
{
    return CountFinishedTasks() == 0;
}

void OpenTraceListWhenWanted()
{
    const CTaskUILogic* pUILogic = CTaskUILogic::GetSingleton();
    if (pUILogic != nullptr && pUILogic->m_bAutoOpenTrace && LogHasTasks())
        FireIntUIEvent(UIE_OPEN_TASK_TRACE_LIST, 1);
}

// The accept or completion picture of a task: the first picture row of the task whose picture text
// is not empty goes to the task picture window (its text, a count of -1, shown). False when no
// row had a text; otherwise the row's image number goes to *pImageNumber when it is given.
bool ShowTaskPicture(std::int32_t nTaskId, bool bCompletion, std::int32_t* pImageNumber = nullptr)
{
    const CQuestor* pQuestor = Questor();
    ITable* pTable = pQuestor != nullptr ? pQuestor->FindTaskTable() : nullptr;
    if (pTable == nullptr || g_pUIModule == nullptr)
        return false;
    const std::size_t nRowSize = pTable->GetRowSize();
    const int nRows = pTable->GetRowCount();
    std::string_view text;
    for (int i = 0; i < nRows && text.empty(); ++i)
    {
        const STaskPictureRow row(pTable->GetRow(i), nRowSize);
        if (row.Row() != nullptr && row.TaskId() == nTaskId)
        {
            text = bCompletion ? row.CompletionPicture() : row.AcceptPicture();
            if (pImageNumber != nullptr)
                *pImageNumber = row.CompletionImage();
        }
    }
    if (text.empty())
        return false;
    IWindow* pWindow = g_pUIModule->FindWindow(PLAIN_TEXT(txt::kWindowTaskPicture));
    if (pWindow == nullptr)
        return true;
    SWidgetCommand command;
    command.nCmd = kCmdPictureText;
    command.strText = std::string(PLAIN_TEXT(txt::kPicturePrefix)) + std::string(text) + PLAIN_TEXT(txt::kPictureSuffix);
    pWindow->Command(&command);
    command.nCmd = kCmdPictureCount;
    command.dValue = -1.0;
    pWindow->Command(&command);
    command.nCmd = kCmdShowWindow;
    command.dValue = 1.0;
    pWindow->Command(&command);
    return true;
}

// The NPC speech of an accepted task.
void SayAcceptSpeech(const STaskConfig& row, std::int32_t nTaskId, const CByteReader& state)
{
    if (g_pChatModule == nullptr)
        return;
    const int nNpc = CurrentNpcId();
    const CTaskResMgr* pResMgr = ResMgr();
    if (pResMgr == nullptr)
        return;
    if (row.Kind() == TK_FAMILY || row.Kind() == TK_CYCLE_BONUS)
    {
        // The goal text with its goal placeholders filled, then the task text placeholders.
        const char* pszText = TextOrEmpty(pResMgr->FormatGoalText(nTaskId, state.I32(kStateSubId),
                                                                  state.I32(kStateSubTextId), kAcceptGoalTextVariant));
        if (*pszText != '\0')
            g_pChatModule->NpcSay(nNpc, kSpeechGoalText,
                                  TextOrEmpty(pResMgr->FormatTaskText(pszText, nTaskId, false, false)));
        return;
    }
    const STaskText* pText = pResMgr->FindTaskText(row.TaskId());
    const char* pszText = pText != nullptr ? TextOrEmpty(pText->apszTexts[kAcceptSpeechText]) : "";
    if (*pszText != '\0')
        g_pChatModule->NpcSay(nNpc, kSpeechAcceptText, TextOrEmpty(pResMgr->FormatTaskText(pszText, nTaskId, false, false)));
}

// A new marker of that effect at an offset over its actor, or null.
IMarker* CreateMarker(const char* pszName, int nX, int nY)
{
    if (g_pEffectFactory == nullptr)
        return nullptr;
    static const std::uint8_t s_Params[8] = {};
    IMarker* pMarker = g_pEffectFactory->CreateMarker(pszName, s_Params, kMarkerMode, 0, kMarkerColour);
    if (pMarker != nullptr)
        pMarker->SetOffset(nX, nY);
    return pMarker;
}

// The attach point of an actor's model that markers go to, or null.
IAttachPoint* MarkerPoint(std::int32_t nHandle)
{
    IActor* pActor = nHandle != -1 && g_pActorMgr != nullptr ? g_pActorMgr->GetActor(nHandle) : nullptr;
    IActorModel* pModel = pActor != nullptr ? pActor->GetModel() : nullptr;
    return pModel != nullptr ? pModel->GetAttachPoint(kMarkerAttachPoint, 0, 0, 0) : nullptr;
}

// Attaches a marker; one that could not be attached is still the caller's, and is removed.
// Returns the marker when it was attached, else null.
IMarker* AttachMarker(IMarker* pMarker, IAttachPoint* pPoint)
{
    if (pMarker == nullptr)
        return nullptr;
    if (pPoint != nullptr && g_pEffectAttach != nullptr &&
        g_pEffectAttach->AttachMarker(pMarker, pPoint, kMarkerAttachLayer, 1, 1, 0) != -1)
        return pMarker;
    pMarker->Remove();
    return nullptr;
}

void RemoveMarker(IMarker*& pMarker)
{
    if (pMarker == nullptr)
        return;
    pMarker->Remove();
    pMarker = nullptr;
}

// Shows the guide marker pair over an NPC.
void ShowMarkers(std::int32_t nHandle, const char* pszFirst, IMarker*& pFirst, IMarker*& pSecond)
{
    IAttachPoint* pPoint = MarkerPoint(nHandle);
    if (pPoint == nullptr)
        return;
    // A pair is shown again while its first marker is missing: a second marker left from a pair
    // whose first could not be attached goes first, or it would stay over the NPC with nothing
    // left to remove it.
    RemoveMarker(pSecond);
    pFirst = CreateMarker(pszFirst, kMarkerFirstX, kMarkerFirstY);
    pSecond = CreateMarker(PLAIN_TEXT(txt::kMarkerSecond), kMarkerSecondX, kMarkerSecondY);
    pSecond = AttachMarker(pSecond, pPoint);
    pFirst = AttachMarker(pFirst, pPoint);
}

// (handle of the NPC's new appearance, the handle its pair was placed over, the pair) an NPC that
// comes back as another actor left its markers with the actor before: they are only forgotten, so
// that a new pair can be shown over the new actor.
void ForgetPairOfOldActor(std::int32_t hNew, std::int32_t& hPlaced, IMarker*& pFirst, IMarker*& pSecond)
{
    if ((pFirst == nullptr && pSecond == nullptr) || hPlaced == hNew)
        return;
    pFirst = nullptr;
    pSecond = nullptr;
    hPlaced = -1;
}

// (NPC handle, its template, its marker pair) removes the pair while the NPC is still in view as
// that NPC; otherwise the markers went with it (the host may have cleared its world) and are only
// forgotten. Both members are null afterwards.
void TakeBackPair(std::int32_t hNpc, std::int32_t nTemplateId, IMarker*& pFirst, IMarker*& pSecond)
{
    IActor* pNpc = hNpc != -1 && g_pActorMgr != nullptr ? g_pActorMgr->GetActor(hNpc) : nullptr;
    if (pNpc != nullptr && pNpc->GetTemplateId() == nTemplateId)
    {
        RemoveMarker(pFirst);
        RemoveMarker(pSecond);
    }
    pFirst = nullptr;
    pSecond = nullptr;
}

// The cycle record of a task: its cycle, the cycle bonus of kind 32 and, when asked, the kind data
// of practice and random entrance tasks.
void ApplyCycleRecord(const CByteReader& rec, bool bKindData)
{
    CTask* pTask = FindTask(rec.I32(0));
    if (pTask == nullptr)
        return;
    pTask->SetCycle(rec.I8(kCycleCycle));
    pTask->SetCycleBonus(rec.I8(kCycleBonus));
    if (!bKindData)
        return;
    const int nKind = rec.U8(kCycleKind);
    if (nKind == TK_PRACTICE)
    {
        if (auto* pPractice = dynamic_cast<CPracticeTask*>(pTask))
            rec.Bytes(kCycleKindData, pPractice->m_PracticeData, sizeof(pPractice->m_PracticeData));
    }
    else if (nKind == TK_RANDOM_ENTRANCE)
    {
        if (auto* pEntrance = dynamic_cast<CRandomEntranceTask*>(pTask))
            rec.Bytes(kCycleKindData, pEntrance->m_EntranceData, sizeof(pEntrance->m_EntranceData));
    }
}

// The practice task's state: 2 minus the server's practice value.
void SetPracticeState(std::int64_t nValue)
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    auto* pPractice = pTaskMgr != nullptr ? dynamic_cast<CPracticeTask*>(pTaskMgr->FindTask(pTaskMgr->GetPracticeTaskId()))
                                          : nullptr;
    if (pPractice == nullptr)
        return;
    pPractice->m_nPracticeState = ClampToInt32(2 - nValue);
}

// A count of a reply, clamped to the room of its record.
int ClampCount(int nCount, int nRoom)
{
    return std::clamp(nCount, 0, nRoom);
}
} // namespace

template <class TWrite>
bool CTaskNetworkLogic::SendRequest(int nMsgType, TWrite write)
{
    CByteWriter writer(m_pNetModule != nullptr ? m_pNetModule->GetSendBuffer() : nullptr, kNetSendBufferMinSize);
    if (writer.Capacity() == 0)
        return false;
    write(writer);
    if (writer.Overflowed())
        return false;
    m_pNetModule->Send(nMsgType, kNetSendFlags, 0, 0);
    return true;
}

void CTaskNetworkLogic::SendAcceptTask(std::int32_t nTaskId)
{
    SendRequest(SM_TASK, [nTaskId](CByteWriter& writer) {
        writer.U8(kCmdAccept);
        writer.I32(nTaskId);
        writer.I32(CurrentNpcId());
    });
}

void CTaskNetworkLogic::SendNpcTalk(std::int32_t nNpcId)
{
    SendRequest(SM_TASK, [nNpcId](CByteWriter& writer) {
        writer.U8(kCmdNpcTalk);
        writer.I32(nNpcId);
    });
}

void CTaskNetworkLogic::SendAbandonTask(std::int32_t nTaskId)
{
    SendRequest(SM_TASK, [nTaskId](CByteWriter& writer) {
        writer.U8(kCmdAbandon);
        writer.I32(nTaskId);
    });
}

void CTaskNetworkLogic::SendFullStateRequest()
{
    SendRequest(SM_TASK, [](CByteWriter& writer) { writer.U8(kCmdFullState); });
}

void CTaskNetworkLogic::SendGuidanceGoal(std::int32_t nTaskId, std::int32_t nTargetCount)
{
    SendRequest(SM_TASK, [nTaskId, nTargetCount](CByteWriter& writer) {
        writer.U8(kCmdGuidanceGoal);
        writer.I32(nTaskId);
        writer.I32(nTargetCount);
    });
}

void CTaskNetworkLogic::SendActivityInfoRequest()
{
    SendRequest(SM_ACTIVITY_INFO, [](CByteWriter& writer) {
        writer.Zeros(kNetSendBufferMinSize);
        writer.Seek(0);
        writer.U8(kActivityInfoCmd);
        writer.U8(kActivityInfoSubCmd);
    });
}

void CTaskNetworkLogic::SendPracticeFailure()
{
    SendRequest(SM_PRACTICE_FAILURE, [](CByteWriter& writer) { writer.U8(kPracticeFailureCmd); });
}

void CTaskNetworkLogic::SendAutoSubmit(std::int32_t nTaskId)
{
    SendRequest(SM_TASK, [nTaskId](CByteWriter& writer) {
        writer.Zeros(kSubmitSize);
        writer.Seek(0);
        writer.U8(kCmdSubmit);
        writer.I32(nTaskId);
    });
}

bool CTaskNetworkLogic::SendSubmitTask(std::int32_t nTaskId, const std::vector<std::int32_t>& chosenItemIds)
{
    const CTaskResMgr* pResMgr = ResMgr();
    const STaskConfig* pRow =
        pResMgr != nullptr && pResMgr->TaskTable() != nullptr ? pResMgr->FindTaskConfig(nTaskId) : nullptr;
    IContainerManager* pContainers = g_pItemModule != nullptr ? g_pItemModule->GetContainerManager() : nullptr;
    if (pRow == nullptr || m_pNetModule == nullptr || pContainers == nullptr || g_pTipModule == nullptr)
        return false;

    IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
    if (pRow->RequiredJob() != 0 && pPlayer != nullptr &&
        pPlayer->GetJob() != static_cast<std::int8_t>(pRow->RequiredJob()))
    {
        g_pTipModule->ShowTip(kTipWrongJob, 0);
        return false;
    }

    int nFixedItems = 0;
    for (int i = 0; i < STaskConfig::kRewardCount; ++i)
    {
        const STaskReward reward = pRow->Reward(i);
        if (reward.nType == kRewardItem && reward.nChoice == 0)
            ++nFixedItems;
    }

    // The record is built aside and copied into the send buffer only when every check passed.
    std::array<std::uint8_t, kSubmitSize> record{};
    CByteWriter writer(record.data(), record.size());
    writer.U8(kCmdSubmit);
    writer.I32(nTaskId);
    writer.I32(CurrentNpcId());

    // The index of each chosen reward among the row's entries, written without gaps: a chosen id
    // that is no choosable item reward is left out, so the server never reads it as entry 0.
    std::size_t nChosen = 0;
    for (std::size_t i = 0; i < chosenItemIds.size() && i < kSubmitMaxChosen; ++i)
    {
        for (int j = 0; j < STaskConfig::kRewardCount; ++j)
        {
            const STaskReward reward = pRow->Reward(j);
            if (reward.nType == kRewardItem && reward.nId == chosenItemIds[i] && reward.nChoice != 0)
            {
                writer.Seek(kSubmitChosen + nChosen++);
                writer.U8(static_cast<std::uint8_t>(j));
                break;
            }
        }
    }
    writer.Seek(kSubmitChosenCount);
    writer.U8(static_cast<std::uint8_t>(nChosen));
    const int nNeededSlots = nFixedItems + static_cast<int>(nChosen);

    IContainer* pBag = pContainers->FindContainer(kBagContainer, 0);
    CTask* pTask = FindTask(nTaskId);
    if (pBag == nullptr || pTask == nullptr)
        return false;
    const bool bSkipBagCheck = pRow->Kind() == TK_FAMILY && pTask->GetDoneCount() < kFamilyBagCheckDoneCount;
    if (!bSkipBagCheck && pBag->GetFreeCount() < nNeededSlots)
    {
        g_pTipModule->ShowTip(kTipBagFull, 0);
        return false;
    }

    // The n-th item goal is matched with the n-th submit slot.
    std::size_t nItems = 0;
    int nSlot = 0;
    for (int nGoal = 0; nGoal < pTask->GetGoalCount(); ++nGoal)
    {
        const STaskGoal& goal = pTask->GetGoal(nGoal)->goal;
        if (!IsHandInItemGoal(&goal))
            continue;
        IContainer* pSlots = pContainers->FindContainer(kSubmitSlotContainer, 0);
        if (pSlots == nullptr || pSlots->GetSize() < 1 || nSlot >= pSlots->GetSize())
            return false;
        IItem* pSlotItem = pSlots->GetItem(nSlot);
        IItemView* pView = pSlotItem != nullptr ? pSlotItem->GetView() : nullptr;
        IItemLink* pLink = pView != nullptr ? pView->GetSourceLink() : nullptr;
        IItem* pBagItem = pLink != nullptr ? pLink->GetItem() : nullptr;
        if (pBagItem == nullptr)
            return false;

        const bool bWrongItem =
            (goal.nKey == kAnyItemOfGroup && g_pItemModule->GetItemGroup(pBagItem->GetItemId()) != goal.nKey2) ||
            (goal.nKey >= kFirstItemTemplate && pBagItem->GetItemId() != goal.nKey);
        if (bWrongItem)
        {
            g_pTipModule->ShowTip(kTipWrongItem, 0);
            return false;
        }
        const auto nHave = static_cast<std::uint32_t>(pBagItem->GetProperty(kItemCountProperty));
        const auto nWanted = static_cast<std::uint32_t>(goal.nTarget);
        if (nHave < nWanted)
        {
            g_pTipModule->ShowTip(kTipTooFewItems, 0);
            return false;
        }
        if (nItems < kSubmitMaxItems)
        {
            // The bag and its slot must fit their bytes: a cut value would name another bag slot.
            const int nBagCode = g_pItemModule->GetBagCode(pView->GetSourceContainer());
            const int nBagSlot = pView->GetSourceSlot();
            if (nBagCode < 0 || nBagCode > 255 || nBagSlot < 0 || nBagSlot > 255)
                return false;
            const std::uint32_t nCount = std::min(nHave, nWanted);
            writer.Seek(kSubmitItems + kSubmitItemSize * nItems++);
            writer.U8(static_cast<std::uint8_t>(nBagCode));
            writer.U8(kSubmitItemMarker);
            writer.U8(static_cast<std::uint8_t>(nBagSlot));
            // The byte saturates; the 16-bit field carries the true count.
            writer.U8(static_cast<std::uint8_t>(std::min<std::uint32_t>(nCount, 255)));
            writer.I16(static_cast<std::int16_t>(std::min<std::uint32_t>(nCount, 32767)));
        }
        ++nSlot;
    }
    writer.Seek(kSubmitItemCount);
    writer.I16(static_cast<std::int16_t>(nItems));

    if (!SendRequest(SM_TASK, [&record](CByteWriter& send) { send.Bytes(record.data(), record.size()); }))
        return false;
    NotifyDialogGoals(nTaskId);
    return true;
}

void CTaskNetworkLogic::OnTaskMessage(const void* pPayload, std::size_t nLength)
{
    if (pPayload == nullptr)
        return;
    const CByteReader reply(pPayload, nLength);
    const std::int16_t nResult = reply.I16(kHeadResult);
    if (reply.U8(kHeadFlag) != kFlagHandleAsAccepted && nResult != 0)
    {
        if (ILogger* pLogger = Logger())
            pLogger->Log(kLogLevelError3, PLAIN_TEXT(txt::kSourceNetworkLogic), kLogLineRefused,
                         PLAIN_TEXT(txt::kLogReplyRefused), static_cast<int>(nResult));
        ShowRefusedTip(nResult, reply.I32(kHeadTaskId));
        return;
    }
    CQuestor* pQuestor = Questor();
    if (pQuestor != nullptr)
        pQuestor->BeginServerReply();
    switch (reply.U8(kHeadType))
    {
    case TR_ACCEPTED: OnAcceptReply(reply); break;
    case TR_COMPLETED: OnCompleteReply(reply); break;
    case TR_PROGRESS: OnProgressReply(reply); break;
    case TR_REMOVED: OnAbandonReply(reply); break;
    case TR_TASK_LIST: OnTaskListReply(reply); break;
    case TR_CYCLE: OnCycleReply(reply); break;
    case TR_ACTOR_TIP: OnActorTipReply(reply); break;
    case TR_PRACTICE_STATE: OnPracticeStateReply(reply); break;
    default: break;
    }
    if (pQuestor != nullptr)
        pQuestor->EndServerReply();
}

void CTaskNetworkLogic::ShowRefusedTip(std::int32_t nResult, std::int32_t nTaskId)
{
    if (FindTaskRow(nTaskId) == nullptr || g_pTipModule == nullptr)
        return;
    if (IsPlainRefusal(nResult))
    {
        // The format is the module's own empty text constant.
        QUESTOR_CALL_WITH_OWN_FORMAT(g_pTipModule->ShowTipFormat(kTipChannel, nResult, PLAIN_TEXT(txt::kEmptyFormat)))
    }
    else if (IsNamedRefusal(nResult))
    {
        ShowNameTip(nResult, TextRowName(nTaskId));
    }
    else if (nResult == kTipDoneCount)
    {
        if (const CTask* pTask = FindTask(nTaskId))
            g_pTipModule->ShowTipFormat(kTipChannel, kTipDoneCount, PLAIN_TEXT(txt::kTipDoneCount),
                                        pTask->GetDoneCount(), PLAIN_TEXT(txt::kDoneCountSuffix));
    }
    else
    {
        g_pTipModule->ShowTip(nResult, 0);
    }
}

void CTaskNetworkLogic::OnAcceptReply(const CByteReader& reply)
{
    const std::int32_t nHeadTaskId = reply.I32(kHeadTaskId);
    SetSelectedTask(nHeadTaskId);
    const STaskConfig* pRow = FindTaskRow(nHeadTaskId);
    if (pRow == nullptr)
        return;
    const CByteReader body = reply.Sub(kBody, reply.Size());
    const CByteReader state = body.Sub(0, kStateRecSize);
    const std::int32_t nTaskId = state.I32(0);
    CTask* pTask = FindTask(nTaskId);
    // A record that the task cannot take (a counter its row needs or the named sub row is missing)
    // accepts nothing, so nothing may tell of an accept.
    if (pTask != nullptr && !pTask->CanTakeAcceptRecord(body.Data(), static_cast<int>(body.Size())))
    {
        if (ILogger* pLogger = Logger())
            pLogger->Log(kLogLevelError2, PLAIN_TEXT(txt::kSourceNetworkLogic), __LINE__,
                         PLAIN_TEXT(txt::kLogAcceptNotTaken), static_cast<int>(nTaskId));
        return;
    }
    ShowNameTip(kTipAccepted, TaskName(*pRow, state.I32(kStateSubId)));
    PostTaskEvent(TE_TASK_ACCEPTED);
    if (pTask == nullptr)
        return;
    pTask->OnAccepted(body.Data(), static_cast<int>(body.Size()));
    if (state.U8(kStateState) == kServerGoalsComplete)
        pTask->OnGoalsComplete();
    const int nGoals = ClampCount(state.I8(kStateGoalCount), CTask::kMaxGoals);
    for (int i = 0; i < nGoals; ++i)
        pTask->OnProgress(CTask::kGoalList, i, state.I32(kStateGoals + 4 * static_cast<std::size_t>(i)));
    const int nLimits = ClampCount(state.I8(kStateLimitCount), CTask::kMaxLimits);
    for (int i = 0; i < nLimits; ++i)
        pTask->OnProgress(CTask::kLimitList, i, state.I32(kStateLimits + 4 * static_cast<std::size_t>(i)));

    const CTaskUILogic* pUILogic = CTaskUILogic::GetSingleton();
    if (pUILogic == nullptr)
        return;
    FireEmptyUIEvent(UIE_UPDATE_TASK_DIALOG);
    FireEmptyUIEvent(UIE_UPDATE_TASK_TRACE_LIST);
    FireEmptyUIEvent(UIE_SHOW_TASK_BTN_EFFECT);
    SayAcceptSpeech(*pRow, nHeadTaskId, state);
    if (CQuestor* pQuestor = Questor())
        pQuestor->OnTaskAcceptedFollowUp(nTaskId);
    if (CTaskScript* pScript = CTaskScript::GetSingleton())
        pScript->CallTaskScript(nTaskId, CTaskScript::CallbackName(TSC_ACCEPTED), nullptr);
    FireIntUIEvent(UIE_TASK_ACCEPT, nTaskId);

    if (nTaskId == kGuideTask && FinishedListEmpty())
        UpdateNpcMarkers();
    if (nTaskId >= kFirstStarterTask && nTaskId <= kLastStarterTask)
        if (CQuestor* pQuestor = Questor())
            pQuestor->PostEventShort(EC_TASK, TE_STARTER_TASKS, 0, 0, 0, 0);
    OpenTraceListWhenWanted();

    const int nKind = pRow->Kind();
    if (pTask->UsesSubGoals() && nKind != kKindNoDialog7 && nKind != kKindNoDialog25 && nKind != kKindNoDialog27 &&
        nKind != TK_SUB_NAMED)
    {
        if (g_pUIModule != nullptr)
            g_pUIModule->FireUIEvent(UIE_OPEN_NPC_DLG, PLAIN_TEXT(txt::kFormatThreeInts), 1, 1, nTaskId);
    }
    else if (!IsPracticeTask(pRow->TaskId()) || PlayerLeadsTeam())
    {
        const STaskConfig* pTaskRow = FindTaskRow(nTaskId);
        if (pTaskRow == nullptr || pTaskRow->Kind() != kKindNoDialog7)
            if (CTaskUILogic* pHintLogic = CTaskUILogic::GetSingleton())
                pHintLogic->CheckTargetNpcHint();
    }
    ShowTaskPicture(nTaskId, false);
}

void CTaskNetworkLogic::OnCompleteReply(const CByteReader& reply)
{
    const std::int16_t nResult = reply.I16(kHeadResult);
    if (nResult != 0)
    {
        // A refused reply that carried the flag: the result code alone, nothing changes.
        if (g_pTipModule != nullptr)
            g_pTipModule->ShowTip(nResult, 0);
        return;
    }
    const std::int32_t nTaskId = reply.I32(kHeadTaskId);
    CTask* pTask = FindTask(nTaskId);
    SetSelectedTask(nTaskId);
    const STaskConfig* pRow = FindTaskRow(nTaskId);
    if (pRow == nullptr)
    {
        if (ILogger* pLogger = Logger())
            pLogger->Log(kLogLevelError2, PLAIN_TEXT(txt::kSourceNetworkLogic), kLogLineCompletionWithoutRow,
                         PLAIN_TEXT(txt::kLogCompletionWithoutRow), static_cast<int>(nTaskId));
        return;
    }
    // A kind-31 task is named by its current sub configuration, and by nothing without one.
    std::string strName;
    if (pRow->Kind() != TK_SUB_NAMED)
        strName = TextRowName(nTaskId);
    else if (pTask != nullptr && pTask->GetSubId() > 0 && pTask->GetSubConfig() != nullptr)
        strName = TextHead(pTask->GetSubConfig()->Name(), 259);
    ShowNameTip(kTipCompleted, strName);
    PostTaskEvent(TE_TASK_COMPLETED);
    if (pTask == nullptr)
        return;
    pTask->OnFinished();
    if (CTaskUILogic::GetSingleton() != nullptr)
        CTaskUILogic::NotifyTaskWindows();
    if (CQuestor* pQuestor = Questor())
        pQuestor->OnTaskCompletedFollowUp(nTaskId);
    if (CTaskScript* pScript = CTaskScript::GetSingleton())
        pScript->OnTaskFinished(nTaskId);
    if (nTaskId == kGuideTask)
        UpdateNpcMarkers();
    CTaskUILogic* pUILogic = CTaskUILogic::GetSingleton();
    if (!IsKind7Task(Questor(), nTaskId) && pUILogic != nullptr)
        pUILogic->CheckTargetNpcHint();
    std::int32_t nImageNumber = 0;
    CQuestor* pQuestor = Questor();
    if (ShowTaskPicture(nTaskId, true, &nImageNumber) && pQuestor != nullptr)
    {
        char szPath[kTaskImagePathSize];
        FormatText(szPath, sizeof(szPath), PLAIN_TEXT(txt::kTaskImageFormat), static_cast<int>(nImageNumber));
        pQuestor->LoadTaskImage(szPath);
    }
}

void CTaskNetworkLogic::OnProgressReply(const CByteReader& reply)
{
    const std::int32_t nTaskId = reply.I32(kHeadTaskId);
    SetSelectedTask(nTaskId);
    CTask* pTask = FindTask(nTaskId);
    if (pTask == nullptr)
        return;
    const CByteReader body = reply.Sub(kBody, reply.Size());
    const int nOldState = pTask->GetState();
    const int nIndex = body.I8(kProgressIndex);
    pTask->OnProgress(body.I8(kProgressList), nIndex, body.I32(kProgressValue));
    const std::uint8_t nSubType = body.U8(kProgressSubType);
    if (nSubType == kProgressFailed)
    {
        pTask->OnFailed();
        if (FindTaskRow(nTaskId) != nullptr && g_pChatModule != nullptr)
        {
            char szLine[512];
            FormatText(szLine, sizeof(szLine), PLAIN_TEXT(txt::kChatTaskFailed), TextRowName(nTaskId));
            g_pChatModule->PrintLine(szLine);
        }
        const int nMap = g_pActorMgr != nullptr ? g_pActorMgr->GetCurrentMapId() : 0;
        if (IsPracticeTask(nTaskId) && nMap >= kFirstPracticeMap && nMap <= kLastPracticeMap)
            SendPracticeFailure();
    }
    else if (nSubType == kProgressGoalsComplete)
    {
        pTask->OnGoalsComplete();
        const STaskGoalState* pGoal = pTask->GetGoal(nIndex);
        CTaskScript* pScript = CTaskScript::GetSingleton();
        if (pGoal != nullptr && pScript != nullptr)
            pScript->OnTaskUpdated(nTaskId, pGoal->goal.nType, pGoal->goal.nKey, pGoal->goal.nKey2, pGoal->nCurrent);
    }
    else if (nSubType == kProgressStep && nOldState == TS_GOALS_COMPLETE)
    {
        pTask->OnGoalsIncomplete();
    }
    if (nSubType == kProgressGoalsComplete && nOldState != TS_GOALS_COMPLETE && nTaskId == kGuideTask &&
        FinishedListEmpty())
        UpdateNpcMarkers();
    if (CTaskUILogic::GetSingleton() != nullptr)
        CTaskUILogic::NotifyTaskWindows();
}

void CTaskNetworkLogic::OnAbandonReply(const CByteReader& reply)
{
    SetSelectedTask(0);
    const std::int32_t nTaskId = reply.I32(kHeadTaskId);
    CTask* pTask = FindTask(nTaskId);
    if (pTask == nullptr)
        return;
    pTask->OnAbandoned();
    if (const STaskConfig* pRow = FindTaskRow(nTaskId))
        ShowNameTip(kTipAbandoned, TaskName(*pRow, pTask->GetSubId()));
    if (CTaskUILogic::GetSingleton() != nullptr)
        CTaskUILogic::NotifyTaskWindows();
    if (CTaskScript* pScript = CTaskScript::GetSingleton())
        pScript->OnTaskRemoved(nTaskId);
    if (nTaskId == kGuideTask)
    {
        UpdateNpcMarkers();
        if (CQuestor* pQuestor = Questor())
            pQuestor->RunGuidanceEvent(kGuideTask);
    }
    NotifyDialogGoals(nTaskId);
}

void CTaskNetworkLogic::OnTaskListReply(const CByteReader& reply)
{
    // The reply is the whole state of the player's tasks: after an earlier full state of this start
    // (a reconnect, another character) every task and counter starts again from where it was built,
    // so nothing that the reply does not name stays from the earlier one.
    CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (m_bFullStateApplied && pTaskMgr != nullptr)
        pTaskMgr->ResetPlayerState();
    m_bFullStateApplied = true;

    const CByteReader body = reply.Sub(kBody, reply.Size());
    const int nStates = ClampCount(body.I8(kListStateCount), kListMaxStates);
    if (nStates > 0)
        SetSelectedTask(body.I32(kListStates));

    const int nCounters = ClampCount(body.U8(kListCounterCount), kListMaxCounters);
    const CCounterMgr* pCounters = CCounterMgr::GetSingleton();
    for (int i = 0; i < nCounters && pCounters != nullptr; ++i)
    {
        const CByteReader rec = body.Sub(kListCounters + kCounterRecSize * static_cast<std::size_t>(i), kCounterRecSize);
        SCounter* pCounter = pCounters->FindCounter(rec.I8(0), rec.I32(1));
        if (pCounter == nullptr)
            continue;
        const std::int32_t nValue = rec.I32(5);
        pCounter->nLimit = std::max(pCounter->nLimit, nValue);
        pCounter->nCount = std::max(nValue, 0);
    }

    if (pTaskMgr != nullptr)
        pTaskMgr->StoreServerDate();
    ApplyCompletedBitmap(Questor(), body);
    for (int i = 0; i < nStates; ++i)
        if (CTask* pTask = FindTask(body.I32(kListStates + kStateRecSize * static_cast<std::size_t>(i))))
            pTask->SyncFromServer(body.Data(), static_cast<int>(body.Size()), i);
    if (pTaskMgr != nullptr)
        pTaskMgr->OnTasksSynced();

    const int nCycles = ClampCount(body.I16(kListCycleCount), kListMaxCycles);
    for (int i = 0; i < nCycles; ++i)
        ApplyCycleRecord(body.Sub(kListCycles + kCycleRecSize * static_cast<std::size_t>(i), kCycleRecSize), true);

    if (body.U8(kListBorderFlag) != 0 && pTaskMgr != nullptr)
    {
        for (const int nKind : {TK_BORDER_GROUP, TK_BORDER})
        {
            const int nCount = pTaskMgr->GetKindTaskCount(nKind);
            for (int i = 0; i < nCount; ++i)
                if (CTask* pTask = pTaskMgr->GetKindTask(nKind, i))
                    pTask->SetEnabled(true);
        }
    }
    SetPracticeState(body.I32(kListPracticeValue));
    PostTaskEvent(TE_TASKS_SYNCED);
    if (FinishedListEmpty())
        UpdateNpcMarkers();
    OpenTraceListWhenWanted();
}

void CTaskNetworkLogic::OnCycleReply(const CByteReader& reply)
{
    ApplyCycleRecord(reply.Sub(kBody, kCycleRecSize), false);
}

void CTaskNetworkLogic::OnActorTipReply(const CByteReader& reply)
{
    const CByteReader body = reply.Sub(kBody, reply.Size());
    if (body.U8(0) != kActorTipNamed || g_pTipModule == nullptr)
        return;
    IActor* pActor = g_pActorMgr != nullptr ? g_pActorMgr->FindActor(body.I32(kActorTipLow), body.I32(kActorTipHigh))
                                            : nullptr;
    const char* pszName = pActor != nullptr ? TextOrEmpty(pActor->GetName()) : PLAIN_TEXT(txt::kNoActorName);
    g_pTipModule->ShowTipFormat(kTipChannel, body.I32(kActorTipCode), PLAIN_TEXT(txt::kFormatText), pszName);
}

void CTaskNetworkLogic::OnPracticeStateReply(const CByteReader& reply)
{
    SetPracticeState(reply.I8(kBody));
}

void CTaskNetworkLogic::NotifyDialogGoals(std::int32_t nTaskId)
{
    const STaskConfig* pRow = FindTaskRow(nTaskId);
    if (pRow == nullptr || g_pNpcDialogModule == nullptr)
        return;
    for (int i = 0; i < STaskConfig::kGoalCount; ++i)
    {
        const STaskGoal goal = pRow->Goal(i);
        if (goal.nType == kGoalTypeTalk)
            g_pNpcDialogModule->NotifyTalkGoal(goal.nKey, kTalkGoalKind, kTalkGoalValue);
    }
}

void CTaskNetworkLogic::OnNpcAppear(const void* pPayload, std::size_t nLength)
{
    const CByteReader msg(pPayload, nLength);
    if (msg.Size() == 0 || msg.U8(kAppearActorKind) != kActorKindNpc)
        return;
    const std::int32_t nHandle = msg.I32(kAppearHandle);
    switch (msg.I32(kAppearTemplate))
    {
    case kTemplateNpcA:
        ForgetPairOfOldActor(nHandle, m_hPlacedA, m_pMarkA1, m_pMarkA2);
        m_hNpcA = nHandle;
        UpdateNpcMarkers();
        break;
    case kTemplateNpcB:
        ForgetPairOfOldActor(nHandle, m_hPlacedB, m_pMarkB1, m_pMarkB2);
        m_hNpcB = nHandle;
        UpdateNpcMarkers();
        break;
    case kTemplateMarkerNpc:
    {
        // These markers go with the actor; they are kept only for the end of the session. One that
        // could not be attached is removed at once.
        IMarker* pFirst = CreateMarker(PLAIN_TEXT(txt::kMarkerNpcC), kMarkerNpcFirstX, kMarkerFirstY);
        IMarker* pSecond = CreateMarker(PLAIN_TEXT(txt::kMarkerSecond), kMarkerSecondX, kMarkerSecondY);
        IAttachPoint* pPoint = MarkerPoint(nHandle);
        pSecond = AttachMarker(pSecond, pPoint);
        pFirst = AttachMarker(pFirst, pPoint);
        if (pFirst != nullptr || pSecond != nullptr)
            m_ViewMarkers.push_back({nHandle, pFirst, pSecond});
        break;
    }
    default:
        break;
    }
}

void CTaskNetworkLogic::UpdateNpcMarkers()
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    const bool bOnLog = IsTaskOnLog(kGuideTask);
    const bool bFinished = pTaskMgr != nullptr && pTaskMgr->FinishedIds().Contains(kGuideTask);
    if (bFinished)
    {
        RemoveMarker(m_pMarkA1);
        RemoveMarker(m_pMarkA2);
        RemoveMarker(m_pMarkB1);
        RemoveMarker(m_pMarkB2);
    }
    else if (!bOnLog)
    {
        // Task 10 left the log (given up): NPC B's pair goes before NPC A's comes back.
        RemoveMarker(m_pMarkB1);
        RemoveMarker(m_pMarkB2);
        if (m_pMarkA1 == nullptr)
        {
            ShowMarkers(m_hNpcA, PLAIN_TEXT(txt::kMarkerNpcA), m_pMarkA1, m_pMarkA2);
            m_hPlacedA = m_hNpcA;
        }
    }
    else
    {
        RemoveMarker(m_pMarkA1);
        RemoveMarker(m_pMarkA2);
        if (m_pMarkB1 == nullptr)
        {
            ShowMarkers(m_hNpcB, PLAIN_TEXT(txt::kMarkerNpcB), m_pMarkB1, m_pMarkB2);
            m_hPlacedB = m_hNpcB;
        }
    }
}

void CTaskNetworkLogic::ForgetNpc(std::int32_t nHandle)
{
    if (nHandle == -1)
        return;
    if (nHandle == m_hNpcA)
    {
        m_pMarkA1 = nullptr;
        m_pMarkA2 = nullptr;
        m_hNpcA = -1;
        m_hPlacedA = -1;
    }
    if (nHandle == m_hNpcB)
    {
        m_pMarkB1 = nullptr;
        m_pMarkB2 = nullptr;
        m_hNpcB = -1;
        m_hPlacedB = -1;
    }
    std::erase_if(m_ViewMarkers, [nHandle](const SViewMarkers& placed) { return placed.hNpc == nHandle; });
}

void CTaskNetworkLogic::TakeBackMarkers()
{
    TakeBackPair(m_hPlacedA, kTemplateNpcA, m_pMarkA1, m_pMarkA2);
    TakeBackPair(m_hPlacedB, kTemplateNpcB, m_pMarkB1, m_pMarkB2);
    m_hPlacedA = -1;
    m_hPlacedB = -1;
    for (SViewMarkers& placed : m_ViewMarkers)
        TakeBackPair(placed.hNpc, kTemplateMarkerNpc, placed.pFirst, placed.pSecond);
    m_ViewMarkers.clear();
}
