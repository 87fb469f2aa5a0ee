// Script values: deep copies, the two key spaces of a table, and what each kind pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <lua.hpp>

#include "Activities/Value.h"
#include "Activities/ValueList.h"
#include "Activities/ValueTable.h"

namespace
{
// A value of a kind the family does not know.
class CStrangeValue final : public CValue
{
public:
    int GetType() const override { return 7; }
    void PushToLua(lua_State* L) const override { lua_pushboolean(L, 1); }
};

// A value that claims to be an integer without being one.
class CFakeInt final : public CValue
{
public:
    int GetType() const override { return VALUE_INT; }
    void PushToLua(lua_State* L) const override { lua_pushboolean(L, 1); }
};

class ScriptValueTest : public ::testing::Test
{
protected:
    ScriptValueTest() : L(luaL_newstate()) {}
    ~ScriptValueTest() override { lua_close(L); }

    // The value at the index written out: numbers with 17 digits, texts quoted, tables as their
    // entries sorted by key, integer keys bare and text keys quoted.
    std::string Describe(int nIndex)
    {
        const int nAbs = nIndex > 0 ? nIndex : lua_gettop(L) + nIndex + 1;
        switch (lua_type(L, nAbs))
        {
        case LUA_TNUMBER:
        {
            char sz[40];
            std::snprintf(sz, sizeof(sz), "%.17g", lua_tonumber(L, nAbs));
            return sz;
        }
        case LUA_TSTRING:
            return std::string("\"") + lua_tostring(L, nAbs) + "\"";
        case LUA_TTABLE:
        {
            std::vector<std::string> entries;
            lua_pushnil(L);
            while (lua_next(L, nAbs) != 0)
            {
                std::string strKey = lua_type(L, -2) == LUA_TNUMBER ? Describe(-2) : "\"" + std::string(lua_tostring(L, -2)) + "\"";
                entries.push_back(strKey + "=" + Describe(-1));
                lua_pop(L, 1);
            }
            std::sort(entries.begin(), entries.end());
            std::string strOut = "{";
            for (std::size_t i = 0; i < entries.size(); ++i)
                strOut += (i > 0 ? "," : "") + entries[i];
            return strOut + "}";
        }
        default:
            return lua_typename(L, lua_type(L, nAbs));
        }
    }
    // Pushes the value, checks that exactly one value arrived, describes it and pops it.
    std::string Pushed(const CValue& value)
    {
        const int nTop = lua_gettop(L);
        value.PushToLua(L);
        EXPECT_EQ(lua_gettop(L), nTop + 1);
        std::string str = Describe(-1);
        lua_settop(L, nTop);
        return str;
    }

