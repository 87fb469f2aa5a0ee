#pragma once
// The host's file access.
#include "kernel/IModule.h"

class IFileModule : public IModule
{
protected:
    ~IFileModule() = default;
};
