#pragma once
// The names under which the host loads the modules that the task module looks up at start-up. The
// task module keeps them as encoded text constants; a host registers its modules under these names.

inline constexpr char kHostModuleChat[] = "ChatSystem";
inline constexpr char kHostModuleNpcDialog[] = "NpcDialog";
inline constexpr char kHostModuleNet[] = "NetSystem";
inline constexpr char kHostModuleUI[] = "GameUI";
inline constexpr char kHostModuleScriptEngine[] = "ScriptEngine";
inline constexpr char kHostModuleItem[] = "ItemSystem";
inline constexpr char kHostModuleTable[] = "TableLoader";
inline constexpr char kHostModuleActorMgr[] = "ActorSystem.ActorMgr";
inline constexpr char kHostModuleSpare[] = "HelpSystem";
inline constexpr char kHostModuleEffectAttach[] = "EffectAttach";
inline constexpr char kHostModuleEffectFactory[] = "EffectSystem";
inline constexpr char kHostModuleResource[] = "ResourceMgr";
inline constexpr char kHostModuleDataTables[] = "DataTables";
inline constexpr char kHostModuleTip[] = "TipSystem";
inline constexpr char kHostModuleLink[] = "LinkSystem";
inline constexpr char kHostModuleWindow[] = "WindowSystem";
inline constexpr char kHostModuleArea[] = "AreaSystem";
inline constexpr char kHostModuleFile[] = "FileSystem";
inline constexpr char kHostModuleTime[] = "TimeSystem";
inline constexpr char kHostModuleTeam[] = "TeamSystem";
inline constexpr char kHostModulePlayerValue[] = "PlayerValue";
inline constexpr char kHostModuleDisplay[] = "DisplaySetting";
inline constexpr char kHostModuleRecord[] = "RecordSystem";
inline constexpr char kHostModuleCursor[] = "CursorSystem";
// Found by name at each use: the module that answers acceptance condition type 5.
inline constexpr char kHostModuleCondition[] = "ConditionSystem";
// Found by name when an auto navigation starts: the module that walks the route.
inline constexpr char kHostModuleAutoNavi[] = "AutoNavi";
// Found by name until found: the module that keeps the targets of the player's task goals.
inline constexpr char kHostModuleGoalTarget[] = "GoalTargets";
// Created by name when the task actors are created: the actor templates.
inline constexpr char kHostModuleActorTemplate[] = "ActorTemplates";
// Found by name when the activity calendar initialises: the switch of the two dynamic activities and
// the modules that give their start times.
inline constexpr char kHostModuleActivitySwitch[] = "ActivitySwitch";
inline constexpr char kHostModuleWeeklyStart[] = "WeeklyActivityStart";
inline constexpr char kHostModuleDailyStart[] = "DailyActivityStart";
// Created by name, one per activity icon: the activity calendar's icon objects.
inline constexpr char kHostModuleActivityIcon[] = "ActivityIcon";
