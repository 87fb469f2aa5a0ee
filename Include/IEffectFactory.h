#pragma once
// The host's effects: create, play, stop and move.
#include "kernel/IModule.h"

class IEffectFactory : public IModule
{
protected:
    ~IEffectFactory() = default;
};
