// The reply builders put every field at its offset, and the scenario command "reply" builds the same
// bytes from named fields.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "ReplyBuilder.h"
#include "ReplyCommand.h"

namespace
{
// A field read back from a built payload: width 1, 2 or 4 bytes, negative for a signed field.
struct SFieldAt
{
    // Counted from the first byte of the payload, so in a task reply the 8-byte head is included
    // and the body starts at offset 8.
    std::size_t nOffset;
    // The absolute value is the number of bytes and the sign picks the signed or unsigned reader.
    // A width of 4 has no case of its own in Read and is served by the default branch.
    int nWidth;
    // Wide enough for both the unsigned and the signed 32-bit range, so one comparison works for
    // every width without changing the sign.
    long long nValue;
};

// Widens whichever reader the width selects to one common type. The sign matters: the bonus byte
// 0xFE at offset 106 of the "accepted" case reads as -2 with width -1, but would read as 254 with
// width 1.
long long Read(const CByteReader& r, const SFieldAt& f)
{
    switch (f.nWidth)
    {
    case 1: return r.U8(f.nOffset);
    case -1: return r.I8(f.nOffset);
    case 2: return r.U16(f.nOffset);
    case -2: return r.I16(f.nOffset);
    case -4: return r.I32(f.nOffset);
    // Besides width 4, a mistyped width such as 3 also lands here and is read as four unsigned
    // bytes.
    default: return r.U32(f.nOffset);
    }
}

// One row of the offset table. The builder runs while the row is made, so the test itself only
// reads finished bytes.
struct SBuildCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* pszName;
    ByteVector bytes;
    // Expected length of the whole payload. Some rows write it as a sum of parts: 8 + 93 + 38 is
    // the head, one state record and one cycle record.
    std::size_t nSize;
    // Samples, not the full layout: a byte that no entry covers is not checked by this test.
    std::vector<SFieldAt> fields;
};

