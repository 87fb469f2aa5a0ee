#pragma once
// The host's actors: the player, actors by handle or index, the current map.
#include "IActor.h"
#include "kernel/IModule.h"

class IActorMgr : public IModule
{
public:
    // the player's actor, or null before the player is in the world.
    virtual IActor* GetPlayer() = 0;
    // the id of the map the player is on.
    virtual int GetCurrentMapId() = 0;

protected:
    ~IActorMgr() = default;
};
