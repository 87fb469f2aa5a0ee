#pragma once
// A widget of the reference host as the widget hooks receive it: a rectangle a test sets.
#include "IWidget.h"

class CHostWidget final : public IWidget
{
public:
    SWidgetRect GetRect() override { return m_Rect; }
    int GetId() override { return m_nId; }
    void SetRect(int nX, int nY, int nWidth, int nHeight) { m_Rect = {nX, nY, nWidth, nHeight}; }
    void SetId(int nId) { m_nId = nId; }

private:
    SWidgetRect m_Rect;
    int m_nId = 0;
};
