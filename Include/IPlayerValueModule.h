#pragma once
// The host's player value records.
#include <cstddef>
#include <cstdint>

#include "kernel/IModule.h"

// The record of a player value: the value's name, zero-terminated, from byte 4.
struct SPlayerValueRecord
{
    static constexpr std::size_t kSize = 68;
    static constexpr std::size_t kNameOffset = 4;
    std::uint8_t bytes[kSize] = {};
};

class IPlayerValueModule : public IModule
{
public:
    // (value id) the player's value of that id (a task's trigger value), 0 when unset.
    virtual int GetValue(int nValueId) = 0;
    // (value id) the value's record (its name), or null.
    virtual const SPlayerValueRecord* GetRecord(int nValueId) = 0;

protected:
    ~IPlayerValueModule() = default;
};
