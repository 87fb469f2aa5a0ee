/*
 * Reads the mail setting and loads the library in the constructor of the static g_MapiMail, so
 * this happens at module load, before any start event.
 */
#include "Core/MapiMailer.h"

#include <cstring>

#include "Platform.h"
#include "TextConstants.h"

CMapiMailer::CMapiMailer()
{
    char szValue[16] = {};
    PlatformReadProfileString(PLAIN_TEXT(txt::kMailSection), PLAIN_TEXT(txt::kMailKey), "0", szValue, sizeof(szValue));
    // Only the exact text "0" stops here; any other value, even an empty one, goes on to the load.
    if (std::strcmp(szValue, "0") == 0)
        return;
    // Only from the system's library directory: a library of that name in the working directory
    // must never be picked up.
    void* pLibrary = PlatformLoadSystemLibrary(PLAIN_TEXT(txt::kMailLibrary));
    if (pLibrary == nullptr)
        return;
    static const char* const s_apszEntryPoints[kEntryPointCount] = {
        "MAPILogon",   "MAPISendMail",   "MAPISendDocuments", "MAPIFindNext", "MAPIReadMail", "MAPIResolveName",
        "MAPIAddress", "MAPILogoff",     "MAPIFreeBuffer",    "MAPIDetails",  "MAPISaveMail"};
    for (int i = 0; i < kEntryPointCount; ++i)
        m_pEntryPoints[i] = PlatformGetProcAddress(pLibrary, s_apszEntryPoints[i]);
    // Set once the library is loaded, even if no entry point resolved; ResolvedCount gives that
    // number.
    m_bLoaded = true;
    m_strClient = "outlook";
}

int CMapiMailer::ResolvedCount() const
{
    int n = 0;
    for (const void* p : m_pEntryPoints)
        n += p != nullptr ? 1 : 0;
    return n;
}
