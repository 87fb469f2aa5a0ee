// CTaskUILogic: owner-draw and reward icon tooltips. (Placeholder: every operation answers its default until built.)
#include "TaskUILogic.h"

int CTaskUILogic::OnDrawItem(void*, void*)
{
    return 0;
}

int CTaskUILogic::OnItemTooltip(void*, void*)
{
    return 0;
}
