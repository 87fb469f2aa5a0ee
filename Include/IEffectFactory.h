#pragma once
// The host's effects: create, play, stop and move.
#include "kernel/IModule.h"

// A visual effect the host created.
class IEffect
{
public:
    // frees an effect that was not handed to the attachment module.
    virtual void Release() = 0;

protected:
    ~IEffect() = default;
};

class IEffectFactory : public IModule
{
public:
    // (effect file name, 0, loop value, start time, 0, scale in percent) a new effect, or null.
    virtual IEffect* Create(const char* pszFileName, int nReserved1, int nLoop, float fStartTime, int nReserved2,
                            int nScale) = 0;

protected:
    ~IEffectFactory() = default;
};
