#pragma once
// Bounds-checked little-endian writing into a fixed buffer (the network send buffer, a file image).
// Writes that would pass the end are dropped and remembered, never performed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "TextFormat.h"

class CByteWriter
{
public:
    CByteWriter(void* pBuffer, std::size_t nCapacity)
        : m_pData(static_cast<std::uint8_t*>(pBuffer)), m_nCapacity(pBuffer != nullptr ? nCapacity : 0)
    {
    }

    std::size_t Offset() const { return m_nOffset; }
    std::size_t Capacity() const { return m_nCapacity; }
    bool Overflowed() const { return m_bOverflow; }

    void U8(std::uint8_t v) { Put(v, 1); }
    void I8(std::int8_t v) { Put(static_cast<std::uint8_t>(v), 1); }
    void U16(std::uint16_t v) { Put(v, 2); }
    void I16(std::int16_t v) { Put(static_cast<std::uint16_t>(v), 2); }
    void U32(std::uint32_t v) { Put(v, 4); }
    void I32(std::int32_t v) { Put(static_cast<std::uint32_t>(v), 4); }
    void U64(std::uint64_t v) { Put(v, 8); }
    void F32(float f)
    {
        std::uint32_t dw = 0;
        std::memcpy(&dw, &f, sizeof(dw));
        Put(dw, 4);
    }
    void Bytes(const void* p, std::size_t n)
    {
        if (!Fits(n))
            return;
        if (n != 0)
            std::memcpy(m_pData + m_nOffset, p, n);
        m_nOffset += n;
    }
    void Zeros(std::size_t n)
    {
        if (!Fits(n))
            return;
        std::memset(m_pData + m_nOffset, 0, n);
        m_nOffset += n;
    }
    // A text into a fixed field of nField bytes: cut to nField - 1 bytes of whole characters and
    // zero-padded.
    void TextField(std::string_view text, std::size_t nField)
    {
        if (nField == 0 || !Fits(nField))
            return;
        const std::size_t n = TextCutLength(text, nField - 1);
        std::memcpy(m_pData + m_nOffset, text.data(), n);
        std::memset(m_pData + m_nOffset + n, 0, nField - n);
        m_nOffset += nField;
    }
    // Moves the cursor (within the buffer).
    void Seek(std::size_t nOffset)
    {
        if (nOffset > m_nCapacity)
        {
            m_bOverflow = true;
            return;
        }
        m_nOffset = nOffset;
    }

private:
    bool Fits(std::size_t n)
    {
        if (m_nOffset > m_nCapacity || n > m_nCapacity - m_nOffset)
        {
            m_bOverflow = true;
            return false;
        }
        return true;
    }
    void Put(std::uint64_t v, std::size_t nBytes)
    {
        if (!Fits(nBytes))
            return;
        for (std::size_t i = 0; i < nBytes; ++i)
            m_pData[m_nOffset + i] = static_cast<std::uint8_t>(v >> (8 * i));
        m_nOffset += nBytes;
    }

    std::uint8_t* m_pData = nullptr;
    std::size_t m_nCapacity = 0;
    std::size_t m_nOffset = 0;
    bool m_bOverflow = false;
};
