#pragma once
// CQuestor: the module object, one per process. It binds the host modules on the start event,
// creates and owns the task parts, routes host events through its event map, runs the per-frame
// update and answers the task queries of IQuestor.
#include <cstdint>
#include <list>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "IQuestor.h"
#include "kernel/CSingleton.h"
#include "kernel/TModuleHelper.h"
#include "CompilerSupport.h"

struct lua_State;
struct STaskDialog;
class CTaskUILogic;
struct STaskAcceptRecord;
struct STaskAcceptRule;
class CTaskResMgr;
class CTaskNetworkLogic;
class CTaskActor;
class CTaskScript;
class CTaskMgr;
class CTask;
class CCounterMgr;
class IGoalTargetModule;
class IImage;
class IWidget;
struct STaskEffectRec;
struct STaskGoalState;
class IActor;
class ITable;
class STaskConfig;
class CQuestor;

// An effect that the update attaches to an actor after its start delay and takes off again after
// its duration (milliseconds).
struct STimedEffect
{
    STimedEffect(int nActor, int nDelayMs, int nDurationMs, std::string strEffectName)
        : nActorHandle(nActor), nStartDelay(nDelayMs), nDuration(nDurationMs), strName(std::move(strEffectName))
    {
    }

    std::int32_t nActorHandle;
    std::int32_t nStartDelay;    // counts down to 0
    std::int32_t nDuration;      // 0 or less: the entry ends as soon as the effect is started
    std::int32_t nElapsed = 0;   // time since the effect started
    std::int32_t nEffectHandle = -1;  // the attachment's handle, -1 for none
    std::string strName;         // the effect's file name
    // The effect was started (an update of 0 ms must not start it a second time).
    bool bStarted = false;
};

