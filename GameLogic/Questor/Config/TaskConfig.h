#pragma once
// Read-only views of the packed rows of the host's task tables. A row belongs to the host table; a
// view holds its address and size and reads each field at its byte offset through the bounds-checked
// little-endian reader (bytes past the row's end read as zero, texts stop at the row's end).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ByteReader.h"

// A goal or limit entry of a configuration row (95 bytes), decoded.
struct STaskGoal
{
    static constexpr std::size_t kSize = 95;
    std::uint8_t nType = 0;        // 0 no goal; some readers take it as signed
    std::int32_t nKey = 0;
    std::int32_t nKey2 = 0;
    std::int32_t nTarget = 0;      // the entry is in use when above 0
    std::uint8_t reserved[82] = {};  // copied with the goal, never interpreted

    static constexpr std::size_t kKeyOffset = 1;
    static constexpr std::size_t kTargetOffset = 9;
    static STaskGoal Read(const CByteReader& row, std::size_t nOffset);
    bool InUse() const { return nTarget > 0; }
};

// A reward entry (10 bytes): the layout of the configuration's reward entries.
struct STaskReward
{
    static constexpr std::size_t kSize = 10;
    static constexpr std::int32_t kNotANumber = -88888;  // an amount shown as a fixed text
    std::uint8_t nType = 0;   // 3 = item
    std::int32_t nId = 0;     // item template id for type 3
    std::int32_t nValue = 0;  // count or amount; 0 = empty entry
    std::uint8_t nChoice = 0; // not 0: one of the rewards the player picks among

    static STaskReward Read(const CByteReader& row, std::size_t nOffset);
};

// An effect played when a task is accepted or completed (17 bytes).
struct STaskEffectRec
{
    static constexpr std::size_t kSize = 17;
    std::int32_t nDelaySec = 0;
    std::int32_t nDurationSec = 0;
    std::int32_t nEffectId = 0;   // 0 = no effect
    std::uint8_t nTargetMode = 0; // 2 the player; 1 or 3 every NPC actor of the template
    std::int32_t nTemplateId = 0;

    static STaskEffectRec Read(const CByteReader& row, std::size_t nOffset);
};

// An animation played when a task is accepted or completed (16 bytes).
struct STaskAnimRec
{
    static constexpr std::size_t kSize = 16;
    std::int32_t nDelaySec = 0;
    std::int32_t nDurationSec = 0;
    std::int32_t nAnimId = 0;
    std::int32_t nTemplateId = 0;

    static STaskAnimRec Read(const CByteReader& row, std::size_t nOffset);
};

// A client-only actor shown when a task is accepted or completed (29 bytes).
struct STaskActorRec
{
    static constexpr std::size_t kSize = 29;
    std::int32_t nDelaySec = 0;
    std::int32_t nKindCode = 0;
    std::int32_t nTemplateId = 0;
    std::int32_t nMapId = 0;
    std::int32_t nX = 0;
    std::int32_t nY = 0;
    std::int32_t nDurationSec = 0;
    std::uint8_t nFlag = 0;

    static STaskActorRec Read(const CByteReader& row, std::size_t nOffset);
};

// The task configuration row (the row of the task table and of data table 18).
class STaskConfig
{
public:
    static constexpr int kGoalCount = 6;
    static constexpr int kLimitCount = 4;
    static constexpr int kRewardCount = 14;
    static constexpr std::size_t kPrerequisiteSize = 128;
    static constexpr std::size_t kCustomGoalLineSize = 64;
    static constexpr std::size_t kGoalNameSize = 32;
    static constexpr std::size_t kTargetListTextSize = 512;
    static constexpr std::size_t kInfoFormatSize = 512;
    static constexpr std::size_t kGoalTextOffset = 5964;
    static constexpr std::size_t kGoalsOffset = 203;
    static constexpr std::size_t kLimitsOffset = 1374;

    STaskConfig() = default;
    STaskConfig(const void* pRow, std::size_t nSize) : m_Row(pRow, nSize) {}

    const void* Row() const { return m_Row.Data(); }
    std::size_t RowSize() const { return m_Row.Size(); }
    const CByteReader& Reader() const { return m_Row; }

