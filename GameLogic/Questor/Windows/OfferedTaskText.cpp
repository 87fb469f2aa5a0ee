/*
 * Builds one bounded, terminated text out of task entries and counts the tasks offered to it. Add
 * takes a fast path, joining literals and texts straight into the member buffer, when the cached
 * split of the entry format allows it and the entry is within its limit; otherwise AddFormatted
 * prints and cuts the entry first. Both paths share m_nLength, the end of the text, and drop an
 * entry whole rather than cut it at the end of the buffer.
 */
#include "Windows/OfferedTaskText.h"

#include <cstring>

#include "Windows/OfferedEntryCache.h"
#include "TextConstants.h"
#include "TextFormat.h"

namespace
{
// The entry format split at its three text conversions: the literal texts before, between and
// after them. Plain when the format holds exactly three "%s" and no other '%', so that an entry
// that fits its limit is the joining of the literals and the three texts.
struct SEntryShape
{
    bool bPlain = false;
    std::string_view literals[4];
    std::size_t nLiteralLength = 0;
};

// The format is split once, on the first call, and the result is kept for the life of the process.
const SEntryShape& EntryShape()
{
    static const SEntryShape s_shape = [] {
        SEntryShape shape;
        std::string_view rest = PLAIN_TEXT(txt::kOfferEntry);
        for (int i = 0; i < 3; ++i)
        {
            const std::size_t nAt = rest.find("%s");
            if (nAt == std::string_view::npos)
                return shape;
            shape.literals[i] = rest.substr(0, nAt);
            rest.remove_prefix(nAt + 2);
        }
        shape.literals[3] = rest;
        // A '%' left in a literal, such as "%%" or a fourth conversion, would print differently
        // from its raw characters, so the summed length would be wrong; such a format stays not
        // plain.
        for (const std::string_view literal : shape.literals)
        {
            if (literal.find('%') != std::string_view::npos)
                return shape;
            shape.nLiteralLength += literal.size();
        }
        shape.bPlain = true;
        return shape;
    }();
    return s_shape;
}
} // namespace

COfferedTaskText::COfferedTaskText()
{
    m_szText[0] = '\0';
}

void COfferedTaskText::Add(std::string_view npcPart, std::string_view name)
{
    // The count goes up before any fit test, so a dropped entry is still counted.
    const std::string_view separator = m_nCount++ == 0 ? std::string_view() : PLAIN_TEXT(txt::kOfferSeparator);
    const SEntryShape& shape = EntryShape();
    const std::size_t nEntry = shape.nLiteralLength + separator.size() + npcPart.size() + name.size();
    if (!shape.bPlain || nEntry > kEntryMax)
    {
        AddFormatted(separator, npcPart, name);
        return;
    }
    // With 2400 bytes used, an entry of 160 would need 2560 and is dropped; a later one of 159
    // still fits exactly.
    if (m_nLength + nEntry > kTextMax)
        return;
    const std::string_view texts[3] = {separator, npcPart, name};
    for (int i = 0; i < 3; ++i)
    {
        Append(shape.literals[i]);
        Append(texts[i]);
    }
    Append(shape.literals[3]);
    m_szText[m_nLength] = '\0';
}

void COfferedTaskText::AddFormatted(std::string_view separator, std::string_view npcPart, std::string_view name)
{
    // The views need not be terminated, but "%s" needs terminated strings, hence the local copies.
    char szSeparator[kEntryMax + 1];
    char szNpc[COfferedEntryCache::kNpcMax + 1];
    char szName[COfferedEntryCache::kNameMax + 1];
    CopyText(szSeparator, sizeof(szSeparator), separator);
    CopyText(szNpc, sizeof(szNpc), npcPart);
    CopyText(szName, sizeof(szName), name);
    char szEntry[kEntryMax + 1];
    const std::size_t nEntry =
        FormatText(szEntry, sizeof(szEntry), PLAIN_TEXT(txt::kOfferEntry), szSeparator, szNpc, szName);
    if (nEntry + m_nLength > kTextMax)
        return;
    std::memcpy(m_szText + m_nLength, szEntry, nEntry + 1);
    m_nLength += nEntry;
}

void COfferedTaskText::Append(std::string_view text)
{
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (text.empty())
        return;
    std::memcpy(m_szText + m_nLength, text.data(), text.size());
    m_nLength += text.size();
}

const char* COfferedTaskText::Text() const
{
    return m_szText;
}

int COfferedTaskText::Count() const
{
    return m_nCount;
}
