#pragma once
// The host module that knows when the daily dynamic activity (id 1000) starts today.
#include "kernel/IModule.h"

class IDailyStartModule : public IModule
{
public:
    // (out hour 0..23, out minute 0..59) today's start time.
    virtual void GetStartTime(int* pHour, int* pMinute) = 0;

protected:
    ~IDailyStartModule() = default;
};
