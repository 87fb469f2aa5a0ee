#pragma once
// The reference host's condition module (acceptance condition type 5): its condition object's
// value is set by a test; the object can be taken away.
#include <cstdint>

#include "HostModule.h"
#include "IConditionModule.h"

class CHostConditionObject final : public IConditionObject
{
public:
    std::int64_t GetValue() override { return m_nValue; }
    void SetValue(std::int64_t n) { m_nValue = n; }

private:
    std::int64_t m_nValue = 0;
};

class CHostConditionModule final : public THostModule<IConditionModule>
{
public:
    IConditionObject* GetConditionObject() override { return m_bHasObject ? &m_Object : nullptr; }

    void SetValue(std::int64_t n) { m_Object.SetValue(n); }
    void SetHasObject(bool b) { m_bHasObject = b; }

private:
    CHostConditionObject m_Object;
    bool m_bHasObject = true;
};
