/*
 * Writes each tip call to the transcript and returns 0 where a result is due.
 */
#include "HostTipModule.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Transcript.h"

int CHostTipModule::ShowTipFormat(int nChannel, int nCode, const char* pszFormat, ...)
{
    // Zeroed so that a null format still yields an empty text. vsnprintf cuts longer output to
    // 1023 characters and the closing zero.
    char szText[1024] = {};
    if (pszFormat != nullptr)
    {
        va_list args;
        va_start(args, pszFormat);
        std::vsnprintf(szText, sizeof(szText), pszFormat, args);
        va_end(args);
    }
    m_Transcript.Add("tip " + std::to_string(nChannel) + " " + std::to_string(nCode) + " " + szText);
    return 0;
}

void CHostTipModule::BeginFullScreen()
{
    m_Transcript.Add("tip.full_screen begin");
}

void CHostTipModule::EndFullScreen()
{
    m_Transcript.Add("tip.full_screen end");
}

int CHostTipModule::ShowTip(int nCode, int nReserved)
{
    m_Transcript.Add("tip.show " + std::to_string(nCode) + " " + std::to_string(nReserved));
    return 0;
}
