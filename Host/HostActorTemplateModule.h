#pragma once
// The reference host's actor templates: the template records a test sets up (a template without a
// record is unknown). The task module creates this module by name.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "HostModule.h"
#include "IActorTemplateModule.h"

class CHostActorTemplateModule final : public THostModule<IActorTemplateModule>
{
public:
    const SActorTemplateRecord* FindTemplate(int nTemplateId) override
    {
        const auto it = m_Records.find(nTemplateId);
        return it != m_Records.end() ? &it->second : nullptr;
    }

    // (template id, text in GBK bytes, cut to the record) a record whose text is the given one.
    void SetTemplate(int nTemplateId, const std::string& strText = "")
    {
        SActorTemplateRecord& record = m_Records[nTemplateId];
        record = SActorTemplateRecord();
        const std::size_t nRoom = SActorTemplateRecord::kSize - SActorTemplateRecord::kTextOffset - 1;
        std::memcpy(record.bytes + SActorTemplateRecord::kTextOffset, strText.data(), std::min(strText.size(), nRoom));
    }

private:
    std::map<int, SActorTemplateRecord> m_Records;
};
