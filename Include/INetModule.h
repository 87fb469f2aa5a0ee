#pragma once
// The host's network module: the send buffer of the next server message and the send itself.
#include "kernel/IModule.h"

// Every send buffer handed out by INetModule::GetSendBuffer is at least this long.
inline constexpr int kNetSendBufferMinSize = 15210;

class INetModule : public IModule
{
public:
    // (message type, 10000, 0, 0) sends what the caller just wrote into the send buffer as one message.
    virtual int Send(int nMsgType, int nFlags, int nReserved1, int nReserved2) = 0;
    // the byte buffer of the next outgoing message, at least kNetSendBufferMinSize bytes.
    virtual unsigned char* GetSendBuffer() = 0;
    // (digit 0..9) a text that the task windows put into formatted lines.
    virtual const char* GetDigitText(int nDigit) = 0;
    // true while tasks that ask for the gate may be accepted.
    virtual bool GetGateFlag() = 0;
    // a small value that the royal cards compare with a value of the player actor.
    virtual int GetMatchCode() = 0;
    // false on entering the world when the task trace list should open.
    virtual bool GetEnterWorldFlag() = 0;

protected:
    ~INetModule() = default;
};
