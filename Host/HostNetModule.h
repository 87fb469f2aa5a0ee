#pragma once
// The reference host's network module: one send buffer, and a record of every message sent with
// its type and bytes. A test sets the flags that the module reads.
#include <cstdint>
#include <string>
#include <vector>

#include "HostModule.h"
#include "INetModule.h"

class CTranscript;

struct SSentMessage
{
    int nType = 0;
    std::vector<std::uint8_t> bytes;  // the message as the module wrote it (its known length)
};

class CHostNetModule final : public THostModule<INetModule>
{
public:
    static constexpr std::size_t kBufferSize = 16384;
    // What the buffer holds where the module wrote nothing: a message's length is where that starts.
    static constexpr std::uint8_t kUnwritten = 0xCD;

    explicit CHostNetModule(CTranscript& transcript);

    int Send(int nMsgType, int nFlags, int nReserved1, int nReserved2) override;
    unsigned char* GetSendBuffer() override { return m_Buffer.data(); }
    const char* GetDigitText(int nDigit) override;
    bool GetGateFlag() override { return m_bGateFlag; }
    int GetMatchCode() override { return m_nMatchCode; }
    bool GetEnterWorldFlag() override { return m_bEnterWorldFlag; }

    const std::vector<SSentMessage>& Sent() const { return m_Sent; }
    void ClearSent() { m_Sent.clear(); }
    void SetGateFlag(bool b) { m_bGateFlag = b; }
    void SetMatchCode(int n) { m_nMatchCode = n; }
    void SetEnterWorldFlag(bool b) { m_bEnterWorldFlag = b; }

private:
    CTranscript& m_Transcript;
    std::vector<std::uint8_t> m_Buffer;
    std::vector<SSentMessage> m_Sent;
    std::string m_strDigit;
    bool m_bGateFlag = true;
    int m_nMatchCode = 0;
    bool m_bEnterWorldFlag = true;
};
