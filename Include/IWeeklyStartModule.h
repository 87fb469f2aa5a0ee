#pragma once
// The host module that knows when the weekly dynamic activity (id 1001) starts.
#include <cstdint>

#include "kernel/IModule.h"

class IWeeklyStartModule : public IModule
{
public:
    // (out three bytes) fills {weekday 0 Sunday..6, hour 0..23, minute 0..59}.
    virtual void GetStartTime(std::uint8_t* pStart) = 0;

protected:
    ~IWeeklyStartModule() = default;
};
