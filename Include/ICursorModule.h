#pragma once
// The host's the cursor position.
#include "kernel/IModule.h"

class ICursorModule : public IModule
{
protected:
    ~ICursorModule() = default;
};
