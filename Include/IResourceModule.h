#pragma once
// The host's rendering and resources.
#include "kernel/IModule.h"

class IResourceModule : public IModule
{
protected:
    ~IResourceModule() = default;
};
