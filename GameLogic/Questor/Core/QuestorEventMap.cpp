// The module object's event map and its dispatch, and the routes of the task and NPC appearance
// messages to the network logic.
#include "Core/Questor.h"

#include "ByteReader.h"
#include "Core/QuestorDefs.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "kernel/IEventManager.h"
#include "Activities/RoyalTask.h"
#include "Windows/TaskUILogic.h"

namespace
{
// The task reply head: the reply type, and the sub-type at the start of a progress reply's body.
constexpr std::size_t kReplyTypeOffset = 3;
// The reply is read at fixed offsets: a 16-bit result at 0, where anything but 0 means refused,
// the reply type at 3 and the first body byte at 8.
constexpr std::size_t kReplyBodyOffset = 8;
constexpr std::uint8_t kReplyProgress = 3;
constexpr std::uint8_t kReplyRemoved = 4;
constexpr std::uint8_t kProgressGoalsComplete = 2;

// One table drives both subscription and dispatch, so adding a row is enough to have an event
// delivered and handled. The row with the null handler must stay last, because the loops over the
// table stop on it and not on a count; a null handler higher up would cut off the rows below it.
const SEventMapEntry s_EventMapEntries[] = {
    {EC_MODULE, ME_START, &CQuestor::OnInit},
    {EC_MODULE, ME_STOP, &CQuestor::OnShutdown},
    {EC_TASK, TE_ACCEPT_REQUEST, &CQuestor::OnAcceptRequest},
    {EC_NET_MESSAGE, SM_NPC_APPEAR, &CQuestor::OnNpcAppearMessage},
    {EC_GAME, 1156, &CQuestor::OnActorGone},
    {EC_NET_MESSAGE, SM_TASK, &CQuestor::OnTaskNetMessage},
    {EC_NET_MESSAGE, SM_ACTIVITY_INFO, &CQuestor::OnActivityInfoMessage},
    {EC_NET_MESSAGE, SM_CLEAR_TASK_ACTORS, &CQuestor::OnNetMessage19},
    {EC_NET_MESSAGE, SM_HIDE_ACTIVITY_LIST, &CQuestor::OnNetMessage107},
    {EC_GAME, 1132, &CQuestor::OnLevelUp},
    {EC_GAME, 1206, &CQuestor::OnTipsEvent},
    {EC_GAME, 1134, &CQuestor::OnRefreshEvent},
    {EC_TASK_ACTION, 2, &CQuestor::OnTaskAction},
    {EC_GAME, 1501, &CQuestor::OnGuidanceTrigger},
    {EC_ITEM, 11, &CQuestor::OnBagGuidanceCheck},
    {EC_CATEGORY_4700, 2, &CQuestor::OnIgnoredEvent},
    {EC_TASK, TE_GUIDANCE, &CQuestor::OnGuidanceEvent},
    {EC_TASK, TE_GUIDANCE_CHECK, &CQuestor::OnGuidanceCheck},
    {EC_NET_MESSAGE, SM_ENTER_WORLD, &CQuestor::OnEnterWorldMessage},
    {EC_GAME, 1140, &CQuestor::OnItemClassEvent},
    {EC_GAME, 1701, &CQuestor::OnPlayerMoved},
    {EC_CATEGORY_4600, 2, &CQuestor::OnRankEvent},
    {EC_NET_MESSAGE, SM_BORDER_TASKS, &CQuestor::OnNetMessage32},
    {EC_AUTO_NAVI, 15, &CQuestor::OnAutoNaviStart},
    {EC_AUTO_NAVI, 16, &CQuestor::OnAutoNaviNoop},
    {EC_AUTO_NAVI, 14, &CQuestor::OnAutoNaviEnd},
    {EC_CATEGORY_4600, 3, &CQuestor::OnTaskTrigger},
    {EC_GAME, 1809, &CQuestor::OnPlayerConditionRefresh},
    {EC_CATEGORY_4900, 3, &CQuestor::OnModuleConditionRefresh},
    {EC_CATEGORY_4900, 5, &CQuestor::OnModuleConditionRefresh},
    {EC_CATEGORY_4900, 4, &CQuestor::OnModuleConditionRefresh},
    {EC_ITEM, 5, &CQuestor::OnUseTaskItem},
    {EC_TASK, TE_ACCEPT_BY_ID, &CQuestor::OnAcceptById},
    {EC_ITEM, 26, &CQuestor::OnJobTaskRefresh},
    {EC_NET_MESSAGE, SM_ACTIVITY_FRAME, &CQuestor::OnNetMessage112},
    {EC_CATEGORY_2200, 14, &CQuestor::OnHideActivityList},
    {EC_CATEGORY_2200, 12, &CQuestor::OnHideActivityList},
    {0, 0, nullptr},
};

// The null first member means there is no base map, which ends the chain walked by SubscribeEvents
// and UnsubscribeEvents.
const SEventMap s_EventMap = {nullptr, s_EventMapEntries};
} // namespace

