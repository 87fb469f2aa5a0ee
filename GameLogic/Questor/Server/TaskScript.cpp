#include "Server/TaskScript.h"

#include <cstdarg>
#include <cstdio>

#include "Core/HostModules.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"

namespace
{
// The callback names in their fixed order, decoded once.
const char* const* TaskScriptCallbacks()
{
    static const char* const s_apszTaskScriptCallbacks[TSC_COUNT] = {
        PLAIN_TEXT(txt::kTaskScriptAccepted), PLAIN_TEXT(txt::kTaskScriptFinished),
        PLAIN_TEXT(txt::kTaskScriptRemoved), PLAIN_TEXT(txt::kTaskScriptUpdated)};
    return s_apszTaskScriptCallbacks;
}
} // namespace

CTaskScript::CTaskScript(IScriptEngine* pScriptEngine, IFileModule* pFileModule)
    : m_pScriptEngine(pScriptEngine), m_pFileModule(pFileModule)
{
}

CTaskScript::~CTaskScript() = default;

const char* CTaskScript::CallbackName(ETaskScriptCallback eCallback)
{
    if (eCallback < 0 || eCallback >= TSC_COUNT)
        return nullptr;
    return TaskScriptCallbacks()[eCallback];
}

bool CTaskScript::LoadTaskScript(std::int32_t nTaskId)
{
    char szPath[kPathSize] = {};
    FormatText(szPath, sizeof(szPath), PLAIN_TEXT(txt::kTaskScriptPath), static_cast<int>(nTaskId));
    // A task without a script file leaves the loaded one in place: nothing was touched yet.
    if (m_pFileModule == nullptr || !m_pFileModule->Exists(szPath, 3))
        return false;

    // The callbacks of the loaded task are undefined first, so that a file defining fewer of them
    // cannot leave another task's behind.
    const char* const* apszCallbacks = TaskScriptCallbacks();
    for (int i = 0; i < TSC_COUNT; ++i)
    {
        char szReset[kPathSize] = {};
        FormatText(szReset, sizeof(szReset), PLAIN_TEXT(txt::kTaskScriptReset), apszCallbacks[i]);
        m_pScriptEngine->RunText(szReset);
    }

    if (m_pScriptEngine->LoadFile(szPath) != 0)
    {
        // The reset undid the previously loaded script, and the failed file may have run in part:
        // no task's script is loaded now, so the next callback of any task loads its file again.
        m_nLoadedTaskId = 0;
        return false;
    }
    m_nLoadedTaskId = nTaskId;
    return true;
}

void CTaskScript::CallTaskScript(std::int32_t nTaskId, const char* pszFunction, const char* pszFormat, ...)
{
    if (m_pScriptEngine == nullptr || pszFunction == nullptr || *pszFunction == '\0')
        return;
    if (nTaskId != m_nLoadedTaskId && !LoadTaskScript(nTaskId))
        return;

    static char s_szArgs[kCallTextSize];
    s_szArgs[0] = '\0';
    if (pszFormat != nullptr)
    {
        va_list args;
        va_start(args, pszFormat);
        FormatTextV(s_szArgs, sizeof(s_szArgs), pszFormat, args);
        va_end(args);
    }

    static char s_szCall[kCallTextSize];
    if (s_szArgs[0] != '\0')
        FormatText(s_szCall, sizeof(s_szCall), PLAIN_TEXT(txt::kTaskScriptCallWithArgs), pszFunction, s_szArgs);
    else
        FormatText(s_szCall, sizeof(s_szCall), PLAIN_TEXT(txt::kTaskScriptCall), pszFunction);

    // Errors inside the script are the engine's to report.
    m_pScriptEngine->RunText(s_szCall);
}

void CTaskScript::OnTaskFinished(std::int32_t nTaskId)
{
    CallTaskScript(nTaskId, CallbackName(TSC_FINISHED), nullptr);
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_TASK_FINISH, PLAIN_TEXT(txt::kTaskScriptEventArgs), static_cast<int>(nTaskId));
}

void CTaskScript::OnTaskRemoved(std::int32_t nTaskId)
{
    CallTaskScript(nTaskId, CallbackName(TSC_REMOVED), nullptr);
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_TASK_REMOVE, PLAIN_TEXT(txt::kTaskScriptEventArgs), static_cast<int>(nTaskId));
}

void CTaskScript::OnTaskUpdated(std::int32_t nTaskId, int nGoalType, int nGoalKey, int nGoalKey2, int nGoalValue)
{
    CallTaskScript(nTaskId, CallbackName(TSC_UPDATED), PLAIN_TEXT(txt::kTaskScriptGoalArgs), nGoalType, nGoalKey,
                   nGoalKey2, nGoalValue);
    if (g_pUIModule != nullptr)
        g_pUIModule->FireUIEvent(UIE_TASK_UPDATE, PLAIN_TEXT(txt::kTaskScriptGoalEventArgs),
                                 static_cast<int>(nTaskId), nGoalType, nGoalKey, nGoalKey2, nGoalValue);
}
