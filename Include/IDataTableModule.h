#pragma once
// The host's game data tables by index.
#include "kernel/IModule.h"

class IDataTableModule : public IModule
{
protected:
    ~IDataTableModule() = default;
};
