#pragma once
// The host's player value records.
#include "kernel/IModule.h"

class IPlayerValueModule : public IModule
{
protected:
    ~IPlayerValueModule() = default;
};
