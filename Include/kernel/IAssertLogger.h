#pragma once
// The host's assertion channel.
#include "CompilerSupport.h"

class IAssertLogger
{
public:
    // (channel, printf format, arguments) writes one assertion line to the named channel.
    virtual void Write(const char* pszChannel, const char* pszFormat, ...)
        QUESTOR_PRINTF_FORMAT(3, 4) = 0;

protected:
    ~IAssertLogger() = default;
};
