#pragma once
// The host's the team.
#include "kernel/IModule.h"

class ITeamModule : public IModule
{
protected:
    ~ITeamModule() = default;
};
