// CTaskUILogic: detail, trace and info texts. (Placeholder: every operation answers its default until built.)
#include "TaskUILogic.h"

int CTaskUILogic::LuaGetTaskDetail(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetTaskCount(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetAcceptableTasks(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetTraceLines(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetDialogInfo(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetTargetInfo(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetSubmitInfo(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaAcceptTask(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaRequestNpcTalk(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaIsTaskOnLog(lua_State*)
{
    return 0;
}
