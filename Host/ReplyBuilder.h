#pragma once
// Builders of the server messages that the module reads, for tests, scenarios and fuzz seeds. Each
// writes its fields at their byte offsets, little-endian, into a zeroed payload. Counts are written
// as given (a count left unset is the number of records passed), so a test can announce more records
// than the module reads; records beyond the room of their body are dropped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

using ByteVector = std::vector<std::uint8_t>;

// ---- Message 30: task replies -------------------------------------------------------------------

enum ETaskReplyType : std::uint8_t
{
    kTaskReplyAccepted = 1,
    kTaskReplyCompleted = 2,
    kTaskReplyProgress = 3,
    kTaskReplyRemoved = 4,
    kTaskReplyTaskList = 6,
    kTaskReplyCycle = 8,
    kTaskReplyActorTip = 11,
    kTaskReplyPracticeState = 12,
};

inline constexpr std::size_t kTaskReplyHeadSize = 8;
inline constexpr std::size_t kTaskStateRecSize = 93;
inline constexpr std::size_t kTaskCycleRecSize = 38;
inline constexpr std::size_t kTaskCycleKindDataSize = 31;
inline constexpr std::size_t kTaskCounterRecSize = 9;
inline constexpr std::size_t kTaskProgressBodySize = 7;
inline constexpr std::size_t kTaskActorTipBodySize = 13;
inline constexpr std::size_t kTaskListBodySize = 4063;
// Room of the full task state body.
inline constexpr std::size_t kTaskListBitmapRoom = 800;
inline constexpr std::size_t kTaskListCycleRoom = 12;
inline constexpr std::size_t kTaskListCounterRoom = 100;
inline constexpr std::size_t kTaskListStateRoom = 20;
inline constexpr std::size_t kTaskStateGoalRoom = 6;
inline constexpr std::size_t kTaskStateLimitRoom = 4;

// The reply head; the reply type is the builder's.
struct STaskReplyHead
{
    std::int16_t nResult = 0;  // 0 success, otherwise a server error code
    std::uint8_t nFlag = 0;    // 1: handled as accepted whatever the result
    std::int32_t nTaskId = 0;
};

// The server's record of one running task.
struct STaskStateFields
{
    std::int32_t nTaskId = 0;
    std::int32_t nSubId = 0;
    std::int32_t nSubTextId = 0;
    std::uint8_t nState = 1;  // 1 accepted, 2 goals complete, 3 failed
    std::vector<std::int32_t> goals;   // current goal counts (room for 6)
    std::vector<std::int32_t> limits;  // limit values (room for 4)
    std::optional<std::int8_t> goalCount;
    std::optional<std::int8_t> limitCount;
};

// The cycle data of one task.
struct STaskCycleFields
{
    std::int32_t nTaskId = 0;
    std::uint8_t nKind = 0;  // 5 or 28 select the task that takes the kind data
    std::int8_t nBonus = 0;
    std::int8_t nCycle = 0;
    ByteVector kindData;  // room for 31 bytes
};

// One completion counter.
struct STaskCounterFields
{
    std::int8_t nKind = 1;  // 1 per task, 2 per task kind
    std::int32_t nId = 0;
    std::int32_t nValue = 0;
};

// The full task state.
struct STaskListFields
{
    ByteVector bitmap;  // completed tasks (see CompletedTaskBitmap); room for 800 bytes
    std::optional<std::uint16_t> bitmapLength;
    std::int32_t nReserved834 = 0;
    std::vector<STaskCycleFields> cycles;  // room for 12
    std::optional<std::int16_t> cycleCount;
    std::int32_t nPracticeValue = 0;
    std::uint8_t nBorderFlag = 0;
    std::vector<STaskCounterFields> counters;  // room for 100
    std::optional<std::uint8_t> counterCount;
    std::vector<STaskStateFields> states;  // room for 20
    std::optional<std::int8_t> stateCount;
};

struct STaskProgressFields
{
    std::uint8_t nSubType = 1;  // 1 progress, 2 goals complete, 3 failed
    std::int8_t nList = 1;      // 1 goals, 2 limits
    std::int8_t nIndex = 0;
    std::int32_t nValue = 0;
};

struct STaskActorTipFields
{
    std::uint8_t nSubType = 2;
    std::int32_t nTipCode = 0;
    std::int32_t nActorLow = 0;   // the actor's 64-bit id, low half
    std::int32_t nActorHigh = 0;  // and high half
};

// The completed-task bitmap: bit (0x80 >> j) of byte i marks task 8i + j. As many bytes as the
// highest id needs (ids outside 0 to 6399 are left out).
ByteVector CompletedTaskBitmap(const std::vector<int>& taskIds);

ByteVector BuildTaskStateRec(const STaskStateFields& fields);
ByteVector BuildTaskCycleRec(const STaskCycleFields& fields);
ByteVector BuildTaskCounterRec(const STaskCounterFields& fields);
ByteVector BuildTaskListBody(const STaskListFields& fields);

