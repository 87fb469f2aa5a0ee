/*
 * Turns a raw message into readable text by looking up its type and first byte in one table of
 * known formats. The table row names a field function, which writes the fields and returns the
 * offset where the format's used bytes end. DecodeMessage passes that offset to UnusedBytes, which
 * checks the rest for stray values. KnownMessageLength uses the same table to tell how long a
 * message is, so a new format needs only a row and a field function.
 */
#include "MessageDecoder.h"

#include <algorithm>
#include <cstdio>

#include "ByteReader.h"

namespace
{
using Lines = std::vector<std::string>;

// Shows at most nMax bytes and marks a cut with " ...": the bytes 1, 10, 255 with nMax 2 give "01
// 0A ...".
std::string Hex(const std::vector<std::uint8_t>& bytes, std::size_t nMax)
{
    std::string s;
    // Two hex digits and the terminator need three characters, so one byte always fits.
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

void Field(Lines& lines, const std::string& strName, long long nValue)
{
    lines.push_back("  " + strName + ": " + std::to_string(nValue));
}

// The fields of one known message; returns where its unused bytes begin (all of them must be zero).
using FnFields = std::size_t (*)(const CByteReader& r, Lines& lines);

// Offsets count from the command byte at 0, so the first field starts at 1. Two 32-bit values end
// at byte 8, hence the 9 returned.
std::size_t TaskIdAndNpc(const CByteReader& r, Lines& lines)
{
    Field(lines, "task id", r.I32(1));
    Field(lines, "npc id", r.I32(5));
    return 9;
}

std::size_t TaskIdOnly(const CByteReader& r, Lines& lines)
{
    Field(lines, "task id", r.I32(1));
    return 5;
}

std::size_t NpcIdOnly(const CByteReader& r, Lines& lines)
{
    Field(lines, "npc id", r.I32(1));
    return 5;
}

std::size_t GuidanceGoal(const CByteReader& r, Lines& lines)
{
    Field(lines, "task id", r.I32(1));
    Field(lines, "target count", r.I32(5));
    return 9;
}

// The hand-in: head, six chosen reward indexes (by the position of the chosen id, so a slot may be 0
// below the count), then the goal items.
std::size_t HandIn(const CByteReader& r, Lines& lines)
{
    TaskIdAndNpc(r, lines);
    Field(lines, "chosen reward count", r.U8(9));
    std::string strSlots = "  chosen reward slots:";
    for (std::size_t i = 0; i < 6; ++i)
        strSlots += " " + std::to_string(r.U8(10 + i));
    lines.push_back(strSlots);
    // The count is shown as it was sent, even when it is negative or too large; only the number of
    // decoded items is limited to 0 to 24.
    const std::int16_t nItems = r.I16(16);
    Field(lines, "goal item count", nItems);
    const std::size_t nShown = static_cast<std::size_t>(std::clamp<int>(nItems, 0, 24));
    for (std::size_t i = 0; i < nShown; ++i)
    {
        // Each item takes six bytes from offset 18, so item 2 starts at 30 and its 16-bit count is
        // at 34.
        const std::size_t n = 18 + 6 * i;
        const std::string strItem = "goal item " + std::to_string(i) + " ";
        Field(lines, strItem + "bag code", r.U8(n));
        Field(lines, strItem + "marker", r.U8(n + 1));
        Field(lines, strItem + "slot", r.U8(n + 2));
        Field(lines, strItem + "count", r.U8(n + 3));
        Field(lines, strItem + "count16", r.I16(n + 4));
    }
    // Bytes after the last item shown count as unused: with two items the result is 30, and
    // anything not zero from there on is reported.
    return 18 + 6 * nShown;
}

std::size_t CommandOnly(const CByteReader&, Lines&)
{
    return 1;
}

std::size_t ActivityInfoRequest(const CByteReader& r, Lines& lines)
{
    Field(lines, "sub-command", r.U8(1));
    return 2;
}

std::size_t RoyalCardRequest(const CByteReader& r, Lines& lines)
{
    // Only operation 2 carries a kind in byte 2. For the others the used part ends at 2, so a
    // value in byte 2 is reported as unused.
    switch (r.U8(1))
    {
    case 2:
        lines.push_back("  operation 2: complete the running card");
        Field(lines, "kind", r.U8(2));
        return 3;
    case 3:
        lines.push_back("  operation 3: refresh the board");
        return 2;
    default:
        Field(lines, "operation", r.U8(1));
        return 2;
    }
}

std::size_t ValueListRequest(const CByteReader& r, Lines& lines)
{
    switch (r.U8(1))
    {
    case 1:
        lines.push_back("  operation 1: ask for the list");
        break;
    case 2:
        lines.push_back("  operation 2: second request");
        break;
    default:
        Field(lines, "operation", r.U8(1));
        break;
    }
    return 2;
}

// The fixed frame of messages 15 and 112: the senders clear this much of the send buffer.
constexpr std::size_t kClearedFrame = 15210;

// nLength counts the whole message including its first byte, which is why a message that is only a
// command has length 1.
struct SKnownMessage
{
    int nType;
    std::uint8_t nFirstByte;  // the command (sub-type of message 112)
    std::size_t nLength;
    const char* pszTitle;
    FnFields pfnFields;
};

// A type and first byte pair must appear once, since the search returns the first match.
constexpr SKnownMessage kKnownMessages[] = {
    {30, 1, 9, "command 1: accept", &TaskIdAndNpc},
    {30, 2, 738, "command 2: hand in", &HandIn},
    {30, 4, 5, "command 4: abandon", &TaskIdOnly},
    {30, 6, 1, "command 6: full task state request", &CommandOnly},
    {30, 9, 9, "command 9: guidance goal", &GuidanceGoal},
    {30, 10, 5, "command 10: area reached", &TaskIdOnly},
    {30, 17, 5, "command 17: npc talk", &NpcIdOnly},
    {43, 2, 1, "command 2: practice task failed", &CommandOnly},
    {15, 31, kClearedFrame, "command 31: activity information request", &ActivityInfoRequest},
    {112, 18, kClearedFrame, "sub-type 18: royal cards", &RoyalCardRequest},
    {112, 9, kClearedFrame, "sub-type 9: activity values", &ValueListRequest},
};

const SKnownMessage* FindKnown(int nType, std::uint8_t nFirstByte)
{
    for (const SKnownMessage& known : kKnownMessages)
        if (known.nType == nType && known.nFirstByte == nFirstByte)
            return &known;
    return nullptr;
}

// One line when bytes the format leaves unused are not zero: how many, and the first of them.
void UnusedBytes(const std::vector<std::uint8_t>& bytes, std::size_t nFrom, Lines& lines)
{
    std::size_t nCount = 0;
    std::size_t nFirst = 0;
    for (std::size_t i = nFrom; i < bytes.size(); ++i)
    {
        if (bytes[i] == 0)
            continue;
        // The count is still 0 only at the first non-zero byte, so nFirst keeps that position
        // while later ones just raise the count.
        if (nCount++ == 0)
            nFirst = i;
    }
    if (nCount == 0)
        return;
    char sz[96];
    std::snprintf(sz, sizeof(sz), "  unused bytes not zero: %zu, first at %zu: %02X", nCount, nFirst, bytes[nFirst]);
    lines.push_back(sz);
}
} // namespace

std::size_t KnownMessageLength(int nType, const std::uint8_t* pBytes, std::size_t nAvailable)
{
    // This check has to come before pBytes[0] is read.
    if (pBytes == nullptr || nAvailable == 0)
        return 0;
    const SKnownMessage* pKnown = FindKnown(nType, pBytes[0]);
    // Extra bytes are allowed, missing ones are not: type 30 with first byte 1 gives 9 when 20
    // bytes are available, and 0 when only 8 are.
    return pKnown != nullptr && pKnown->nLength <= nAvailable ? pKnown->nLength : 0;
}

std::vector<std::string> DecodeMessage(int nType, const std::vector<std::uint8_t>& bytes)
{
    Lines lines;
    // The raw bytes come first, so even an empty or unknown message leaves a line.
    lines.push_back("  bytes: " + Hex(bytes, 64));
    if (bytes.empty())
        return lines;
    const SKnownMessage* pKnown = FindKnown(nType, bytes[0]);
    if (pKnown == nullptr)
    {
        // A type the decoder knows with a command it does not: the command alone.
        if (nType == 30 || nType == 43 || nType == 15)
            lines.push_back("  command " + std::to_string(bytes[0]));
        else if (nType == 112)
            lines.push_back("  sub-type " + std::to_string(bytes[0]));
        return lines;
    }
    lines.push_back(std::string("  ") + pKnown->pszTitle);
    // The reader is a temporary over the caller's bytes, so a field function must not keep a
    // reference to it.
    const std::size_t nUnused = pKnown->pfnFields(CByteReader(bytes.data(), bytes.size()), lines);
    UnusedBytes(bytes, nUnused, lines);
    return lines;
}
