#pragma once
// The host module, found by name, that answers acceptance condition type 5 of the task rows.
#include <cstdint>

#include "kernel/IModule.h"

// The object whose value decides condition type 5.
class IConditionObject
{
public:
    // the condition's value; the condition holds when it is not 0.
    virtual std::int64_t GetValue() = 0;

protected:
    ~IConditionObject() = default;
};

class IConditionModule : public IModule
{
public:
    // the condition object, or null.
    virtual IConditionObject* GetConditionObject() = 0;

protected:
    ~IConditionModule() = default;
};