// A task reply of any type: the head, then the body as given.
ByteVector BuildTaskReply(const STaskReplyHead& head, std::uint8_t nReplyType, const ByteVector& body = {});
ByteVector BuildAcceptedReply(const STaskReplyHead& head, const STaskStateFields& state,
                              const STaskCycleFields& cycle = {});
ByteVector BuildCompletedReply(const STaskReplyHead& head);
ByteVector BuildProgressReply(const STaskReplyHead& head, const STaskProgressFields& progress);
ByteVector BuildRemovedReply(const STaskReplyHead& head);
ByteVector BuildTaskListReply(const STaskReplyHead& head, const STaskListFields& list);
ByteVector BuildCycleReply(const STaskReplyHead& head, const STaskCycleFields& cycle);
ByteVector BuildActorTipReply(const STaskReplyHead& head, const STaskActorTipFields& tip);
ByteVector BuildPracticeStateReply(const STaskReplyHead& head, std::int8_t nValue);

// ---- Messages 16 and 17: an actor appears or disappears ----------------------------------------

inline constexpr std::size_t kNpcAppearMsgSize = 123404;

// Defaults are the values of an appearance; the unnamed fields carry their offsets.
struct SNpcAppearFields
{
    std::int32_t nHandle = 0;
    std::int32_t nX = 0;
    std::int32_t nY = 0;
    std::uint8_t nField12 = 65;
    std::uint8_t nActorKind = 5;  // 5 an NPC, 2 another actor
    std::int32_t nTemplateId = 0;
    std::int16_t nField18 = 1;
    std::uint8_t nField20 = 100;
    std::uint8_t nField21 = 100;
    std::uint8_t nField637 = 1;
    std::size_t nSize = kNpcAppearMsgSize;
};

ByteVector BuildNpcAppearMsg(const SNpcAppearFields& fields);
// The disappearance: handle and position, every other byte zero.
ByteVector BuildNpcHideMsg(std::int32_t nHandle, std::int32_t nX, std::int32_t nY,
                           std::size_t nSize = kNpcAppearMsgSize);

// ---- Message 32: the border tasks switch --------------------------------------------------------

struct SBorderTasksFields
{
    std::int16_t nCode = 27;      // only 27 is read
    std::int32_t nValue = 48001;  // 48001 on, 48002 off
    std::size_t nSize = 51;
};

ByteVector BuildBorderTasksMsg(const SBorderTasksFields& fields);

// ---- Message 112: frame, sub-type 18 (royal cards) and sub-type 9 (activity values) -------------

inline constexpr std::size_t kMsg112FrameSize = 3;
inline constexpr std::size_t kValueListSize = 252;
inline constexpr std::size_t kValueEntrySize = 5;
inline constexpr std::size_t kValueListRoom = 50;

// The frame: sub-type, int16 result, then the body (its first byte the operation).
ByteVector BuildMsg112(std::uint8_t nSubType, std::int16_t nResult, const ByteVector& body);

struct SRoyalCardReplyFields
{
    std::int16_t nResult = 0;
    std::uint8_t nOperation = 1;  // 1 the day's counters, 3 the board was refreshed
    std::uint8_t nPrestigeUses = 0;
    std::uint8_t nVipUses = 0;
};

ByteVector BuildRoyalCardReply(const SRoyalCardReplyFields& fields);

struct SValueEntryFields
{
    std::int16_t nConfigId = 0;
    std::uint16_t nValue = 0;
    std::uint8_t nFlag = 0;
};

struct SValueListReplyFields
{
    std::int16_t nResult = 0;
    std::uint8_t nOperation = 1;  // only 1 carries the list
    std::vector<SValueEntryFields> entries;  // room for 50
    std::optional<std::uint8_t> count;
    std::uint8_t nListFlag = 0;
};

ByteVector BuildValueListReply(const SValueListReplyFields& fields);

// ---- Message 15: activity information -----------------------------------------------------------

inline constexpr std::size_t kActivityInfoReplySize = 10253;
inline constexpr std::size_t kActivityEntryRoom = 50;

struct SActivityEntryFields
{
    std::uint8_t nKey = 0;
    std::uint8_t nValue = 0;
    std::uint8_t nThird = 0;
};

struct SActivityInfoReplyFields
{
    std::uint8_t nCommand = 31;
    std::uint8_t nSubCommand = 1;
    std::vector<SActivityEntryFields> entries;  // room for 50
    std::optional<std::uint8_t> count;
    std::uint16_t nFirst = 0;
    std::int32_t nSecond = 0;
    std::uint16_t nThird = 0;
    std::uint16_t nFourth = 0;
    std::int16_t nResult = 0;  // at byte 10251
    std::size_t nSize = kActivityInfoReplySize;
};

ByteVector BuildActivityInfoReply(const SActivityInfoReplyFields& fields);
