#include "MessageDecoder.h"

#include <cstdio>

namespace
{
std::string Hex(const std::vector<std::uint8_t>& bytes, std::size_t nMax)
{
    std::string s;
    char sz[4];
    for (std::size_t i = 0; i < bytes.size() && i < nMax; ++i)
    {
        std::snprintf(sz, sizeof(sz), "%02X", bytes[i]);
        if (!s.empty())
            s += ' ';
        s += sz;
    }
    if (bytes.size() > nMax)
        s += " ...";
    return s;
}
} // namespace

std::size_t KnownMessageLength(int nType, const std::uint8_t* pBytes, std::size_t nAvailable)
{
    if (pBytes == nullptr || nAvailable == 0)
        return 0;
    if (nType == 30)
    {
        switch (pBytes[0])
        {
        case 6:
            return 1;  // full task state request: the command alone
        default:
            return 0;
        }
    }
    return 0;
}

std::vector<std::string> DecodeMessage(int nType, const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::string> lines;
    lines.push_back("  bytes: " + Hex(bytes, 64));
    if (bytes.empty())
        return lines;
    if (nType == 30)
    {
        switch (bytes[0])
        {
        case 6:
            lines.push_back("  command 6: full task state request");
            break;
        default:
            lines.push_back("  command " + std::to_string(bytes[0]));
            break;
        }
    }
    return lines;
}
