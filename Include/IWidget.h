#pragma once
// A widget of the host's user interface, as the widget hooks receive it.
#include <cstdint>

// A widget's rectangle in screen pixels.
struct SWidgetRect
{
    std::int32_t nX = 0;
    std::int32_t nY = 0;
    std::int32_t nWidth = 0;
    std::int32_t nHeight = 0;
};

class IWidget
{
public:
    // the widget's rectangle on the screen.
    virtual SWidgetRect GetRect() = 0;
    // the widget's id (the id its hooks are registered with).
    virtual int GetId() = 0;

protected:
    ~IWidget() = default;
};
