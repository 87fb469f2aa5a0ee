#pragma once
// The reference host's display settings: the display mode a test sets (1 until it does).
#include "HostModule.h"
#include "IDisplayModule.h"

class CHostDisplayModule final : public THostModule<IDisplayModule>
{
public:
    int GetDisplayMode() override { return m_nMode; }

    void SetDisplayMode(int nMode) { m_nMode = nMode; }

private:
    int m_nMode = 1;
};
