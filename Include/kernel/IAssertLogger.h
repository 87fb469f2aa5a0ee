#pragma once
// The host's assertion channel.

class IAssertLogger
{
public:
    // (channel, printf format, arguments) writes one assertion line to the named channel.
    virtual void Write(const char* pszChannel, const char* pszFormat, ...)
        __attribute__((format(printf, 3, 4))) = 0;

protected:
    ~IAssertLogger() = default;
};
