#pragma once
// The user-interface event vocabulary as the module's static table: every event id with the name of
// its window-script handler. Events are fired by id; the table is carried for the host's scripts.
#include <cstddef>

#include "IdName.h"

inline constexpr std::size_t kUIEventNameCount = 527;
extern const SIdName s_UIEventNames[kUIEventNameCount];

// The ids of the user-interface events that the module fires itself.
enum EUIEvent : int
{
    UIE_OPEN_NPC_DLG = 80,
    UIE_RETALK_TO_LAST_NPC = 82,
    UIE_UPDATE_TASK_DIALOG = 83,
    UIE_SHOW_TASK_BTN_EFFECT = 88,
    UIE_SHOW_CURSOR_TIPS = 140,
    UIE_TASK_ACCEPT = 150,
    UIE_TASK_FINISH = 151,
    UIE_TASK_REMOVE = 152,
    UIE_TASK_UPDATE = 153,
    UIE_CHECK_CLOSE_PP_TIPS = 154,
    UIE_OPEN_TIPS_BTN = 155,
    UIE_SHOW_TASK_CHPTR_FIN_SCR = 158,
    UIE_CLOSE_TASK_CHPTR_FIN_SCR = 159,
    UIE_OPEN_TASK_TRACE_LIST = 161,
    UIE_UPDATE_TASK_TRACE_LIST = 162,
    UIE_OPEN_TASK_TRACE_TIP = 163,
    UIE_UPDATE_TASK_TRACE_CONTI_NEXT_LIST = 181,
    UIE_OPEN_EXIT_FOLLOW_STATUS = 182,
    UIE_UPDATE_ACTIVITY_LIST_INFO = 335,
    UIE_UPDATE_ROYAL_TASK = 549,
    UIE_ACTIVITY_LEVEL_UP = 550,
    UIE_SHOW_ROYAL_MSG_BOX = 551,
    UIE_PLAY_ROYAL_CARD_EFFECT = 552,
};
