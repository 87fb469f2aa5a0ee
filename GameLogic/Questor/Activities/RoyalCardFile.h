#pragma once
// The royal card file: the board of each role for the day, so that the cards survive a restart of
// the client on the same day. Little-endian, read and written field by field:
//   0  char[9]  magic "ZorRoyal" with its terminating zero
//   9  int32    version, 2
//   13 int32    record count (a reader takes at most 10)
//   17 48 bytes per record: int32 save time, 4 reserved bytes (0), int64 role id, four cards of
//      int32 sub id and int32 state
// The file goes through the host's file module only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CByteReader;
class CByteWriter;
class IFileModule;

// One card of the board: a run of the master task (sub id 0 = an empty card) and its state.
struct SRoyalCard
{
    std::int32_t nSubId = 0;
    std::int32_t nState = 0;  // ERoyalCardState

    bool operator==(const SRoyalCard&) const = default;
};

inline constexpr int kRoyalCardCount = 4;

// The saved board of one role.
struct SRoyalCardRecord
{
    std::int32_t nSaveTime = 0;  // time value of the server's local date and time at the save
    std::int64_t nRoleId = 0;
    std::array<SRoyalCard, kRoyalCardCount> cards{};

    bool operator==(const SRoyalCardRecord&) const = default;
};

namespace royal_file
{
inline constexpr std::size_t kMagicSize = 9;
inline constexpr std::int32_t kVersion = 2;
inline constexpr std::size_t kHeaderSize = 17;
inline constexpr std::size_t kRecordSize = 48;
inline constexpr std::size_t kMaxRecords = 10;
// The file's access modes of the host's file module and the mode of the existence test.
inline constexpr int kOpenRead = 1;
inline constexpr int kOpenWrite = 2;
inline constexpr int kExistsMode = 3;

// (48 bytes) one record; bytes past the reader's end read as zero.
SRoyalCardRecord DecodeRecord(const CByteReader& reader);
// Writes one record (48 bytes) at the writer's position.
void EncodeRecord(CByteWriter& writer, const SRoyalCardRecord& record);

// (file module, path, list) appends the file's records to the list: false without the module, when
// the file does not exist or does not open, or when its magic or version differ. A file cut short
// gives the records that are complete.
bool ReadCardFile(IFileModule* pFileModule, const char* pszPath, std::vector<SRoyalCardRecord>& records);
// (file module, path, list) writes the file anew with the list's records (at most 10); false
// without the module or when the file does not open for writing (the old file then stays).
bool WriteCardFile(IFileModule* pFileModule, const char* pszPath, const std::vector<SRoyalCardRecord>& records);
} // namespace royal_file
