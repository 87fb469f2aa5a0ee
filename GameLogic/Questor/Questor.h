#pragma once
// CQuestor: the module object, one per process. It binds the host modules on the start event,
// creates and owns the task parts, routes host events through its event map, runs the per-frame
// update and answers the task queries of IQuestor.
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "IQuestor.h"
#include "kernel/CSingleton.h"
#include "kernel/TModuleHelper.h"

struct lua_State;
class CTaskUILogic;
class CTaskResMgr;
class CTaskNetworkLogic;
class CTaskActor;
class CTaskScript;
class CTaskMgr;
class CCounterMgr;
class IGoalTargetModule;
class IImage;
class IActor;
class STaskConfig;
class CQuestor;

// One row of the event map: 0 in a key field matches any value; a row with a null handler ends it.
struct SEventMapEntry
{
    int nCategory;
    int nId;
    int (CQuestor::*pfnHandler)(SModuleEvent* pEvent);
};

// The event map descriptor: an optional base map and the first row.
struct SEventMap
{
    const SEventMap* (*pfnGetBaseMap)();
    const SEventMapEntry* pEntries;
};

class CQuestor : public TModuleHelper<IQuestor>, public CSingleton<CQuestor>
{
public:
    CQuestor();
    ~CQuestor() override;

    // IEventListener
    int SubscribeEvents(IEventManager* pManager) override;
    int UnsubscribeEvents(IEventManager* pManager) override;
    int OnEvent(SModuleEvent* pEvent) override;

    // IUpdateAble
    void Update(float fElapsedMs) override;

    // IQuestor: the task acceptance check.
    int CanAcceptTaskNow(int nTaskId) override;
    int CanAcceptTask(int nTaskId, int nLevelCheck, int nExtraDoneId) override;

    // A copy of the id list (nothing in the module fills it).
    virtual std::vector<int> GetIdList();

    // The event map (constant data).
    static const SEventMap* GetEventMap();

    bool IsStarted() const { return m_bStarted; }
    // The host kernel (its logger and module manager), or null before IModule::Init.
    IKernel* GetKernel() const { return m_pKernel; }
    // The task manager and the counter manager, created at the first start-up of the process.
    CTaskMgr* GetTaskMgr() const { return m_pTaskMgr; }
    CCounterMgr* GetCounterMgr() const { return m_pCounterMgr; }
    // Item id -> the tasks with an item or monster goal on it, in table and goal order.
    const std::map<int, std::list<int>>& GetItemTasks() const { return m_ItemTasks; }
    // The configuration manager, or null outside start-up and shut-down.
    CTaskResMgr* GetResMgr() const { return m_pResMgr; }

    // Handlers of the event map rows.
    int OnInit(SModuleEvent* pEvent);
    int OnShutdown(SModuleEvent* pEvent);
    int OnAcceptRequest(SModuleEvent* pEvent);
    int OnNpcAppearMessage(SModuleEvent* pEvent);
    int OnActorGone(SModuleEvent* pEvent);
    int OnTaskNetMessage(SModuleEvent* pEvent);
    int OnActivityInfoMessage(SModuleEvent* pEvent);
    int OnNetMessage19(SModuleEvent* pEvent);
    int OnNetMessage107(SModuleEvent* pEvent);
    int OnLevelUp(SModuleEvent* pEvent);
    int OnTipsEvent(SModuleEvent* pEvent);
    int OnRefreshEvent(SModuleEvent* pEvent);
    int OnTaskAction(SModuleEvent* pEvent);
    int OnGuidanceTrigger(SModuleEvent* pEvent);
    int OnBagGuidanceCheck(SModuleEvent* pEvent);
    int OnIgnoredEvent(SModuleEvent* pEvent);
    int OnGuidanceEvent(SModuleEvent* pEvent);
    int OnGuidanceCheck(SModuleEvent* pEvent);
    int OnEnterWorldMessage(SModuleEvent* pEvent);
    int OnItemClassEvent(SModuleEvent* pEvent);
    int OnPlayerMoved(SModuleEvent* pEvent);
    int OnRankEvent(SModuleEvent* pEvent);
    int OnNetMessage32(SModuleEvent* pEvent);
    int OnAutoNaviStart(SModuleEvent* pEvent);
    int OnAutoNaviNoop(SModuleEvent* pEvent);
    int OnAutoNaviEnd(SModuleEvent* pEvent);
    int OnTaskTrigger(SModuleEvent* pEvent);
    int OnPlayerConditionRefresh(SModuleEvent* pEvent);
    int OnModuleConditionRefresh(SModuleEvent* pEvent);
    int OnUseTaskItem(SModuleEvent* pEvent);
    int OnAcceptById(SModuleEvent* pEvent);
    int OnJobTaskRefresh(SModuleEvent* pEvent);
    int OnNetMessage112(SModuleEvent* pEvent);
    int OnHideActivityList(SModuleEvent* pEvent);

    // The module object's own script functions.
    static int LuaSelectTaskWindow(lua_State* L);
    static int LuaStopTaskImage(lua_State* L);

    int GetImageFrame() const { return m_nImageFrame; }

private:
    // Looks the 24 host modules up by name and reports the start-up assertions.
    void BindHostModules(IModuleManager* pManager);
    // Writes "Assert File:%s Line:%d" to the kernel's assertion channel.
    void ReportStartupAssert(int nLine);
    // The full task state request (command 6 of message type 30).
    void SendFullStateRequest();
    // The index from item ids to the tasks with an item or monster goal on them (data table 18).
    void BuildItemTaskIndex();
    // The acceptance condition rule (type and parameter of the row) for the player.
    bool PassesAcceptCondition(const STaskConfig& row, IActor& player);

    IGoalTargetModule* m_pGoalTargetModule = nullptr;
    CTaskUILogic* m_pUILogic = nullptr;
    CTaskResMgr* m_pResMgr = nullptr;
    CTaskNetworkLogic* m_pNetLogic = nullptr;
    CTaskActor* m_pTaskActor = nullptr;
    CTaskScript* m_pScript = nullptr;
    CTaskMgr* m_pTaskMgr = nullptr;
    CCounterMgr* m_pCounterMgr = nullptr;
    std::map<int, std::list<int>> m_ItemTasks;
    unsigned char m_NaviRoute[292] = {};
    float m_fMoveAccumMs = 0.0f;
    IImage* m_pTaskImage = nullptr;
    int m_nImageFrame = -1;
    int m_nFrameMsLeft = 0;
    int m_nPendingValue = -1;
    char m_szPendingText[1024] = {};
    std::list<int> m_IdList;

    // Between the start event and the stop event; guards a second start and a stop without a start.
    bool m_bStarted = false;
};
