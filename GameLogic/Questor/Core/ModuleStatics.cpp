// The module's static objects, defined in one place so that they are built at load in this order
// and destroyed at unload in the reverse order: the assertion report stream, the client log object,
// the mail object, then the static tables, then the ten task hook lists.
#include "AssertReport.h"
#include "LogFile.h"
#include "Core/MapiMailer.h"
#include "Tasks/TaskHooks.h"
#include "Windows/UIEventNames.h"

std::ofstream g_AssertLog;
CLogFile g_ClientLog;
CMapiMailer g_MapiMail;

const SIdName s_UIEventNames[kUIEventNameCount] = {
#define UI_EVENT(id, name) {id, name},
#include "UIEventNames.inc"
#undef UI_EVENT
};

std::vector<PFN_TaskHook> g_vecTaskFinishedHooks;
std::vector<PFN_TaskHook> g_vecTaskFailedHooks;
std::vector<PFN_TaskHook> g_vecTaskAcceptedHooks;
std::vector<PFN_TaskHook> g_vecTaskAvailableHooks;
std::vector<PFN_TaskStateHook> g_vecTaskStateHooks;
std::vector<PFN_TaskProgressHook> g_vecTaskLimitProgressHooks;
std::vector<PFN_TaskProgressHook> g_vecTaskGoalProgressHooks;
std::vector<PFN_TaskHook> g_vecTaskAbandonedHooks;
std::vector<PFN_TaskHook> g_vecTaskCompleteHooks;
std::vector<PFN_TaskHook> g_vecTaskSyncHooks;
