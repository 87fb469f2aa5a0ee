#pragma once
// The module's own assertion reporter: checks that do not go to the host write an
// "ASSERT Detected:" block to a report stream and the module goes on.
#include <fstream>

// The report stream; the module never attaches it to a file (a test may attach a buffer).
extern std::ofstream g_AssertLog;

// (expression, source path, line) writes one report block to g_AssertLog.
void ReportAssert(const char* pszExpression, const char* pszFile, int nLine);
