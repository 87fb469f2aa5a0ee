#pragma once
// A bounds-checked view of a widget hook's record (the layouts are in UIHookRecords.h). Reads past
// the record's size give 0 and writes past it are dropped; a null record reads as all zero.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "TextFormat.h"

class CHookRecord
{
public:
    CHookRecord(void* pRecord, std::size_t nSize)
        : m_pData(static_cast<std::uint8_t*>(pRecord)), m_nSize(pRecord != nullptr ? nSize : 0)
    {
    }

    bool IsNull() const { return m_pData == nullptr; }

    std::uint8_t U8(std::size_t nOffset) const { return Fits(nOffset, 1) ? m_pData[nOffset] : 0; }
    std::int32_t I32(std::size_t nOffset) const
    {
        if (!Fits(nOffset, 4))
            return 0;
        const std::uint32_t v = static_cast<std::uint32_t>(m_pData[nOffset]) |
                                static_cast<std::uint32_t>(m_pData[nOffset + 1]) << 8 |
                                static_cast<std::uint32_t>(m_pData[nOffset + 2]) << 16 |
                                static_cast<std::uint32_t>(m_pData[nOffset + 3]) << 24;
        return static_cast<std::int32_t>(v);
    }

    void SetU8(std::size_t nOffset, std::uint8_t v)
    {
        if (Fits(nOffset, 1))
            m_pData[nOffset] = v;
    }
    void SetI32(std::size_t nOffset, std::int32_t nValue)
    {
        if (!Fits(nOffset, 4))
            return;
        const auto v = static_cast<std::uint32_t>(nValue);
        for (std::size_t i = 0; i < 4; ++i)
            m_pData[nOffset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // Writes a text into a field of nField bytes: cut to nField - 1 bytes of whole characters,
    // always terminated.
    void SetText(std::size_t nOffset, std::size_t nField, std::string_view text)
    {
        if (nField == 0 || !Fits(nOffset, nField))
            return;
        const std::size_t n = TextCutLength(text, nField - 1);
        if (n > 0)
            std::memcpy(m_pData + nOffset, text.data(), n);
        m_pData[nOffset + n] = 0;
    }
    // The text field at nOffset of at most nField bytes, up to its first zero.
    std::string_view Text(std::size_t nOffset, std::size_t nField) const
    {
        if (!Fits(nOffset, 0) || m_pData == nullptr)
            return {};
        const std::size_t nAvail = nField < m_nSize - nOffset ? nField : m_nSize - nOffset;
        const char* p = reinterpret_cast<const char*>(m_pData + nOffset);
        const void* pZero = std::memchr(p, 0, nAvail);
        return {p, pZero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(pZero) - p) : nAvail};
    }

private:
    bool Fits(std::size_t nOffset, std::size_t n) const { return nOffset <= m_nSize && n <= m_nSize - nOffset; }

    std::uint8_t* m_pData;
    std::size_t m_nSize;
};
