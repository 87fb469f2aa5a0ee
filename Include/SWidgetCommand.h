#pragma once
// One command for a window of the user-interface host (IWindow::Command).
#include <cstdint>
#include <string>

struct SWidgetCommand
{
    std::int32_t nCmd = 10;   // command code
    std::int32_t nParam = 0;  // parameter
    double dValue = -1.0;     // value
    std::string strText;      // text
};
