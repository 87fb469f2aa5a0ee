#pragma once
// The host's NPC interaction: the current NPC, chosen rewards, dialogs.
#include <vector>

#include "kernel/IModule.h"

struct STaskDialog;

class INpcDialogModule : public IModule
{
public:
    // (out list) the item ids of the rewards the player chose in the NPC dialog, replacing the list.
    virtual void GetChosenRewards(std::vector<int>& out) = 0;
    // the id of the NPC the player talks to, 0 for none.
    virtual int GetCurrentNpcId() = 0;
    // (goal key, 8, 146) tells the dialog of a talk goal of a task that was handed in or removed.
    virtual void NotifyTalkGoal(int nGoalKey, int nKind, int nValue) = 0;
    // (dialog, title, NPC id, 0) opens an NPC dialog of the record's pages; the record is read during
    // the call only.
    virtual void OpenDialog(const STaskDialog* pDialog, const char* pszTitle, int nNpcId, int nReserved) = 0;

protected:
    ~INpcDialogModule() = default;
};
