#include "CharStr.h"

#include <string_view>

#include "AssertReport.h"
#include "TextFormat.h"

bool NeedsEscape(char c)
{
    switch (c)
    {
    case '\'': case '\\': case '"': case '\a': case '\b': case '\f': case '\n': case '\r': case '\t': case '\v':
        return true;
    default:
        return false;
    }
}

void EscapeText(char* pszDest, std::size_t nSize, const char* pszSource)
{
    if (pszDest == nullptr || nSize == 0)
        return;
    std::size_t nCount = 0;
    if (pszSource != nullptr)
    {
        const std::size_t nStop = nSize >= 4 ? nSize - 4 : 0;
        for (const char* p = pszSource; *p != '\0';)
        {
            // A two-byte character is copied whole, each of its bytes escaped as a byte of the
            // script string, so that the stop never falls between its bytes.
            const std::size_t nBytes = TextCharLength(std::string_view(p, p[1] != '\0' ? 2 : 1));
            std::size_t nNeed = nBytes;
            for (std::size_t i = 0; i < nBytes; ++i)
                nNeed += NeedsEscape(p[i]) ? 1 : 0;
            // Room for this character (and its backslashes) and the terminator.
            if (nCount + nNeed + 1 > nSize)
                break;
            for (std::size_t i = 0; i < nBytes; ++i)
            {
                if (NeedsEscape(p[i]))
                    pszDest[nCount++] = '\\';
                pszDest[nCount++] = p[i];
            }
            p += nBytes;
            if (nCount >= nStop)
                break;
        }
    }
    if (nCount >= nSize)
    {
        ReportAssert("count < maxbuf", "charstr", 217);
        nCount = nSize - 1;
    }
    pszDest[nCount] = '\0';
}
