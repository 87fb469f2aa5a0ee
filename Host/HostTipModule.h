#pragma once
// The reference host's numbered system messages: every tip goes into the transcript as
// "tip <channel> <code> <formatted text>".
#include "HostModule.h"
#include "ITipModule.h"

class CTranscript;

class CHostTipModule final : public THostModule<ITipModule>
{
public:
    explicit CHostTipModule(CTranscript& transcript) : m_Transcript(transcript) {}
    int ShowTipFormat(int nChannel, int nCode, const char* pszFormat, ...) override QUESTOR_PRINTF_FORMAT(4, 5);
    // Recorded as "tip.show <code> <param>".
    int ShowTip(int nCode, int nReserved) override;
    // Recorded as "tip.full_screen begin" and "tip.full_screen end".
    void BeginFullScreen() override;
    void EndFullScreen() override;

private:
    CTranscript& m_Transcript;
};
