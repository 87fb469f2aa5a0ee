/*
 * Formats a failed check into g_AssertLog; null strings become empty text, since streaming a null
 * char pointer is undefined.
 */
#include "AssertReport.h"

void ReportAssert(const char* pszExpression, const char* pszFile, int nLine)
{
    g_AssertLog << "ASSERT Detected:\n  expression is: " << (pszExpression != nullptr ? pszExpression : "")
                << "\n  file = " << (pszFile != nullptr ? pszFile : "") << "\n  line=" << nLine << "\n\n";
}
