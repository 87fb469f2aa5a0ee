#pragma once
// The reference host's user-interface host and script engine, on one real Lua 5.1 state. Script
// functions become Lua globals; a fired user-interface event runs the global function named by the
// event table, when a loaded window script defines it, with the formatted argument text.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostModule.h"
#include "IScriptEngine.h"
#include "IUIModule.h"
#include "SWidgetCommand.h"

class CTranscript;

class CHostWindow final : public IWindow
{
public:
    // commanded: the list of windows with commands since it was last cleared; this window joins it
    // with its first command.
    CHostWindow(CTranscript& transcript, std::string strName, std::intptr_t nHandle,
                std::vector<CHostWindow*>& commanded)
        : m_Transcript(transcript), m_strName(std::move(strName)), m_nHandle(nHandle), m_Commanded(commanded)
    {
    }
    std::intptr_t GetHandle() override { return m_nHandle; }
    int Command(SWidgetCommand* pCommand) override;

    const std::string& Name() const { return m_strName; }
    const std::vector<SWidgetCommand>& Commands() const { return m_Commands; }
    void SetHandle(std::intptr_t n) { m_nHandle = n; }
    void ClearCommands() { m_Commands.clear(); }

private:
    CTranscript& m_Transcript;
    std::string m_strName;
    std::intptr_t m_nHandle;
    std::vector<SWidgetCommand> m_Commands;
    std::vector<CHostWindow*>& m_Commanded;
};

class CHostScriptEngine final : public THostModule<IScriptEngine>
{
public:
    CHostScriptEngine(CTranscript& transcript, lua_State* L) : m_Transcript(transcript), m_L(L) {}
    int LoadFile(const char* pszPath) override;
    int RunText(const char* pszText) override;
    lua_State* GetLuaState() override { return m_L; }
    void SetBoolField(lua_State* L, const char* pszKey, bool bValue, int nIndex) override;
    void SetNumberField(lua_State* L, const char* pszKey, double dValue, int nIndex) override;
    void SetStringField(lua_State* L, const char* pszKey, const char* pszValue, int nIndex) override;
    void SetArrayString(lua_State* L, int nKey, const char* pszValue, int nIndex) override;

    // Maps a script path the module asks for to a file on disk (a test writes the file).
    void MapPath(const std::string& strPath, const std::string& strFile) { m_PathMap[strPath] = strFile; }

private:
    CTranscript& m_Transcript;
    lua_State* m_L;
    std::map<std::string, std::string> m_PathMap;
};

class CHostUIModule final : public THostModule<IUIModule>
{
public:
    struct SHook
    {
        int nKind;
        UIHookFunction pfn;
        int nModuleId;
        int nWidgetId;
    };
    struct SScriptFunction
    {
        std::string strName;
        UIScriptFunction pfn;
        int nModuleId;
    };
    struct SFiredEvent
    {
        int nId;
        std::string strName;
        std::string strArgs;
    };
    struct SMessageBox
    {
        std::string strText;
        std::string strCaption;
        int nStyle;
        int nIds[3];
    };

    explicit CHostUIModule(CTranscript& transcript);
    ~CHostUIModule();

    IWindow* FindWindow(const char* pszName) override;
    int FireUIEvent(int nEventId, const char* pszFormat, ...) override QUESTOR_PRINTF_FORMAT(3, 4);
    int RegisterHook(int nKind, UIHookFunction pfnHook, int nModuleId, int nWidgetId, int nReserved1, int nReserved2,
                     int nReserved3) override;
    int UnregisterModule(int nModuleId) override;
    int RegisterScriptFunction(const char* pszName, UIScriptFunction pfn, int nModuleId) override;
    IScriptEngine* GetScriptHost() override { return m_pScriptEngine.get(); }
    int MessageBox(const char* pszText, const char* pszCaption, int nStyle, int nId1, int nId2, int nId3,
                   int nReserved1, int nReserved2, const char* pszCheckText) override;
    int DrawRichText(const char* pszText, int nX, int nY, int nWidth, int nHeight, int nFontSize, int nReserved1,
                     int nAlign, int nReserved2, std::uint32_t dwColour, int nReserved3) override;

    lua_State* LuaState() const { return m_L; }
    CHostScriptEngine& ScriptEngine() { return *m_pScriptEngine; }
    // Runs a window-script text on the state; the error text, or empty on success.
    std::string RunScript(const std::string& strText);
    // Calls a registered script function through Lua with number arguments; the results as texts.
    std::vector<std::string> CallScriptFunction(const std::string& strName, const std::vector<double>& args);

    const std::vector<SHook>& Hooks() const { return m_Hooks; }
    const std::vector<SScriptFunction>& ScriptFunctions() const { return m_ScriptFunctions; }
    const std::vector<SFiredEvent>& FiredEvents() const { return m_FiredEvents; }
    const std::vector<SMessageBox>& MessageBoxes() const { return m_MessageBoxes; }
    bool HasScriptFunction(const std::string& strName) const;
    // Calls the hook of that kind and widget (0 when none is registered).
    int CallHook(int nKind, int nWidgetId, void* pRecord, void* pWidget);

    // The window of that name, created when first asked for unless windows were restricted.
    CHostWindow* Window(const std::string& strName);
    // Restricts FindWindow to windows added with AddWindow.
    void SetOnlyKnownWindows(bool b) { m_bOnlyKnownWindows = b; }
    CHostWindow* AddWindow(const std::string& strName);
    // Forgets the fired events, the message boxes and the windows' commands; the windows, hooks and
    // script functions stay.
    void ClearRecords();

private:
    CTranscript& m_Transcript;
    lua_State* m_L = nullptr;
    std::unique_ptr<CHostScriptEngine> m_pScriptEngine;
    std::vector<SHook> m_Hooks;
    std::vector<SScriptFunction> m_ScriptFunctions;
    std::vector<SFiredEvent> m_FiredEvents;
    std::vector<SMessageBox> m_MessageBoxes;
    std::map<std::string, std::unique_ptr<CHostWindow>> m_Windows;
    // The windows that have commands (the module may ask for many windows by name).
    std::vector<CHostWindow*> m_CommandedWindows;
    bool m_bOnlyKnownWindows = false;
    std::intptr_t m_nNextHandle = 1000;
};

// The handler name of a user-interface event id (first record of the event table), or empty.
const char* UIEventHandlerName(int nEventId);
