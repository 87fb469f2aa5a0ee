/*
 * Writes each window request to the transcript as one line during the call itself, without opening
 * or closing a real window.
 */
#include "HostWindowModule.h"

#include <string>

#include "Transcript.h"

int CHostWindowModule::ShowHintBox(const char* pszWindow, const char* pszText, int nX, int nY, int nStyle)
{
    // A null name or text is written as "(null)", because building a std::string from a null
    // pointer is undefined behaviour.
    m_Transcript.Add(std::string("window.hint ") + (pszWindow != nullptr ? pszWindow : "(null)") + " " +
                     (pszText != nullptr ? pszText : "(null)") + " " + std::to_string(nX) + "," + std::to_string(nY) +
                     "," + std::to_string(nStyle));
    return 0;
}

void CHostWindowModule::ShowGuide(const char* pszWindow, const char* pszText)
{
    m_Transcript.Add(std::string("window.guide ") + (pszWindow != nullptr ? pszWindow : "(null)") + " " +
                     (pszText != nullptr ? pszText : "(null)"));
}

void CHostWindowModule::CloseWindow(const char* pszWindow)
{
    m_Transcript.Add(std::string("window.close ") + (pszWindow != nullptr ? pszWindow : "(null)"));
}
