/*
 * Holds script values in two hash maps, one per key kind, and hands them to Lua as one table. The
 * text-key adders all end in Store, the integer one does its own insert; both refuse a taken key,
 * so the first value stays until Clear. Copy construction replays the other table through
 * AddValue, which clones each value. PushToLua leaves exactly one new value on the stack.
 */
#include "Activities/ValueTable.h"

#include <lua.hpp>

CValueTable::CValueTable(const CValueTable& other) : CValue(other)
{
    for (const auto& [nKey, pValue] : other.m_IntKeys)
        AddValue(nKey, pValue.get());
    for (const auto& [strKey, pValue] : other.m_TextKeys)
        AddValue(strKey.c_str(), pValue.get());
}

CValueTable::~CValueTable()
{
    Clear();
}

void CValueTable::PushToLua(lua_State* L) const
{
    // The caller made room for the table itself; the table needs room for a key and a value beside
    // it. Should the stack be unable to grow that far, the one value is a nil.
    if (!lua_checkstack(L, 3))
    {
        lua_pushnil(L);
        return;
    }
    lua_createtable(L, 0, 0);
    for (const auto& [nKey, pValue] : m_IntKeys)
    {
        // Skipping before the key is pushed keeps the stack balanced for the next entry.
        if (pValue == nullptr)
            continue;
        lua_pushinteger(L, nKey);
        pValue->PushToLua(L);
        // With key and value pushed, the table sits at -3; the call pops both, leaving the table
        // on top again.
        lua_settable(L, -3);
    }
    for (const auto& [strKey, pValue] : m_TextKeys)
    {
        if (pValue == nullptr)
            continue;
        lua_pushstring(L, strKey.c_str());
        pValue->PushToLua(L);
        lua_settable(L, -3);
    }
}

int CValueTable::AddValue(int nKey, const CValue* pValue)
{
    // Testing the key first saves a clone that would be thrown away; the text overload clones
    // first and lets Store drop the copy.
    if (HasKey(nKey))
        return -1;
    std::unique_ptr<CValue> pCopy = CloneValue(pValue);
    if (pCopy == nullptr)
        return -1;
    m_IntKeys.emplace(nKey, std::move(pCopy));
    return 0;
}

int CValueTable::AddValue(const char* pszKey, const CValue* pValue)
{
    return Store(pszKey, CloneValue(pValue));
}

int CValueTable::AddInt(const char* pszKey, int nValue)
{
    // Store takes ownership, so a refused value is freed there.
    return Store(pszKey, std::make_unique<CValueInt>(nValue));
}

int CValueTable::AddString(const char* pszKey, const char* pszText)
{
    return Store(pszKey, std::make_unique<CValueString>(pszText));
}

int CValueTable::Store(const char* pszKey, std::unique_ptr<CValue> pValue)
{
    // A null key names nothing and is refused like a taken one.
    if (pszKey == nullptr || pValue == nullptr || HasKey(pszKey))
        return -1;
    m_TextKeys.emplace(pszKey, std::move(pValue));
    return 0;
}

bool CValueTable::HasKey(const char* pszKey) const
{
    // The null test must come first, because the lookup builds a std::string from the pointer.
    return pszKey != nullptr && m_TextKeys.find(pszKey) != m_TextKeys.end();
}

bool CValueTable::HasKey(int nKey) const
{
    return m_IntKeys.find(nKey) != m_IntKeys.end();
}

const CValue* CValueTable::Find(int nKey) const
{
    const auto it = m_IntKeys.find(nKey);
    return it != m_IntKeys.end() ? it->second.get() : nullptr;
}

const CValue* CValueTable::Find(const char* pszKey) const
{
    if (pszKey == nullptr)
        return nullptr;
    const auto it = m_TextKeys.find(pszKey);
    return it != m_TextKeys.end() ? it->second.get() : nullptr;
}

void CValueTable::Clear()
{
    m_IntKeys.clear();
    m_TextKeys.clear();
}
