// The module object's event map and its dispatch, and the handlers whose work is still to come.
#include "Questor.h"

#include "QuestorDefs.h"
#include "TaskMgr.h"
#include "kernel/IEventManager.h"

namespace
{
// OnEvent tries these rows from top to bottom, and subscribing and unsubscribing walk the same
// table, so one new row is enough to both receive and route an event. The row with the null
// handler must stay last because it is the only thing that stops those loops. Several keys may
// share a handler, as ids 3, 4 and 5 of EC_CATEGORY_4900 do.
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

// The null first field says that there is no base map, so the loops over the map chain end after
// this one table.
const SEventMap s_EventMap = {nullptr, s_EventMapEntries};
} // namespace

// Hands out the address of static constant data, so the result is never null and stays valid.
// OnEvent relies on that and reads the rows without a check.
const SEventMap* CQuestor::GetEventMap()
{
    return &s_EventMap;
}

// Registers this object once for each row under the id from GetId(). A null manager gives -1
// before any row is touched.
int CQuestor::SubscribeEvents(IEventManager* pManager)
{
    if (pManager == nullptr)
        return -1;
    // The outer loop follows the chain of base maps and the inner one stops at the null handler.
    // With the present map the outer step yields null after one pass.
    for (const SEventMap* pMap = GetEventMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
        for (const SEventMapEntry* pRow = pMap->pEntries; pRow->pfnHandler != nullptr; ++pRow)
            pManager->Subscribe(pRow->nCategory, pRow->nId, GetId(), this);
    return 0;
}

// Mirrors SubscribeEvents row by row. The manager gets the id here and not the object, so GetId()
// must still return the value used when subscribing.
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

// Runs the matching handlers in table order until one returns 1 or 2, which becomes the result at
// once. Otherwise the result of the last handler that ran is returned, or 0 when no row matches or
// the event is null.
int CQuestor::OnEvent(SModuleEvent* pEvent)
{
    if (pEvent == nullptr)
        return 0;
    int nResult = 0;
    for (const SEventMapEntry* pRow = GetEventMap()->pEntries; pRow->pfnHandler != nullptr; ++pRow)
    {
        // Both keys must agree, and a 0 in the row agrees with any value: a row with category
        // EC_ITEM and id 0 would take events 5, 11 and 26 alike. The closing row also holds zeros
        // but never gets here, as its null handler ends the loop first.
        if ((pRow->nCategory == 0 || pRow->nCategory == pEvent->nCategory) &&
            (pRow->nId == 0 || pRow->nId == pEvent->nId))
        {
            nResult = (this->*pRow->pfnHandler)(pEvent);
            // Any other value lets later rows see the event too, and their result replaces this
            // one: 3 followed by 0 from a later match returns 0.
            if (nResult == 1 || nResult == 2)
                return nResult;
        }
    }
    return nResult;
}

// Handlers whose behaviour arrives with the task model, the server conversation, the guidance and
// the activity features. Until then each returns 0 without effect.
int CQuestor::OnAcceptRequest(SModuleEvent*) { return 0; }
int CQuestor::OnNpcAppearMessage(SModuleEvent*) { return 0; }
int CQuestor::OnActorGone(SModuleEvent*) { return 0; }
int CQuestor::OnTaskNetMessage(SModuleEvent*) { return 0; }
int CQuestor::OnActivityInfoMessage(SModuleEvent*) { return 0; }
int CQuestor::OnNetMessage19(SModuleEvent*) { return 0; }
int CQuestor::OnNetMessage107(SModuleEvent*) { return 0; }

// The event is not read, so the refresh does not depend on the new level being passed in.
int CQuestor::OnLevelUp(SModuleEvent*)
{
    // [later: the tips button event, the level-one hint box with the navigation line, and the
    // level goal tips, before the refresh]
    if (m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshActiveTasks();
    // [later: the activity level-up event with the new level]
    return 0;
}

int CQuestor::OnTipsEvent(SModuleEvent*) { return 0; }
int CQuestor::OnRefreshEvent(SModuleEvent*) { return 0; }
int CQuestor::OnTaskAction(SModuleEvent*) { return 0; }
int CQuestor::OnGuidanceTrigger(SModuleEvent*) { return 0; }
int CQuestor::OnBagGuidanceCheck(SModuleEvent*) { return 0; }
int CQuestor::OnIgnoredEvent(SModuleEvent*) { return 0; }
int CQuestor::OnGuidanceEvent(SModuleEvent*) { return 0; }
int CQuestor::OnGuidanceCheck(SModuleEvent*) { return 0; }
int CQuestor::OnEnterWorldMessage(SModuleEvent*) { return 0; }
int CQuestor::OnItemClassEvent(SModuleEvent*) { return 0; }
int CQuestor::OnPlayerMoved(SModuleEvent*) { return 0; }
int CQuestor::OnRankEvent(SModuleEvent*) { return 0; }
int CQuestor::OnNetMessage32(SModuleEvent*) { return 0; }
int CQuestor::OnAutoNaviStart(SModuleEvent*) { return 0; }
int CQuestor::OnAutoNaviNoop(SModuleEvent*) { return 0; }
int CQuestor::OnAutoNaviEnd(SModuleEvent*) { return 0; }

// The host happenings that make tasks run the acceptance check again; only while started, since
// the check needs the configuration of a start.
int CQuestor::OnTaskTrigger(SModuleEvent* pEvent)
{
    // The null test must come first because p1 is read from the event. The cast hands p1 on as a
    // signed 32-bit value.
    if (pEvent != nullptr && m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshTriggeredTasks(static_cast<std::int32_t>(pEvent->p1));
    return 0;
}

// Uses nothing from the event, so even a null one starts the refresh as long as the module is
// started and has its task manager.
int CQuestor::OnPlayerConditionRefresh(SModuleEvent*)
{
    if (m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshPlayerConditionTasks();
    return 0;
}

// Serves three rows of the map and does not look at which id arrived, so each of them causes the
// same full refresh.
int CQuestor::OnModuleConditionRefresh(SModuleEvent*)
{
    if (m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshModuleConditionTasks();
    return 0;
}

int CQuestor::OnUseTaskItem(SModuleEvent*) { return 0; }
int CQuestor::OnAcceptById(SModuleEvent*) { return 0; }

int CQuestor::OnJobTaskRefresh(SModuleEvent* pEvent)
{
    // A p2 of 0 means no refresh; any other value only opens the gate and is not passed on.
    if (pEvent != nullptr && pEvent->p2 != 0 && m_bStarted && m_pTaskMgr != nullptr)
        m_pTaskMgr->RefreshJobTasks();
    return 0;
}

int CQuestor::OnNetMessage112(SModuleEvent*) { return 0; }
int CQuestor::OnHideActivityList(SModuleEvent*) { return 0; }
