#pragma once
// The host's server clock.
#include <cstdint>

#include "kernel/IModule.h"

class ITimeModule : public IModule
{
public:
    // (out time, out extra) the server's clock as a 32-bit time value in *pTime; 0 until the server
    // has sent its time at login.
    virtual void GetServerTime(std::int32_t* pTime, std::int32_t* pExtra) = 0;

protected:
    ~ITimeModule() = default;
};
