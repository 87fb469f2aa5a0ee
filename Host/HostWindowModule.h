#pragma once
// The reference host's window services: hint boxes go into the transcript as
// "window.hint <window> <text> <x>,<y>,<style>".
#include "HostModule.h"
#include "IWindowModule.h"

class CTranscript;

class CHostWindowModule final : public THostModule<IWindowModule>
{
public:
    explicit CHostWindowModule(CTranscript& transcript) : m_Transcript(transcript) {}
    int ShowHintBox(const char* pszWindow, const char* pszText, int nX, int nY, int nStyle) override;

private:
    CTranscript& m_Transcript;
};
