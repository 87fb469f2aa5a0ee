#pragma once
// The host's hyperlink checks for NPC and item links.
#include "kernel/IModule.h"

class ILinkModule : public IModule
{
protected:
    ~ILinkModule() = default;
};
