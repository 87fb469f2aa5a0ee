#pragma once
// The NPC dialog record, shared by the module and the host's NPC interaction module: a list of
// entries, each an option on a page and the page it opens, with slot groups for reward items.
// The record is large (about 2.9 MB): it lives on the heap or in a static, never on the stack.
// Every field starts initialised (the parent id and the reserved bytes at 0), so a reader never
// meets bytes that nobody wrote.
#include <cstdint>

// One item slot of a slot group.
struct STaskDialogSlot
{
    std::int32_t nItemId = 0;
    std::int32_t nCount = 0;
    std::int32_t nChoice = 0;    // always 0
    std::int32_t nReserved = 0;
};

struct STaskDialogEntry
{
    static constexpr int kCaptionSize = 1024;
    static constexpr int kPageTextSize = 1024;
    static constexpr int kReservedSize = 4096;
    static constexpr int kGroupCount = 4;
    static constexpr int kGroupTextSize = 4096;
    static constexpr int kSlotsPerGroup = 8;

    // What choosing the option does (nAction).
    enum EAction : std::int32_t
    {
        ACTION_NONE = -1,
        ACTION_OPEN_PAGE = 0,  // open this entry's page
        ACTION_CLOSE = 1,      // the closing option
        ACTION_TASK = 4,       // the task action of nActionParam
    };
    // The task actions carried in nActionParam with ACTION_TASK.
    enum ETaskAction : std::int32_t
    {
        TASK_ACCEPT = 0,
        TASK_HAND_IN = 2,
        TASK_ACCEPT_SUB_GOALS = 4,  // accept a task whose goals come from its sub configuration
    };
    // The kind of an option (nOptionType).
    enum EOptionType : std::int32_t
    {
        OPTION_NONE = 0,
        OPTION_ACCEPT = 1,   // also every page of an offered task
        OPTION_HAND_IN = 3,
    };
    // The mark shown with an option (nMark).
    enum EMark : std::int32_t
    {
        MARK_NONE = 0,
        MARK_ACCEPT = 2,
        MARK_HAND_IN = 4,
        MARK_ACCEPT_REPEATABLE = 6,
        MARK_HAND_IN_REPEATABLE = 7,
    };
    static constexpr std::int32_t kFilled = 2;  // nFilled of every entry the module filled

    std::int32_t nParentId = 0;              // option id of the entry whose page lists this option; 0 the main page
    std::int32_t nOptionId = -1;             // this entry's option id; the main page entry has 0
    char szCaption[kCaptionSize] = {};       // the option's text
    char szPageText[kPageTextSize] = {};     // the text of the page this option opens
    std::uint8_t reserved[kReservedSize] = {};  // never written by the module
    std::int32_t anGroupCount[kGroupCount] = {};                           // slots in use per group
    char aszGroupText[kGroupCount][kGroupTextSize] = {};                   // group 0 also: goal text, reward lines
    STaskDialogSlot aSlots[kGroupCount][kSlotsPerGroup] = {};
    std::int32_t anGroupPick[kGroupCount] = {-1, -1, -1, -1};              // items the player picks from a group
    std::int32_t nActionParam = 0;
    std::int32_t nAction = ACTION_NONE;
    std::int32_t nTaskId = 0;                // task of a task action
    const void* pConfig = nullptr;           // the host's configuration row of the task
    std::int32_t nFilled = -1;
    std::int32_t nOptionType = OPTION_NONE;
    std::int32_t nMark = MARK_NONE;
};

struct STaskDialog
{
    static constexpr int kMaxEntries = 128;

    std::int32_t nCount = 0;                 // entries in use
    STaskDialogEntry aEntries[kMaxEntries];
};
