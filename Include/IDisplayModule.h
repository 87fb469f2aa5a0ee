#pragma once
// The host's display settings.
#include "kernel/IModule.h"

class IDisplayModule : public IModule
{
protected:
    ~IDisplayModule() = default;
};
