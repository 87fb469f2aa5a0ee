#pragma once
// The host's player value records.
#include "kernel/IModule.h"

class IPlayerValueModule : public IModule
{
public:
    // (value id) the player's value of that id (a task's trigger value), 0 when unset.
    virtual int GetValue(int nValueId) = 0;

protected:
    ~IPlayerValueModule() = default;
};
