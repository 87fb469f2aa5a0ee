#pragma once
// Builders of packed table rows for tests, scenarios and benchmarks: each writes its fields at the
// documented byte offsets, little-endian, into a zeroed row of the row's size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A zeroed byte row with little-endian field writers (writes past the end are dropped).
class CRowBuilder
{
public:
    explicit CRowBuilder(std::size_t nSize) : m_Bytes(nSize, 0) {}
    CRowBuilder& U8(std::size_t nOffset, std::uint8_t v) { return Put(nOffset, v, 1); }
    CRowBuilder& I8(std::size_t nOffset, std::int8_t v) { return Put(nOffset, static_cast<std::uint8_t>(v), 1); }
    CRowBuilder& I16(std::size_t nOffset, std::int16_t v) { return Put(nOffset, static_cast<std::uint16_t>(v), 2); }
    CRowBuilder& I32(std::size_t nOffset, std::int32_t v) { return Put(nOffset, static_cast<std::uint32_t>(v), 4); }
    // A text into a field of nField bytes (cut to the field; terminated when it fits).
    CRowBuilder& Text(std::size_t nOffset, std::size_t nField, std::string_view text);
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
    std::size_t Size() const { return m_Bytes.size(); }

private:
    CRowBuilder& Put(std::size_t nOffset, std::uint64_t v, std::size_t nBytes);
    std::vector<std::uint8_t> m_Bytes;
};

// Row sizes of the reference host's tables.
inline constexpr std::size_t kTaskConfigRowSize = 6220;   // goal text from 5964
inline constexpr std::size_t kSubConfigRowSize = 4779;    // name from 4519
inline constexpr std::size_t kNpcRowSize = 160;
inline constexpr std::size_t kPlaceRowSize = 130;
inline constexpr std::size_t kRankRowSize = 1548;
inline constexpr std::size_t kLevelRewardRowSize = 192;
inline constexpr std::size_t kPictureRowSize = 400;
inline constexpr std::size_t kValActRowSize = 68;       // caption from 3

// The task configuration row (STaskConfig layout). Texts are GBK bytes.
class CTaskConfigBuilder
{
public:
    CTaskConfigBuilder(std::int32_t nTaskId, std::int8_t nKind);
    CTaskConfigBuilder& Kind(std::int8_t n) { m_Row.I8(4, n); return *this; }
    CTaskConfigBuilder& ListLevel(std::int16_t n) { m_Row.I16(5, n); return *this; }
    CTaskConfigBuilder& MayGiveUp(std::uint8_t n) { m_Row.U8(7, n); return *this; }
    CTaskConfigBuilder& RepeatMark(std::uint8_t n) { m_Row.U8(8, n); return *this; }
    CTaskConfigBuilder& Repeatable(std::uint8_t n) { m_Row.U8(9, n); return *this; }
    CTaskConfigBuilder& NextTask(std::int32_t n) { m_Row.I32(10, n); return *this; }
    CTaskConfigBuilder& RemainingTimeDisplay(std::int32_t n) { m_Row.I32(14, n); return *this; }
    CTaskConfigBuilder& TimeLeftOnlyWhileAccepted(std::uint8_t n) { m_Row.U8(19, n); return *this; }
    CTaskConfigBuilder& AcceptMessageId(std::int32_t n) { m_Row.I32(20, n); return *this; }
    CTaskConfigBuilder& Prerequisites(std::string_view s) { m_Row.Text(24, 128, s); return *this; }
    CTaskConfigBuilder& MinLevel(std::int16_t n) { m_Row.I16(152, n); return *this; }
    CTaskConfigBuilder& MaxLevel(std::int16_t n) { m_Row.I16(154, n); return *this; }
    CTaskConfigBuilder& AcceptNpc(std::int32_t n) { m_Row.I32(156, n); return *this; }
    CTaskConfigBuilder& SubmitNpc(std::int32_t n) { m_Row.I32(161, n); return *this; }
    CTaskConfigBuilder& AutoSubmitMode(std::uint8_t n) { m_Row.U8(165, n); return *this; }
    CTaskConfigBuilder& RequiredBranch(std::uint8_t n) { m_Row.U8(166, n); return *this; }
    CTaskConfigBuilder& RequiredJob(std::uint8_t n) { m_Row.U8(167, n); return *this; }
    CTaskConfigBuilder& RequiredItem(std::int32_t nItem, std::int16_t nCount) { m_Row.I32(168, nItem).I16(172, nCount); return *this; }
    CTaskConfigBuilder& RequiredAttribute(std::int32_t nId, std::int16_t nMin) { m_Row.I32(174, nId).I16(178, nMin); return *this; }
    CTaskConfigBuilder& Trigger(std::int32_t nId, std::int32_t nMin) { m_Row.I32(184, nId).I32(188, nMin); return *this; }
    CTaskConfigBuilder& Condition(std::uint8_t nType, std::int8_t nParam) { m_Row.U8(192, nType).I8(193, nParam); return *this; }
    CTaskConfigBuilder& TimeWindow(std::int32_t nStart, std::int32_t nEnd) { m_Row.I32(194, nStart).I32(198, nEnd); return *this; }
    // Goal i (0..5) and limit i (0..3): type, key, second key, target count.
    CTaskConfigBuilder& Goal(int i, std::uint8_t nType, std::int32_t nKey, std::int32_t nKey2, std::int32_t nTarget);
    CTaskConfigBuilder& Limit(int i, std::uint8_t nType, std::int32_t nKey, std::int32_t nKey2, std::int32_t nTarget);
    CTaskConfigBuilder& GoalPlace(int i, std::int32_t nPlace);
    CTaskConfigBuilder& CustomGoalLine(int i, std::string_view s);
    CTaskConfigBuilder& GoalName(int i, std::string_view s);
    CTaskConfigBuilder& ChoiceCount(std::int16_t n) { m_Row.I16(2010, n); return *this; }
    CTaskConfigBuilder& Reward(int i, std::uint8_t nType, std::int32_t nId, std::int32_t nValue, std::uint8_t nChoice);
    CTaskConfigBuilder& TargetList(int i, std::string_view s);
    CTaskConfigBuilder& AcceptEffect(int i, std::int32_t nDelay, std::int32_t nDuration, std::int32_t nEffect,
                                     std::uint8_t nMode, std::int32_t nTemplate);
    CTaskConfigBuilder& CompleteEffect(int i, std::int32_t nDelay, std::int32_t nDuration, std::int32_t nEffect,
                                       std::uint8_t nMode, std::int32_t nTemplate);
    CTaskConfigBuilder& AcceptAnim(std::int32_t nDelay, std::int32_t nDuration, std::int32_t nAnim, std::int32_t nTemplate);
    CTaskConfigBuilder& CompleteAnim(std::int32_t nDelay, std::int32_t nDuration, std::int32_t nAnim, std::int32_t nTemplate);
    CTaskConfigBuilder& AcceptActor(std::int32_t nDelay, std::int32_t nKind, std::int32_t nTemplate, std::int32_t nMap,
                                    std::int32_t nX, std::int32_t nY, std::int32_t nDuration, std::uint8_t nFlag);
    CTaskConfigBuilder& CompleteActor(std::int32_t nDelay, std::int32_t nKind, std::int32_t nTemplate, std::int32_t nMap,
                                      std::int32_t nX, std::int32_t nY, std::int32_t nDuration, std::uint8_t nFlag);
    CTaskConfigBuilder& Counter(std::int8_t nMode, std::int8_t nLimit) { m_Row.I8(5440, nMode).I8(5441, nLimit); return *this; }
    CTaskConfigBuilder& Flags(std::uint8_t n) { m_Row.U8(5442, n); return *this; }
    CTaskConfigBuilder& ResetPeriod(std::uint8_t n) { m_Row.U8(5443, n); return *this; }
    CTaskConfigBuilder& InfoFormat(std::string_view s) { m_Row.Text(5444, 512, s); return *this; }
    CTaskConfigBuilder& GroupKey(std::int32_t n) { m_Row.I32(5956, n); return *this; }
    CTaskConfigBuilder& NetworkGate(std::int32_t n) { m_Row.I32(5960, n); return *this; }
    CTaskConfigBuilder& GoalText(std::string_view s) { m_Row.Text(5964, kTaskConfigRowSize - 5964, s); return *this; }

