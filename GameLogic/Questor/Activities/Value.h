#pragma once
// CValue and its scalar kinds: values that the module assembles into the arguments of a call into
// the window scripts, each able to push itself onto the Lua stack. Tables and argument lists of
// such values are CValueTable (ValueTable.h) and CValueList (ValueList.h).
#include <cstdint>
#include <memory>
#include <string>

struct lua_State;

enum EValueType : int
{
    VALUE_INT = 0,
    VALUE_FLOAT = 1,
    VALUE_STRING = 2,
    VALUE_TABLE = 3,
};

// The abstract value. PushToLua pushes exactly one value; the caller makes room for it on the stack.
class CValue
{
public:
    virtual ~CValue() = default;
    // the value's EValueType.
    virtual int GetType() const = 0;
    virtual void PushToLua(lua_State* L) const = 0;

protected:
    CValue() = default;
    CValue(const CValue&) = default;
    CValue& operator=(const CValue&) = default;
};

// A 32-bit integer, pushed as a Lua integer.
class CValueInt final : public CValue
{
public:
    explicit CValueInt(std::int32_t nValue) : m_nValue(nValue) {}
    int GetType() const override { return VALUE_INT; }
    void PushToLua(lua_State* L) const override;
    std::int32_t Get() const { return m_nValue; }

private:
    std::int32_t m_nValue;
};

// A single-precision float, widened to a double when pushed.
class CValueFloat final : public CValue
{
public:
    explicit CValueFloat(float fValue) : m_fValue(fValue) {}
    int GetType() const override { return VALUE_FLOAT; }
    void PushToLua(lua_State* L) const override;
    float Get() const { return m_fValue; }

private:
    float m_fValue;
};

// A text, copied in; a null text is kept as the empty text.
class CValueString final : public CValue
{
public:
    explicit CValueString(const char* pszValue) : m_strValue(pszValue != nullptr ? pszValue : "") {}
    CValueString(const CValueString& other) = default;
    int GetType() const override { return VALUE_STRING; }
    void PushToLua(lua_State* L) const override;
    const std::string& Get() const { return m_strValue; }

private:
    std::string m_strValue;
};

// A deep copy of a value of one of the four kinds; null for a null value, or one whose type is not
// 0 to 3 or that is not the class its type names.
std::unique_ptr<CValue> CloneValue(const CValue* pValue);
