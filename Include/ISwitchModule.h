#pragma once
// The host's switch of the two dynamic activities (ids 1000 and 1001): whether they run at all.
#include "kernel/IModule.h"

class ISwitch
{
public:
    // not 0 while the dynamic activities run.
    virtual int IsOn() = 0;

protected:
    ~ISwitch() = default;
};

class ISwitchModule : public IModule
{
public:
    // the switch object, or null.
    virtual ISwitch* GetSwitch() = 0;

protected:
    ~ISwitchModule() = default;
};