    const std::vector<std::uint8_t>& Bytes() const { return m_Row.Bytes(); }
    CRowBuilder& Raw() { return m_Row; }

private:
    CRowBuilder m_Row;
};

// The sub configuration row (STaskSubConfig layout).
class CSubConfigBuilder
{
public:
    CSubConfigBuilder(std::int32_t nSubId, std::int32_t nTaskId);
    CSubConfigBuilder& PlaceId(std::int32_t n) { m_Row.I32(8, n); return *this; }
    CSubConfigBuilder& Title(std::string_view s) { m_Row.Text(12, 64, s); return *this; }
    CSubConfigBuilder& Quality(std::int16_t n) { m_Row.I16(76, n); return *this; }
    CSubConfigBuilder& Goal(int i, std::uint8_t nType, std::int32_t nKey, std::int32_t nKey2, std::int32_t nTarget);
    CSubConfigBuilder& CustomGoalLine(int i, std::string_view s);
    CSubConfigBuilder& GoalName(int i, std::string_view s);
    CSubConfigBuilder& TargetList(int i, std::string_view s);
    CSubConfigBuilder& Name(std::string_view s) { m_Row.Text(4519, kSubConfigRowSize - 4519, s); return *this; }
    const std::vector<std::uint8_t>& Bytes() const { return m_Row.Bytes(); }

private:
    CRowBuilder m_Row;
};

// NPC row: id, name from 9, second id at 150, flag at 154.
std::vector<std::uint8_t> BuildNpcRow(std::int32_t nNpcId, std::string_view name, std::int32_t nSecondId = 0,
                                      std::uint8_t nFlag = 0);
// Place row: id, NPC link text at 34, place name at 66.
std::vector<std::uint8_t> BuildPlaceRow(std::int32_t nId, std::string_view npcLinkText, std::string_view placeName);
// Rank row: key at 0 and four grades (threshold, name) from 1404.
std::vector<std::uint8_t> BuildRankRow(std::int32_t nKey, const std::vector<std::pair<std::int32_t, std::string>>& grades);
// Level reward row: key, level bound and up to 14 (type, id, value) entries.
struct SLevelRewardEntry
{
    std::uint8_t nType;
    std::int32_t nId;
    std::int32_t nValue;
};
std::vector<std::uint8_t> BuildLevelRewardRow(std::int32_t nKey, std::int16_t nLevelBound,
                                              const std::vector<SLevelRewardEntry>& entries);
// Picture row: task id, accept picture at 12, completion picture at 148, image number at 276, item text at 284.
std::vector<std::uint8_t> BuildPictureRow(std::int32_t nTaskId, std::string_view accept, std::string_view completion,
                                          std::int32_t nImage, std::string_view itemText);
// Activity value tab row: order byte, int16 id at 1, caption (GBK) from 3 to the row's end.
std::vector<std::uint8_t> BuildValActRow(std::uint8_t nOrder, std::int16_t nId, std::string_view caption,
                                         std::size_t nRowSize = kValActRowSize);
