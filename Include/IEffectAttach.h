#pragma once
// The host's effect attachment.
#include "kernel/IModule.h"

class IEffect;
class IMarker;
class IAttachPoint;

class IEffectAttach : public IModule
{
public:
    // (effect, attach point) attaches the effect, which the attachment then owns; the handle, or -1
    // when it could not be attached (the caller still owns the effect).
    virtual int Attach(IEffect* pEffect, IAttachPoint* pPoint) = 0;
    // (marker, attach point, 3, 1, 1, 0) attaches the marker over the actor; the handle, or -1 when it
    // could not be attached (the caller still owns the marker).
    virtual int AttachMarker(IMarker* pMarker, IAttachPoint* pPoint, int nLayer, int nArg1, int nArg2,
                             int nArg3) = 0;

protected:
    ~IEffectAttach() = default;
};
