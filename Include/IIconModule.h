#pragma once
// A host icon object: one picture of the host's icon atlas that draws itself. The activity calendar
// creates one per activity icon through IModuleManager::CreateModule and releases it with
// IModuleManager::ReleaseModule (type name, the object's id).
#include "kernel/IModule.h"

class IIconModule : public IModule
{
public:
    // (image id) the atlas picture the icon shows.
    virtual void SetImageId(int nImageId) = 0;
    // (x, y) where the icon is drawn, in window pixels.
    virtual void SetPosition(int nX, int nY) = 0;
    // (0, 0, -1, -1, 0.0) draws the icon at its position during a draw hook.
    virtual void Render(int nX, int nY, int nWidth, int nHeight, float fRotation) = 0;

protected:
    ~IIconModule() = default;
};
