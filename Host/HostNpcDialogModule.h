#pragma once
// The reference host's NPC interaction: the rewards the player chose in the dialog.
#include <vector>

#include "HostModule.h"
#include "INpcDialogModule.h"

class CHostNpcDialogModule final : public THostModule<INpcDialogModule>
{
public:
    void GetChosenRewards(std::vector<int>& out) override { out = m_ChosenRewards; }

    void SetChosenRewards(const std::vector<int>& ids) { m_ChosenRewards = ids; }

private:
    std::vector<int> m_ChosenRewards;
};
