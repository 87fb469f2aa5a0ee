#pragma once
// The host's configuration tables by name.
#include "kernel/IModule.h"

class ITableModule : public IModule
{
protected:
    ~ITableModule() = default;
};
