#pragma once
// The task module's interface: the IModule operations, then the task queries and services that the
// host and other modules use, then the virtual destructor.
#include <vector>

#include "ITask.h"
#include "ITaskNpc.h"
#include "TaskQueryRecords.h"
#include "kernel/IModule.h"
#include "CompilerSupport.h"

class IQuestor : public IModule
{
public:
    // (NPC id) 0 when a task can be handed in at the NPC (mark 1), else 1.
    virtual int HasNoTaskToSubmit(int nNpcId) = 0;
    // (NPC id) the NPC's ENpcTaskMark; 0 when the NPC has no record.
    virtual int GetNpcTaskMark(int nNpcId) = 0;
    // (NPC id) the NPC's ENpcTaskMark; -1 when the NPC has no record.
    virtual int GetNpcTaskMarkOrNone(int nNpcId) = 0;
    // the number of tasks on the task log.
    virtual int GetLogTaskCount() = 0;
    // (task id) CanAcceptTask with the level check and no extra done id.
    virtual int CanAcceptTaskNow(int nTaskId) = 0;
    // (dialog, NPC id) appends the NPC's task options to the dialog.
    virtual void FillNpcDialog(STaskDialog* pDialog, int nNpcId) = 0;
    // (name; null counts as empty) 1 when a task on the log has exactly that name, else 0.
    virtual int HasLogTaskNamed(const char* pszName) = 0;
    // (task id) 1 when the task is accepted, has its goals complete or has failed, else 0.
    virtual int IsTaskOnLog(int nTaskId) = 0;
    // (task id) the task's ETaskState; -1 for an unknown task.
    virtual int GetTaskState(int nTaskId) = 0;
    // (task id, count, item ids, counts) 1 when the items (ids summed) are exactly what the task's
    // item goals ask for; null arrays count as no items.
    virtual int CheckGoalItems(int nTaskId, int nCount, const int* pItemIds, const int* pCounts) = 0;
    // (NPC, monster or place id) 1 when a goal not yet done of a task on the log aims at it, else 0.
    virtual int IsTargetOfLogTask(int nId) = 0;
    // (id) 1 when the NPC row of the id has its flag set, else 0.
    virtual int IsNpcRowFlagged(int nId) = 0;
    // (task id) 1 when the task was finished before, else 0.
    virtual int IsTaskFinishedOnce(int nTaskId) = 0;
    // (actor handle) 1 when a timed effect or animation of the module waits on the actor, else 0.
    virtual int HasPendingTimer(int nActorHandle) = 0;
    // (actor handle) 1 when the actor is one of the module's task actors, else 0.
    virtual int IsTaskActor(int nActorHandle) = 0;
    // (NPC id, task id) 1 when the NPC gives or takes in the task, else 0.
    virtual int NpcHasTask(int nNpcId, int nTaskId) = 0;
    // (NPC id) 1 when the NPC gives or takes in any task, else 0.
    virtual int NpcHasTasks(int nNpcId) = 0;
    // (entries, maximum, target id) fills at most the maximum tips of accepted tasks aimed at the
    // target; the number filled (0 for null entries).
    virtual int GetTargetTips(STargetTip* pEntries, int nMax, int nTargetId) = 0;
    // (records, target id) appends the goals of accepted tasks aimed at the target; the list's size.
    virtual int CollectTargetGoals(std::vector<STargetGoal>& records, int nTargetId) = 0;
    // (task id) 1 when the task's row has kind 5, else 0.
    virtual int IsPracticeTask(int nTaskId) = 0;
    // the practice state of the practice task, 0 without one.
    virtual int GetPracticeTaskState() = 0;
    // 1 when a practice task is on the log, else 0.
    virtual int HasPracticeTask() = 0;
    // (task id, goal index) the goal's current value; 0 for an unknown task or goal.
    virtual int GetGoalProgress(int nTaskId, int nGoalIndex) = 0;
    // (task id, goal index) the goal's value before its last progress; 0 for an unknown task or goal.
    virtual int GetGoalPreviousValue(int nTaskId, int nGoalIndex) = 0;
    // (NPC id) the NPC's first kind-4 task when it can be accepted now, else -1.
    virtual int FindAcceptableKind4Task(int nNpcId) = 0;
    // 1 when a kind-4 task is on the log, else 0.
    virtual int HasKind4Task() = 0;
    // (NPC id, state or -1 for any) the number of the NPC's tasks in that state.
    virtual int CountNpcTasksInState(int nNpcId, int nState) = 0;
    // 1 while a chapter screen is shown, else 0.
    virtual int IsChapterScreenShown() = 0;
    // (item id, out ids) the tasks with an item or monster goal on the item; false when none.
    virtual bool GetTasksForItem(int nItemId, std::vector<int>& ids) = 0;
    // (task id, in/out list level) the task's name ("" when unknown); the level is set from the
    // task's row when there is one.
    virtual const char* GetTaskName(int nTaskId, int* pLevel) = 0;
    // (NPC id, out activity row, level check) true when an activity of the NPC is open now.
    virtual bool FindOpenActivity(int nNpcId, SActivityInfo* pOut, bool bLevelCheck) = 0;
    // (task id) the task, or null.
    virtual ITask* FindTask(int nTaskId) = 0;
    // (NPC id) the NPC's task record, or null.
    virtual ITaskNpc* GetNpcRecord(int nNpcId) = 0;
    // the player's level reward value times 375.
    virtual int GetLevelReward375() = 0;
    // the player's level reward value times 600.
    virtual int GetLevelReward600() = 0;
    // the player's level reward value times 225.
    virtual int GetLevelReward225() = 0;
    // the same as GetLevelReward225.
    virtual int GetLevelReward225Alt() = 0;
    // (task id, out ids) appends the tasks that need the task first; the list's size.
    virtual int CollectDependentTasks(int nTaskId, std::vector<int>& ids) = 0;
    // (task id, level check flag, extra done id or -1) 1 when the player may accept the task, else 0.
    virtual int CanAcceptTask(int nTaskId, int nLevelCheck, int nExtraDoneId) = 0;
    // (task id, text; null counts as empty) keeps the text to confirm the task's hand-in with (cut to
    // 1023 characters).
    virtual void SetPendingText(int nTaskId, const char* pszText) = 0;
    // (out record) copies the kept task id and text; returns the record (null for null).
    virtual SPendingText* GetPendingText(SPendingText* pOut) = 0;

    virtual ~IQuestor() = default;
};

// The library's one export: (kernel, owning module manager, module name) creates and initialises the
// module object; null when that fails.
extern "C" QUESTOR_MODULE_EXPORT IQuestor* QUESTOR_CDECL CreateQuestor(IKernel* pKernel, IModuleManager* pManager,
                                                                      const char* pszName);
using PFN_CreateQuestor = IQuestor*(QUESTOR_CDECL*)(IKernel*, IModuleManager*, const char*);
