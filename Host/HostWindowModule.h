#pragma once
// The reference host's window services: hint boxes, guide windows and closings go into the
// transcript as "window.hint <window> <text> <x>,<y>,<style>", "window.guide <window> <text>" and
// "window.close <window>".
#include "HostModule.h"
#include "IWindowModule.h"

class CTranscript;

class CHostWindowModule final : public THostModule<IWindowModule>
{
public:
    explicit CHostWindowModule(CTranscript& transcript) : m_Transcript(transcript) {}
    int ShowHintBox(const char* pszWindow, const char* pszText, int nX, int nY, int nStyle) override;
    void ShowGuide(const char* pszWindow, const char* pszText) override;
    void CloseWindow(const char* pszWindow) override;

private:
    CTranscript& m_Transcript;
};
