#pragma once
// The records that the task queries of IQuestor fill for their callers.
#include <cstddef>
#include <cstdint>

// One target tip (IQuestor::GetTargetTips): a title and a text, both zero-terminated.
struct STargetTip
{
    char szTitle[64];
    char szText[1024];
};

// One goal of an accepted task aimed at a target (IQuestor::CollectTargetGoals).
struct STargetGoal
{
    const char* pszTaskName;     // the task's name in the text table, valid while the tables are
    std::int32_t nGoalKey;
    std::int32_t nTaskId;
    std::int32_t nTargetCount;
    std::int32_t bSpecialKind;   // 1 for tasks of kind 19 or 22
};

// The text that the host left for a task handed in at an NPC (IQuestor::GetPendingText).
struct SPendingText
{
    std::int32_t nTaskId;
    char szText[1024];
};

// The NPC dialog record that the host hands over to be filled (laid out with the dialog builder).
struct STaskDialog;
// A row of the host's activity table (packed, little-endian), copied out whole by the activity
// query. Read only through the byte readers at the offsets of activity_info.
struct SActivityInfo
{
    static constexpr std::size_t kSize = 1421;
    std::uint8_t bytes[kSize] = {};
};

namespace activity_info
{
inline constexpr std::size_t kId = 0;           // int16: 1000 and 1001 take their times from host modules
inline constexpr std::size_t kStartDate = 5;    // int16: month * 100 + day (a higher part is ignored), 0 = no bound
inline constexpr std::size_t kEndDate = 7;      // int16: the same, 0 = no bound
inline constexpr std::size_t kMonths = 9;       // char[48]: comma-separated months 1..12; empty = every month
inline constexpr std::size_t kDays = 57;        // char[48]: comma-separated days of the month; empty = every day
inline constexpr std::size_t kWeekdays = 105;   // char[48]: 0..6 weekday (0 Sunday), 10..16 first such weekday of the month
inline constexpr std::size_t kListSize = 48;
inline constexpr std::size_t kStartTime = 153;  // int16 hhmm
inline constexpr std::size_t kEndTime = 155;    // int16 hhmm; start 0 with end 2400 is all day
inline constexpr std::size_t kMinLevel = 157;   // int16
inline constexpr std::size_t kMaxLevel = 159;   // int16
inline constexpr std::size_t kCategoryIcon = 161; // int16: category icon 0..4 (others draw icon 0)
inline constexpr std::size_t kCategory = 163;   // int16
inline constexpr std::size_t kNpcId = 165;      // int32: the activity's NPC, 0 = none
inline constexpr std::size_t kIconId = 169;     // int32: the activity icon
inline constexpr std::size_t kRewards = 173;    // int32[8]: reward item ids; above 0 counts
inline constexpr std::size_t kRewardCount = 8;
inline constexpr std::size_t kDetail1 = 205;    // char[128]
inline constexpr std::size_t kDetail2 = 333;    // char[128]
inline constexpr std::size_t kName = 461;       // char[32]
inline constexpr std::size_t kNameSize = 32;
inline constexpr std::size_t kDetail3 = 493;    // char[512]
inline constexpr std::size_t kDetail4 = 1005;   // char[128]
inline constexpr std::size_t kDetail5 = 1133;   // char[32]
inline constexpr std::size_t kDetail6 = 1165;   // char[128]
inline constexpr std::size_t kDetail7 = 1293;   // char[128]
} // namespace activity_info