// GoogleTest finds this overload through the argument's namespace and prints the name for a
// failing row. Without it the parameter would be shown as a dump of its raw bytes.
void PrintTo(const SBuildCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

// Shared by the builder cases and the command cases. The offsets in BuildCases and the words
// "sub=3", "sub-text=9", "state=2", "goals=4,5" and "limits=60" repeat these values, so a change
// here must be made there too.
STaskStateFields SampleState(std::int32_t nTaskId)
{
    // No counts are set, so the builder takes them from the lists: 2 goals at offset 42 and 1
    // limit at offset 67. The row with limitCount = 40 shows that an explicit count wins over the
    // list size.
    return {.nTaskId = nTaskId, .nSubId = 3, .nSubTextId = 9, .nState = 2, .goals = {4, 5}, .limits = {60}};
}

// The full-state offsets follow from fixed room for each table. Cycle records of 38 bytes start at
// 848, and 12 of them end at 1304, where the practice value sits. State records of 93 bytes start
// at 2211, and 20 of them end at 4071, the total size. With 14 cycles given, the count at 846
// still says 14, the 12th record at 848 + 11 * 38 = 1266 is filled, and the -1 at 1304 proves that
// the 13th did not run over it.
const std::vector<SBuildCase>& BuildCases()
{
    // In an accept reply the state record starts at 8 and the cycle record at 8 + 93 = 101. Goals
    // begin at 43 with room for six, so the last is at 43 + 5 * 4 = 63 and the limit count follows
    // at 67. Four limits from 68 end at 84. Surplus entries are dropped while the counts are
    // written as given. The value list works alike: 50 entries of 5 bytes from offset 5 end at
    // 255, where the list flag sits, and a count of 60 leaves the size at 256.
    static const std::vector<SBuildCase> s_Cases = {
        {"accepted", BuildAcceptedReply({.nTaskId = 12}, SampleState(12), {.nTaskId = 12, .nKind = 5, .nBonus = -2, .nCycle = 7, .kindData = {0xAB}}),
         8 + 93 + 38,
         {{3, 1, 1},                                    // reply type 1
          {8, -4, 12}, {13, -4, 3}, {21, -4, 9},        // task id, sub id, sub text id
          {41, 1, 2}, {42, -1, 2}, {43, -4, 4}, {47, -4, 5},  // state, goal count, goals
          {67, -1, 1}, {68, -4, 60},                    // limit count, limit 0
          {101, -4, 12}, {105, 1, 5}, {106, -1, -2}, {107, -1, 7}, {108, 1, 0xAB}}},  // cycle record
        {"accepted_more_goals_than_room",
         BuildAcceptedReply({}, {.goals = {1, 2, 3, 4, 5, 6, 7, 8}, .limits = {1, 2, 3, 4, 5}, .limitCount = 40}), 139,
         {{42, -1, 8}, {63, -4, 6}, {67, -1, 40}, {80, -4, 4}, {84, 1, 0}}},  // 7th goal and 5th limit dropped
        {"completed_refused_with_flag", BuildCompletedReply({.nResult = 20507, .nFlag = 1, .nTaskId = 40}), 8,
         {{0, -2, 20507}, {2, 1, 1}, {3, 1, 2}, {4, -4, 40}}},
        {"removed", BuildRemovedReply({.nTaskId = 41}), 8, {{3, 1, 4}, {4, -4, 41}}},
        {"progress", BuildProgressReply({.nTaskId = 5}, {.nSubType = 3, .nList = 2, .nIndex = 1, .nValue = -9}), 15,
         {{3, 1, 3}, {8, 1, 3}, {9, -1, 2}, {10, -1, 1}, {11, -4, -9}}},
        {"cycle", BuildCycleReply({.nTaskId = 7}, {.nTaskId = 7, .nKind = 28, .nBonus = 3, .nCycle = 2}), 46,
         {{3, 1, 8}, {8, -4, 7}, {12, 1, 28}, {13, -1, 3}, {14, -1, 2}}},
        {"actor_tip", BuildActorTipReply({}, {.nTipCode = 30512, .nActorLow = -1, .nActorHigh = 2}), 21,
         {{3, 1, 11}, {8, 1, 2}, {9, -4, 30512}, {13, -4, -1}, {17, -4, 2}}},
        {"practice_state", BuildPracticeStateReply({}, -1), 9, {{3, 1, 12}, {8, -1, -1}}},
        {"full_state",
         BuildTaskListReply({}, {.bitmap = CompletedTaskBitmap({0, 9, 15}), .nReserved834 = 77,
                                 .cycles = {{.nTaskId = 40, .nKind = 5, .nBonus = 1, .nCycle = 2}, {.nTaskId = 41}},
                                 .nPracticeValue = 1, .nBorderFlag = 1,
                                 .counters = {{.nKind = 2, .nId = 32, .nValue = -5}},
                                 .states = {SampleState(1000), SampleState(1001)}}),
         8 + 4063,
         {{3, 1, 6}, {8, 2, 2}, {10, 1, 0x80}, {11, 1, 0x41}, {842, -4, 77},   // bitmap of tasks 0, 9 and 15
          {846, -2, 2}, {848, -4, 40}, {852, 1, 5}, {853, -1, 1}, {854, -1, 2}, {886, -4, 41},  // cycles
          {1304, -4, 1}, {1308, 1, 1}, {1309, 1, 1}, {1310, -1, 2}, {1311, -4, 32}, {1315, -4, -5},  // counters
          {2210, -1, 2}, {2211, -4, 1000}, {2244, 1, 2}, {2245, -1, 2}, {2304, -4, 1001}}},  // state records
        {"full_state_oversized_counts",
         BuildTaskListReply({}, {.bitmapLength = 900, .cycles = std::vector<STaskCycleFields>(14, {.nTaskId = 3}),
                                 .nPracticeValue = -1, .counterCount = 250, .stateCount = 40}),
         4071,
         {{8, 2, 900}, {846, -2, 14}, {848 + 11 * 38, -4, 3}, {1304, -4, -1}, {1309, 1, 250}, {2210, -1, 40}}},
        {"npc_appear", BuildNpcAppearMsg({.nHandle = 77, .nX = -5, .nY = 6, .nTemplateId = 49000101}), 123404,
         {{0, -4, 77}, {4, -4, -5}, {8, -4, 6}, {12, 1, 65}, {13, 1, 5}, {14, -4, 49000101},
          {18, -2, 1}, {20, 1, 100}, {21, 1, 100}, {637, 1, 1}}},
        {"npc_appear_short", BuildNpcAppearMsg({.nHandle = 1, .nActorKind = 2, .nTemplateId = 9, .nSize = 16}), 16,
         {{12, 1, 65}, {13, 1, 2}, {14, 2, 0}}},  // the template id does not fit and nothing moves into it
        {"npc_hide", BuildNpcHideMsg(77, 1, 2), 123404, {{0, -4, 77}, {4, -4, 1}, {8, -4, 2}, {12, 1, 0}, {637, 1, 0}}},
        {"border_tasks", BuildBorderTasksMsg({.nValue = 48002}), 51, {{0, -2, 27}, {47, -4, 48002}}},
        {"royal_counters", BuildRoyalCardReply({.nPrestigeUses = 2, .nVipUses = 1}), 6,
         {{0, 1, 18}, {1, -2, 0}, {3, 1, 1}, {4, 1, 2}, {5, 1, 1}}},
        {"royal_refreshed", BuildRoyalCardReply({.nResult = -1, .nOperation = 3}), 4, {{1, -2, -1}, {3, 1, 3}}},
        {"value_list",
         BuildValueListReply({.entries = {{.nConfigId = -3, .nValue = 305, .nFlag = 1}, {.nConfigId = 8, .nValue = 1234}},
                              .nListFlag = 2}),
         3 + 1 + 252,
         {{0, 1, 9}, {3, 1, 1}, {4, 1, 2}, {5, -2, -3}, {7, 2, 305}, {9, 1, 1}, {10, -2, 8}, {12, 2, 1234}, {255, 1, 2}}},
        {"value_list_count_above_room", BuildValueListReply({.count = 60}), 256, {{4, 1, 60}}},
        {"activity_info",
         BuildActivityInfoReply({.entries = {{.nKey = 4, .nValue = 2, .nThird = 9}}, .nFirst = 1, .nSecond = -2,
                                 .nThird = 3, .nFourth = 4, .nResult = 5}),
         10253,
         {{0, 1, 31}, {1, 1, 1}, {2, 1, 1}, {3, 1, 4}, {4, 1, 2}, {5, 1, 9},
          {154, 2, 1}, {156, -4, -2}, {160, 2, 3}, {162, 2, 4}, {10251, -2, 5}}},
    };
    // The table is a function-local static, built on the first call, so the returned reference
    // stays valid for the rest of the run.
    return s_Cases;
}
} // namespace

