#pragma once
// The host's log channel.
#include "CompilerSupport.h"

class ILogger
{
public:
    // (level, source path, line, printf format, arguments) writes one log line; levels 2 and 3 are errors.
    virtual void Log(int nLevel, const char* pszFile, int nLine, const char* pszFormat, ...)
        QUESTOR_PRINTF_FORMAT(5, 6) = 0;

protected:
    ~ILogger() = default;
};
