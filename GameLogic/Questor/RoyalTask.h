#pragma once
// CRoyalTask: the daily royal cards. (Placeholder.)
#include <cstddef>
#include <cstdint>

class CRoyalTask
{
public:
    CRoyalTask();
    ~CRoyalTask();
    CRoyalTask(const CRoyalTask&) = delete;
    CRoyalTask& operator=(const CRoyalTask&) = delete;

    // registers the nine script functions of the royal cards.
    void RegisterLuaFunctions();
    void OnEnterWorld();
    // (a task reply starting with its 8-byte head, and its length in bytes)
    void OnTaskEvent(const std::uint8_t* pReply, std::size_t nSize);
    // (body of a message 112 reply of sub-type 18, and its length in bytes)
    void OnServerReply(const std::uint8_t* pBody, std::size_t nSize);
    void CheckDayChange();
    void HideActivityListDlg();
    // Widget hooks handed on by the window logic (owner-draw, click, dialog result records).
    void OnDrawCard(void* pRecord);
    int OnCardClick(void* pRecord);
    int OnMsgBoxOk(void* pRecord);
};
