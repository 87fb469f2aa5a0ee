#pragma once
// CValueTable: a script table of values under integer keys and under text keys (two independent
// key spaces: the integer 1 and the text "1" are different keys). It owns deep copies of what is
// added and pushes itself as a new Lua table.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "Activities/Value.h"

class CValueTable final : public CValue
{
public:
    CValueTable() = default;
    // A deep copy: the integer-keyed entries, then the text-keyed ones.
    CValueTable(const CValueTable& other);
    CValueTable& operator=(const CValueTable&) = delete;
    ~CValueTable() override;

    int GetType() const override { return VALUE_TABLE; }
    // Pushes a new table holding every entry (nested tables push themselves in turn).
    void PushToLua(lua_State* L) const override;

    // (key, value) stores a deep copy of the value; -1 when the key is taken (nothing changes) or
    // the value cannot be copied (null, or a type outside 0 to 3), else 0. The caller keeps its value.
    int AddValue(int nKey, const CValue* pValue);
    int AddValue(const char* pszKey, const CValue* pValue);
    // (key, value) stores a new integer; -1 when the key is taken.
    int AddInt(const char* pszKey, int nValue);
    // (key, text) stores a new text; -1 when the key is taken.
    int AddString(const char* pszKey, const char* pszText);

    bool HasKey(const char* pszKey) const;
    bool HasKey(int nKey) const;
    // the value under the key, or null.
    const CValue* Find(int nKey) const;
    const CValue* Find(const char* pszKey) const;
    std::size_t Size() const { return m_IntKeys.size() + m_TextKeys.size(); }
    // Deletes every value and empties both key spaces.
    void Clear();

private:
    int Store(const char* pszKey, std::unique_ptr<CValue> pValue);

    std::unordered_map<int, std::unique_ptr<CValue>> m_IntKeys;
    std::unordered_map<std::string, std::unique_ptr<CValue>> m_TextKeys;
};
