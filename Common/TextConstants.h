#pragma once
// The module's text constants, in one readable table. Each is encoded at compile time; call sites
// turn one into plain text with PLAIN_TEXT (decoded once, cached for the life of the process).
#include "HostModuleNames.h"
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

// Assertion channel and format of the start-up checks, and the source path they name.
inline constexpr EncodedText kAssertChannel{"StarmereLog"};
inline constexpr EncodedText kAssertFormat{"Assert File:%s Line:%d"};
inline constexpr EncodedText kSourceQuestor{"GameLogic/Questor/Questor"};
inline constexpr EncodedText kSourceNetworkLogic{"GameLogic/Questor/TaskNetworkLogic"};

// The module object's own script functions.
inline constexpr EncodedText kFnSelectTaskWindow{"lua_SelectTaskWindow"};
inline constexpr EncodedText kFnStopTaskImage{"lua_StopTaskImage"};

// The mail object's profile entry and library.
inline constexpr EncodedText kMailSection{"MAIL"};
inline constexpr EncodedText kMailKey{"MAPI"};
inline constexpr EncodedText kMailLibrary{"MAPI32.dll"};
} // namespace txt
