#pragma once
// The host's map area lookup.
#include "kernel/IModule.h"

class IAreaModule : public IModule
{
public:
    // (x, y, out area id, out second id) true when the point lies in a known area, with its ids.
    virtual bool FindArea(int nX, int nY, int* pArea, int* pSecond) = 0;

protected:
    ~IAreaModule() = default;
};
