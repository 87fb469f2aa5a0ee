// CTaskUILogic: chapter screens. (Placeholder: every operation answers its default until built.)
#include "TaskUILogic.h"

int CTaskUILogic::LuaTestChapterStamp(lua_State*)
{
    return 0;
}

int CTaskUILogic::OnPaintOverlay(void*, void*)
{
    return 0;
}

void CTaskUILogic::Update(std::int32_t) {}
void CTaskUILogic::ShowChapterOpening(std::int32_t) {}
void CTaskUILogic::ShowChapterStamp(std::int32_t) {}
