/*
 * Answers which area a point lies in by scanning a list of rectangles in the order they were
 * added.
 */
#pragma once
// The reference host's map areas: rectangles with an area id and a second id.
#include <vector>

#include "HostModule.h"
#include "IAreaModule.h"

class CHostAreaModule final : public THostModule<IAreaModule>
{
public:
    struct SArea
    {
        int nLeft, nTop, nRight, nBottom;  // inclusive bounds
        int nArea, nSecond;
    };

    bool FindArea(int nX, int nY, int* pArea, int* pSecond) override
    {
        for (const SArea& area : m_Areas)
        {
            // Both edges belong to the area: 10 to 20 contains 20 but not 21. Where rectangles
            // overlap, the one added first wins.
            if (nX < area.nLeft || nX > area.nRight || nY < area.nTop || nY > area.nBottom)
                continue;
            if (pArea != nullptr)
                *pArea = area.nArea;
            if (pSecond != nullptr)
                *pSecond = area.nSecond;
            return true;
        }
        // Without a match the outputs keep their old values.
        return false;
    }

    void AddArea(const SArea& area) { m_Areas.push_back(area); }

private:
    std::vector<SArea> m_Areas;
};
