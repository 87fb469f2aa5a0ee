/*
 * Fills fixed-size binary table rows by writing numbers and padded text at set byte offsets.
 * CRowBuilder does the bounded writing; the task and sub-task builders each hold one row, set its
 * ids on construction and turn a slot index into an offset as base plus stride times index. Their
 * setters return the builder so that calls can be chained, and with indexes inside their blocks
 * the order of calls does not matter, except that a later write to the same slot replaces the
 * earlier one. The free functions at the end build a whole row in one call.
 */
#include "RowBuilder.h"

namespace
{
// A negative index becomes slot 0, since converting it directly would give a huge offset. There is
// no upper limit here: an index past its block lands in the fields that follow, so callers must
// keep to the slots of each block.
std::size_t At(int i)
{
    return static_cast<std::size_t>(i < 0 ? 0 : i);
}
} // namespace

// Writes the low byte first: 0x1234 in two bytes gives 0x34, 0x12. The bounds are checked per
// byte, so a value that straddles the end of the row is written in part and the row never grows.
// nBytes must not exceed 8, the width of v.
CRowBuilder& CRowBuilder::Put(std::size_t nOffset, std::uint64_t v, std::size_t nBytes)
{
    for (std::size_t i = 0; i < nBytes; ++i)
        if (nOffset + i < m_Bytes.size())
            m_Bytes[nOffset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
}

// Writes the whole field, not just the text: the rest is zeroed, so a shorter text fully replaces
// a longer one. Text that is too long is cut, and one that fills the field has no terminating
// zero.
CRowBuilder& CRowBuilder::Text(std::size_t nOffset, std::size_t nField, std::string_view text)
{
    for (std::size_t i = 0; i < nField && nOffset + i < m_Bytes.size(); ++i)
        m_Bytes[nOffset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
    return *this;
}

CTaskConfigBuilder::CTaskConfigBuilder(std::int32_t nTaskId, std::int8_t nKind) : m_Row(kTaskConfigRowSize)
{
    m_Row.I32(0, nTaskId).I8(4, nKind);
}

CTaskConfigBuilder& CTaskConfigBuilder::Goal(int i, std::uint8_t nType, std::int32_t nKey, std::int32_t nKey2,
                                             std::int32_t nTarget)
{
    // Goal 2 starts at 203 + 190 = 393. Six slots of 95 bytes end at 773, where the places begin.
    // The fields are packed without alignment and cover the first 13 bytes of the slot; the others
    // are left as they are.
    const std::size_t n = 203 + 95 * At(i);
    m_Row.U8(n, nType).I32(n + 1, nKey).I32(n + 5, nKey2).I32(n + 9, nTarget);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::Limit(int i, std::uint8_t nType, std::int32_t nKey, std::int32_t nKey2,
                                              std::int32_t nTarget)
{
    // Same slot layout as a goal, from another base: limit 1 starts at 1469.
    const std::size_t n = 1374 + 95 * At(i);
    m_Row.U8(n, nType).I32(n + 1, nKey).I32(n + 5, nKey2).I32(n + 9, nTarget);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::GoalPlace(int i, std::int32_t nPlace)
{
    // Places stand apart from their goals, in an array of their own: six of 4 bytes reach 797,
    // where the custom lines start.
    m_Row.I32(773 + 4 * At(i), nPlace);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::CustomGoalLine(int i, std::string_view s)
{
    // Six lines of 64 bytes reach 1181, the start of the goal names.
    m_Row.Text(797 + 64 * At(i), 64, s);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::GoalName(int i, std::string_view s)
{
    // Names have 32 bytes here but 64 in the sub-task row, so the same text may be cut in one and
    // not in the other.
    m_Row.Text(1181 + 32 * At(i), 32, s);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::Reward(int i, std::uint8_t nType, std::int32_t nId, std::int32_t nValue,
                                               std::uint8_t nChoice)
{
    // A reward fills its 10 bytes completely (1 + 4 + 4 + 1). Fourteen of them reach 2152, where
    // the target lists start.
    const std::size_t n = 2012 + 10 * At(i);
    m_Row.U8(n, nType).I32(n + 1, nId).I32(n + 5, nValue).U8(n + 9, nChoice);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::TargetList(int i, std::string_view s)
{
    // The text starts 4 bytes into its 516-byte slot, and those 4 bytes are not written here. List
    // 1 has its text at 2152 + 516 + 4 = 2672.
    m_Row.Text(2152 + 516 * At(i) + 4, 512, s);
    return *this;
}

namespace
{
// Takes 17 bytes, the stride its callers use. The single mode byte puts the template at the odd
// offset n + 13.
void WriteEffect(CRowBuilder& row, std::size_t n, std::int32_t nDelay, std::int32_t nDuration, std::int32_t nEffect,
                 std::uint8_t nMode, std::int32_t nTemplate)
{
    row.I32(n, nDelay).I32(n + 4, nDuration).I32(n + 8, nEffect).U8(n + 12, nMode).I32(n + 13, nTemplate);
}

// Takes 16 bytes: like an effect but with no mode byte, so the template follows at n + 12.
void WriteAnim(CRowBuilder& row, std::size_t n, std::int32_t nDelay, std::int32_t nDuration, std::int32_t nAnim,
               std::int32_t nTemplate)
{
    row.I32(n, nDelay).I32(n + 4, nDuration).I32(n + 8, nAnim).I32(n + 12, nTemplate);
}

// Takes 29 bytes: seven 32-bit values, then the flag.
void WriteActor(CRowBuilder& row, std::size_t n, std::int32_t nDelay, std::int32_t nKind, std::int32_t nTemplate,
                std::int32_t nMap, std::int32_t nX, std::int32_t nY, std::int32_t nDuration, std::uint8_t nFlag)
{
    row.I32(n, nDelay).I32(n + 4, nKind).I32(n + 8, nTemplate).I32(n + 12, nMap).I32(n + 16, nX).I32(n + 20, nY);
    row.I32(n + 24, nDuration).U8(n + 28, nFlag);
}
} // namespace

CTaskConfigBuilder& CTaskConfigBuilder::AcceptEffect(int i, std::int32_t nDelay, std::int32_t nDuration,
                                                     std::int32_t nEffect, std::uint8_t nMode, std::int32_t nTemplate)
{
    // Three effects of 17 bytes reach 5299, where the completion effects start; index 3 would
    // write the first of those.
    WriteEffect(m_Row, 5248 + 17 * At(i), nDelay, nDuration, nEffect, nMode, nTemplate);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::CompleteEffect(int i, std::int32_t nDelay, std::int32_t nDuration,
                                                       std::int32_t nEffect, std::uint8_t nMode, std::int32_t nTemplate)
{
    // Three slots again, up to the accept animation at 5350.
    WriteEffect(m_Row, 5299 + 17 * At(i), nDelay, nDuration, nEffect, nMode, nTemplate);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::AcceptAnim(std::int32_t nDelay, std::int32_t nDuration, std::int32_t nAnim,
                                                   std::int32_t nTemplate)
{
    // The animations and actors have one slot each, back to back: 5350 + 16 = 5366, then 5382, and
    // 5382 + 29 = 5411.
    WriteAnim(m_Row, 5350, nDelay, nDuration, nAnim, nTemplate);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::CompleteAnim(std::int32_t nDelay, std::int32_t nDuration, std::int32_t nAnim,
                                                     std::int32_t nTemplate)
{
    WriteAnim(m_Row, 5366, nDelay, nDuration, nAnim, nTemplate);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::AcceptActor(std::int32_t nDelay, std::int32_t nKind, std::int32_t nTemplate,
                                                    std::int32_t nMap, std::int32_t nX, std::int32_t nY,
                                                    std::int32_t nDuration, std::uint8_t nFlag)
{
    WriteActor(m_Row, 5382, nDelay, nKind, nTemplate, nMap, nX, nY, nDuration, nFlag);
    return *this;
}

CTaskConfigBuilder& CTaskConfigBuilder::CompleteActor(std::int32_t nDelay, std::int32_t nKind, std::int32_t nTemplate,
                                                      std::int32_t nMap, std::int32_t nX, std::int32_t nY,
                                                      std::int32_t nDuration, std::uint8_t nFlag)
{
    WriteActor(m_Row, 5411, nDelay, nKind, nTemplate, nMap, nX, nY, nDuration, nFlag);
    return *this;
}

CSubConfigBuilder::CSubConfigBuilder(std::int32_t nSubId, std::int32_t nTaskId) : m_Row(kSubConfigRowSize)
{
    m_Row.I32(0, nSubId).I32(4, nTaskId);
}

CSubConfigBuilder& CSubConfigBuilder::Goal(int i, std::uint8_t nType, std::int32_t nKey, std::int32_t nKey2,
                                           std::int32_t nTarget)
{
    // Same goal layout as in the task row, from base 85; six slots end at 655, where the custom
    // lines start.
    const std::size_t n = 85 + 95 * At(i);
    m_Row.U8(n, nType).I32(n + 1, nKey).I32(n + 5, nKey2).I32(n + 9, nTarget);
    return *this;
}

CSubConfigBuilder& CSubConfigBuilder::CustomGoalLine(int i, std::string_view s)
{
    m_Row.Text(655 + 64 * At(i), 64, s);
    return *this;
}

CSubConfigBuilder& CSubConfigBuilder::GoalName(int i, std::string_view s)
{
    // Six names of 64 bytes run from 1039 to 1423, where the target lists start.
    m_Row.Text(1039 + 64 * At(i), 64, s);
    return *this;
}

CSubConfigBuilder& CSubConfigBuilder::TargetList(int i, std::string_view s)
{
    // As in the task row, the first 4 bytes of each slot are skipped.
    m_Row.Text(1423 + 516 * At(i) + 4, 512, s);
    return *this;
}

std::vector<std::uint8_t> BuildNpcRow(std::int32_t nNpcId, std::string_view name, std::int32_t nSecondId,
                                      std::uint8_t nFlag)
{
    CRowBuilder row(kNpcRowSize);
    // The name's 141 bytes run from 9 to 149, right up to the second id.
    row.I32(0, nNpcId).Text(9, 141, name).I32(150, nSecondId).U8(154, nFlag);
    return row.Bytes();
}

std::vector<std::uint8_t> BuildPlaceRow(std::int32_t nId, std::string_view npcLinkText, std::string_view placeName)
{
    CRowBuilder row(kPlaceRowSize);
    // The link text ends at 66, and the place name takes all the rest of the row.
    row.I32(0, nId).Text(34, 32, npcLinkText).Text(66, kPlaceRowSize - 66, placeName);
    return row.Bytes();
}

std::vector<std::uint8_t> BuildRankRow(std::int32_t nKey, const std::vector<std::pair<std::int32_t, std::string>>& grades)
{
    CRowBuilder row(kRankRowSize);
    row.I32(0, nKey);
    // Grades past the fourth are dropped. Each takes 36 bytes, a number and then 32 of text: grade
    // 1 has its number at 1440 and its text at 1444.
    for (std::size_t i = 0; i < grades.size() && i < 4; ++i)
        row.I32(1404 + 36 * i, grades[i].first).Text(1404 + 36 * i + 4, 32, grades[i].second);
    return row.Bytes();
}

std::vector<std::uint8_t> BuildLevelRewardRow(std::int32_t nKey, std::int16_t nLevelBound,
                                              const std::vector<SLevelRewardEntry>& entries)
{
    CRowBuilder row(kLevelRewardRowSize);
    row.I32(0, nKey).I16(4, nLevelBound);
    // At most 14 entries are kept. Each writes 9 bytes of a 13-byte slot, so entry 1 starts at 23,
    // not 19.
    for (std::size_t i = 0; i < entries.size() && i < 14; ++i)
        row.U8(10 + 13 * i, entries[i].nType).I32(11 + 13 * i, entries[i].nId).I32(15 + 13 * i, entries[i].nValue);
    return row.Bytes();
}

std::vector<std::uint8_t> BuildPictureRow(std::int32_t nTaskId, std::string_view accept, std::string_view completion,
                                          std::int32_t nImage, std::string_view itemText)
{
    CRowBuilder row(kPictureRowSize);
    // The texts abut: 12 + 136 = 148 and 148 + 128 = 276, where the image id goes. Bytes 280 to
    // 283 are not written.
    row.I32(0, nTaskId).Text(12, 136, accept).Text(148, 128, completion).I32(276, nImage);
    row.Text(284, kPictureRowSize - 284, itemText);
    return row.Bytes();
}

std::vector<std::uint8_t> BuildValActRow(std::uint8_t nOrder, std::int16_t nId, std::string_view caption,
                                         std::size_t nRowSize)
{
    CRowBuilder row(nRowSize);
    row.U8(0, nOrder).I16(1, nId);
    // The caption gets what is left after the first three bytes, 32 in a row of 35. The sizes are
    // unsigned, so without this check a row shorter than 3 would make the subtraction wrap.
    if (nRowSize > 3)
        row.Text(3, nRowSize - 3, caption);
    return row.Bytes();
}
