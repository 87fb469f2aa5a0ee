#pragma once
// The host's the actors: the player, actors by handle or index, the current map.
#include "kernel/IModule.h"

class IActorMgr : public IModule
{
protected:
    ~IActorMgr() = default;
};
