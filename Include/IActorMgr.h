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
    // (low half, high half of the actor's 64-bit id) the actor in view with that id, or null.
    virtual IActor* FindActor(int nIdLow, int nIdHigh) = 0;
    // (actor handle) the actor in view with that handle, or null.
    virtual IActor* GetActor(int nHandle) = 0;
    // (-1, 260, 1) the number of actors in view, the player not counted, that GetActorAt walks.
    virtual int GetActorCount(int nKind, int nRange, int nFlags) = 0;
    // (index 0..count-1) the actor at that place of the view, or null.
    virtual IActor* GetActorAt(int nIndex) = 0;
    // (actor key, 1, 1) the player starts following that actor.
    virtual void FollowActor(int nActorKey, int nMode, int nFlags) = 0;
    // a new handle for an actor that exists only on this client.
    virtual int NewLocalActorHandle() = 0;
    // (actor, text) the text shown over the actor; the text is shown as it is.
    virtual void SetActorText(IActor* pActor, const char* pszText) = 0;

protected:
    ~IActorMgr() = default;
};
