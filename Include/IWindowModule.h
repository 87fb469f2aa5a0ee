#pragma once
// The host's window services: hint boxes, guidance texts, closing a window.
#include "kernel/IModule.h"

class IWindowModule : public IModule
{
protected:
    ~IWindowModule() = default;
};