    std::int32_t TaskId() const { return m_Row.I32(0); }
    std::int8_t Kind() const { return m_Row.I8(4); }
    std::int16_t ListLevel() const { return m_Row.I16(5); }
    std::uint8_t MayGiveUp() const { return m_Row.U8(7); }
    std::uint8_t RepeatMark() const { return m_Row.U8(8); }
    std::uint8_t Repeatable() const { return m_Row.U8(9); }
    std::int32_t NextTask() const { return m_Row.I32(10); }
    std::int32_t RemainingTimeDisplay() const { return m_Row.I32(14); }
    std::uint8_t TimeLeftOnlyWhileAccepted() const { return m_Row.U8(19); }
    std::int32_t AcceptMessageId() const { return m_Row.I32(20); }
    // The prerequisite list: ids joined by the id-list separator, a leading "|" for any-of.
    std::string_view Prerequisites() const { return m_Row.Text(24, kPrerequisiteSize); }
    std::int16_t MinLevel() const { return m_Row.I16(152); }
    std::int16_t MaxLevel() const { return m_Row.I16(154); }
    std::int32_t AcceptNpc() const { return m_Row.I32(156); }
    std::int32_t SubmitNpc() const { return m_Row.I32(161); }
    std::uint8_t AutoSubmitMode() const { return m_Row.U8(165); }
    std::uint8_t RequiredBranch() const { return m_Row.U8(166); }
    std::uint8_t RequiredJob() const { return m_Row.U8(167); }
    std::int32_t RequiredItem() const { return m_Row.I32(168); }
    std::int16_t RequiredItemCount() const { return m_Row.I16(172); }
    std::int32_t RequiredAttribute() const { return m_Row.I32(174); }
    std::int16_t RequiredAttributeMin() const { return m_Row.I16(178); }
    std::int32_t TriggerId() const { return m_Row.I32(184); }
    std::int32_t TriggerMin() const { return m_Row.I32(188); }
    std::uint8_t ConditionType() const { return m_Row.U8(192); }
    std::int8_t ConditionParam() const { return m_Row.I8(193); }
    std::int32_t TimeWindowStart() const { return m_Row.I32(194); }
    std::int32_t TimeWindowEnd() const { return m_Row.I32(198); }
    // Goal i (0..5), limit i (0..3); out-of-range indexes give an empty entry.
    STaskGoal Goal(int i) const;
    STaskGoal Limit(int i) const;
    // Single fields of goal i or limit i (0 out of range), for readers that need no more of the
    // entry: its type, its key, and its target count (whether the entry is in use).
    std::uint8_t GoalType(int i) const;
    std::int32_t GoalKey(int i) const;
    std::int32_t GoalTarget(int i) const;
    std::int32_t LimitTarget(int i) const;
    std::int32_t GoalPlace(int i) const { return InRange(i, kGoalCount) ? m_Row.I32(773 + 4 * Index(i)) : 0; }
    std::string_view CustomGoalLine(int i) const;
    std::string_view GoalName(int i) const;
    std::int16_t ChoiceCount() const { return m_Row.I16(2010); }
    STaskReward Reward(int i) const;
    // The target id list of goal i (512 characters, not necessarily terminated).
    std::string_view TargetList(int i) const;
    STaskEffectRec AcceptEffect(int i) const { return EffectAt(5248, i); }
    STaskEffectRec CompleteEffect(int i) const { return EffectAt(5299, i); }
    STaskAnimRec AcceptAnim() const { return STaskAnimRec::Read(m_Row, 5350); }
    STaskAnimRec CompleteAnim() const { return STaskAnimRec::Read(m_Row, 5366); }
    STaskActorRec AcceptActor() const { return STaskActorRec::Read(m_Row, 5382); }
    STaskActorRec CompleteActor() const { return STaskActorRec::Read(m_Row, 5411); }
    std::int8_t CounterMode() const { return m_Row.I8(5440); }
    std::int8_t CounterLimit() const { return m_Row.I8(5441); }
    std::uint8_t Flags() const { return m_Row.U8(5442); }
    bool NotOfferedByNpcs() const { return (Flags() & 1) != 0; }
    std::uint8_t ResetPeriod() const { return m_Row.U8(5443); }
    std::string_view InfoFormat() const { return m_Row.Text(5444, kInfoFormatSize); }
    std::int32_t GroupKey() const { return m_Row.I32(5956); }
    std::int32_t NetworkGate() const { return m_Row.I32(5960); }
    // The goal text of goals of types 18 and 50: up to its zero or the row's end.
    std::string_view GoalText() const { return m_Row.Text(kGoalTextOffset, static_cast<std::size_t>(-1)); }

private:
    static bool InRange(int i, int n) { return i >= 0 && i < n; }
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    // Where goal i and limit i start in the row.
    static std::size_t GoalOffset(int i) { return kGoalsOffset + STaskGoal::kSize * Index(i); }
    static std::size_t LimitOffset(int i) { return kLimitsOffset + STaskGoal::kSize * Index(i); }
    STaskEffectRec EffectAt(std::size_t nBase, int i) const;

    CByteReader m_Row;
};

