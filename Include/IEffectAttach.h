#pragma once
// The host's effect attachment.
#include "kernel/IModule.h"

class IEffect;
class IAttachPoint;

class IEffectAttach : public IModule
{
public:
    // (effect, attach point) attaches the effect, which the attachment then owns; the handle, or -1
    // when it could not be attached (the caller still owns the effect).
    virtual int Attach(IEffect* pEffect, IAttachPoint* pPoint) = 0;

protected:
    ~IEffectAttach() = default;
};