// Carries no state of its own; it only ties the row type to the tests, which read their row with
// GetParam.
class ReplyBuilder : public ::testing::TestWithParam<SBuildCase>
{
};

TEST_P(ReplyBuilder, FieldsAtTheirOffsets)
{
    const SBuildCase& c = GetParam();
    // Stops the test on a wrong size, because the offsets below are meaningful only in a payload
    // of the expected length.
    ASSERT_EQ(c.bytes.size(), c.nSize);
    const CByteReader r(c.bytes.data(), c.bytes.size());
    // EXPECT rather than ASSERT lets one run report every field that is off, each with its offset.
    for (const SFieldAt& f : c.fields)
        EXPECT_EQ(Read(r, f), f.nValue) << "offset " << f.nOffset;
}

// Runs the test once for each row and names it after the row, for example
// Messages/ReplyBuilder.FieldsAtTheirOffsets/accepted. The inner param is the row held by
// GoogleTest's parameter info.
INSTANTIATE_TEST_SUITE_P(Messages, ReplyBuilder, ::testing::ValuesIn(BuildCases()),
                         [](const auto& param) { return std::string(param.param.pszName); });

// Compares complete payloads, so a stray or missing byte fails here even where the offset table
// has no entry.
TEST(ReplyBuilderBytes, HeadAndBodyExactly)
{
    // Numbers are stored low byte first: -3 is 0xFFFD in 16 bits and comes out as FD FF.
    EXPECT_EQ(BuildTaskReply({.nResult = -3, .nFlag = 1, .nTaskId = 12}, 9, {0xAA}),
              (ByteVector{0xFD, 0xFF,              // result -3
                          0x01,                    // flag 1
                          0x09,                    // reply type 9
                          0x0C, 0x00, 0x00, 0x00,  // task id 12
                          0xAA}));                 // body
    // nList is left out on purpose of the row's fields, yet the byte after the sub-type is 1,
    // which pins the default list.
    EXPECT_EQ(BuildProgressReply({.nTaskId = 2}, {.nSubType = 2, .nIndex = 1, .nValue = 3}),
              (ByteVector{0x00, 0x00,              // result 0
                          0x00,                    // flag 0
                          0x03,                    // reply type 3: progress
                          0x02, 0x00, 0x00, 0x00,  // task id 2
                          0x02,                    // sub-type 2: goals complete
                          0x01,                    // list 1: goals
                          0x01,                    // index 1
                          0x03, 0x00, 0x00, 0x00}));  // value 3
}

