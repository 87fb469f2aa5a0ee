#pragma once
// The reference host's record lookup: the names of the targets of type-5 goals, set by a test.
#include <map>
#include <string>

#include "HostModule.h"
#include "HostRecordText.h"
#include "IRecordModule.h"

class CHostRecordModule final : public THostModule<IRecordModule>
{
public:
    const SHostRecord* GetRecord(int nKey) override
    {
        const auto it = m_Records.find(nKey);
        return it != m_Records.end() ? &it->second : nullptr;
    }
    // A record with its name (GBK bytes, cut to the record; may be empty).
    void SetRecord(int nKey, const std::string& strName) { PutRecordName(m_Records[nKey], strName); }

private:
    std::map<int, SHostRecord> m_Records;
};
