/*
 * Turns image reports, text draws and draw states into transcript lines, and answers frame counts
 * from a map with a default for other paths. The object names itself as its own report receiver
 * while it lives and passes null on destruction.
 */
#include "HostResourceModule.h"

#include <cstdio>

#include "Transcript.h"

CHostResourceModule::CHostResourceModule(CTranscript& transcript) : m_Transcript(transcript)
{
    SetImageReport(this, this);
}

CHostResourceModule::~CHostResourceModule()
{
    SetImageReport(this, nullptr);
}

int CHostResourceModule::FrameCountOf(const std::string& strPath)
{
    const auto it = m_Frames.find(strPath);
    return it != m_Frames.end() ? it->second : m_nDefaultFrames;
}

void CHostResourceModule::OnImageLine(const std::string& strLine)
{
    m_Transcript.Add(strLine);
}

void CHostResourceModule::DrawText(int nX, int nY, int nWidth, int nHeight, const char* pszText, int nFontSize, int,
                                   std::uint32_t dwColour, int nAlign)
{
    // Only the numbers go through this buffer; the text is appended as a std::string, so its
    // length is not bound by it.
    char sz[128];
    std::snprintf(sz, sizeof(sz), "res.draw_text %d,%d %dx%d size=%d colour=%08X align=%d \"", nX, nY, nWidth, nHeight,
                  nFontSize, dwColour, nAlign);
    m_Transcript.Add(sz + std::string(pszText != nullptr ? pszText : "") + "\"");
}

void CHostResourceModule::SetDrawState(int nState)
{
    m_Transcript.Add("res.draw_state " + std::to_string(nState));
}