// A task's bit is in byte id / 8, counted from the highest bit down. Task 9 gives byte 1 and 0x80
// >> 1 = 0x40, task 15 gives byte 1 and 0x01, together 0x41.
TEST(ReplyBuilderBytes, CompletedBitmapMarksTaskBits)
{
    // 6400 and -1 lie outside the bitmap and are dropped without growing it; the highest id kept,
    // 15, gives two bytes.
    EXPECT_EQ(CompletedTaskBitmap({0, 9, 15, 6400, -1}), (ByteVector{0x80,    // task 0
                                                                     0x41}));  // tasks 9 and 15
    // 6399 is the last id that fits: 6399 / 8 = 799, so the bitmap reaches its full 800 bytes.
    EXPECT_EQ(CompletedTaskBitmap({6399}).size(), 800u);
}

// The scenario command builds what the builders build.
struct SCommandCase
{
    const char* pszName;
    // The kind comes first, then KEY=VALUE words. Order matters in "full-state", where a record
    // word must come before the fields that fill it.
    std::vector<std::string> words;
    // The message type the command must choose from its kind: 30 for the task replies, and 15, 16,
    // 32 or 112 for the others.
    int nType;
    // Made by calling the builder directly, so these cases check how words map to fields and leave
    // the layout itself to the ReplyBuilder tests.
    ByteVector bytes;
    // Parameter delivered beside the bytes. It is 0 unless the words set it with "p1=4", except
    // that "border-tasks" yields 1 by itself.
    std::intptr_t p1;
};

