#pragma once
// Reward descriptions of the task windows and reward boxes: a text with one line per reward, the
// reward items (fixed ones and those the player chooses among) and the heading that says how many
// to choose.
#include <cstdint>
#include <string>
#include <vector>

#include "Config/TaskResMgr.h"

// A task gives at most this many reward items, and the reward info arrays hold this many entries.
inline constexpr int kMaxRewardItems = 8;
// A hand-in carries at most this many items.
inline constexpr std::size_t kMaxHandInItems = 24;

// The two line layouts: every line on its own, or short lines joined in pairs with a prefix.
enum ERewardLayout : int
{
    RL_LINES = 0,
    RL_JOINED = 1,
};

// (reward text, choice text, configuration manager, task id, items, layout) appends the task's
// reward lines to the reward text (never cleared) and its reward items to the item list (up to
// kMaxRewardItems in the list), drops the choosable items that the player may not take, and
// replaces the choice text. Nothing changes without a task row or task object.
void BuildTaskRewardText(std::string& strRewardText, std::string& strChoiceText, const CTaskResMgr* pResMgr,
                         std::int32_t nTaskId, std::vector<STaskRewardItem>& items, int nLayout);

// The reward items of a row split into the fixed and the choosable ones.
struct STaskRewardInfo
{
    std::string strChoiceText;  // the choice heading, empty without choosable items
    std::string strRewardText;  // the reward lines and the fixed-items text
    int nFixedCount = 0;
    int nChoiceCount = 0;
    std::int32_t anFixedIds[kMaxRewardItems] = {};
    std::int32_t anFixedCounts[kMaxRewardItems] = {};
    std::int32_t anChoiceIds[kMaxRewardItems] = {};
    std::int32_t anChoiceCounts[kMaxRewardItems] = {};
};

// (row, out) fills the reward info of the row's task in the joined layout; every field is reset
// first (all array entries 0), so a reader never meets an entry that was not written.
void BuildTaskRewardInfo(const STaskConfig* pRow, STaskRewardInfo& info);
