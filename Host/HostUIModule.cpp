/*
 * Stands in for the user interface: it records windows, commands, events, hooks and message boxes,
 * and runs the window scripts in one Lua state that the module owns and shares with its script
 * engine. A UI event is formatted, recorded, and then passed to the Lua global named after it, if
 * that is a function. Registered C functions become Lua globals until their module is
 * unregistered. Script errors become "script.error" lines, except in RunScript, which returns the
 * message to its caller. The helpers leave the Lua stack balanced, which the callers rely on.
 */
#include "HostUIModule.h"

#include <lua.hpp>

#include <cstdarg>
#include <cstdio>
#include <unordered_map>

#include "Transcript.h"

namespace
{
struct SEventName
{
    int nId;
    const char* pszName;
};
// The included list consists of UI_EVENT entries, and the macro turns each into one initialiser,
// so the ids and names are kept in that list alone.
const SEventName s_EventNames[] = {
#define UI_EVENT(id, name) {id, name},
#include "UIEventNames.inc"
#undef UI_EVENT
};

std::string Quote(const std::string& s)
{
    return "\"" + s + "\"";
}

std::string DescribeCommand(const SWidgetCommand& cmd)
{
    // Holds just the two integers and the number; the command's text is added as a std::string and
    // cannot be cut here.
    char sz[96];
    std::snprintf(sz, sizeof(sz), "cmd=%d param=%d value=%g", cmd.nCmd, cmd.nParam, cmd.dValue);
    return std::string(sz) + " text=" + Quote(cmd.strText);
}

// Every call of the host into Lua that can run script code (a metamethod of the globals or of a
// table, a handler) runs inside lua_pcall, so a script error comes back as a message and never
// reaches the panic handler, which would end the process. The C functions below do the one step
// that may raise; what they need arrives as their arguments.

// (name) pushes the global of that name.
int GetGlobalStep(lua_State* L)
{
    lua_getfield(L, LUA_GLOBALSINDEX, lua_tostring(L, 1));
    return 1;
}

// (name, value) sets the global of that name.
int SetGlobalStep(lua_State* L)
{
    // Brings the stack to exactly name and value, because lua_setfield takes the value from the
    // top.
    lua_settop(L, 2);
    lua_setfield(L, LUA_GLOBALSINDEX, lua_tostring(L, 1));
    return 0;
}

// (table, key, value) sets table[key].
int SetTableStep(lua_State* L)
{
    // lua_settable takes the value from the top and the key below it, so anything beyond the three
    // arguments has to go first.
    lua_settop(L, 3);
    lua_settable(L, 1);
    return 0;
}

// The error message on the top of the stack, popped.
std::string PopError(lua_State* L)
{
    const char* pszError = lua_tostring(L, -1);
    // Copied before the pop, because Lua guarantees the pointer only while the string is on the
    // stack. An error object that is neither string nor number gives null here.
    std::string strError = pszError != nullptr ? pszError : "(error object is not a string)";
    lua_pop(L, 1);
    return strError;
}

// Pushes the global of that name; false (nothing pushed, the message in strError) when looking it
// up raised an error.
bool PushGlobal(lua_State* L, const char* pszName, std::string& strError)
{
    lua_pushcfunction(L, &GetGlobalStep);
    lua_pushstring(L, pszName);
    // lua_pcall removes the function and its argument in either case. A failure leaves one error
    // object, which PopError takes off, so the stack is back at its starting height.
    if (lua_pcall(L, 1, 1, 0) != 0)
    {
        strError = PopError(L);
        return false;
    }
    return true;
}

// Sets the global of that name to the value on the top of the stack, which is popped.
bool SetGlobal(lua_State* L, const char* pszName, std::string& strError)
{
    lua_pushcfunction(L, &SetGlobalStep);
    // Moves the function and then the name beneath the value already there: value, step becomes
    // step, value; then step, value, name becomes step, name, value, the order lua_pcall expects.
    lua_insert(L, -2);
    lua_pushstring(L, pszName);
    lua_insert(L, -2);
    if (lua_pcall(L, 2, 0, 0) != 0)
    {
        strError = PopError(L);
        return false;
    }
    return true;
}

// The absolute stack index of nIndex (pseudo-indices stay as they are).
int AbsoluteIndex(lua_State* L, int nIndex)
{
    // With three values on the stack, -1 becomes 3 + -1 + 1 = 3. The pseudo-indices lie at or
    // below LUA_REGISTRYINDEX and do not depend on the stack height.
    return nIndex < 0 && nIndex > LUA_REGISTRYINDEX ? lua_gettop(L) + nIndex + 1 : nIndex;
}

// Sets a field of the table at nTable to the value on the top of the stack (popped) with the key
// pushed by pushKey; a script error is recorded.
template <typename PushKey>
void SetTableField(CTranscript& transcript, lua_State* L, int nTable, PushKey pushKey)
{
    lua_pushcfunction(L, &SetTableStep);
    // nTable has to be absolute, since the function just pushed has already shifted every negative
    // index.
    lua_pushvalue(L, nTable);
    pushKey();
    // The stack now ends in value, step, table, key, so -4 is the caller's value. The call gets a
    // copy and the original stays below the step.
    lua_pushvalue(L, -4);
    if (lua_pcall(L, 3, 0, 0) != 0)
        transcript.Add("script.error " + PopError(L));
    // Drops the caller's value after success and failure alike; the call has used up everything
    // pushed above it.
    lua_pop(L, 1);
}
} // namespace

