#pragma once
// The host's the cursor position.
#include "kernel/IModule.h"

class ICursorModule : public IModule
{
public:
    // (out x, out y) the cursor's screen position; false (outputs unchanged) when it is unknown.
    virtual bool GetCursorPos(int* pX, int* pY) = 0;

protected:
    ~ICursorModule() = default;
};
