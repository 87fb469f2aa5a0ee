// questor-fuzz-seeds DIR: writes the seed inputs of the fuzz targets, built with the reply builders,
// as DIR/<target>/<seed>. A target without seeds here starts from its checked-in corpus folder (or
// from nothing).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "FuzzHost.h"

namespace
{
// The target becomes the folder and the name the file, so a name has to be unique within its
// target: main truncates existing files and a second seed of that name would replace the first.
struct SSeed
{
    const char* pszTarget;
    std::string strName;
    ByteVector bytes;
};

// The NPC appearance seeds are cut after the last byte the module reads, so that inputs stay small.
constexpr std::size_t kNpcSeedSize = 638;

// A royal card file: the magic, the version, the count, then nRecords records of role ids 0, 1, ...
// with a running card each.
ByteVector RoyalCardFileSeed(std::int32_t nVersion, std::int32_t nCount, int nRecords)
{
    // Nine bytes: eight letters and the closing zero, which belongs to the file.
    ByteVector bytes = {'Z', 'o', 'r', 'R', 'o', 'y', 'a', 'l', 0};
    // Writes the low byte first whatever the machine's byte order: 25 becomes 19 00 00 00 in hex.
    // The cast to unsigned keeps the shifts well defined for negative values.
    const auto put32 = [&bytes](std::int32_t n) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) >> (8 * i)));
    };
    put32(nVersion);
    // Written as given and not derived from nRecords, so the two can disagree: the seed count_25
    // announces 25 records but holds 3, and a reader meets the end of the data early.
    put32(nCount);
    // A record is 16 bytes of header and four slots of 8, 48 in all. With 9 bytes of magic and 8
    // for version and count, the seed two_records is 17 + 2 * 48 = 113 bytes long.
    for (int r = 0; r < nRecords; ++r)
    {
        put32(1356969600 + r);  // save time
        put32(0);               // reserved
        put32(r);               // role id, low and high half
        put32(0);
        // Only the first of the four slots is filled: record 1 gets sub id 601 with state 1, and
        // its other three slots stay zero.
        for (int c = 0; c < 4; ++c)
        {
            put32(c == 0 ? 600 + r : 0);  // sub id
            put32(c == 0 ? 1 : 0);        // state
        }
    }
    return bytes;
}

