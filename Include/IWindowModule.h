#pragma once
// The host's window services: hint boxes, guidance texts, closing a window.
#include "kernel/IModule.h"

class IWindowModule : public IModule
{
public:
    // (window name, hint text, x, y, style) shows a hint box at a point of the window.
    virtual int ShowHintBox(const char* pszWindow, const char* pszText, int nX, int nY, int nStyle) = 0;
    // (window name, guide text) shows a guide window with the text.
    virtual void ShowGuide(const char* pszWindow, const char* pszText) = 0;
    // (window name) closes the window when it is open.
    virtual void CloseWindow(const char* pszWindow) = 0;

protected:
    ~IWindowModule() = default;
};
