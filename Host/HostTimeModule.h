#pragma once
// The reference host's server clock: a 32-bit time value that a test or scenario sets (0 stands for
// a clock that has not had the server's time yet).
#include <cstdint>

#include "HostModule.h"
#include "ITimeModule.h"

class CHostTimeModule final : public THostModule<ITimeModule>
{
public:
    void GetServerTime(std::int32_t* pTime, std::int32_t* pExtra) override
    {
        if (pTime != nullptr)
            *pTime = m_nTime;
        if (pExtra != nullptr)
            *pExtra = 0;
    }
    void SetServerTime(std::int32_t nTime) { m_nTime = nTime; }
    std::int32_t ServerTime() const { return m_nTime; }

private:
    std::int32_t m_nTime = 1356998400;  // 2013-01-01 00:00:00 UTC
};
