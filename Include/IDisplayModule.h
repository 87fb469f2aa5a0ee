#pragma once
// The host's display settings.
#include "kernel/IModule.h"

class IDisplayModule : public IModule
{
public:
    // the display mode of the screen layout (2 and 3 are the two fixed layouts, any other value the
    // default one).
    virtual int GetDisplayMode() = 0;

protected:
    ~IDisplayModule() = default;
};