const SEventMap* CQuestor::GetEventMap()
{
    return &s_EventMap;
}

// Registers this object under its module id for the category and id of each row, following the
// chain of base maps. Returns -1 without a manager, otherwise 0.
int CQuestor::SubscribeEvents(IEventManager* pManager)
{
    if (pManager == nullptr)
        return -1;
    for (const SEventMap* pMap = GetEventMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
        for (const SEventMapEntry* pRow = pMap->pEntries; pRow->pfnHandler != nullptr; ++pRow)
            pManager->Subscribe(pRow->nCategory, pRow->nId, GetId(), this);
    return 0;
}

// Mirrors SubscribeEvents: the same walk yields the same category, id and module id, so the tables
// must not change between the two calls or a subscription would stay behind.
int CQuestor::UnsubscribeEvents(IEventManager* pManager)
{
    if (pManager == nullptr)
        return -1;
    for (const SEventMap* pMap = GetEventMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
        for (const SEventMapEntry* pRow = pMap->pEntries; pRow->pfnHandler != nullptr; ++pRow)
            pManager->Unsubscribe(pRow->nCategory, pRow->nId, GetId());
    return 0;
}

// Runs the handlers of the matching rows in table order until one of them ends the dispatch.
int CQuestor::OnEvent(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 0;
    int nResult = 0;
    for (const SEventMapEntry* pRow = GetEventMap()->pEntries; pRow->pfnHandler != nullptr; ++pRow)
    {
        // A 0 in a row matches any category or id. The closing row holds 0 in both, but its null
        // handler ends the loop before it could match.
        if ((pRow->nCategory == 0 || pRow->nCategory == pEvent->nCategory) &&
            (pRow->nId == 0 || pRow->nId == pEvent->nId))
        {
            nResult = (this->*pRow->pfnHandler)(pEvent);
            // Results 1 and 2 stop the scan and go back to the caller; after any other value later
            // rows may still match. A refused task reply, for example, ends here with 1.
            if (nResult == 1 || nResult == 2)
                return nResult;
        }
    }
    // This is the result of the last handler that ran, or 0 when no row matched.
    return nResult;
}

// The two server messages that go to the network logic. The other handlers are in
// QuestorHandlers.cpp, QuestorFollowUps.cpp (accept by id) and QuestorGuidance.cpp (beginner
// guidance).
int CQuestor::OnNpcAppearMessage(SModuleEvent* pEvent)
{
    if (pEvent != nullptr && pEvent->p2 != 0 && m_pNetLogic != nullptr)
    {
        const CByteReader payload = MessagePayload(*pEvent);
        m_pNetLogic->OnNpcAppear(payload.Data(), payload.Size());
    }
    return 0;
}

int CQuestor::OnTaskNetMessage(SModuleEvent* pEvent)
{
    if (pEvent == nullptr || pEvent->p2 == 0)
        return 0;
    const CByteReader payload = MessagePayload(*pEvent);
    // Outside start-up and shut-down there is no network logic to take the reply; a refused reply
    // ends the dispatch all the same, as the refusal is read from the reply itself.
    if (m_pNetLogic != nullptr)
        m_pNetLogic->OnTaskMessage(payload.Data(), payload.Size());
    if (payload.I16(0) != 0)
        return 1;
    if (m_pNetLogic == nullptr)
        return 0;
    // A progress reply whose goals are complete, and a removal reply, are announced to the host.
    const std::uint8_t nReplyType = payload.U8(kReplyTypeOffset);
    if (nReplyType == kReplyProgress && payload.U8(kReplyBodyOffset) == kProgressGoalsComplete)
        PostEvent(EC_TASK, TE_TASK_PROGRESS, 0, 0, 0, 0, 0);
    else if (nReplyType == kReplyRemoved)
        PostEvent(EC_TASK, TE_TASK_REMOVED, 0, 0, 0, 0, 0);
    if (m_pUILogic != nullptr && m_pUILogic->m_pRoyalTask != nullptr)
        m_pUILogic->m_pRoyalTask->OnTaskEvent(payload.Data(), payload.Size());
    return 0;
}
