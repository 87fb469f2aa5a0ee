#pragma once
// The host's user-interface and script host: windows, numbered user-interface events, widget hooks,
// script functions, message boxes and rich text.
#include <cstdint>

#include "IWindow.h"
#include "kernel/IModule.h"
#include "CompilerSupport.h"

struct lua_State;
class IScriptEngine;

// A native script function (a Lua 5.1 C function).
using UIScriptFunction = int (*)(lua_State* L);
// A widget hook: (the kind's record, the widget) returns 1 when handled, 0 for the host's default.
using UIHookFunction = int (*)(void* pRecord, void* pWidget);

// The kinds of widget hooks in use; the records they pass are laid out in UIHookRecords.h.
enum EUIHookKind : int
{
    UI_HOOK_KIND_5 = 5,
    UI_HOOK_KIND_6 = 6,
    UI_HOOK_KIND_7 = 7,
    UI_HOOK_LINK_HOVER = 8,
    UI_HOOK_KIND_9 = 9,
    UI_HOOK_ITEM_BOX_PROPS = 10,
    UI_HOOK_ITEM_CLICK = 13,
    UI_HOOK_ITEM_RIGHT_CLICK = 15,
    UI_HOOK_ITEM_MOVED = 16,
    UI_HOOK_OWNER_DRAW = 17,
    UI_HOOK_OVERLAY_PAINT = 22,
    UI_HOOK_TREE_CHILDREN = 26,
    UI_HOOK_TREE_PATH = 27,
    UI_HOOK_ITEM_TOOLTIP = 31,
    UI_HOOK_DIALOG_RESULT = 33,
    UI_HOOK_LINK_CLICK = 40,
};

class IUIModule : public IModule
{
public:
    // (window name) the window, or null.
    virtual IWindow* FindWindow(const char* pszName) = 0;
    // (event id, printf format, arguments) formats the argument text and runs the event's script handler.
    virtual int FireUIEvent(int nEventId, const char* pszFormat, ...) QUESTOR_PRINTF_FORMAT(3, 4) = 0;
    // (hook kind, hook, module id, widget id, 0, 0, 0) registers a widget hook under the module id.
    virtual int RegisterHook(int nKind, UIHookFunction pfnHook, int nModuleId, int nWidgetId, int nReserved1,
                             int nReserved2, int nReserved3) = 0;
    // (module id) drops every hook and script function registered under that id.
    virtual int UnregisterModule(int nModuleId) = 0;
    // (function name, native function, module id) registers a script function for the window scripts.
    virtual int RegisterScriptFunction(const char* pszName, UIScriptFunction pfn, int nModuleId) = 0;
    // the window scripts' script engine, or null.
    virtual IScriptEngine* GetScriptHost() = 0;
    // (text, caption, style, three answer ids, 0, 0, check caption) shows a message box.
    virtual int MessageBox(const char* pszText, const char* pszCaption, int nStyle, int nId1, int nId2, int nId3,
                           int nReserved1, int nReserved2, const char* pszCheckText) = 0;
    // (text, rectangle x, y, width, height, 12, 0, 4, 0, ARGB colour, -1) draws rich text during a draw hook.
    virtual int DrawRichText(const char* pszText, int nX, int nY, int nWidth, int nHeight, int nFontSize,
                             int nReserved1, int nAlign, int nReserved2, std::uint32_t dwColour, int nReserved3) = 0;

protected:
    ~IUIModule() = default;
};
