#pragma once
// The host's script engine: script files and texts, the Lua state, field setters on the table at
// the top of the stack.
#include "kernel/IModule.h"

struct lua_State;

class IScriptEngine : public IModule
{
public:
    // (path) loads and runs a script file; 0 on success.
    virtual int LoadFile(const char* pszPath) = 0;
    // (text) runs a script text; 0 on success.
    virtual int RunText(const char* pszText) = 0;
    // the Lua state of the window scripts.
    virtual lua_State* GetLuaState() = 0;
    // (state, key, value, -1) sets a boolean field of the table on the top of the stack.
    virtual void SetBoolField(lua_State* L, const char* pszKey, bool bValue, int nIndex) = 0;
    // (state, key, value, -1) sets a number field.
    virtual void SetNumberField(lua_State* L, const char* pszKey, double dValue, int nIndex) = 0;
    // (state, key, text, -1) sets a text field.
    virtual void SetStringField(lua_State* L, const char* pszKey, const char* pszValue, int nIndex) = 0;
    // (state, integer index, text, -1) sets the text at an integer index.
    virtual void SetArrayString(lua_State* L, int nKey, const char* pszValue, int nIndex) = 0;

protected:
    ~IScriptEngine() = default;
};
