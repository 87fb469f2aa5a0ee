#pragma once
// The reference host's player values (the trigger values of the tasks) and their records (the names
// the reward lines show), set by a test.
#include <map>
#include <string>

#include "HostModule.h"
#include "HostRecordText.h"
#include "IPlayerValueModule.h"

class CHostPlayerValueModule final : public THostModule<IPlayerValueModule>
{
public:
    int GetValue(int nValueId) override
    {
        const auto it = m_Values.find(nValueId);
        return it != m_Values.end() ? it->second : 0;
    }
    const SPlayerValueRecord* GetRecord(int nValueId) override
    {
        const auto it = m_Records.find(nValueId);
        return it != m_Records.end() ? &it->second : nullptr;
    }
    void SetValue(int nValueId, int nValue) { m_Values[nValueId] = nValue; }
    // A value's record with its name (GBK bytes, cut to the record).
    void SetRecordName(int nValueId, const std::string& strName) { PutRecordName(m_Records[nValueId], strName); }

private:
    std::map<int, int> m_Values;
    std::map<int, SPlayerValueRecord> m_Records;
};
