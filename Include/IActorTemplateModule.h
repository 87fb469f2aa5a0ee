#pragma once
// The host's actor templates: what an actor made from a template looks like.
#include <cstddef>
#include <cstdint>

#include "kernel/IModule.h"

// The record of an actor template (laid out by the host). The task module reads only the text that
// starts at byte 112 (zero-terminated within the record): an actor whose template has one shows it
// when it goes, instead of fading out.
struct SActorTemplateRecord
{
    static constexpr std::size_t kSize = 176;
    static constexpr std::size_t kTextOffset = 112;
    std::uint8_t bytes[kSize] = {};
};

class IActorTemplateModule : public IModule
{
public:
    // (template id) the template's record, or null for an unknown template.
    virtual const SActorTemplateRecord* FindTemplate(int nTemplateId) = 0;

protected:
    ~IActorTemplateModule() = default;
};
