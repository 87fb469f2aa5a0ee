#pragma once
// Bounds-checked little-endian reading of wire records, packed rows and files. Every read takes an
// offset from the start of the span; bytes past the end read as zero, so a short record never
// makes the module read outside its buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class CByteReader
{
public:
    CByteReader() = default;
    CByteReader(const void* pData, std::size_t nSize)
        : m_pData(static_cast<const std::uint8_t*>(pData)), m_nSize(pData != nullptr ? nSize : 0)
    {
    }

    std::size_t Size() const { return m_nSize; }
    const std::uint8_t* Data() const { return m_pData; }
    // True when the n bytes at nOffset lie inside the span.
    bool Has(std::size_t nOffset, std::size_t n) const { return nOffset <= m_nSize && n <= m_nSize - nOffset; }

    std::uint8_t U8(std::size_t nOffset) const { return nOffset < m_nSize ? m_pData[nOffset] : 0; }
    std::int8_t I8(std::size_t nOffset) const { return static_cast<std::int8_t>(U8(nOffset)); }
    std::uint16_t U16(std::size_t nOffset) const { return static_cast<std::uint16_t>(Unsigned(nOffset, 2)); }
    std::int16_t I16(std::size_t nOffset) const { return static_cast<std::int16_t>(U16(nOffset)); }
    std::uint32_t U32(std::size_t nOffset) const { return static_cast<std::uint32_t>(Unsigned(nOffset, 4)); }
    std::int32_t I32(std::size_t nOffset) const { return static_cast<std::int32_t>(U32(nOffset)); }
    std::uint64_t U64(std::size_t nOffset) const { return Unsigned(nOffset, 8); }
    float F32(std::size_t nOffset) const
    {
        const std::uint32_t dw = U32(nOffset);
        float f = 0.0f;
        std::memcpy(&f, &dw, sizeof(f));
        return f;
    }

    // Copies n bytes at nOffset into pOut; the part past the end is zero-filled.
    void Bytes(std::size_t nOffset, void* pOut, std::size_t n) const
    {
        auto* pDst = static_cast<std::uint8_t*>(pOut);
        const std::size_t nInside = Inside(nOffset, n);
        if (nInside > 0)
            std::memcpy(pDst, m_pData + nOffset, nInside);
        if (nInside < n)
            std::memset(pDst + nInside, 0, n - nInside);
    }

    // A text field of at most nField bytes at nOffset: up to its first zero, the field's end or the
    // span's end, whichever comes first.
    std::string_view Text(std::size_t nOffset, std::size_t nField) const
    {
        if (nOffset >= m_nSize)
            return {};
        const std::size_t nAvail = Inside(nOffset, nField);
        const char* p = reinterpret_cast<const char*>(m_pData + nOffset);
        const void* pZero = std::memchr(p, 0, nAvail);
        return {p, pZero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(pZero) - p) : nAvail};
    }

    // A reader over the n bytes at nOffset (clipped to this span).
    CByteReader Sub(std::size_t nOffset, std::size_t n) const
    {
        if (nOffset >= m_nSize)
            return {};
        return {m_pData + nOffset, Inside(nOffset, n)};
    }

private:
    std::uint64_t Unsigned(std::size_t nOffset, std::size_t nBytes) const
    {
        // The bytes of the field that lie inside the span, which may be none; the rest read as zero.
        // (Counting the bytes left after the offset, rather than adding to the offset, keeps an
        // offset near the largest value from wrapping around to the start.)
        const std::size_t nInside = Inside(nOffset, nBytes);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < nInside; ++i)
            v |= static_cast<std::uint64_t>(m_pData[nOffset + i]) << (8 * i);
        return v;
    }
    // How many of the n bytes at nOffset lie inside the span.
    std::size_t Inside(std::size_t nOffset, std::size_t n) const
    {
        return nOffset < m_nSize ? (m_nSize - nOffset < n ? m_nSize - nOffset : n) : 0;
    }

    const std::uint8_t* m_pData = nullptr;
    std::size_t m_nSize = 0;
};
