#pragma once
// The reference host's NPC interaction: the rewards the player chose in the dialog and the NPC the
// player talks to; a talk-goal notice goes into the transcript as "npc.talk_goal key=<k> <a>,<b>".
#include <memory>
#include <string>
#include <vector>

#include "HostModule.h"
#include "INpcDialogModule.h"
#include "TaskDialogRecords.h"
#include "Transcript.h"

class CHostNpcDialogModule final : public THostModule<INpcDialogModule>
{
public:
    explicit CHostNpcDialogModule(CTranscript& transcript) : m_Transcript(transcript) {}
    void GetChosenRewards(std::vector<int>& out) override { out = m_ChosenRewards; }
    int GetCurrentNpcId() override { return m_nCurrentNpcId; }
    void NotifyTalkGoal(int nGoalKey, int nKind, int nValue) override
    {
        m_Transcript.Add("npc.talk_goal key=" + std::to_string(nGoalKey) + " " + std::to_string(nKind) + "," +
                         std::to_string(nValue));
    }

    // "npc.open_dialog npc=<id> entries=<count> <title>"; the last dialog opened is kept for a test.
    void OpenDialog(const STaskDialog* pDialog, const char* pszTitle, int nNpcId, int) override
    {
        m_Transcript.Add("npc.open_dialog npc=" + std::to_string(nNpcId) + " entries=" +
                         std::to_string(pDialog != nullptr ? pDialog->nCount : -1) + " " +
                         (pszTitle != nullptr ? pszTitle : "(null)"));
        m_pLastDialog = pDialog != nullptr ? std::make_unique<STaskDialog>(*pDialog) : nullptr;
    }
    // The last dialog opened (a copy), or null.
    const STaskDialog* LastDialog() const { return m_pLastDialog.get(); }

    void SetChosenRewards(const std::vector<int>& ids) { m_ChosenRewards = ids; }
    void SetCurrentNpcId(int nNpcId) { m_nCurrentNpcId = nNpcId; }

private:
    CTranscript& m_Transcript;
    std::vector<int> m_ChosenRewards;
    int m_nCurrentNpcId = 0;
    std::unique_ptr<STaskDialog> m_pLastDialog;
};
