#pragma once
// The host's NPC interaction: the current NPC, chosen rewards, dialogs.
#include "kernel/IModule.h"

class INpcDialogModule : public IModule
{
protected:
    ~INpcDialogModule() = default;
};