    lua_State* L;
};

TEST_F(ScriptValueTest, ScalarsPushTheirValues)
{
    EXPECT_EQ(Pushed(CValueInt(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(Pushed(CValueString("\xb2\xe2")), "\"\xb2\xe2\"");  // 测 (GBK bytes pass through)
    EXPECT_EQ(Pushed(CValueString(nullptr)), "\"\"");
    // The script sees the double nearest to the single-precision 0.1, not 0.1 itself.
    CValueFloat tenth(0.1f);
    tenth.PushToLua(L);
    EXPECT_EQ(lua_tonumber(L, -1), static_cast<double>(0.1f));
    EXPECT_NE(lua_tonumber(L, -1), 0.1);
    lua_pop(L, 1);
    EXPECT_EQ(CValueInt(1).GetType(), VALUE_INT);
    EXPECT_EQ(CValueFloat(1).GetType(), VALUE_FLOAT);
    EXPECT_EQ(CValueString("").GetType(), VALUE_STRING);
    EXPECT_EQ(CValueTable().GetType(), VALUE_TABLE);
}

TEST_F(ScriptValueTest, IntegerAndTextKeysAreSeparate)
{
    CValueTable table;
    const CValueInt one(1);
    const CValueString text("a");
    EXPECT_EQ(table.AddValue(1, &one), 0);
    EXPECT_EQ(table.AddValue("1", &text), 0);
    EXPECT_TRUE(table.HasKey(1));
    EXPECT_TRUE(table.HasKey("1"));
    EXPECT_FALSE(table.HasKey(2));
    EXPECT_FALSE(table.HasKey("2"));
    EXPECT_FALSE(table.HasKey(nullptr));
    EXPECT_EQ(Pushed(table), "{\"1\"=\"a\",1=1}");
}

TEST_F(ScriptValueTest, TakenKeysAndUnknownValuesAreRefused)
{
    CValueTable table;
    const CValueInt first(10);
    const CValueInt second(20);
    const CStrangeValue strange;
    const CFakeInt fake;
    EXPECT_EQ(table.AddValue(5, &first), 0);
    EXPECT_EQ(table.AddValue(5, &second), -1);
    EXPECT_EQ(table.AddInt("n", 1), 0);
    EXPECT_EQ(table.AddInt("n", 2), -1);
    EXPECT_EQ(table.AddString("n", "x"), -1);
    EXPECT_EQ(table.AddString("s", "x"), 0);
    EXPECT_EQ(table.AddString("s", "y"), -1);
    EXPECT_EQ(table.AddValue("s", &first), -1);
    EXPECT_EQ(table.AddValue(6, &strange), -1);
    EXPECT_EQ(table.AddValue("strange", &strange), -1);
    EXPECT_EQ(table.AddValue(7, &fake), -1);
    EXPECT_EQ(table.AddValue(8, nullptr), -1);
    EXPECT_EQ(table.AddInt(nullptr, 1), -1);
    // The first values stay; the refused ones left nothing behind.
    EXPECT_EQ(Pushed(table), "{\"n\"=1,\"s\"=\"x\",5=10}");

    CValueList list;
    list.Add(&first);
    list.Add(&strange);
    list.Add(&fake);
    list.Add(nullptr);
    list.Add(&table);
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(Pushed(*list.At(0)), "10");
    EXPECT_EQ(Pushed(*list.At(1)), "{\"n\"=1,\"s\"=\"x\",5=10}");
    EXPECT_EQ(list.At(2), nullptr);
}

TEST_F(ScriptValueTest, CopiesAreDeep)
{
    CValueTable inner;
    inner.AddInt("x", 1);
    inner.AddValue(1, &inner);  // a copy of itself as it was: {x=1}
    CValueTable outer;
    const CValueFloat half(0.5f);
    outer.AddValue(1, &half);
    outer.AddValue("inner", &inner);
    // The caller keeps its values: changing them later changes nothing stored.
    inner.AddInt("late", 2);

    CValueTable copy(outer);
    EXPECT_EQ(Pushed(copy), "{\"inner\"={\"x\"=1,1={\"x\"=1}},1=0.5}");
    copy.Clear();
    EXPECT_EQ(Pushed(copy), "{}");
    EXPECT_EQ(Pushed(outer), "{\"inner\"={\"x\"=1,1={\"x\"=1}},1=0.5}");

    // A list holds copies too; the table it was given may go.
    CValueList list;
    {
        CValueTable temporary(outer);
        list.Add(&temporary);
    }
    EXPECT_EQ(Pushed(*list.At(0)), Pushed(outer));
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(ScriptValueTest, EmptyAndDeepTablesPushOneTable)
{
    EXPECT_EQ(Pushed(CValueTable()), "{}");

    // Far deeper than the stack's guaranteed room: each table makes room for its own entries.
    CValueTable nested;
    nested.AddInt("leaf", 1);
    for (int i = 0; i < 200; ++i)
    {
        CValueTable parent;
        parent.AddValue(1, &nested);
        nested.Clear();
        nested.AddValue(1, &parent);
    }
    const int nTop = lua_gettop(L);
    nested.PushToLua(L);
    ASSERT_EQ(lua_gettop(L), nTop + 1);
    int nDepth = 0;
    while (lua_istable(L, -1) && nDepth < 1000)
    {
        lua_rawgeti(L, -1, 1);
        if (lua_isnil(L, -1))
        {
            lua_pop(L, 1);
            lua_getfield(L, -1, "leaf");
            break;
        }
        lua_replace(L, -2);
        ++nDepth;
    }
    EXPECT_EQ(nDepth, 400);  // each round wrapped the chain in two more tables
    EXPECT_EQ(lua_tointeger(L, -1), 1);
    lua_settop(L, nTop);
}
} // namespace