const char* UIEventHandlerName(int nEventId)
{
    // Built once, on the first call. If an id occurs twice in the list, emplace keeps the first
    // name. An unknown id gives an empty string, not null, which FireUIEvent takes as an event
    // without a handler.
    static const std::unordered_map<int, const char*> s_Map = [] {
        std::unordered_map<int, const char*> map;
        for (const SEventName& e : s_EventNames)
            map.emplace(e.nId, e.pszName);
        return map;
    }();
    const auto it = s_Map.find(nEventId);
    return it != s_Map.end() ? it->second : "";
}

int CHostWindow::Command(SWidgetCommand* pCommand)
{
    if (pCommand == nullptr)
        return 0;
    m_Transcript.Add("window " + m_strName + " " + DescribeCommand(*pCommand));
    // A window joins the shared list only when it holds no commands yet, so further commands do
    // not add it again. The test must come before the push below. ClearRecords uses this list to
    // visit just the windows that were commanded.
    if (m_Commands.empty())
        m_Commanded.push_back(this);
    m_Commands.push_back(*pCommand);
    return 0;
}

int CHostScriptEngine::LoadFile(const char* pszPath)
{
    if (pszPath == nullptr)
        return -1;
    // The path map can redirect a script to another file. The transcript still shows the path that
    // was asked for, so its lines do not depend on where the file really is.
    const auto it = m_PathMap.find(pszPath);
    const std::string strFile = it != m_PathMap.end() ? it->second : pszPath;
    m_Transcript.Add(std::string("script.load ") + pszPath);
    // If loading fails, the call is skipped. Either failure leaves exactly one error object on the
    // stack, so one pop is enough. The result is 1 for a script error, -1 for a null path and 0 on
    // success.
    if (luaL_loadfile(m_L, strFile.c_str()) != 0 || lua_pcall(m_L, 0, 0, 0) != 0)
    {
        const char* pszError = lua_tostring(m_L, -1);
        m_Transcript.Add(std::string("script.error ") + (pszError != nullptr ? pszError : ""));
        lua_pop(m_L, 1);
        return 1;
    }
    return 0;
}

int CHostScriptEngine::RunText(const char* pszText)
{
    if (pszText == nullptr)
        return -1;
    m_Transcript.Add(std::string("script.run ") + pszText);
    // Compiles and then runs the text, with the same result codes as LoadFile.
    if (luaL_loadstring(m_L, pszText) != 0 || lua_pcall(m_L, 0, 0, 0) != 0)
    {
        const char* pszError = lua_tostring(m_L, -1);
        m_Transcript.Add(std::string("script.error ") + (pszError != nullptr ? pszError : ""));
        lua_pop(m_L, 1);
        return 1;
    }
    return 0;
}

void CHostScriptEngine::SetBoolField(lua_State* L, const char* pszKey, bool bValue, int nIndex)
{
    // Resolved before the value is pushed: a caller's -1 means the table now, but would mean the
    // value afterwards. The other setters below follow the same order.
    const int nTable = AbsoluteIndex(L, nIndex);
    lua_pushboolean(L, bValue ? 1 : 0);
    SetTableField(m_Transcript, L, nTable, [&] { lua_pushstring(L, pszKey != nullptr ? pszKey : ""); });
}

