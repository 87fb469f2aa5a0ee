#pragma once
// The records that the task queries of IQuestor fill for their callers.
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
// A row of the host's activity table, copied out by the activity query (laid out with the
// activity calendar).
struct SActivityInfo;
