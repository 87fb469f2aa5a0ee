#pragma once
// The host's team: the player's group and its members.
#include "kernel/IModule.h"

// One member of a team; the host's own object.
class ITeamMember
{
protected:
    ~ITeamMember() = default;
};

class ITeam
{
public:
    // (actor handle) the member that is that actor, or null.
    virtual ITeamMember* FindMemberByHandle(int nActorHandle) = 0;
    // the number of members.
    virtual int GetMemberCount() = 0;

protected:
    ~ITeam() = default;
};

class ITeamModule : public IModule
{
public:
    // the player's team, or null when the player is in none.
    virtual ITeam* GetTeam() = 0;

protected:
    ~ITeamModule() = default;
};
