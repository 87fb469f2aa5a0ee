// Window scripts that raise errors where the reference host calls into Lua: looking up an event's
// handler, registering and dropping the module's script functions, calling a script function and
// setting a table field. Each error becomes a "script.error" line and the host goes on.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "TaskWorld.h"

namespace
{
using Lines_t = std::vector<std::string>;

// Reading an unknown global raises an error, as strict window scripts do.
constexpr const char* kGuardReads = R"(
function OnTaskAccept(args) print("accepted " .. args) end
function OnTaskFinish(args) print("finished " .. args) end
setmetatable(_G, {__index = function(_, name) error("unknown global " .. tostring(name), 2) end})
)";

// Writing any new global raises an error as well.
constexpr const char* kGuardWrites = R"(
setmetatable(_G, {
  __index = function(_, name) error("unknown global " .. tostring(name), 2) end,
  __newindex = function(_, name) error("new global " .. tostring(name), 2) end})
)";

class WindowScriptErrorsTest : public CTaskWorldTest
{
protected:
    void AddWolfTask()
    {
        Row(100).Goal(0, 2, 480, 0, 3);
        Text(100, "狼", "", "去吧");
    }
    bool HasLine(const std::string& strLine)
    {
        for (const std::string& s : m_Host.Transcript().Lines())
            if (s == strLine)
                return true;
        return false;
    }
};
} // namespace

TEST_F(WindowScriptErrorsTest, GuardedReadsReportTheMissingHandlersAndTheTaskRunsToItsEnd)
{
    AddWolfTask();
    Start();
    Sync();
    ASSERT_EQ(m_Host.UI().RunScript(kGuardReads), "");

    m_Host.Raise(3100, 2, 4, 0, 100);  // the windows: accept task 100
    m_Host.Pump();
    Accept(100, {0});
    m_Host.Pump();
    STaskReplyHead head;
    head.nTaskId = 100;
    STaskProgressFields progress;
    progress.nSubType = 2;  // the goal reached its target
    progress.nList = 1;
    progress.nValue = 3;
    Reply(BuildProgressReply(head, progress));
    m_Host.Raise(3100, 2, 4, 2, 100);  // the windows: hand task 100 in
    m_Host.Pump();
    Reply(BuildCompletedReply(head));
    m_Host.Pump();

    EXPECT_EQ(State(100), TS_FINISHED);
    EXPECT_TRUE(HasLine("script.error unknown global OnUpdateTaskDialog"));
    EXPECT_TRUE(HasLine("script.error unknown global OnTaskUpdate"));
    // The handlers that the scripts define still run, in order.
    EXPECT_EQ(Record({"lua.print"}), (Lines_t{"lua.print accepted 100", "lua.print finished 100"}));

    // An unknown script function is an error of its own; a known one still answers.
    Clear();
    EXPECT_TRUE(m_Host.UI().CallScriptFunction("lua_NoSuchFunction", {}).empty());
    EXPECT_EQ(Record(), Lines_t{"script.error unknown global lua_NoSuchFunction"});
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_IsTaskOnLog", {100}).size(), 1u);
}

TEST_F(WindowScriptErrorsTest, GuardedWritesReportEachRegistrationAndTheModuleStartsAndStops)
{
    AddWolfTask();
    ASSERT_TRUE(m_Host.Load());
    ASSERT_EQ(m_Host.UI().RunScript(kGuardWrites), "");
    Start();
    EXPECT_TRUE(m_Host.UI().HasScriptFunction("lua_AcceptTask"));  // the host keeps its own record
    Sync();
    Accept(100);
    EXPECT_EQ(State(100), TS_ACCEPTED);

    Clear();
    m_Host.Stop();
    const Lines_t errors = Record({"script.error"});
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "script.error new global lua_CanAbandonTask");
    EXPECT_EQ(Record({"ui.unregister"}).size(), 1u);
}

TEST_F(WindowScriptErrorsTest, AFieldSetterOnAGuardedTableReportsTheErrorAndKeepsTheStack)
{
    lua_State* L = m_Host.UI().LuaState();
    IScriptEngine& engine = m_Host.UI().ScriptEngine();
    ASSERT_EQ(m_Host.UI().RunScript("guarded = setmetatable({}, {__newindex = function() error('read only', 0) end})"),
              "");
    lua_getglobal(L, "guarded");
    const int nTop = lua_gettop(L);
    engine.SetNumberField(L, "n", 1.0, -1);
    engine.SetStringField(L, "s", "x", -1);
    engine.SetBoolField(L, "b", true, -1);
    engine.SetArrayString(L, 0, "y", -1);
    EXPECT_EQ(lua_gettop(L), nTop);
    EXPECT_EQ(Record({"script.error"}), Lines_t(4, "script.error read only"));

    // A plain table takes every field.
    lua_newtable(L);
    engine.SetNumberField(L, "n", 2.0, -1);
    engine.SetArrayString(L, 0, "y", -1);
    lua_getfield(L, -1, "n");
    EXPECT_EQ(lua_tonumber(L, -1), 2.0);
    lua_rawgeti(L, -2, 0);
    EXPECT_STREQ(lua_tostring(L, -1), "y");
    lua_settop(L, 0);
}
