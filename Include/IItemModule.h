#pragma once
// The host's items and bags with their containers.
#include "kernel/IModule.h"

class IItemModule : public IModule
{
protected:
    ~IItemModule() = default;
};
