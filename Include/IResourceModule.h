#pragma once
// The host's rendering and resources.
#include <cstdint>

#include "kernel/IModule.h"

class IResourceModule : public IModule
{
public:
    // (x, y, width, height, text, text height, 0, ARGB colour, alignment) draws plain text during a
    // draw hook.
    virtual void DrawText(int nX, int nY, int nWidth, int nHeight, const char* pszText, int nFontSize, int nReserved,
                          std::uint32_t dwColour, int nAlign) = 0;
    // (state) sets the text drawing state of the following draws (0 = the default).
    virtual void SetDrawState(int nState) = 0;

protected:
    ~IResourceModule() = default;
};