void CHostScriptEngine::SetNumberField(lua_State* L, const char* pszKey, double dValue, int nIndex)
{
    const int nTable = AbsoluteIndex(L, nIndex);
    lua_pushnumber(L, dValue);
    SetTableField(m_Transcript, L, nTable, [&] { lua_pushstring(L, pszKey != nullptr ? pszKey : ""); });
}

void CHostScriptEngine::SetStringField(lua_State* L, const char* pszKey, const char* pszValue, int nIndex)
{
    const int nTable = AbsoluteIndex(L, nIndex);
    lua_pushstring(L, pszValue != nullptr ? pszValue : "");
    SetTableField(m_Transcript, L, nTable, [&] { lua_pushstring(L, pszKey != nullptr ? pszKey : ""); });
}

void CHostScriptEngine::SetArrayString(lua_State* L, int nKey, const char* pszValue, int nIndex)
{
    const int nTable = AbsoluteIndex(L, nIndex);
    lua_pushstring(L, pszValue != nullptr ? pszValue : "");
    // The key is pushed as a number, so the entry lands in the array part a script reads as
    // t[nKey]; a string key would be a different entry.
    SetTableField(m_Transcript, L, nTable, [&] { lua_pushinteger(L, nKey); });
}

namespace
{
// The window scripts' print: its arguments, as tostring gives them and joined by tabs, become the
// transcript line "lua.print ...". Upvalues: the transcript and the standard tostring (taken when
// the state was made, so that globals guarded by the scripts do not matter). Every Lua call is made
// before the line is built, so an error raised by one leaves no C++ object half-built.
int PrintToTranscript(lua_State* L)
{
    auto* pTranscript = static_cast<CTranscript*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int nArgs = lua_gettop(L);
    // Room for one result per argument plus the function and argument of the call in progress.
    luaL_checkstack(L, nArgs + 2, "too many values to print");
    for (int i = 1; i <= nArgs; ++i)
    {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_pushvalue(L, i);
        // Each call leaves one result, so the text of argument i ends up at nArgs + i: with two
        // arguments, at 3 and 4.
        lua_call(L, 1, 1);
    }
    std::string strLine = "lua.print";
    for (int i = 1; i <= nArgs; ++i)
    {
        const char* psz = lua_tostring(L, nArgs + i);
        // A space follows the "lua.print" prefix and tabs separate the later values, so print("a",
        // "b") gives "lua.print a", a tab and "b".
        strLine += i == 1 ? " " : "\t";
        strLine += psz != nullptr ? psz : "";
    }
    if (pTranscript != nullptr)
        pTranscript->Add(strLine);
    return 0;
}

// Opens the standard libraries and installs print (the transcript is the light userdata argument).
int OpenWindowScriptState(lua_State* L)
{
    void* pTranscript = lua_touserdata(L, 1);
    luaL_openlibs(L);
    // The push order fixes the upvalue numbers that PrintToTranscript reads: 1 is the transcript,
    // 2 is tostring.
    lua_pushlightuserdata(L, pTranscript);
    lua_getfield(L, LUA_GLOBALSINDEX, "tostring");
    lua_pushcclosure(L, &PrintToTranscript, 2);
    lua_setfield(L, LUA_GLOBALSINDEX, "print");
    return 0;
}
} // namespace

CHostUIModule::CHostUIModule(CTranscript& transcript) : m_Transcript(transcript)
{
    m_L = luaL_newstate();
    // The setup runs protected because opening libraries and setting fields can raise. A failure
    // is recorded and construction goes on.
    if (lua_cpcall(m_L, &OpenWindowScriptState, &m_Transcript) != 0)
        m_Transcript.Add("script.error " + PopError(m_L));
    m_pScriptEngine = std::make_unique<CHostScriptEngine>(transcript, m_L);
}

CHostUIModule::~CHostUIModule()
{
    // The engine was given this state, so it is destroyed before the state is closed.
    m_pScriptEngine.reset();
    lua_close(m_L);
}

CHostWindow* CHostUIModule::AddWindow(const std::string& strName)
{
    auto& pWindow = m_Windows[strName];
    // The map entry is created empty on first use. A name already present returns its existing
    // window and uses up no handle.
    if (!pWindow)
        pWindow = std::make_unique<CHostWindow>(m_Transcript, strName, m_nNextHandle++, m_CommandedWindows);
    return pWindow.get();
}

