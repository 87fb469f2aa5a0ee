#include "Activities/Value.h"

#include <lua.hpp>

#include "Activities/ValueTable.h"

void CValueInt::PushToLua(lua_State* L) const
{
    lua_pushinteger(L, m_nValue);
}

void CValueFloat::PushToLua(lua_State* L) const
{
    lua_pushnumber(L, static_cast<double>(m_fValue));
}

void CValueString::PushToLua(lua_State* L) const
{
    lua_pushstring(L, m_strValue.c_str());
}

std::unique_ptr<CValue> CloneValue(const CValue* pValue)
{
    if (pValue == nullptr)
        return nullptr;
    // The type picks the copy; the cast confirms the class, so a value that claims a type it does
    // not have is refused rather than copied as something it is not.
    switch (pValue->GetType())
    {
    case VALUE_INT:
        if (const auto* p = dynamic_cast<const CValueInt*>(pValue))
            return std::make_unique<CValueInt>(p->Get());
        break;
    case VALUE_FLOAT:
        if (const auto* p = dynamic_cast<const CValueFloat*>(pValue))
            return std::make_unique<CValueFloat>(p->Get());
        break;
    case VALUE_STRING:
        if (const auto* p = dynamic_cast<const CValueString*>(pValue))
            return std::make_unique<CValueString>(*p);
        break;
    case VALUE_TABLE:
        if (const auto* p = dynamic_cast<const CValueTable*>(pValue))
            return std::make_unique<CValueTable>(*p);
        break;
    default:
        break;
    }
    return nullptr;
}
