#pragma once
// The host event vocabulary of the task module: event categories and the ids of its own task events.
#include <cstddef>

#include "ByteReader.h"
#include "kernel/SModuleEvent.h"

enum EEventCategory : int
{
    EC_MODULE = 2,             // module life cycle: 1 start, 4 stop
    EC_CATEGORY_2200 = 2200,   // 12 and 14 hide the activity list; the module posts 9 after start-up
    EC_GAME = 2600,            // player and world happenings
    EC_NET_MESSAGE = 2700,     // a server message arrived: id = message type, p2 = payload, p3 = length
    EC_TASK = 2900,            // the module's own task events (ETaskEvent)
    EC_TASK_ACTION = 3100,     // a task action requested by the windows or the module itself
    EC_ITEM = 3300,            // item and bag happenings
    EC_NPC = 3800,             // NPC hints posted by the module
    EC_AUTO_NAVI = 4000,       // auto navigation: 15 start, 16 ignored, 14 end
    EC_CATEGORY_4200 = 4200,   // 22 posted when a task's goals are complete
    EC_CATEGORY_4600 = 4600,   // 2 rank goal tips, 3 triggered tasks
    EC_CATEGORY_4700 = 4700,   // 2 subscribed and ignored
    EC_CATEGORY_4900 = 4900,   // 3, 4, 5 refresh the tasks of acceptance condition type 5
};

enum EModuleEventId : int
{
    ME_START = 1,
    ME_STOP = 4,
};

enum ETaskEvent : int
{
    TE_ACCEPT_REQUEST = 3,
    TE_COMPLETION_SHOWN = 5,
    TE_TASKS_SYNCED = 6,
    TE_ACCEPT_SHOWN = 7,
    TE_GUIDANCE = 8,
    TE_GUIDANCE_CHECK = 9,
    TE_STARTER_TASKS = 10,
    TE_CHAPTER_SCREEN = 12,
    TE_TASK_ACCEPTED = 13,
    TE_TASK_COMPLETED = 14,
    TE_NPC_MARK_CHANGED = 16,
    TE_TASK_PROGRESS = 17,
    TE_TASK_REMOVED = 18,
    TE_ACTIVITY_OPEN = 19,
    TE_ACTIVITY_OPEN_2 = 20,
    TE_NEW_DAY = 21,
    TE_ACCEPT_BY_ID = 22,
};

// Server message types the module sends or reads.
enum EServerMessage : int
{
    SM_ENTER_WORLD = 3,
    SM_ACTIVITY_INFO = 15,
    SM_NPC_APPEAR = 16,
    SM_NPC_DISAPPEAR = 17,
    SM_CLEAR_TASK_ACTORS = 19,
    SM_TASK = 30,
    SM_BORDER_TASKS = 32,
    SM_PRACTICE_FAILURE = 43,
    SM_HIDE_ACTIVITY_LIST = 107,
    SM_ACTIVITY_FRAME = 112,
};

// Every message the module sends goes with this constant as INetModule::Send's second argument.
inline constexpr int kNetSendFlags = 10000;

// A server message's payload and its length (p2 and p3); a negative length counts as none.
inline CByteReader MessagePayload(const SModuleEvent& event)
{
    return {reinterpret_cast<const void*>(event.p2), event.p3 > 0 ? static_cast<std::size_t>(event.p3) : 0};
}
