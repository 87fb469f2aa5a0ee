/*
 * Decodes text constants on first request and serves later ones from a process-wide map keyed by
 * the encoded text. One spin lock guards both the map and the static work buffer, so lookup,
 * decoding and insertion all happen while it is held.
 */
#include "PlainText.h"

#include <atomic>
#include <string>
#include <unordered_map>

#include "Platform.h"

namespace
{
constexpr int kLockAttempts = 1000;

std::atomic<std::uint32_t>& CacheLock()
{
    static std::atomic<std::uint32_t> s_dwLock{0};
    return s_dwLock;
}

// Nodes of an unordered_map never move, so the address of a cached text stays valid.
std::unordered_map<std::string, std::string>& Cache()
{
    static std::unordered_map<std::string, std::string> s_Cache;
    return s_Cache;
}

const char s_szEmpty[1] = "";
} // namespace

int LiteralCharValue(char c)
{
    return plaintext::CharValue(c);
}

const char* GetPlainText(const char* pszEncoded)
{
    if (pszEncoded == nullptr)
        return nullptr;

    int nAttempts = 0;
    // exchange returns the previous value, so reading 0 means this thread now owns the lock.
    while (CacheLock().exchange(1, std::memory_order_acquire) == 1)
    {
        if (++nAttempts >= kLockAttempts)
            return s_szEmpty;
        PlatformYield();
    }

    auto& cache = Cache();
    const char* pszResult = nullptr;
    const auto it = cache.find(pszEncoded);
    if (it != cache.end())
    {
        pszResult = it->second.c_str();
    }
    else
    {
        static char s_szWork[2048];
        std::size_t i = 0;
        for (; i < plaintext::kMaxPlainBytes; ++i)
        {
            const char c1 = pszEncoded[2 * i];
            if (c1 == '\0')
                break;
            const char c2 = pszEncoded[2 * i + 1];
            if (c2 == '\0')
                break;
            // For i = 0 the pair ":%" gives 14 * 16 + 4 = 0xE4, and XOR with key 0xA5 yields 0x41,
            // 'A'.
            const int nByte = LiteralCharValue(c1) * 16 + LiteralCharValue(c2);
            s_szWork[i] = static_cast<char>(static_cast<std::uint8_t>(nByte) ^ plaintext::KeyAt(i));
        }
        // i is at most 2047 here, so the terminator fits the 2048-byte buffer.
        s_szWork[i] = '\0';
        pszResult = cache.emplace(pszEncoded, std::string(s_szWork, i)).first->second.c_str();
    }

    CacheLock().store(0, std::memory_order_release);
    return pszResult;
}
