#pragma once
// CValActTab: the activity value tab of the task windows. (Placeholder.)
#include <cstddef>
#include <cstdint>

class CValActTab
{
public:
    CValActTab();
    ~CValActTab();
    CValActTab(const CValActTab&) = delete;
    CValActTab& operator=(const CValActTab&) = delete;

    // copies the module pointers, finds its table and registers its script functions.
    void Init();
    // (body of a message 112 reply of sub-type 9 with result 0, and its length in bytes)
    void OnServerMessage(const std::uint8_t* pBody, std::size_t nSize);
};
