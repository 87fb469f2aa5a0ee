/*
 * Decodes packed rows of the host's tables into small structs, single numbers and texts. The
 * record Read functions take the offset where an entry starts and add fixed byte distances to it.
 * The indexed accessors check the index, compute that start as base plus entry size times index,
 * and then read. A bad index gives a default record, 0 or an empty text without reading the row.
 */
#include "Config/TaskConfig.h"

namespace
{
constexpr std::size_t kTargetListSize = 516;  // int32 reserved, then 512 characters

// Callers check the range first: a negative index would wrap to a huge offset here.
std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}
} // namespace

STaskGoal STaskGoal::Read(const CByteReader& row, std::size_t nOffset)
{
    // Fields are packed without padding: the one-byte type puts the keys at 1 and 5, the target at
    // 9 and the reserved bytes at 13, and 13 + 82 gives the 95 of kSize.
    STaskGoal goal;
    goal.nType = row.U8(nOffset);
    goal.nKey = row.I32(nOffset + kKeyOffset);
    goal.nKey2 = row.I32(nOffset + 5);
    goal.nTarget = row.I32(nOffset + kTargetOffset);
    row.Bytes(nOffset + 13, goal.reserved, sizeof(goal.reserved));
    return goal;
}

STaskReward STaskReward::Read(const CByteReader& row, std::size_t nOffset)
{
    STaskReward reward;
    reward.nType = row.U8(nOffset);
    reward.nId = row.I32(nOffset + 1);
    reward.nValue = row.I32(nOffset + 5);
    reward.nChoice = row.U8(nOffset + 9);
    return reward;
}

STaskEffectRec STaskEffectRec::Read(const CByteReader& row, std::size_t nOffset)
{
    STaskEffectRec rec;
    rec.nDelaySec = row.I32(nOffset);
    rec.nDurationSec = row.I32(nOffset + 4);
    rec.nEffectId = row.I32(nOffset + 8);
    rec.nTargetMode = row.U8(nOffset + 12);
    // The single mode byte at 12 pushes this field to the odd offset 13, so the record cannot be
    // overlaid with an ordinary aligned struct.
    rec.nTemplateId = row.I32(nOffset + 13);
    return rec;
}

STaskAnimRec STaskAnimRec::Read(const CByteReader& row, std::size_t nOffset)
{
    STaskAnimRec rec;
    rec.nDelaySec = row.I32(nOffset);
    rec.nDurationSec = row.I32(nOffset + 4);
    rec.nAnimId = row.I32(nOffset + 8);
    rec.nTemplateId = row.I32(nOffset + 12);
    return rec;
}

STaskActorRec STaskActorRec::Read(const CByteReader& row, std::size_t nOffset)
{
    STaskActorRec rec;
    rec.nDelaySec = row.I32(nOffset);
    rec.nKindCode = row.I32(nOffset + 4);
    rec.nTemplateId = row.I32(nOffset + 8);
    rec.nMapId = row.I32(nOffset + 12);
    rec.nX = row.I32(nOffset + 16);
    rec.nY = row.I32(nOffset + 20);
    rec.nDurationSec = row.I32(nOffset + 24);
    rec.nFlag = row.U8(nOffset + 28);
    return rec;
}

STaskGoal STaskConfig::Goal(int i) const
{
    // Goal 2 starts at 203 + 95 * 2 = 393. The six goals end at 773, where the values of GoalPlace
    // begin.
    return InRange(i, kGoalCount) ? STaskGoal::Read(m_Row, GoalOffset(i)) : STaskGoal{};
}

STaskGoal STaskConfig::Limit(int i) const
{
    return InRange(i, kLimitCount) ? STaskGoal::Read(m_Row, LimitOffset(i)) : STaskGoal{};
}

std::uint8_t STaskConfig::GoalType(int i) const
{
    // Reads one byte instead of decoding the entry and copying its 82 reserved bytes.
    return InRange(i, kGoalCount) ? m_Row.U8(GoalOffset(i)) : 0;
}

std::int32_t STaskConfig::GoalKey(int i) const
{
    return InRange(i, kGoalCount) ? m_Row.I32(GoalOffset(i) + STaskGoal::kKeyOffset) : 0;
}

