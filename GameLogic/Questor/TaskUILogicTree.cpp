// CTaskUILogic: the task tree lists. (Placeholder: every operation answers its default until built.)
#include "TaskUILogic.h"

// The script functions return 0, which tells Lua that they pushed no results, and they leave the
// Lua state untouched. The two tree hooks return 0 as well, and the row lookup gives null for any
// list and row id.
int CTaskUILogic::LuaCanAbandonTask(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaAbandonTask(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaRefreshTaskList(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetRowCount(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaSelectRow(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetSelectedTaskId(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetRowText(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaGetSelection(lua_State*)
{
    return 0;
}

int CTaskUILogic::OnTreeGetPath(void*, void*)
{
    return 0;
}

int CTaskUILogic::OnTreeGetChildren(void*, void*)
{
    return 0;
}

STaskListRow* CTaskUILogic::FindRow(std::int32_t, std::int32_t)
{
    return nullptr;
}
