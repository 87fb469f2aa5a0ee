// CTaskUILogic: links, navigation line and nearby-NPC hint. (Placeholder: every operation answers its default until built.)
#include "TaskUILogic.h"

int CTaskUILogic::LuaCheckGuidance(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaPlayPlayerEffect(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaSetAutoOpenTrace(lua_State*)
{
    return 0;
}

int CTaskUILogic::LuaItemCommand(lua_State*)
{
    return 0;
}

int CTaskUILogic::OnLinkHover(void*, void*)
{
    return 0;
}

int CTaskUILogic::OnLinkClick(void*, void*)
{
    return 0;
}

void CTaskUILogic::ShowNaviLine(bool) {}
void CTaskUILogic::UpdateNaviLine(const void*, std::int32_t) {}
void CTaskUILogic::CheckTargetNpcHint(std::int32_t) {}
