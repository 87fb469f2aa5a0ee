/*
 * Converts royal card boards between SRoyalCardRecord values and the bytes of the card file.
 * Reading checks the header first, then decodes one fixed-size record at a time into the caller's
 * list; writing encodes the header and records into one memory buffer and hands it over in a
 * single call. The offsets below serve decoding only, while encoding relies on the order of its
 * writes, so a layout change must be made in both. No state is kept between calls.
 */
#include "Activities/RoyalCardFile.h"

#include <algorithm>
#include <cstring>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "IFileModule.h"
#include "TextConstants.h"

namespace royal_file
{
namespace
{
constexpr std::size_t kSaveTime = 0;
constexpr std::size_t kReserved = 4;
constexpr std::size_t kRoleId = 8;
// Offsets count from the start of a record: card 3 starts at 16 + 8 * 3 = 40, its state is at 44,
// and the record ends at 48.
constexpr std::size_t kCards = 16;
constexpr std::size_t kCardSize = 8;

// Reads exactly n bytes; false when the file gives fewer.
bool ReadExact(IFile& file, void* pBuffer, std::size_t n)
{
    return file.Read(pBuffer, static_cast<int>(n)) == static_cast<int>(n);
}

bool WriteExact(IFile& file, const void* pBuffer, std::size_t n)
{
    return file.Write(pBuffer, static_cast<int>(n)) == static_cast<int>(n);
}
} // namespace

SRoyalCardRecord DecodeRecord(const CByteReader& reader)
{
    SRoyalCardRecord record;
    record.nSaveTime = reader.I32(kSaveTime);
    record.nRoleId = static_cast<std::int64_t>(reader.U64(kRoleId));
    for (std::size_t i = 0; i < record.cards.size(); ++i)
    {
        record.cards[i].nSubId = reader.I32(kCards + kCardSize * i);
        record.cards[i].nState = reader.I32(kCards + kCardSize * i + 4);
    }
    return record;
}

void EncodeRecord(CByteWriter& writer, const SRoyalCardRecord& record)
{
    writer.I32(record.nSaveTime);
    // Fills bytes 4 to 7, so that the role id lands at offset 8 where DecodeRecord looks for it.
    writer.Zeros(kRoleId - kReserved);
    writer.U64(static_cast<std::uint64_t>(record.nRoleId));
    for (const SRoyalCard& card : record.cards)
    {
        writer.I32(card.nSubId);
        writer.I32(card.nState);
    }
}

bool ReadCardFile(IFileModule* pFileModule, const char* pszPath, std::vector<SRoyalCardRecord>& records)
{
    if (pFileModule == nullptr || pszPath == nullptr || !pFileModule->Exists(pszPath, kExistsMode))
        return false;
    IFile* pFile = pFileModule->Open(pszPath, kOpenRead);
    if (pFile == nullptr)
        return false;

    std::uint8_t header[kHeaderSize] = {};
    // The length test runs before memcmp, which therefore cannot read past the end of a shorter
    // magic text.
    const char* pszMagic = PLAIN_TEXT(txt::kRoyalCardMagic);
    // The magic is compared with its terminating zero.
    const bool bHeader = ReadExact(*pFile, header, kHeaderSize) && std::strlen(pszMagic) + 1 == kMagicSize &&
                         std::memcmp(header, pszMagic, kMagicSize) == 0;
    const CByteReader head(header, sizeof(header));
    if (!bHeader || head.I32(kMagicSize) != kVersion)
    {
        pFile->Close();
        return false;
    }
    // A count above the limit reads the limit; zero or below reads none.
    const std::int32_t nCount = head.I32(kMagicSize + 4);
    // The sign is tested before the cast, since -1 as size_t would be huge and pass as ten
    // records.
    const std::size_t nRecords = nCount > 0 ? std::min(static_cast<std::size_t>(nCount), kMaxRecords) : 0;
    for (std::size_t i = 0; i < nRecords; ++i)
    {
        std::uint8_t bytes[kRecordSize] = {};
        // A record cut short ends the list: half a record is no board.
        if (!ReadExact(*pFile, bytes, kRecordSize))
            break;
        records.push_back(DecodeRecord(CByteReader(bytes, sizeof(bytes))));
    }
    pFile->Close();
    return true;
}

bool WriteCardFile(IFileModule* pFileModule, const char* pszPath, const std::vector<SRoyalCardRecord>& records)
{
    if (pFileModule == nullptr || pszPath == nullptr)
        return false;
    IFile* pFile = pFileModule->Open(pszPath, kOpenWrite);
    if (pFile == nullptr)
        return false;

    const std::size_t nRecords = std::min(records.size(), kMaxRecords);
    // Sized exactly for what follows: ten records give 17 + 48 * 10 = 497 bytes.
    std::vector<std::uint8_t> bytes(kHeaderSize + kRecordSize * nRecords, 0);
    CByteWriter writer(bytes.data(), bytes.size());
    const char* pszMagic = PLAIN_TEXT(txt::kRoyalCardMagic);
    writer.TextField(pszMagic, kMagicSize);
    writer.I32(kVersion);
    writer.I32(static_cast<std::int32_t>(nRecords));
    for (std::size_t i = 0; i < nRecords; ++i)
        EncodeRecord(writer, records[i]);
    // An overflow means the encoding no longer matches kRecordSize; the buffer is then not written
    // and the result is false.
    const bool bWritten = !writer.Overflowed() && WriteExact(*pFile, bytes.data(), bytes.size());
    pFile->Close();
    return bWritten;
}
} // namespace royal_file
