#pragma once
// The reference host's player values (the trigger values of the tasks), set by a test.
#include <map>

#include "HostModule.h"
#include "IPlayerValueModule.h"

class CHostPlayerValueModule final : public THostModule<IPlayerValueModule>
{
public:
    int GetValue(int nValueId) override
    {
        const auto it = m_Values.find(nValueId);
        return it != m_Values.end() ? it->second : 0;
    }
    void SetValue(int nValueId, int nValue) { m_Values[nValueId] = nValue; }

private:
    std::map<int, int> m_Values;
};
