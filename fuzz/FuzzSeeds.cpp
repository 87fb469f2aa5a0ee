// questor-fuzz-seeds DIR: writes the seed inputs of the fuzz targets, built with the reply builders,
// as DIR/<target>/<seed>. A target without seeds here starts from its checked-in corpus folder (or
// from nothing).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FuzzHost.h"

namespace
{
struct SSeed
{
    const char* pszTarget;
    const char* pszName;
    ByteVector bytes;
};

// The NPC appearance seeds are cut after the last byte the module reads, so that inputs stay small.
constexpr std::size_t kNpcSeedSize = 638;

std::vector<SSeed> Seeds()
{
    const int t = kFuzzFirstTask;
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
    };
}
} // namespace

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
        std::filesystem::create_directories(dir);
        std::ofstream file(dir / seed.pszName, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        if (!file)
        {
            std::cerr << "questor-fuzz-seeds: cannot write " << (dir / seed.pszName) << "\n";
            return 1;
        }
    }
    return 0;
}
