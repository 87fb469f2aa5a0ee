#pragma once
// What the two implementations of the platform layer share: the pinned tick of the tests and the
// terminated copy of a text into a caller's buffer.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform_shared
{
inline std::atomic<bool>& ManualTickFlag()
{
    static std::atomic<bool> s_bManual{false};
    return s_bManual;
}

inline std::atomic<std::uint32_t>& ManualTickValue()
{
    static std::atomic<std::uint32_t> s_dwTick{0};
    return s_dwTick;
}

// (text, buffer, size) copies the text, cut to size - 1 bytes and terminated; nothing for no buffer.
inline void CopyOut(const std::string& s, char* pszOut, std::size_t nOutSize)
{
    if (pszOut == nullptr || nOutSize == 0)
        return;
    const std::size_t n = s.size() < nOutSize - 1 ? s.size() : nOutSize - 1;
    std::memcpy(pszOut, s.data(), n);
    pszOut[n] = '\0';
}
} // namespace platform_shared