// An animation that the update plays on an actor after its start delay; after its duration the
// actor goes back to animation 1.
struct STimedAction
{
    std::int32_t nActorHandle = 0;
    std::int32_t nStartDelay = 0;   // milliseconds
    std::int32_t nAnimation = 0;    // 1-based, as the configuration gives it
    std::int32_t nDuration = 0;     // milliseconds
    std::int32_t nElapsed = -1;     // -1 while the animation has not started
};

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
    int Update(int nElapsedMs) override;

    // IQuestor: the task queries, in the interface's order.
    int HasNoTaskToSubmit(int nNpcId) override;
    int GetNpcTaskMark(int nNpcId) override;
    int GetNpcTaskMarkOrNone(int nNpcId) override;
    int GetLogTaskCount() override;
    int CanAcceptTaskNow(int nTaskId) override;
    void FillNpcDialog(STaskDialog* pDialog, int nNpcId) override;
    int HasLogTaskNamed(const char* pszName) override;
    int IsTaskOnLog(int nTaskId) override;
    int GetTaskState(int nTaskId) override;
    int CheckGoalItems(int nTaskId, int nCount, const int* pItemIds, const int* pCounts) override;
    int IsTargetOfLogTask(int nId) override;
    int IsNpcRowFlagged(int nId) override;
    int IsTaskFinishedOnce(int nTaskId) override;
    int HasPendingTimer(int nActorHandle) override;
    int IsTaskActor(int nActorHandle) override;
    int NpcHasTask(int nNpcId, int nTaskId) override;
    int NpcHasTasks(int nNpcId) override;
    int GetTargetTips(STargetTip* pEntries, int nMax, int nTargetId) override;
    int CollectTargetGoals(std::vector<STargetGoal>& records, int nTargetId) override;
    int IsPracticeTask(int nTaskId) override;
    int GetPracticeTaskState() override;
    int HasPracticeTask() override;
    int GetGoalProgress(int nTaskId, int nGoalIndex) override;
    int GetGoalPreviousValue(int nTaskId, int nGoalIndex) override;
    int FindAcceptableKind4Task(int nNpcId) override;
    int HasKind4Task() override;
    int CountNpcTasksInState(int nNpcId, int nState) override;
    int IsChapterScreenShown() override;
    bool GetTasksForItem(int nItemId, std::vector<int>& ids) override;
    const char* GetTaskName(int nTaskId, int* pLevel) override;
    bool FindOpenActivity(int nNpcId, SActivityInfo* pOut, bool bLevelCheck) override;
    ITask* FindTask(int nTaskId) override;
    ITaskNpc* GetNpcRecord(int nNpcId) override;
    int GetLevelReward375() override;
    int GetLevelReward600() override;
    int GetLevelReward225() override;
    int GetLevelReward225Alt() override;
    int CollectDependentTasks(int nTaskId, std::vector<int>& ids) override;
    int CanAcceptTask(int nTaskId, int nLevelCheck, int nExtraDoneId) override;
    // What CanAcceptTask (the task's id, 1, -1) answers for a task of the task manager; once the
    // task's row is known to be the host's current row, the task and its row are not looked up again.
    int CanAcceptOwnTask(const CTask& task);
    // The availability refresh of the task manager's tasks at positions of its table order, in
    // order: each task's acceptance check and, when the answer changes whether it is locked or
    // available, its state change before the next check. The player and the player's level are
    // read once for the whole refresh (nothing a check or its state change does can change them).
    void RefreshOwnTasks(std::span<const std::uint32_t> positions);
    void SetPendingText(int nTaskId, const char* pszText) override;
    SPendingText* GetPendingText(SPendingText* pOut) override;

    // (level) a tip for every level goal of an accepted task that the level has not reached.
    virtual void ShowLevelGoalTips(int nLevel);
    // (rank key, value) a tip for every rank goal of an accepted task on the key that the value has
    // not reached, naming the current and the target grade.
    virtual void ShowRankGoalTips(int nRankKey, int nValue);
    // (map id, area id) asks the server to count every area goal of an accepted task on the area.
    virtual void ReportAreaReached(int nMapId, int nAreaId);
    // A copy of the id list (nothing in the module fills it).
    virtual std::vector<int> GetIdList();

    // (task id) the info text of a practice task or a kind-28 task (map, position and names from
    // its kind data), or null; valid until the next call.
    const char* FormatSpecialTaskInfo(int nTaskId);
    // (task id) the note of a practice task, or null; valid until the next call.
    const char* GetPracticeNote(int nTaskId);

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
    // The network logic and the window logic, or null outside start-up and shut-down.
    CTaskNetworkLogic* GetNetLogic() const { return m_pNetLogic; }
    // The network logic of the current start, or null outside it (or without a module object).
    static CTaskNetworkLogic* CurrentNetLogic()
    {
        const CQuestor* pQuestor = GetSingleton();
        return pQuestor != nullptr ? pQuestor->GetNetLogic() : nullptr;
    }
    CTaskUILogic* GetUILogic() const { return m_pUILogic; }
    // The picture table of the configuration table module (looked up at each call), or null.
    ITable* FindTaskTable() const;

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

    // The task actors, or null outside start-up and shut-down.
    CTaskActor* GetTaskActor() const { return m_pTaskActor; }

    // Timed effects and animations (QuestorUpdate.cpp). (effect entry of a row) one timed effect per
    // target actor; (effect id, actor handle, delay ms, duration ms) one timed effect; (template id,
    // delay ms, animation number, duration ms) one timed animation per NPC of the template.
    void PlayEffectRecord(const STaskEffectRec& effect);
    void AddTimedEffect(int nEffectId, int nActorHandle, int nDelayMs, int nDurationMs);
    void AddTimedAction(int nTemplateId, int nDelayMs, int nAnimation, int nDurationMs);
    const std::list<STimedEffect>& GetTimedEffects() const { return m_TimedEffects; }
    const std::list<STimedAction>& GetTimedActions() const { return m_TimedActions; }
    // (actor handle) true when a timed effect or animation waits for or runs on that actor.
    bool HasTimedEntry(int nActorHandle) const;
    // Drops every timed effect and animation; a lasting effect that is on its actor comes off it,
    // and a started animation ends with the actor's animation of id 1.
    void DropTimedEntries();
    // (resource path) the task image becomes the image of the path, shown from its first frame; the
    // image it replaces is released.
    void LoadTaskImage(const char* pszPath);
    // (overlay paint record, painted widget) draws the task image's current frame for overlay 68;
    // returns 0.
    int DrawTaskImage(const void* pPaint, IWidget* pWidget);

    // Accept and completion follow-ups (QuestorFollowUps.cpp), called by the replies once the task
    // took the server's word: effects, animations, task actors, chapter screens, the next task's
    // offer and the events that announce them.
    void OnTaskAcceptedFollowUp(int nTaskId);
    void OnTaskCompletedFollowUp(int nTaskId);
    // The goal-target module, looked up by name until it is found (null until then). Within one
    // server reply it is asked for at most once: the hooks of every task a reply changes share the
    // answer, and a module missing at the first use is looked for again at the next reply.
    IGoalTargetModule* FindGoalTargetModule();
    void BeginServerReply();
    void EndServerReply();

    // Beginner guidance (QuestorGuidance.cpp). (guide task id) the guide event for that step, as
    // the event (2900, 8) would run it; (guide id) the bag check of the task windows' script.
    void RunGuidanceEvent(int nGuideId);
    void CheckBagForGuidance(int nGuideId);

