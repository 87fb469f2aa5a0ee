/*
 * Turns what a module wrote through GetSendBuffer into a recorded message and clears the buffer
 * for the next one.
 */
#include "HostNetModule.h"

#include <algorithm>

#include "MessageDecoder.h"
#include "Transcript.h"

CHostNetModule::CHostNetModule(CTranscript& transcript)
    : m_Transcript(transcript), m_Buffer(kBufferSize, kUnwritten)
{
}

int CHostNetModule::Send(int nMsgType, int nFlags, int nReserved1, int nReserved2)
{
    std::size_t nLength = KnownMessageLength(nMsgType, m_Buffer.data(), m_Buffer.size());
    if (nLength == 0)
    {
        // Unknown format: up to the last byte the module wrote.
        nLength = m_Buffer.size();
        // If index 9 holds the last byte that differs from the marker, the length is 10; an
        // untouched buffer gives 0.
        while (nLength > 0 && m_Buffer[nLength - 1] == kUnwritten)
            --nLength;
    }
    SSentMessage message;
    message.nType = nMsgType;
    message.bytes.assign(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(nLength));
    m_Transcript.Add("net.send type=" + std::to_string(nMsgType) + " length=" + std::to_string(nLength) +
                     " args=" + std::to_string(nFlags) + "," + std::to_string(nReserved1) + "," +
                     std::to_string(nReserved2));
    for (std::string& line : DecodeMessage(nMsgType, message.bytes))
        m_Transcript.Add(std::move(line));
    m_Sent.push_back(std::move(message));
    // Without the refill, a 20-byte message would make a following 5-byte one of unknown format
    // count as 20.
    std::fill(m_Buffer.begin(), m_Buffer.end(), kUnwritten);
    return 0;
}

const char* CHostNetModule::GetDigitText(int nDigit)
{
    // Kept in a member so the returned pointer outlives the call; the next call overwrites it.
    m_strDigit = std::to_string(nDigit);
    return m_strDigit.c_str();
}
