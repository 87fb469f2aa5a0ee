#pragma once
// The module object's task functions that the reply handlers, the hand-in and the task kinds use:
// row lookups by task id, the completed-task bitmap of the full task state, the hand-in test of a
// goal and the automatic hand-in request.
#include <cstdint>

#include "ByteReader.h"

class CQuestor;
class STaskConfig;
struct STaskGoal;

// (task id) the task's configuration row through the module object's configuration manager, or
// null (no module object, no configuration manager, no task table or no row).
const STaskConfig* FindTaskRow(std::int32_t nTaskId);
// The number of ids in the task manager's finished list (0 without a task manager).
int CountFinishedTasks();
// (module object, the full task state body) marks every task whose bit is set as finished once, and
// closes the task group of a finished job task; a set bit without a configuration row is logged.
// The bitmap is a uint16 byte count (at most 800 bytes are read) and the bytes, most significant
// bit first: bit (0x80 >> j) of byte i stands for task 8i + j.
void ApplyCompletedBitmap(CQuestor* pQuestor, const CByteReader& bitmap);
// (module object, task id) true when the task's row has kind 7.
bool IsKind7Task(const CQuestor* pQuestor, std::int32_t nTaskId);
// (task id) the hand-in with the task id alone, sent by a task that hands itself in.
void SendAutoSubmitRequest(std::int32_t nTaskId);
// (goal) true when the goal asks for items that are handed in.
bool IsHandInItemGoal(const STaskGoal* pGoal);
// True when the player is a member of a team and its leader: the leader's whole name equals the
// player's (a leader name that only begins with the player's name is another player).
bool PlayerLeadsTeam();