private:
    // Looks the 24 host modules up by name and reports the start-up assertions.
    void BindHostModules(IModuleManager* pManager);
    // Writes "Assert File:%s Line:%d" to the kernel's assertion channel.
    void ReportStartupAssert(int nLine);
    // The index from item ids to the tasks with an item or monster goal on them (data table 18).
    void BuildItemTaskIndex();
    // The acceptance condition rule (type and parameter of the row) for the player.
    bool PassesAcceptCondition(const STaskAcceptRule& rule, IActor& player);
    // The acceptance rules of a task (its record) under a rule of its id, after the look-ups, in
    // their fixed order; prerequisitesMet() decides the prerequisite rule. The level is read at its
    // rule unless it is known. Inlined, as is the check within a pass below: a refresh runs them
    // for every task in one loop.
    template <class FnMet>
    QUESTOR_ALWAYS_INLINE int EvaluateAcceptance(const STaskAcceptRecord& task, const STaskAcceptRule& rule,
                                                  const FnMet& prerequisitesMet, CTaskMgr& taskMgr, IActor& player,
                                                  int nLevelCheck, const int* pKnownLevel);
    // What the acceptance checks of one pass share: the task manager, the configuration manager,
    // the player and, when read, the player's level.
    struct SAcceptancePass
    {
        CTaskMgr* pTaskMgr = nullptr;
        const CTaskResMgr* pResMgr = nullptr;
        IActor* pPlayer = nullptr;
        bool bLevelRead = false;
        int nLevel = 0;
    };
    // Fills the pass (the level only with bReadLevel; a single check reads it at its level rule);
    // false when a check would not get past its look-ups (CanAcceptTask answers then).
    bool BeginAcceptancePass(SAcceptancePass& pass, bool bReadLevel);
    // CanAcceptOwnTask within a pass, by the task's acceptance record (the task object itself is
    // read only at the first check of its row).
    QUESTOR_ALWAYS_INLINE int CanAcceptOwnTask(const SAcceptancePass& pass, const STaskAcceptRecord& record,
                                                const CTask& task);
    // The parts of the per-frame update (QuestorUpdate.cpp), each with the frame's milliseconds.
    void UpdateTimedEffects(int nElapsedMs);
    void UpdateTimedActions(int nElapsedMs);
    void CheckFollowState();
    void UpdateTaskImage(int nElapsedMs);
    // (completed task, the next task's row) the next task offered in an NPC dialog.
    void OfferNextTask(const CTask& completed, const STaskConfig& nextRow);

    IGoalTargetModule* m_pGoalTargetModule = nullptr;
    int m_nServerReplyDepth = 0;  // a reply's handler may deliver another reply at once
    bool m_bGoalTargetAskedInReply = false;
    CTaskUILogic* m_pUILogic = nullptr;
    CTaskResMgr* m_pResMgr = nullptr;
    CTaskNetworkLogic* m_pNetLogic = nullptr;
    CTaskActor* m_pTaskActor = nullptr;
    CTaskScript* m_pScript = nullptr;
    CTaskMgr* m_pTaskMgr = nullptr;
    CCounterMgr* m_pCounterMgr = nullptr;
    std::map<int, std::list<int>> m_ItemTasks;
    std::list<STimedEffect> m_TimedEffects;
    std::list<STimedAction> m_TimedActions;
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

// The number of tasks on the task manager's offer list.
int CountOfferedTasks();
// (module object, task id) true when the task's row has kind 28 (a random entrance task).
bool IsRandomEntranceTask(CQuestor* pQuestor, int nTaskId);
bool IsRandomEntranceTask(CQuestor* pQuestor, int nTaskId);

// The goal-target hooks that start-up registers (QuestorFollowUps.cpp): the targets of every goal of
// a task that was accepted, failed or given up; the same for a task restored as accepted; every
// target list of a task one of whose goals reached its target or fell back from it.
void RegisterGoalTargetsHook(int nTaskId, int nSubId);
void RegisterAcceptedGoalTargetsHook(int nTaskId, int nSubId);
void RegisterProgressTargetsHook(int nTaskId, int nSubId, STaskGoalState goal, int nOldValue);