std::int32_t STaskConfig::GoalTarget(int i) const
{
    return InRange(i, kGoalCount) ? m_Row.I32(GoalOffset(i) + STaskGoal::kTargetOffset) : 0;
}

std::int32_t STaskConfig::LimitTarget(int i) const
{
    return InRange(i, kLimitCount) ? m_Row.I32(LimitOffset(i) + STaskGoal::kTargetOffset) : 0;
}

std::string_view STaskConfig::CustomGoalLine(int i) const
{
    // Six lines of 64 bytes run from 797 up to 1181, where the goal names start.
    return InRange(i, kGoalCount) ? m_Row.Text(797 + kCustomGoalLineSize * At(i), kCustomGoalLineSize) : std::string_view{};
}

std::string_view STaskConfig::GoalName(int i) const
{
    return InRange(i, kGoalCount) ? m_Row.Text(1181 + kGoalNameSize * At(i), kGoalNameSize) : std::string_view{};
}

STaskReward STaskConfig::Reward(int i) const
{
    return InRange(i, kRewardCount) ? STaskReward::Read(m_Row, 2012 + STaskReward::kSize * At(i)) : STaskReward{};
}

std::string_view STaskConfig::TargetList(int i) const
{
    // The 4 leading bytes of each slot are skipped: the text of list 1 starts at 2152 + 516 + 4 =
    // 2672.
    return InRange(i, kGoalCount) ? m_Row.Text(2152 + kTargetListSize * At(i) + 4, kTargetListTextSize) : std::string_view{};
}

STaskEffectRec STaskConfig::EffectAt(std::size_t nBase, int i) const
{
    // Three records of 17 bytes make a group, so the accept group at 5248 ends at 5299, where the
    // completion group starts.
    return InRange(i, 3) ? STaskEffectRec::Read(m_Row, nBase + STaskEffectRec::kSize * At(i)) : STaskEffectRec{};
}

STaskGoal STaskSubConfig::Goal(int i) const
{
    // Sub rows share the 95-byte goal layout but start at 85, so goal 1 is at 180.
    return InRange(i) ? STaskGoal::Read(m_Row, GoalOffset(i)) : STaskGoal{};
}

std::int32_t STaskSubConfig::GoalTarget(int i) const
{
    return InRange(i) ? m_Row.I32(GoalOffset(i) + STaskGoal::kTargetOffset) : 0;
}

std::string_view STaskSubConfig::CustomGoalLine(int i) const
{
    return i >= 0 && i < kGoalCount ? m_Row.Text(655 + 64 * At(i), 64) : std::string_view{};
}

std::string_view STaskSubConfig::GoalName(int i) const
{
    // Names take 64 bytes here, against 32 in the main configuration row.
    return i >= 0 && i < kGoalCount ? m_Row.Text(1039 + 64 * At(i), 64) : std::string_view{};
}

std::string_view STaskSubConfig::TargetList(int i) const
{
    // The six slots end at 1423 + 516 * 6 = 4519, which is kNameOffset.
    return i >= 0 && i < kGoalCount ? m_Row.Text(1423 + kTargetListSize * At(i) + 4, 512) : std::string_view{};
}

std::int32_t SRankRow::GradeThreshold(int i) const
{
    // A grade takes 36 bytes: grade 2 has its threshold at 1476 and its name at 1480.
    return i >= 0 && i < kGradeCount ? m_Row.I32(1404 + 36 * At(i)) : 0;
}

std::string_view SRankRow::GradeName(int i) const
{
    return i >= 0 && i < kGradeCount ? m_Row.Text(1404 + 36 * At(i) + 4, 32) : std::string_view{};
}

STaskReward SLevelRewardRow::Entry(int i) const
{
    STaskReward entry;
    if (i < 0 || i >= kEntryCount)
        return entry;
    // Entries are 13 bytes apart and only the first 9 are read, so entry 1 starts at 23.
    // STaskReward::Read would take the byte at 9 as the choice flag; here nChoice keeps its
    // default 0.
    const std::size_t nOffset = 10 + 13 * At(i);
    entry.nType = m_Row.U8(nOffset);
    entry.nId = m_Row.I32(nOffset + 1);
    entry.nValue = m_Row.I32(nOffset + 5);
    return entry;
}
