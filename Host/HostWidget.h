#pragma once
// A widget of the reference host as the widget hooks receive it: a rectangle a test sets.
#include "IWidget.h"

class CHostWidget final : public IWidget
{
public:
    SWidgetRect GetRect() override { return m_Rect; }
    void SetRect(int nX, int nY, int nWidth, int nHeight) { m_Rect = {nX, nY, nWidth, nHeight}; }

private:
    SWidgetRect m_Rect;
};