// One well-formed message per reply kind, next to refused, shortened and miscounted variants, so
// that mutation starts close to each branch. The target names are folder names and have to match
// those the fuzz targets are run with.
std::vector<SSeed> MessageSeeds()
{
    // Ids are chosen against FuzzSyncReply: t to t + 5 are running there and suit progress,
    // completion and removal, t + 6 already has a cycle to update, and t + 8 and t + 9 are absent
    // and can be accepted. Task 10 lies below the fuzz world's first id.
    const int t = kFuzzFirstTask;
    // Several seeds contradict themselves on purpose: full_state_oversized_counts announces 40
    // cycles, 255 counters and 127 states but supplies none, and count_above_room announces 255
    // entries without giving one.
    return {
        {"task_reply", "accepted", BuildAcceptedReply({.nTaskId = t + 8}, {.nTaskId = t + 8, .goals = {0, 0}, .limits = {0}})},
        {"task_reply", "accepted_goals_complete",
         BuildAcceptedReply({.nTaskId = t + 9}, {.nTaskId = t + 9, .nSubId = 1, .nState = 2, .goals = {3}},
                            {.nTaskId = t + 9, .nKind = 5, .nBonus = 1, .nCycle = 2})},
        {"task_reply", "accepted_task_10", BuildAcceptedReply({.nTaskId = 10}, {.nTaskId = 10})},
        {"task_reply", "completed", BuildCompletedReply({.nTaskId = t})},
        {"task_reply", "completed_refused_with_flag", BuildCompletedReply({.nResult = 20507, .nFlag = 1, .nTaskId = t})},
        {"task_reply", "refused_name_tip", BuildAcceptedReply({.nResult = 20507, .nTaskId = t + 1}, {.nTaskId = t + 1})},
        {"task_reply", "refused_done_count", BuildTaskReply({.nResult = 30501, .nTaskId = t + 2}, kTaskReplyAccepted)},
        {"task_reply", "progress", BuildProgressReply({.nTaskId = t + 1}, {.nSubType = 1, .nList = 1, .nValue = 1})},
        {"task_reply", "progress_goals_complete", BuildProgressReply({.nTaskId = t + 1}, {.nSubType = 2, .nIndex = 1, .nValue = 5})},
        {"task_reply", "progress_failed", BuildProgressReply({.nTaskId = t + 2}, {.nSubType = 3, .nList = 2})},
        {"task_reply", "removed", BuildRemovedReply({.nTaskId = t + 3})},
        {"task_reply", "full_state", FuzzSyncReply()},
        {"task_reply", "full_state_oversized_counts",
         BuildTaskListReply({}, {.bitmapLength = 65535, .cycleCount = 40, .counterCount = 255, .stateCount = 127})},
        {"task_reply", "cycle", BuildCycleReply({.nTaskId = t + 6}, {.nTaskId = t + 6, .nKind = 5, .nBonus = 4, .nCycle = 9})},
        {"task_reply", "actor_tip", BuildActorTipReply({.nTaskId = t}, {.nTipCode = 30512, .nActorLow = 1})},
        {"task_reply", "practice_state", BuildPracticeStateReply({}, 1)},
        {"task_reply", "ignored_type", BuildTaskReply({.nTaskId = t}, 5, {1, 2, 3})},
        {"task_reply", "refused_plain_tip", BuildCompletedReply({.nResult = 20530, .nTaskId = t + 4})},
        {"task_reply", "refused_numbered_tip", BuildRemovedReply({.nResult = 12345, .nTaskId = t + 5})},
        {"task_reply", "progress_goals_complete_task_10", BuildProgressReply({.nTaskId = 10}, {.nSubType = 2, .nValue = 1})},
        {"task_reply", "completed_task_10", BuildCompletedReply({.nTaskId = 10})},
        {"task_reply", "removed_task_10", BuildRemovedReply({.nTaskId = 10})},
        {"npc_appear", "npc_a", BuildNpcAppearMsg({.nHandle = 11, .nTemplateId = 49000101, .nSize = kNpcSeedSize})},
        {"npc_appear", "npc_b", BuildNpcAppearMsg({.nHandle = 12, .nTemplateId = 49000102, .nSize = kNpcSeedSize})},
        {"npc_appear", "marker_npc", BuildNpcAppearMsg({.nHandle = 13, .nTemplateId = 49300001, .nSize = kNpcSeedSize})},
        {"npc_appear", "other_actor", BuildNpcAppearMsg({.nHandle = 14, .nActorKind = 2, .nTemplateId = 49000101, .nSize = 18})},
        {"border_tasks", "on", BuildBorderTasksMsg({.nValue = 48001})},
        {"border_tasks", "off", BuildBorderTasksMsg({.nValue = 48002})},
        {"border_tasks", "other_code", BuildBorderTasksMsg({.nCode = 26})},
        {"royal_cards", "counters", BuildRoyalCardReply({.nOperation = 1, .nPrestigeUses = 1, .nVipUses = 0})},
        {"royal_cards", "refreshed", BuildRoyalCardReply({.nOperation = 3})},
        {"royal_cards", "refused", BuildRoyalCardReply({.nResult = 1, .nOperation = 3})},
        {"royal_cards", "frame_only", BuildMsg112(18, 0, {})},
        {"royal_cards", "value_list", BuildValueListReply({})},
        {"royal_card_file", "two_records", RoyalCardFileSeed(2, 2, 2)},
        {"royal_card_file", "count_25", RoyalCardFileSeed(2, 25, 3)},
        {"royal_card_file", "version_1", RoyalCardFileSeed(1, 1, 1)},
        {"activity_info", "two_entries", BuildActivityInfoReply({.entries = {{1, 2, 0}, {3, 4, 0}}, .nFirst = 5})},
        {"activity_info", "count_above_room", BuildActivityInfoReply({.count = 255})},
        {"activity_info", "wrong_sub_command", BuildActivityInfoReply({.nSubCommand = 2})},
        {"activity_info", "refused", BuildActivityInfoReply({.nResult = 1})},
        {"activity_info", "short", BuildActivityInfoReply({.nSize = 4})},
    };
}

