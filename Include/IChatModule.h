#pragma once
// The host's chat lines and NPC speech.
#include "kernel/IModule.h"

class IChatModule : public IModule
{
public:
    // (NPC id, speech channel, text) the NPC says the text; the text is shown as it is, never
    // formatted.
    virtual void NpcSay(int nNpcId, int nChannel, const char* pszText) = 0;
    // (text) prints one chat line as it is, never formatted.
    virtual void PrintLine(const char* pszText) = 0;

protected:
    ~IChatModule() = default;
};
