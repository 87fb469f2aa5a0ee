#pragma once
// The module's text constants, in one readable table. Each is encoded at compile time; call sites
// turn one into plain text with PLAIN_TEXT (decoded once, cached for the life of the process).
#include "HostModuleNames.h"
#include "HostTableNames.h"
#include "PlainText.h"

namespace txt
{
// Host modules looked up at start-up, in lookup order.
inline constexpr EncodedText kModuleChat{kHostModuleChat};
inline constexpr EncodedText kModuleNpcDialog{kHostModuleNpcDialog};
inline constexpr EncodedText kModuleNet{kHostModuleNet};
inline constexpr EncodedText kModuleUI{kHostModuleUI};
inline constexpr EncodedText kModuleScriptEngine{kHostModuleScriptEngine};
inline constexpr EncodedText kModuleItem{kHostModuleItem};
inline constexpr EncodedText kModuleTable{kHostModuleTable};
inline constexpr EncodedText kModuleActorMgr{kHostModuleActorMgr};
inline constexpr EncodedText kModuleSpare{kHostModuleSpare};
inline constexpr EncodedText kModuleEffectAttach{kHostModuleEffectAttach};
inline constexpr EncodedText kModuleEffectFactory{kHostModuleEffectFactory};
inline constexpr EncodedText kModuleResource{kHostModuleResource};
inline constexpr EncodedText kModuleDataTables{kHostModuleDataTables};
inline constexpr EncodedText kModuleTip{kHostModuleTip};
inline constexpr EncodedText kModuleLink{kHostModuleLink};
inline constexpr EncodedText kModuleWindow{kHostModuleWindow};
inline constexpr EncodedText kModuleArea{kHostModuleArea};
inline constexpr EncodedText kModuleFile{kHostModuleFile};
inline constexpr EncodedText kModuleTime{kHostModuleTime};
inline constexpr EncodedText kModuleTeam{kHostModuleTeam};
inline constexpr EncodedText kModulePlayerValue{kHostModulePlayerValue};
inline constexpr EncodedText kModuleDisplay{kHostModuleDisplay};
inline constexpr EncodedText kModuleRecord{kHostModuleRecord};
inline constexpr EncodedText kModuleCursor{kHostModuleCursor};

// Configuration tables, in fetch order, and the picture table.
inline constexpr EncodedText kTableTaskConfig{::kTableTaskConfig};
inline constexpr EncodedText kTableTaskText{::kTableTaskText};
inline constexpr EncodedText kTablePlace{::kTablePlace};
inline constexpr EncodedText kTable4{::kTable4};
inline constexpr EncodedText kTableNpc{::kTableNpc};
inline constexpr EncodedText kTableSubConfig{::kTableSubConfig};
inline constexpr EncodedText kTableSubText{::kTableSubText};
inline constexpr EncodedText kTable8{::kTable8};
inline constexpr EncodedText kTableRank{::kTableRank};
inline constexpr EncodedText kTableLevelReward{::kTableLevelReward};
inline constexpr EncodedText kTablePicture{::kTablePicture};

// Assertion channel and format of the start-up checks, and the source path they name.
inline constexpr EncodedText kAssertChannel{"StarmereLog"};
inline constexpr EncodedText kAssertFormat{"Assert File:%s Line:%d"};
inline constexpr EncodedText kSourceQuestor{"GameLogic/Questor/Questor"};
inline constexpr EncodedText kSourceNetworkLogic{"GameLogic/Questor/TaskNetworkLogic"};

// The module object's own script functions.
inline constexpr EncodedText kFnSelectTaskWindow{"lua_SelectTaskWindow"};
inline constexpr EncodedText kFnStopTaskImage{"lua_StopTaskImage"};

// The task scripts: the four callbacks a task's script file may define, in their fixed order
// (acceptance, completion, removal, goal update); the file of a task (task id); the text that
// undefines one callback (name); the call texts with arguments (name, argument text) and without
// (name); the arguments of the goal-update callback (type, key, second key, value); the argument
// texts of the completion and removal events (task id) and of the goal-update event (task id, type,
// key, second key, value).
inline constexpr EncodedText kTaskScriptAccepted{"OnQuestAccepted"};
inline constexpr EncodedText kTaskScriptFinished{"OnQuestFinished"};
inline constexpr EncodedText kTaskScriptRemoved{"OnQuestRemoved"};
inline constexpr EncodedText kTaskScriptUpdated{"OnQuestUpdated"};
inline constexpr EncodedText kTaskScriptPath{"./Script/Task/%d.lua"};
inline constexpr EncodedText kTaskScriptReset{"%s = nil"};
inline constexpr EncodedText kTaskScriptCallWithArgs{"%s(%s)"};
inline constexpr EncodedText kTaskScriptCall{"%s()"};
inline constexpr EncodedText kTaskScriptGoalArgs{"%d,%d,%d,%d"};
inline constexpr EncodedText kTaskScriptEventArgs{"%d"};
inline constexpr EncodedText kTaskScriptGoalEventArgs{"%d,%d,%d,%d,%d"};

// The task model: the separator set of every id list of the configuration rows, the prerequisite
// list that means none, the format that turns the local time into the decimal number the time
// windows are written in (hours x 100 + minutes), the condition-5 module, and the task manager's
// log of a duplicate task row (task id, row index) with its source path.
inline constexpr EncodedText kIdListSeparator{","};
inline constexpr EncodedText kNoPrerequisite{"0"};
inline constexpr EncodedText kTimeWindowFormat{"%H%M"};
inline constexpr EncodedText kModuleCondition{kHostModuleCondition};
inline constexpr EncodedText kLogDuplicateTask{"task %d: row %d repeats the id and is skipped"};
inline constexpr EncodedText kSourceTaskMgr{"GameLogic/Questor/TaskMgr"};

// The task hook reactions: the goal-progress tip (name, current, target), the goals-complete tip
// (name), the effect played on the player, and the bag window with its hint text.
inline constexpr EncodedText kTipGoalProgress{"%s %d/%d"};
inline constexpr EncodedText kTipGoalsComplete{"%s \xc4\xbf\xb1\xea\xd2\xd1\xcd\xea\xb3\xc9"};  // "%s 目标已完成"
inline constexpr EncodedText kEffectGoalsComplete{"Effect/Task/GoalsComplete.eff"};
inline constexpr EncodedText kWindowBag{"BagWindow"};
inline constexpr EncodedText kHintBag{"\xc8\xce\xce\xf1\xce\xef\xc6\xb7\xd4\xda\xd5\xe2\xc0\xef"};  // "任务物品在这里"

// The mail object's profile entry and library.
inline constexpr EncodedText kMailSection{"MAIL"};
inline constexpr EncodedText kMailKey{"MAPI"};
inline constexpr EncodedText kMailLibrary{"MAPI32.dll"};
} // namespace txt
