#pragma once
// The host's record lookup for goal texts.
#include "kernel/IModule.h"

class IRecordModule : public IModule
{
protected:
    ~IRecordModule() = default;
};
