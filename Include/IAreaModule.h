#pragma once
// The host's map area lookup.
#include "kernel/IModule.h"

class IAreaModule : public IModule
{
protected:
    ~IAreaModule() = default;
};