// The sub configuration row of the kinds that take goals, texts and rewards from a sub row.
class STaskSubConfig
{
public:
    static constexpr int kGoalCount = 6;
    static constexpr std::size_t kNameOffset = 4519;
    static constexpr std::size_t kGoalsOffset = 85;

    STaskSubConfig() = default;
    STaskSubConfig(const void* pRow, std::size_t nSize) : m_Row(pRow, nSize) {}

    const void* Row() const { return m_Row.Data(); }
    std::int32_t SubId() const { return m_Row.I32(0); }
    std::int32_t TaskId() const { return m_Row.I32(4); }
    std::int32_t PlaceId() const { return m_Row.I32(8); }
    std::string_view Title() const { return m_Row.Text(12, 64); }
    std::int16_t Quality() const { return m_Row.I16(76); }
    STaskGoal Goal(int i) const;
    std::int32_t GoalTarget(int i) const;
    std::string_view CustomGoalLine(int i) const;
    std::string_view GoalName(int i) const;
    std::string_view TargetList(int i) const;
    // The name: up to its zero or the row's end (readers copy at most 259 characters).
    std::string_view Name() const { return m_Row.Text(kNameOffset, static_cast<std::size_t>(-1)); }

private:
    static bool InRange(int i) { return i >= 0 && i < kGoalCount; }
    // Where goal i starts in the row.
    static std::size_t GoalOffset(int i) { return kGoalsOffset + STaskGoal::kSize * static_cast<std::size_t>(i); }

    CByteReader m_Row;
};

// The NPC row.
class SNpcRow
{
public:
    SNpcRow() = default;
    SNpcRow(const void* pRow, std::size_t nSize) : m_Row(pRow, nSize) {}
    const void* Row() const { return m_Row.Data(); }
    std::int32_t NpcId() const { return m_Row.I32(0); }
    // The name from offset 9, up to its zero (and never past the second id's field).
    std::string_view Name() const { return m_Row.Text(9, 150 - 9); }
    std::int32_t SecondId() const { return m_Row.I32(150); }
    std::uint8_t Flag() const { return m_Row.U8(154); }

private:
    CByteReader m_Row;
};

// The place row: an NPC or place id with its link texts.
class SPlaceRow
{
public:
    SPlaceRow() = default;
    SPlaceRow(const void* pRow, std::size_t nSize) : m_Row(pRow, nSize) {}
    const void* Row() const { return m_Row.Data(); }
    std::int32_t Id() const { return m_Row.I32(0); }
    // The text of the accept- and submit-NPC links (offset 34, up to the name's field).
    std::string_view NpcLinkText() const { return m_Row.Text(34, 66 - 34); }
    // The name used in place links (offset 66, up to its zero or the row's end).
    std::string_view PlaceName() const { return m_Row.Text(66, static_cast<std::size_t>(-1)); }

private:
    CByteReader m_Row;
};

// The rank row: four grades from offset 1404, each a threshold and a 32-byte name.
class SRankRow
{
public:
    static constexpr int kGradeCount = 4;
    SRankRow() = default;
    SRankRow(const void* pRow, std::size_t nSize) : m_Row(pRow, nSize) {}
    const void* Row() const { return m_Row.Data(); }
    std::int32_t GradeThreshold(int i) const;
    std::string_view GradeName(int i) const;

private:
    CByteReader m_Row;
};

// The level reward row: a key (task id, or the sub id for kind 31), a level bound and 14 entries.
class SLevelRewardRow
{
public:
    static constexpr int kEntryCount = 14;
    SLevelRewardRow() = default;
    SLevelRewardRow(const void* pRow, std::size_t nSize) : m_Row(pRow, nSize) {}
    const void* Row() const { return m_Row.Data(); }
    std::int32_t Key() const { return m_Row.I32(0); }
    std::int16_t LevelBound() const { return m_Row.I16(4); }
    // Entry i: type, id, value (0 = empty); the choice flag is not part of these entries.
    STaskReward Entry(int i) const;

private:
    CByteReader m_Row;
};

// The row of the picture table.
class STaskPictureRow
{
public:
    STaskPictureRow() = default;
    STaskPictureRow(const void* pRow, std::size_t nSize) : m_Row(pRow, nSize) {}
    const void* Row() const { return m_Row.Data(); }
    std::int32_t TaskId() const { return m_Row.I32(0); }
    std::string_view AcceptPicture() const { return m_Row.Text(12, 148 - 12); }
    std::string_view CompletionPicture() const { return m_Row.Text(148, 276 - 148); }
    std::int32_t CompletionImage() const { return m_Row.I32(276); }
    std::string_view TaskItemText() const { return m_Row.Text(284, static_cast<std::size_t>(-1)); }

private:
    CByteReader m_Row;
};
