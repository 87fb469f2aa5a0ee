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
    char sz[96];
    std::snprintf(sz, sizeof(sz), "cmd=%d param=%d value=%g", cmd.nCmd, cmd.nParam, cmd.dValue);
    return std::string(sz) + " text=" + Quote(cmd.strText);
}

// Index of the table that an engine field setter targets, after one more value is pushed.
int AdjustIndex(int nIndex)
{
    return nIndex < 0 && nIndex > LUA_REGISTRYINDEX ? nIndex - 1 : nIndex;
}
} // namespace

const char* UIEventHandlerName(int nEventId)
{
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
    m_Commands.push_back(*pCommand);
    return 0;
}

int CHostScriptEngine::LoadFile(const char* pszPath)
{
    if (pszPath == nullptr)
        return -1;
    const auto it = m_PathMap.find(pszPath);
    const std::string strFile = it != m_PathMap.end() ? it->second : pszPath;
    m_Transcript.Add(std::string("script.load ") + pszPath);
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
    lua_pushboolean(L, bValue ? 1 : 0);
    lua_setfield(L, AdjustIndex(nIndex), pszKey != nullptr ? pszKey : "");
}

void CHostScriptEngine::SetNumberField(lua_State* L, const char* pszKey, double dValue, int nIndex)
{
    lua_pushnumber(L, dValue);
    lua_setfield(L, AdjustIndex(nIndex), pszKey != nullptr ? pszKey : "");
}

void CHostScriptEngine::SetStringField(lua_State* L, const char* pszKey, const char* pszValue, int nIndex)
{
    lua_pushstring(L, pszValue != nullptr ? pszValue : "");
    lua_setfield(L, AdjustIndex(nIndex), pszKey != nullptr ? pszKey : "");
}

void CHostScriptEngine::SetArrayString(lua_State* L, int nKey, const char* pszValue, int nIndex)
{
    const int nTable = nIndex < 0 && nIndex > LUA_REGISTRYINDEX ? nIndex - 2 : nIndex;
    lua_pushinteger(L, nKey);
    lua_pushstring(L, pszValue != nullptr ? pszValue : "");
    lua_settable(L, nTable);
}

namespace
{
// The window scripts' print: its arguments, as tostring gives them and joined by tabs, become the
// transcript line "lua.print ...".
int PrintToTranscript(lua_State* L)
{
    auto* pTranscript = static_cast<CTranscript*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string strLine = "lua.print";
    const int nArgs = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= nArgs; ++i)
    {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        const char* psz = lua_tostring(L, -1);
        strLine += i == 1 ? " " : "\t";
        strLine += psz != nullptr ? psz : "";
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (pTranscript != nullptr)
        pTranscript->Add(strLine);
    return 0;
}
} // namespace

CHostUIModule::CHostUIModule(CTranscript& transcript) : m_Transcript(transcript)
{
    m_L = luaL_newstate();
    luaL_openlibs(m_L);
    lua_pushlightuserdata(m_L, &m_Transcript);
    lua_pushcclosure(m_L, &PrintToTranscript, 1);
    lua_setglobal(m_L, "print");
    m_pScriptEngine = std::make_unique<CHostScriptEngine>(transcript, m_L);
}

CHostUIModule::~CHostUIModule()
{
    m_pScriptEngine.reset();
    lua_close(m_L);
}

CHostWindow* CHostUIModule::AddWindow(const std::string& strName)
{
    auto& pWindow = m_Windows[strName];
    if (!pWindow)
        pWindow = std::make_unique<CHostWindow>(m_Transcript, strName, m_nNextHandle++);
    return pWindow.get();
}

CHostWindow* CHostUIModule::Window(const std::string& strName)
{
    const auto it = m_Windows.find(strName);
    if (it != m_Windows.end())
        return it->second.get();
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
    m_FiredEvents.push_back({nEventId, strName, szArgs});
    if (strName.empty())
        return 0;
    lua_getglobal(m_L, strName.c_str());
    if (!lua_isfunction(m_L, -1))
    {
        lua_pop(m_L, 1);
        return 0;
    }
    lua_pushstring(m_L, szArgs);
    if (lua_pcall(m_L, 1, 0, 0) != 0)
    {
        const char* pszError = lua_tostring(m_L, -1);
        m_Transcript.Add(std::string("script.error ") + (pszError != nullptr ? pszError : ""));
        lua_pop(m_L, 1);
    }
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
    for (const SScriptFunction& f : m_ScriptFunctions)
    {
        if (f.nModuleId == nModuleId)
        {
            lua_pushnil(m_L);
            lua_setglobal(m_L, f.strName.c_str());
        }
    }
    std::erase_if(m_ScriptFunctions, [nModuleId](const SScriptFunction& f) { return f.nModuleId == nModuleId; });
    return 0;
}

int CHostUIModule::RegisterScriptFunction(const char* pszName, UIScriptFunction pfn, int nModuleId)
{
    if (pszName == nullptr || pfn == nullptr)
        return -1;
    m_Transcript.Add(std::string("ui.function ") + pszName + " module=" + std::to_string(nModuleId));
    m_ScriptFunctions.push_back({pszName, pfn, nModuleId});
    lua_register(m_L, pszName, pfn);
    return 0;
}

bool CHostUIModule::HasScriptFunction(const std::string& strName) const
{
    for (const SScriptFunction& f : m_ScriptFunctions)
        if (f.strName == strName)
            return true;
    return false;
}

int CHostUIModule::MessageBox(const char* pszText, const char* pszCaption, int nStyle, int nId1, int nId2, int nId3,
                              int, int, const char* pszCheckText)
{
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
    std::snprintf(sz, sizeof(sz), " rect=%d,%d,%d,%d colour=%08X", nX, nY, nWidth, nHeight, dwColour);
    m_Transcript.Add("ui.draw_text " + Quote(pszText != nullptr ? pszText : "") + sz);
    return 0;
}

std::string CHostUIModule::RunScript(const std::string& strText)
{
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
    const int nTop = lua_gettop(m_L);
    lua_getglobal(m_L, strName.c_str());
    if (!lua_isfunction(m_L, -1))
    {
        lua_settop(m_L, nTop);
        return results;
    }
    for (double d : args)
        lua_pushnumber(m_L, d);
    if (lua_pcall(m_L, static_cast<int>(args.size()), LUA_MULTRET, 0) != 0)
    {
        const char* pszError = lua_tostring(m_L, -1);
        m_Transcript.Add(std::string("script.error ") + (pszError != nullptr ? pszError : ""));
        lua_settop(m_L, nTop);
        return results;
    }
    for (int i = nTop + 1; i <= lua_gettop(m_L); ++i)
    {
        if (lua_isnil(m_L, i))
            results.emplace_back("nil");
        else if (lua_istable(m_L, i))
            results.emplace_back("table");
        else
        {
            const char* psz = lua_tostring(m_L, i);
            results.emplace_back(psz != nullptr ? psz : "?");
        }
    }
    lua_settop(m_L, nTop);
    return results;
}

int CHostUIModule::CallHook(int nKind, int nWidgetId, void* pRecord, void* pWidget)
{
    for (const SHook& h : m_Hooks)
        if (h.nKind == nKind && h.nWidgetId == nWidgetId && h.pfn != nullptr)
            return h.pfn(pRecord, pWidget);
    return 0;
}
