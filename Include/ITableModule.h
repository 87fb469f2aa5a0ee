#pragma once
// The host's configuration tables by name.
#include "ITable.h"
#include "kernel/IModule.h"

class ITableModule : public IModule
{
public:
    // (table name) the table, or null when the host has none of that name.
    virtual ITable* GetTable(const char* pszName) = 0;

protected:
    ~ITableModule() = default;
};
