#pragma once
// A window of the host's user interface.
#include <cstdint>

struct SWidgetCommand;

class IWindow
{
public:
    // an integer that the module keeps for the window.
    virtual std::intptr_t GetHandle() = 0;
    // (command) performs one widget command; the window does not keep the record.
    virtual int Command(SWidgetCommand* pCommand) = 0;

protected:
    ~IWindow() = default;
};
