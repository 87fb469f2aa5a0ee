#pragma once
// The task model's own reactions in the task hook lists: a numbered tip whenever a goal makes
// progress, and a tip, an effect on the player, an event to the host and, for three guide tasks, a
// hint at the bag slot of their item when all goals of a task are complete.
#include "Tasks/Task.h"

// Registers the reactions (after the module core's own callbacks); a second call adds nothing.
void RegisterTaskHooks();

// (task id, sub id, goal copy, old value) the goal-progress tip.
void OnGoalProgressHook(int nTaskId, int nSubId, STaskGoalState goal, int nOldValue);
// (task id, sub id) the goals-complete tip, effect, event and bag hint.
void OnGoalsCompleteHook(int nTaskId, int nSubId);
// (task id, sub id) does nothing.
void EmptyTaskHook(int nTaskId, int nSubId);
