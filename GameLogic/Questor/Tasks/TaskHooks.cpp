#include "Tasks/TaskHooks.h"

// The lists themselves are defined with the module's other static objects (ModuleStatics.cpp), so
// that they are built at load after the static tables and destroyed before them.

void RunTaskHooks(const std::vector<PFN_TaskHook>& hooks, int nTaskId, int nSubId)
{
    for (std::size_t i = 0; i < hooks.size(); ++i)
    {
        const PFN_TaskHook pfn = hooks[i];
        pfn(nTaskId, nSubId);
    }
}

void RunTaskStateHooks(int nTaskId, int nSubId, int nNewState, int nOldState)
{
    for (std::size_t i = 0; i < g_vecTaskStateHooks.size(); ++i)
    {
        const PFN_TaskStateHook pfn = g_vecTaskStateHooks[i];
        pfn(nTaskId, nSubId, nNewState, nOldState);
    }
}

void RunTaskProgressHooks(const std::vector<PFN_TaskProgressHook>& hooks, int nTaskId, int nSubId,
                          const STaskGoalState& goal, int nOldValue)
{
    for (std::size_t i = 0; i < hooks.size(); ++i)
    {
        const PFN_TaskProgressHook pfn = hooks[i];
        pfn(nTaskId, nSubId, goal, nOldValue);
    }
}
