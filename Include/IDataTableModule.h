#pragma once
// The host's game data tables by index.
#include <cstddef>
#include <cstdint>

#include "ITable.h"
#include "kernel/IModule.h"

// A map record: the map's name, zero-terminated, from byte 2.
struct SMapRecord
{
    static constexpr std::size_t kSize = 66;
    static constexpr std::size_t kNameOffset = 2;
    std::uint8_t bytes[kSize] = {};
};

// An NPC record: the NPC's name, zero-terminated, from byte 66.
struct SNpcRecord
{
    static constexpr std::size_t kSize = 130;
    static constexpr std::size_t kNameOffset = 66;
    std::uint8_t bytes[kSize] = {};
};

// A message record: its text, zero-terminated, from the first byte.
struct SMessageRecord
{
    static constexpr std::size_t kSize = 1024;
    std::uint8_t bytes[kSize] = {};
};

class IDataTableModule : public IModule
{
public:
    // The module's own name stays reachable beside the name look-up by id.
    using IModule::GetName;

    // (index) the table, or null.
    virtual ITable* GetTable(int nIndex) = 0;
    // (index, key, key size) the row of that table whose key equals the key, or null.
    virtual const void* FindRow(int nIndex, const void* pKey, int nKeySize) = 0;
    // (map id) the map's record, or null.
    virtual const SMapRecord* GetMapRecord(int nMapId) = 0;
    // (id) the name of a map, NPC or place, or null.
    virtual const char* GetName(int nId) = 0;
    // (message id, 0) the message's record, or null.
    virtual const SMessageRecord* GetMessageRecord(int nMessageId, int nReserved) = 0;
    // (NPC id) the NPC's record, or null.
    virtual const SNpcRecord* GetNpcRecord(int nNpcId) = 0;

protected:
    ~IDataTableModule() = default;
};
