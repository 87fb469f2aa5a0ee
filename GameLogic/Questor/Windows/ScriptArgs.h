#pragma once
// Arguments of the native script functions, read from the script state.
#include <lua.hpp>

#include "ScriptNumber.h"

// (state, stack index) the number argument truncated toward zero; NaN, a missing or a non-number
// argument give 0, and out-of-range numbers the nearest end of the int range.
inline int ScriptIntArg(lua_State* L, int nIndex)
{
    return ScriptNumberToInt(lua_tonumber(L, nIndex));
}
