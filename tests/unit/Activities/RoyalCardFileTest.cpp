// The royal card file through the reference host's in-memory file module: the bytes a write
// produces, the round trip, and files that are damaged, foreign or cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "HostFileModule.h"
#include "Activities/RoyalCardFile.h"
#include "Transcript.h"

namespace
{
constexpr const char* kPath = "./Config/Original/RoyalCards.dat";
using Bytes = std::vector<std::uint8_t>;

// Each card gets its own sub id and state, so swapped cards or swapped fields cannot go unnoticed.
// With nFirstSub 7 the cards are {7,0}, {8,1}, {9,2} and {10,3}.
SRoyalCardRecord Record(std::int32_t nTime, std::int64_t nRoleId, std::int32_t nFirstSub)
{
    SRoyalCardRecord record;
    record.nSaveTime = nTime;
    record.nRoleId = nRoleId;
    for (int i = 0; i < kRoyalCardCount; ++i)
        record.cards[static_cast<std::size_t>(i)] = {nFirstSub + i, i};
    return record;
}

// A card file image: the header with the given magic, version and count, then the records.
Bytes FileImage(const std::string& strMagic, std::int32_t nVersion, std::int32_t nCount,
                const std::vector<SRoyalCardRecord>& records)
{
    // The size follows the records passed in and not nCount, so a test can write a count that
    // disagrees with the contents.
    Bytes bytes(royal_file::kHeaderSize + royal_file::kRecordSize * records.size(), 0);
    CByteWriter writer(bytes.data(), bytes.size());
    writer.TextField(strMagic, royal_file::kMagicSize);
    writer.I32(nVersion);
    writer.I32(nCount);
    for (const SRoyalCardRecord& record : records)
        royal_file::EncodeRecord(writer, record);
    return bytes;
}

class RoyalCardFileTest : public ::testing::Test
{
protected:
    // The file module takes the transcript by reference in its initialiser. Members are built in
    // the order they are declared, so the transcript has to stay above it.
    CTranscript m_Transcript;
    CHostFileModule m_Files{m_Transcript};
};

TEST_F(RoyalCardFileTest, WritesTheHeaderAndEachRecordFieldByField)
{
    // The bytes of the time and the role id all differ, so the low-byte-first order can be seen.
    // The header is 9 + 4 + 4 = 17 bytes and a record 4 + 4 + 8 + 4 * 8 = 48, which makes 65 in
    // all.
    ASSERT_TRUE(royal_file::WriteCardFile(&m_Files, kPath, {Record(0x01020304, 0x1122334455667788LL, 7)}));
    const Bytes expected = {
        'Z', 'o', 'r', 'R', 'o', 'y', 'a', 'l', 0,  // magic with its zero
        2, 0, 0, 0,                                 // version 2
        1, 0, 0, 0,                                 // one record
        0x04, 0x03, 0x02, 0x01,                     // save time
        0, 0, 0, 0,                                 // reserved
        0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  // role id
        7, 0, 0, 0, 0, 0, 0, 0,                     // card 0: sub id 7, state 0
        8, 0, 0, 0, 1, 0, 0, 0,                     // card 1: sub id 8, state 1
        9, 0, 0, 0, 2, 0, 0, 0,                     // card 2: sub id 9, state 2
        10, 0, 0, 0, 3, 0, 0, 0,                    // card 3: sub id 10, state 3
    };
    EXPECT_EQ(m_Files.FileBytes(kPath), expected);
    EXPECT_EQ(m_Files.OpenFileCount(), 0U);
}

TEST_F(RoyalCardFileTest, RoundTripAppendsToTheList)
{
    // Negative times and role ids have to keep their sign, and an empty record must survive as a
    // record and not be skipped.
    const std::vector<SRoyalCardRecord> written = {Record(100, 1, 10), Record(-5, -2, 20), SRoyalCardRecord{}};
    ASSERT_TRUE(royal_file::WriteCardFile(&m_Files, kPath, written));
    // The list already holds one record, so reading has to add behind it: 1 + 3 = 4.
    std::vector<SRoyalCardRecord> read = {Record(1, 99, 1)};
    ASSERT_TRUE(royal_file::ReadCardFile(&m_Files, kPath, read));
    ASSERT_EQ(read.size(), 4U);
    EXPECT_EQ(read[0], Record(1, 99, 1));
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(read[i + 1], written[i]) << i;
    EXPECT_EQ(m_Files.OpenFileCount(), 0U);
}

TEST_F(RoyalCardFileTest, DamagedAndShortFiles)
{
    const std::vector<SRoyalCardRecord> three = {Record(1, 1, 1), Record(2, 2, 2), Record(3, 3, 3)};
    Bytes cutInRecord = FileImage("ZorRoyal", 2, 5, three);
    // One byte less leaves two whole records and a broken third. A partial record must not be
    // handed out.
    cutInRecord.resize(cutInRecord.size() - 1);
    struct SCase
    {
        const char* pszName;
        Bytes bytes;
        bool bRead;
        std::size_t nRecords;
    };
    // A wrong header makes the read fail, while a short body does not: the whole records found are
    // returned with true. The count is only an upper bound. It is limited to ten, a negative one
    // gives no records, and 0x7fffffff still stops after the three that are there.
    const SCase cases[] = {
        {"empty file", {}, false, 0},
        {"header cut short", Bytes{'Z', 'o', 'r'}, false, 0},
        {"other magic", FileImage("ZorRoyaX", 2, 3, three), false, 0},
        {"magic without its zero", [] {
             // The magic field is eight letters and a zero at index 8. Replacing the zero tests
             // that the comparison covers the full nine bytes.
             Bytes b = FileImage("ZorRoyal", 2, 0, {});
             b[8] = '!';
             return b;
         }(), false, 0},
        {"version 1", FileImage("ZorRoyal", 1, 3, three), false, 0},
        {"count 0", FileImage("ZorRoyal", 2, 0, three), true, 0},
        {"negative count", FileImage("ZorRoyal", 2, -3, three), true, 0},
        {"fewer records than the count", FileImage("ZorRoyal", 2, 5, three), true, 3},
        {"last record cut short", cutInRecord, true, 2},
        {"count 25 with 25 records", FileImage("ZorRoyal", 2, 25, std::vector<SRoyalCardRecord>(25, Record(4, 4, 4))),
         true, 10},
        {"count far too large", FileImage("ZorRoyal", 2, 0x7fffffff, three), true, 3},
    };
    for (const SCase& c : cases)
    {
        m_Files.SetFile(kPath, c.bytes);
        // Reading appends, so each case needs a new list for its record count to mean anything.
        std::vector<SRoyalCardRecord> records;
        EXPECT_EQ(royal_file::ReadCardFile(&m_Files, kPath, records), c.bRead) << c.pszName;
        EXPECT_EQ(records.size(), c.nRecords) << c.pszName;
        EXPECT_EQ(m_Files.OpenFileCount(), 0U) << c.pszName;
    }
}

TEST_F(RoyalCardFileTest, MissingModuleFileOrFailedOpen)
{
    std::vector<SRoyalCardRecord> records;
    EXPECT_FALSE(royal_file::ReadCardFile(nullptr, kPath, records));
    // No file has been set at this point, so this is the missing file and not a failed open.
    EXPECT_FALSE(royal_file::ReadCardFile(&m_Files, kPath, records));
    EXPECT_FALSE(royal_file::WriteCardFile(nullptr, kPath, {Record(1, 1, 1)}));

    // A failed open for writing leaves the old file as it was.
    const Bytes old = FileImage("ZorRoyal", 2, 1, {Record(1, 1, 1)});
    m_Files.SetFile(kPath, old);
    m_Files.SetOpenFails(true);
    // The unchanged bytes below show that the old contents are not emptied before the open has
    // succeeded.
    EXPECT_FALSE(royal_file::WriteCardFile(&m_Files, kPath, {Record(2, 2, 2)}));
    EXPECT_FALSE(royal_file::ReadCardFile(&m_Files, kPath, records));
    EXPECT_EQ(m_Files.FileBytes(kPath), old);
    EXPECT_TRUE(records.empty());
}

TEST_F(RoyalCardFileTest, WritesAtMostTenRecords)
{
    // Twelve records go in and the write still succeeds, keeping ten: 17 + 10 * 48 = 497 bytes.
    ASSERT_TRUE(royal_file::WriteCardFile(&m_Files, kPath, std::vector<SRoyalCardRecord>(12, Record(1, 1, 1))));
    const auto bytes = m_Files.FileBytes(kPath);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), royal_file::kHeaderSize + 10 * royal_file::kRecordSize);
    // The magic takes bytes 0 to 8 and the version 9 to 12, so byte 13 is the low byte of the
    // count. It must tell the records written and not the twelve passed in.
    EXPECT_EQ((*bytes)[13], 10);  // the count
}
} // namespace
