#pragma once
// The host module that keeps the targets (NPCs, monsters, places) of the player's task goals; the
// task module hands it target ids and reads nothing back.
#include "kernel/IModule.h"

class IGoalTargetModule : public IModule
{
public:
    // (target id) a target of a task goal that was taken, given up, restored, reached or lost.
    virtual void AddTarget(int nTargetId) = 0;

protected:
    ~IGoalTargetModule() = default;
};