void CHostUIModule::ClearRecords()
{
    m_FiredEvents.clear();
    m_MessageBoxes.clear();
    // The windows must be cleared before the list that names them is emptied. The windows
    // themselves stay, so pointers from AddWindow remain usable.
    for (CHostWindow* pWindow : m_CommandedWindows)
        pWindow->ClearCommands();
    m_CommandedWindows.clear();
}

CHostWindow* CHostUIModule::Window(const std::string& strName)
{
    const auto it = m_Windows.find(strName);
    if (it != m_Windows.end())
        return it->second.get();
    // An unknown name normally creates the window on demand; with the flag set it gives null, so a
    // caller can meet a missing window.
    return m_bOnlyKnownWindows ? nullptr : AddWindow(strName);
}

IWindow* CHostUIModule::FindWindow(const char* pszName)
{
    if (pszName == nullptr)
        return nullptr;
    return Window(pszName);
}

int CHostUIModule::FireUIEvent(int nEventId, const char* pszFormat, ...)
{
    // Longer argument text is cut to 8191 characters. A null format leaves it empty.
    char szArgs[8192] = "";
    if (pszFormat != nullptr)
    {
        va_list args;
        va_start(args, pszFormat);
        std::vsnprintf(szArgs, sizeof(szArgs), pszFormat, args);
        va_end(args);
    }
    const std::string strName = UIEventHandlerName(nEventId);
    m_Transcript.Add("ui.event " + std::to_string(nEventId) + " " + (strName.empty() ? "(unnamed)" : strName) + " " +
                     Quote(szArgs));
    // Recorded before the handler is looked up, so events without a handler count too, and an
    // event fired from inside the handler comes after this one.
    m_FiredEvents.push_back({nEventId, strName, szArgs});
    if (strName.empty())
        return 0;
    std::string strError;
    if (!PushGlobal(m_L, strName.c_str(), strError))
    {
        m_Transcript.Add("script.error " + strError);
        return 0;
    }
    // A global that is nil or any other non-function is no error: the event stays recorded and the
    // pushed value is removed.
    if (!lua_isfunction(m_L, -1))
    {
        lua_pop(m_L, 1);
        return 0;
    }
    // The handler gets the whole formatted text as one string argument; it is not split into
    // separate values.
    lua_pushstring(m_L, szArgs);
    if (lua_pcall(m_L, 1, 0, 0) != 0)
        m_Transcript.Add("script.error " + PopError(m_L));
    return 0;
}

int CHostUIModule::RegisterHook(int nKind, UIHookFunction pfnHook, int nModuleId, int nWidgetId, int, int, int)
{
    m_Transcript.Add("ui.hook kind=" + std::to_string(nKind) + " widget=" + std::to_string(nWidgetId) +
                     " module=" + std::to_string(nModuleId));
    m_Hooks.push_back({nKind, pfnHook, nModuleId, nWidgetId});
    return 0;
}

int CHostUIModule::UnregisterModule(int nModuleId)
{
    m_Transcript.Add("ui.unregister module=" + std::to_string(nModuleId));
    std::erase_if(m_Hooks, [nModuleId](const SHook& h) { return h.nModuleId == nModuleId; });
    // The Lua globals are set to nil while the entries still hold their names; only then are the
    // entries erased. Scripts can then no longer reach these functions through those globals.
    for (const SScriptFunction& f : m_ScriptFunctions)
    {
        if (f.nModuleId == nModuleId)
        {
            std::string strError;
            lua_pushnil(m_L);
            if (!SetGlobal(m_L, f.strName.c_str(), strError))
                m_Transcript.Add("script.error " + strError);
        }
    }
    std::erase_if(m_ScriptFunctions, [nModuleId](const SScriptFunction& f) { return f.nModuleId == nModuleId; });
    return 0;
}

int CHostUIModule::RegisterScriptFunction(const char* pszName, UIScriptFunction pfn, int nModuleId)
{
    // Both a name and a function are required; otherwise nothing is recorded or installed.
    if (pszName == nullptr || pfn == nullptr)
        return -1;
    m_Transcript.Add(std::string("ui.function ") + pszName + " module=" + std::to_string(nModuleId));
    m_ScriptFunctions.push_back({pszName, pfn, nModuleId});
    std::string strError;
    lua_pushcfunction(m_L, pfn);
    if (!SetGlobal(m_L, pszName, strError))
        m_Transcript.Add("script.error " + strError);
    return 0;
}

