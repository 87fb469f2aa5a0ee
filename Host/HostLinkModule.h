#pragma once
// The reference host's link checks: every target can be linked unless a test refuses it.
#include <set>
#include <utility>

#include "HostModule.h"
#include "ILinkModule.h"

class CHostLinkModule final : public THostModule<ILinkModule>
{
public:
    bool CanLink(int nLinkKind, int nId) override { return m_Refused.count({nLinkKind, nId}) == 0; }

    // (link kind, id, refused) makes CanLink answer false for that target, or true again.
    void SetRefused(int nLinkKind, int nId, bool bRefused)
    {
        if (bRefused)
            m_Refused.insert({nLinkKind, nId});
        else
            m_Refused.erase({nLinkKind, nId});
    }

private:
    std::set<std::pair<int, int>> m_Refused;
};
