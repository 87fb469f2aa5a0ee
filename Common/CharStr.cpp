#include "CharStr.h"

#include "AssertReport.h"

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
        for (const char* p = pszSource; *p != '\0'; ++p)
        {
            const std::size_t nNeed = NeedsEscape(*p) ? 2 : 1;
            // Room for this character (and its backslash) and the terminator.
            if (nCount + nNeed + 1 > nSize)
                break;
            if (nNeed == 2)
                pszDest[nCount++] = '\\';
            pszDest[nCount++] = *p;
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
