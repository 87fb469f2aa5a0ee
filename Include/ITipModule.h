#pragma once
// The host's numbered system messages.
#include "kernel/IModule.h"

class ITipModule : public IModule
{
protected:
    ~ITipModule() = default;
};
