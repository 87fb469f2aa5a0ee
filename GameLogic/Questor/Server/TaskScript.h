#pragma once
// CTaskScript: the per-task script files, one per process. A task may ship a script file that
// defines up to four callbacks under fixed names; this object loads the file of the task concerned
// when it is needed (one task's script is loaded at a time, in the host's script engine), runs the
// callback as a short call text, and tells the window scripts of completion, removal and goal
// updates through user-interface events.
#include <cstddef>
#include <cstdint>

#include "kernel/CSingleton.h"
#include "CompilerSupport.h"

class IScriptEngine;
class IFileModule;

// The callbacks of a task's script file, in their fixed order.
enum ETaskScriptCallback : int
{
    TSC_ACCEPTED = 0,
    TSC_FINISHED = 1,
    TSC_REMOVED = 2,
    TSC_UPDATED = 3,
    TSC_COUNT = 4,
};

class CTaskScript : public CSingleton<CTaskScript>
{
public:
    // Size of the argument text and of the call text, terminator included.
    static constexpr std::size_t kCallTextSize = 4096;
    // Size of the script path and of one reset text, terminator included.
    static constexpr std::size_t kPathSize = 1280;

    // (script engine, file module) either may be null: nothing then loads or runs.
    CTaskScript(IScriptEngine* pScriptEngine, IFileModule* pFileModule);
    virtual ~CTaskScript();

    // The plain name of one callback (null for an index outside the four).
    static const char* CallbackName(ETaskScriptCallback eCallback);

    // (task id, function name, argument format or null for none, arguments) loads the task's script
    // file when another task's (or none) is loaded, then runs "function(arguments)". Nothing runs
    // when the engine or the name is missing, or when the file is missing or fails to load.
    void CallTaskScript(std::int32_t nTaskId, const char* pszFunction, const char* pszFormat, ...)
        QUESTOR_PRINTF_FORMAT(4, 5);

    // (task id) the completion callback, then UI event 151 with the task id.
    void OnTaskFinished(std::int32_t nTaskId);
    // (task id) the removal callback, then UI event 152 with the task id.
    void OnTaskRemoved(std::int32_t nTaskId);
    // (task id, goal type, key, second key, current value) the goal-update callback with the four
    // goal values, then UI event 153 with the task id and the four goal values.
    void OnTaskUpdated(std::int32_t nTaskId, int nGoalType, int nGoalKey, int nGoalKey2, int nGoalValue);

    // The task whose script file is loaded; 0 when none is.
    std::int32_t GetLoadedTaskId() const { return m_nLoadedTaskId; }

private:
    // Makes the task's script the loaded one; false when it is missing or fails to load.
    bool LoadTaskScript(std::int32_t nTaskId);

    std::int32_t m_nLoadedTaskId = 0;
    IScriptEngine* m_pScriptEngine = nullptr;
    IFileModule* m_pFileModule = nullptr;
};
