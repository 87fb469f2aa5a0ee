#pragma once
// The host's team: the player's group and its members.
#include <cstdint>

#include "kernel/IModule.h"

// One member of a team; the host's own object.
class ITeamMember
{
public:
    // true for the team's leader.
    virtual bool IsLeader() = 0;
    // the key of the member's actor, which IActorMgr::FollowActor takes.
    virtual int GetActorKey() = 0;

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
    // the name of the team's leader (GBK), or null.
    virtual const char* GetLeaderName() = 0;
    // the 64-bit actor id of the team's leader.
    virtual std::int64_t GetLeaderId() = 0;
    // (name, GBK) the member of that name, or null.
    virtual ITeamMember* FindMemberByName(const char* pszName) = 0;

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
