#include "HostWindowModule.h"

#include <string>

#include "Transcript.h"

int CHostWindowModule::ShowHintBox(const char* pszWindow, const char* pszText, int nX, int nY, int nStyle)
{
    m_Transcript.Add(std::string("window.hint ") + (pszWindow != nullptr ? pszWindow : "(null)") + " " +
                     (pszText != nullptr ? pszText : "(null)") + " " + std::to_string(nX) + "," + std::to_string(nY) +
                     "," + std::to_string(nStyle));
    return 0;
}