void PrintTo(const SCommandCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class ReplyCommand : public ::testing::TestWithParam<SCommandCase>
{
};

// Parses the words and compares type, bytes and parameter with what the builders give for the same
// named fields.
TEST_P(ReplyCommand, BuildsTheMessage)
{
    const SCommandCase& c = GetParam();
    SScenarioReply reply;
    std::string strError;
    // A failed parse ends the test here and shows the parser's own message, since the reply would
    // not be worth comparing.
    ASSERT_TRUE(ParseReplyCommand(c.words, reply, strError)) << strError;
    EXPECT_EQ(reply.nType, c.nType);
    EXPECT_EQ(reply.bytes, c.bytes);
    EXPECT_EQ(reply.p1, c.p1);
}

// "task=12" fills the head and both body records, while "body-task=13" changes the records and
// leaves 12 in the head. In "full-state", each "cycle-rec" or "state-rec" opens a record and later
// fields go to the one last opened: "cycle-kind=5" belongs to task 40, and task 41 keeps its
// defaults. Count words such as "goal-count=9" override the list sizes. "task=0x28" shows that
// hexadecimal is accepted, giving 40.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReplyCommand,
    ::testing::Values(
        SCommandCase{"accepted", {"accepted", "task=12", "sub=3", "sub-text=9", "state=2", "goals=4,5", "limits=60",
                                  "cycle-kind=5", "bonus=-2", "cycle=7", "kind-data=AB"},
                     30, BuildAcceptedReply({.nTaskId = 12}, SampleState(12), {.nTaskId = 12, .nKind = 5, .nBonus = -2, .nCycle = 7, .kindData = {0xAB}}), 0},
        SCommandCase{"accepted_other_body_task", {"accepted", "task=12", "body-task=13", "goal-count=9", "p1=4"},
                     30, BuildAcceptedReply({.nTaskId = 12}, {.nTaskId = 13, .goalCount = 9}, {.nTaskId = 13}), 4},
        SCommandCase{"completed", {"completed", "task=0x28", "result=20507", "flag=1"},
                     30, BuildCompletedReply({.nResult = 20507, .nFlag = 1, .nTaskId = 40}), 0},
        SCommandCase{"removed", {"removed", "task=41"}, 30, BuildRemovedReply({.nTaskId = 41}), 0},
        SCommandCase{"progress", {"progress", "task=5", "sub-type=3", "list=2", "index=1", "value=-9"},
                     30, BuildProgressReply({.nTaskId = 5}, {.nSubType = 3, .nList = 2, .nIndex = 1, .nValue = -9}), 0},
        SCommandCase{"full_state",
                     {"full-state", "done=0,9,15", "reserved=77", "practice=1", "border=1", "counter=2:32:-5",
                      "cycle-rec=40", "cycle-kind=5", "bonus=1", "cycle=2", "cycle-rec=41", "state-rec=1000", "sub=3",
                      "sub-text=9", "state=2", "goals=4,5", "limits=60", "state-rec=1001", "sub=3", "sub-text=9",
                      "state=2", "goals=4,5", "limits=60"},
                     30,
                     BuildTaskListReply({}, {.bitmap = CompletedTaskBitmap({0, 9, 15}), .nReserved834 = 77,
                                             .cycles = {{.nTaskId = 40, .nKind = 5, .nBonus = 1, .nCycle = 2}, {.nTaskId = 41}},
                                             .nPracticeValue = 1, .nBorderFlag = 1,
                                             .counters = {{.nKind = 2, .nId = 32, .nValue = -5}},
                                             .states = {SampleState(1000), SampleState(1001)}}),
                     0},
        SCommandCase{"full_state_counts", {"full-state", "bitmap=FF", "bitmap-length=900", "cycle-count=40", "counter-count=250", "state-count=-1"},
                     30, BuildTaskListReply({}, {.bitmap = {0xFF}, .bitmapLength = 900, .cycleCount = 40, .counterCount = 250, .stateCount = -1}), 0},
        SCommandCase{"cycle", {"cycle", "task=7", "cycle-kind=28", "bonus=3", "cycle=2"},
                     30, BuildCycleReply({.nTaskId = 7}, {.nTaskId = 7, .nKind = 28, .nBonus = 3, .nCycle = 2}), 0},
        SCommandCase{"actor_tip", {"actor-tip", "tip=30512", "actor-low=-1", "actor-high=2"},
                     30, BuildActorTipReply({}, {.nTipCode = 30512, .nActorLow = -1, .nActorHigh = 2}), 0},
        SCommandCase{"practice_state", {"practice-state", "value=-1"}, 30, BuildPracticeStateReply({}, -1), 0},
        SCommandCase{"raw", {"raw", "type=5", "task=3", "body=00FF"}, 30, BuildTaskReply({.nTaskId = 3}, 5, {0x00, 0xFF}), 0},
        SCommandCase{"npc_appear", {"npc-appear", "handle=77", "x=-5", "y=6", "template=49000101", "size=700"},
                     16, BuildNpcAppearMsg({.nHandle = 77, .nX = -5, .nY = 6, .nTemplateId = 49000101, .nSize = 700}), 0},
        SCommandCase{"border_tasks", {"border-tasks", "value=48002"}, 32, BuildBorderTasksMsg({.nValue = 48002}), 1},
        SCommandCase{"royal_cards", {"royal-cards", "prestige=2", "vip=1"}, 112,
                     BuildRoyalCardReply({.nPrestigeUses = 2, .nVipUses = 1}), 0},
        SCommandCase{"value_list", {"value-list", "entry=-3:305:1", "entry=8:1234:0", "list-flag=2"}, 112,
                     BuildValueListReply({.entries = {{.nConfigId = -3, .nValue = 305, .nFlag = 1}, {.nConfigId = 8, .nValue = 1234}},
                                          .nListFlag = 2}),
                     0},
        SCommandCase{"activity_info", {"activity-info", "entry=4:2:9", "numbers=1,-2,3,4", "result=5"}, 15,
                     BuildActivityInfoReply({.entries = {{.nKey = 4, .nValue = 2, .nThird = 9}}, .nFirst = 1, .nSecond = -2,
                                             .nThird = 3, .nFourth = 4, .nResult = 5}),
                     0}),
    [](const auto& param) { return std::string(param.param.pszName); });

// Each bad command must fail and name the offending word, so that a scenario's author can find it.
TEST(ReplyCommandErrors, NameWhatIsWrong)
{
    // The rows cover a missing kind, an unknown kind, an unknown key, a value that is no number
    // and a word without "=". "counter=1:2" lacks the third of its three parts, and "body=ABC" has
    // an odd number of hex digits, so its last byte is incomplete.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "reply without a kind"},
        {{"accept", "task=1"}, "unknown reply kind accept"},
        {{"accepted", "tsk=1"}, "unknown field tsk"},
        {{"accepted", "task=x1"}, "bad value task=x1"},
        {{"accepted", "task"}, "expected KEY=VALUE, got task"},
        {{"full-state", "sub=3"}, "bad value sub=3"},  // no state record opened yet
        {{"full-state", "counter=1:2"}, "bad value counter=1:2"},
        {{"raw", "body=ABC"}, "bad value body=ABC"},
    };
    for (const auto& [words, strExpected] : cases)
    {
        // A fresh reply and error text for each row keep one row's result from hiding in the next.
        SScenarioReply reply;
        std::string strError;
        EXPECT_FALSE(ParseReplyCommand(words, reply, strError));
        // The text is compared exactly, so rewording a parser message means changing this table as
        // well.
        EXPECT_EQ(strError, strExpected);
    }
}
