#pragma once
// The host's chat lines and NPC speech.
#include "kernel/IModule.h"

class IChatModule : public IModule
{
protected:
    ~IChatModule() = default;
};