// The window hooks target (WindowHooksFuzz.cpp): every hook of the task windows with a zeroed record
// on its registered widget, every window script function with two small arguments, and a few inputs
// that reach the task tree: the list refreshed, a row selected, read and queried.
std::vector<SSeed> WindowSeeds()
{
    std::vector<SSeed> seeds;
    // Both counts mirror the module's registrations. The target takes the pick modulo the real
    // count, so too high a number here only repeats hooks, while too low a number leaves the last
    // ones without a seed.
    constexpr int kWindowHooks = 29;
    constexpr int kWindowFunctions = 30;
    // 0xFE is neither an index into the target's widget table nor 0xFF, so the hook keeps its
    // registered widget. The input ends there, and bytes past the end read as zero, which gives
    // the zeroed record.
    for (int i = 0; i < kWindowHooks; ++i)
        seeds.push_back({"window_hooks", "hook_" + std::to_string(i), {static_cast<std::uint8_t>(i), 0, 0xFE}});
    // Bit 7 selects a script function, so i = 3 gives 0x83. The 2 is the argument count, and the
    // tags 0 and 1 stand for their own values.
    for (int i = 0; i < kWindowFunctions; ++i)
        seeds.push_back({"window_hooks", "function_" + std::to_string(i),
                         {static_cast<std::uint8_t>(0x80 | i), 2, 0, 1}});
    // The first byte is a position in registration order counted from 0, so 25 is the 26th hook;
    // if that order changes, these seeds reach other callbacks than their names say. The third
    // byte of a hook seed indexes the widget table (6 is 1006, 8 is 1008) and the record follows
    // little-endian, so four 0xFF bytes are -1. In row_text_nan, 0xFF introduces the eight bytes
    // of a double and 0xFE the four of an int32.
    const std::vector<std::pair<std::string, ByteVector>> tree = {
        {"tree_refresh", {0x83, 0}},
        {"tree_children_top", {25, 0, 6, 0xFF, 0xFF, 0xFF, 0xFF}},   // hook 26 on widget 1006, parent -1
        {"tree_children_header", {25, 0, 6, 2, 0, 0, 0}},            // parent row 2
        {"tree_path_task_row", {24, 0, 6, 3, 0, 0, 0}},              // hook 25 on widget 1006, row 3
        {"tree_path_list_2", {24, 0, 8, 0, 0, 0, 0}},                // widget 1008
        {"tree_path_null_widget", {24, 2, 6, 3, 0, 0, 0}},
        {"select_row", {0x86, 2, 0, 3}},
        {"row_text_nan", {0x88, 2, 0xFF, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F, 0xFE, 0, 0, 0, 0x80}},  // NaN, INT_MIN
        {"selection", {0x89, 0}},
        {"abandon_row", {0x81, 2, 0, 3}},
    };
    // These share a folder with the numbered seeds above, so none of them may be called hook_N or
    // function_N.
    for (const auto& [strName, bytes] : tree)
        seeds.push_back({"window_hooks", strName, bytes});
    return seeds;
}

std::vector<SSeed> Seeds()
{
    std::vector<SSeed> seeds = MessageSeeds();
    // The temporary vector lives until the loop ends, and the non-const reference lets each seed
    // be moved out of it instead of copied.
    for (SSeed& seed : WindowSeeds())
        seeds.push_back(std::move(seed));
    return seeds;
}
} // namespace

// Returns 2 for a wrong argument count and 1 at the first seed that cannot be written; the files
// written before that one stay.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: questor-fuzz-seeds DIR\n";
        return 2;
    }
    for (const SSeed& seed : Seeds())
    {
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / seed.pszTarget;
        // A folder that already exists is no error, so this can run for every seed and the seeds
        // need not be grouped by target.
        std::filesystem::create_directories(dir);
        // Truncation lets a new run replace earlier seeds of the same name. Files whose seed is no
        // longer in the list are not removed.
        std::ofstream file(dir / seed.strName, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        // A failed open shows up here as well, because writing to a stream that is not open sets
        // its error state.
        if (!file)
        {
            std::cerr << "questor-fuzz-seeds: cannot write " << (dir / seed.strName) << "\n";
            return 1;
        }
    }
    return 0;
}
