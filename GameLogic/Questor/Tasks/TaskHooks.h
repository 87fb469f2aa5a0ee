#pragma once
// The ten task hook lists: process-wide lists of plain callbacks that the task operations run after
// a state change or a progress step, in registration order. They are filled once at start-up and
// nothing removes an entry. Running a list reads its size at every step, so a callback may append
// to a list (or change tasks) while it runs.
#include <algorithm>
#include <vector>

#include "Tasks/Task.h"

// (task id, sub id)
using PFN_TaskHook = void (*)(int nTaskId, int nSubId);
// (task id, sub id, new state, old state)
using PFN_TaskStateHook = void (*)(int nTaskId, int nSubId, int nNewState, int nOldState);
// (task id, sub id, copy of the goal or limit after the update, its value before)
using PFN_TaskProgressHook = void (*)(int nTaskId, int nSubId, STaskGoalState goal, int nOldValue);

extern std::vector<PFN_TaskHook> g_vecTaskFinishedHooks;
extern std::vector<PFN_TaskHook> g_vecTaskFailedHooks;
extern std::vector<PFN_TaskHook> g_vecTaskAcceptedHooks;
extern std::vector<PFN_TaskHook> g_vecTaskAvailableHooks;
extern std::vector<PFN_TaskStateHook> g_vecTaskStateHooks;
extern std::vector<PFN_TaskProgressHook> g_vecTaskLimitProgressHooks;
extern std::vector<PFN_TaskProgressHook> g_vecTaskGoalProgressHooks;
extern std::vector<PFN_TaskHook> g_vecTaskAbandonedHooks;
extern std::vector<PFN_TaskHook> g_vecTaskCompleteHooks;
extern std::vector<PFN_TaskHook> g_vecTaskSyncHooks;

void RunTaskHooks(const std::vector<PFN_TaskHook>& hooks, int nTaskId, int nSubId);
void RunTaskStateHooks(int nTaskId, int nSubId, int nNewState, int nOldState);
void RunTaskProgressHooks(const std::vector<PFN_TaskProgressHook>& hooks, int nTaskId, int nSubId,
                          const STaskGoalState& goal, int nOldValue);

// Appends a callback unless the list already holds it, so a second start-up registers nothing twice.
template <class TCallback>
bool AddTaskHookOnce(std::vector<TCallback>& hooks, TCallback pfn)
{
    if (pfn == nullptr || std::find(hooks.begin(), hooks.end(), pfn) != hooks.end())
        return false;
    hooks.push_back(pfn);
    return true;
}
