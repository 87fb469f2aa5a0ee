#pragma once
// The reference host's chat: NPC speech and chat lines go into the transcript as
// "chat.npc_say npc=<id> channel=<n> <text>" and "chat.line <text>" (texts in their GBK bytes).
#include <string>

#include "HostModule.h"
#include "IChatModule.h"
#include "Transcript.h"

class CHostChatModule final : public THostModule<IChatModule>
{
public:
    explicit CHostChatModule(CTranscript& transcript) : m_Transcript(transcript) {}
    void NpcSay(int nNpcId, int nChannel, const char* pszText) override
    {
        m_Transcript.Add("chat.npc_say npc=" + std::to_string(nNpcId) + " channel=" + std::to_string(nChannel) + " " +
                         (pszText != nullptr ? pszText : "(null)"));
    }
    void PrintLine(const char* pszText) override
    {
        m_Transcript.Add(std::string("chat.line ") + (pszText != nullptr ? pszText : "(null)"));
    }

private:
    CTranscript& m_Transcript;
};
