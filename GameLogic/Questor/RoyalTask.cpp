/*
 * Gives the royal card object its bodies: the notifications have no effect, and the click and
 * dialog result hooks return 0 whatever record they get.
 */
#include "RoyalTask.h"

CRoyalTask::CRoyalTask() = default;
CRoyalTask::~CRoyalTask() = default;

void CRoyalTask::RegisterLuaFunctions() {}
void CRoyalTask::OnEnterWorld() {}
void CRoyalTask::OnTaskEvent(const std::uint8_t*, std::size_t) {}
void CRoyalTask::OnServerReply(const std::uint8_t*, std::size_t) {}
void CRoyalTask::CheckDayChange() {}
void CRoyalTask::HideActivityListDlg() {}
void CRoyalTask::OnDrawCard(void*) {}

int CRoyalTask::OnCardClick(void*)
{
    return 0;
}

int CRoyalTask::OnMsgBoxOk(void*)
{
    return 0;
}
