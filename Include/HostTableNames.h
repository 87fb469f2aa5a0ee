#pragma once
// The names of the configuration tables that the task module fetches from the host's table module,
// in the order it fetches them. The module keeps them as encoded text constants.

inline constexpr char kTableTaskConfig[] = "TaskConfig";
inline constexpr char kTableTaskText[] = "TaskText";
inline constexpr char kTablePlace[] = "TaskPlace";
inline constexpr char kTable4[] = "TaskTrace";
inline constexpr char kTableNpc[] = "NpcInfo";
inline constexpr char kTableSubConfig[] = "TaskSubConfig";
inline constexpr char kTableSubText[] = "TaskSubText";
inline constexpr char kTable8[] = "TaskChapter";
inline constexpr char kTableRank[] = "RankInfo";
inline constexpr char kTableLevelReward[] = "TaskLevelReward";
// Fetched by name at each use.
inline constexpr char kTablePicture[] = "TaskPicture";
// Fetched once by the activity calendar: its activity rows and the entries of the server's
// activity information.
inline constexpr char kTableActivity[] = "ActivityInfo";
inline constexpr char kTableActivityEntry[] = "ActivityEntry";
// Fetched by the activity value tab when it is initialised.
inline constexpr char kTableValAct[] = "ValActConfig";