bool CHostUIModule::HasScriptFunction(const std::string& strName) const
{
    // Answers from the registration list, so a function that a script defined itself is not found
    // here.
    for (const SScriptFunction& f : m_ScriptFunctions)
        if (f.strName == strName)
            return true;
    return false;
}

int CHostUIModule::MessageBox(const char* pszText, const char* pszCaption, int nStyle, int nId1, int nId2, int nId3,
                              int, int, const char* pszCheckText)
{
    // Null texts are recorded as empty ones. The call returns 0 at once without waiting for a
    // choice; the stored ids let a test see which answers the box offered.
    const std::string strText = pszText != nullptr ? pszText : "";
    const std::string strCaption = pszCaption != nullptr ? pszCaption : "";
    m_Transcript.Add("ui.msgbox " + Quote(strText) + " caption=" + Quote(strCaption) + " style=" +
                     std::to_string(nStyle) + " ids=" + std::to_string(nId1) + "," + std::to_string(nId2) + "," +
                     std::to_string(nId3) + " check=" + Quote(pszCheckText != nullptr ? pszCheckText : ""));
    m_MessageBoxes.push_back({strText, strCaption, nStyle, {nId1, nId2, nId3}});
    return 0;
}

int CHostUIModule::DrawRichText(const char* pszText, int nX, int nY, int nWidth, int nHeight, int, int, int, int,
                                std::uint32_t dwColour, int)
{
    char sz[96];
    // Only the position, size and colour are formatted here; the text is quoted separately and so
    // keeps its full length.
    std::snprintf(sz, sizeof(sz), " rect=%d,%d,%d,%d colour=%08X", nX, nY, nWidth, nHeight, dwColour);
    m_Transcript.Add("ui.draw_text " + Quote(pszText != nullptr ? pszText : "") + sz);
    return 0;
}

std::string CHostUIModule::RunScript(const std::string& strText)
{
    // Unlike the engine's RunText, this writes neither the script nor its error to the transcript.
    // An empty result means that the text compiled and ran.
    if (luaL_loadstring(m_L, strText.c_str()) != 0 || lua_pcall(m_L, 0, 0, 0) != 0)
    {
        const char* pszError = lua_tostring(m_L, -1);
        std::string strError = pszError != nullptr ? pszError : "error";
        lua_pop(m_L, 1);
        return strError;
    }
    return {};
}

std::vector<std::string> CHostUIModule::CallScriptFunction(const std::string& strName, const std::vector<double>& args)
{
    std::vector<std::string> results;
    // The height on entry marks where this call's values begin, and each path after a successful
    // lookup restores it.
    const int nTop = lua_gettop(m_L);
    std::string strError;
    if (!PushGlobal(m_L, strName.c_str(), strError))
    {
        m_Transcript.Add("script.error " + strError);
        return results;
    }
    if (!lua_isfunction(m_L, -1))
    {
        lua_settop(m_L, nTop);
        return results;
    }
    for (double d : args)
        lua_pushnumber(m_L, d);
    // LUA_MULTRET keeps every result, so their number is known only from the new stack height.
    if (lua_pcall(m_L, static_cast<int>(args.size()), LUA_MULTRET, 0) != 0)
    {
        m_Transcript.Add("script.error " + PopError(m_L));
        lua_settop(m_L, nTop);
        return results;
    }
    // The function and its arguments are gone by now, so the first result sits at nTop + 1.
    for (int i = nTop + 1; i <= lua_gettop(m_L); ++i)
    {
        if (lua_isnil(m_L, i))
            results.emplace_back("nil");
        else if (lua_istable(m_L, i))
            results.emplace_back("table");
        else
        {
            // Numbers and strings convert; a boolean or function gives null and becomes "?". A
            // script returning 3, true, nil therefore yields "3", "?", "nil".
            const char* psz = lua_tostring(m_L, i);
            results.emplace_back(psz != nullptr ? psz : "?");
        }
    }
    lua_settop(m_L, nTop);
    return results;
}

int CHostUIModule::CallHook(int nKind, int nWidgetId, void* pRecord, void* pWidget)
{
    // The first hook registered for this kind and widget wins. The loop ends with its call, so a
    // hook may add or remove hooks without upsetting the iteration. Without a match the result is
    // 0, which a hook may return as well.
    for (const SHook& h : m_Hooks)
        if (h.nKind == nKind && h.nWidgetId == nWidgetId && h.pfn != nullptr)
            return h.pfn(pRecord, pWidget);
    return 0;
}
