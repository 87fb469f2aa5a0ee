#pragma once
// The host's NPC interaction: the current NPC, chosen rewards, dialogs.
#include <vector>

#include "kernel/IModule.h"

class INpcDialogModule : public IModule
{
public:
    // (out list) the item ids of the rewards the player chose in the NPC dialog, replacing the list.
    virtual void GetChosenRewards(std::vector<int>& out) = 0;

protected:
    ~INpcDialogModule() = default;
};
