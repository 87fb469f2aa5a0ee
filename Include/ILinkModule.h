#pragma once
// The host's hyperlink checks for NPC and item links.
#include "kernel/IModule.h"

class ILinkModule : public IModule
{
public:
    // (link kind: 1 NPCs and places, 2 goal targets; id) true when the target can be shown as a link.
    virtual bool CanLink(int nLinkKind, int nId) = 0;

protected:
    ~ILinkModule() = default;
};
