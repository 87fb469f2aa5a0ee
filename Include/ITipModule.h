#pragma once
// The host's numbered system messages.
#include "kernel/IModule.h"
#include "CompilerSupport.h"

class ITipModule : public IModule
{
public:
    // (channel, message code, printf format or null, arguments) shows the numbered message with the
    // formatted text.
    virtual int ShowTipFormat(int nChannel, int nCode, const char* pszFormat, ...)
        QUESTOR_PRINTF_FORMAT(4, 5) = 0;
    // (message code, 0) shows the numbered message with its own text.
    virtual int ShowTip(int nCode, int nReserved) = 0;
    // the messages make way for a full-screen picture until EndFullScreen.
    virtual void BeginFullScreen() = 0;
    // the messages show again after a full-screen picture.
    virtual void EndFullScreen() = 0;

protected:
    ~ITipModule() = default;
};
