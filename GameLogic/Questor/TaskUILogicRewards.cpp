// CTaskUILogic: reward boxes, submit slots and item hooks. (Placeholder: every operation answers its default until built.)
#include "TaskUILogic.h"

int CTaskUILogic::LuaFindTaskItemSlot(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaFindItemSlot(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaSetRewardBoxes(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaSubmitTask(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaClearSubmitSlot(lua_State*)
{
    return 0;
}

int CTaskUILogic::OnItemMoved(void*, void*)
{
    return 0;
}

int CTaskUILogic::OnItemRightClick(void*, void*)
{
    return 0;
}

int CTaskUILogic::OnItemClick(void*, void*)
{
    return 0;
}

int CTaskUILogic::OnQueryItemBox(void*, void*)
{
    return 0;
}

int CTaskUILogic::OnDialogResult(void*, void*)
{
    return 0;
}
