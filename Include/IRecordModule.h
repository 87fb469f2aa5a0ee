#pragma once
// The host's record lookup for goal texts.
#include <cstddef>
#include <cstdint>

#include "kernel/IModule.h"

// A record of the record lookup: the target's name, zero-terminated, from byte 4.
struct SHostRecord
{
    static constexpr std::size_t kSize = 68;
    static constexpr std::size_t kNameOffset = 4;
    std::uint8_t bytes[kSize] = {};
};

class IRecordModule : public IModule
{
public:
    // (key of a type-5 goal) the target's record, or null.
    virtual const SHostRecord* GetRecord(int nKey) = 0;

protected:
    ~IRecordModule() = default;
};
