/*
 * The calendar operations do nothing: handlers return 0, and FindOpenActivity answers false
 * without writing its out row, so that row holds no result.
 */
#include "TaskActivityList.h"

CTaskActivityList::CTaskActivityList() = default;
CTaskActivityList::~CTaskActivityList() = default;

void CTaskActivityList::Init(IUIModule*, int) {}

int CTaskActivityList::OnDrawItem(void*, void*)
{
    return 0;
}

int CTaskActivityList::OnActivityInfoMsg(const SModuleEvent*)
{
    return 0;
}

bool CTaskActivityList::FindOpenActivity(int, SActivityInfo*, bool)
{
    return false;
}

void CTaskActivityList::CheckActivityStart() {}
