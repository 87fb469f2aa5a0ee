#pragma once
// The reference host's cursor: a position that a test sets.
#include "HostModule.h"
#include "ICursorModule.h"

class CHostCursorModule final : public THostModule<ICursorModule>
{
public:
    bool GetCursorPos(int* pX, int* pY) override
    {
        if (pX == nullptr || pY == nullptr)
            return false;
        *pX = m_nX;
        *pY = m_nY;
        return true;
    }

    void SetCursorPos(int nX, int nY)
    {
        m_nX = nX;
        m_nY = nY;
    }

private:
    int m_nX = -10000;
    int m_nY = -10000;
};
