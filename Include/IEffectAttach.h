#pragma once
// The host's effect attachment.
#include "kernel/IModule.h"

class IEffectAttach : public IModule
{
protected:
    ~IEffectAttach() = default;
};
