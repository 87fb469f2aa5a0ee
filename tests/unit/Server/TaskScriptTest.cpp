// The per-task script files, on the reference host's real Lua state: when a task's file is loaded,
// what the reset texts undo, what the callbacks and the window events receive.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostSystem.h"
#include "Core/HostModules.h"
#include "ReferenceHost.h"
#include "Server/TaskScript.h"
#include "Windows/UIEventNames.h"

namespace
{
std::string ScriptPath(int nTaskId)
{
    return "./Script/Task/" + std::to_string(nTaskId) + ".lua";
}

// A script that counts its loads and appends "<letter><task id>;" to the global `calls` for each
// callback, the goal values after a colon for the goal-update one.
std::string FullScript(int nTaskId)
{
    const std::string id = std::to_string(nTaskId);
    return "loads_" + id + " = (loads_" + id + " or 0) + 1\n" +
           "function OnQuestAccepted() calls = (calls or '') .. 'A" + id + ";' end\n" +
           "function OnQuestFinished() calls = (calls or '') .. 'F" + id + ";' end\n" +
           "function OnQuestRemoved() calls = (calls or '') .. 'R" + id + ";' end\n" +
           "function OnQuestUpdated(t, k, k2, v) calls = (calls or '') .. 'U" + id +
           ":' .. t .. ',' .. k .. ',' .. k2 .. ',' .. v .. ';' end\n";
}

class TaskScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() /
                ("taskscript-" + std::to_string(host_system::ProcessId()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Dir);
        g_pUIModule = &m_Host.UI();
        m_pScript = std::make_unique<CTaskScript>(&m_Host.UI().ScriptEngine(), &m_Host.File());
    }
    void TearDown() override
    {
        m_pScript.reset();
        g_pUIModule = nullptr;
        std::error_code error;
        std::filesystem::remove_all(m_Dir, error);
    }

    // Writes the task's script file and maps its module path in the file module and the engine.
    void WriteScript(int nTaskId, const std::string& strBody)
    {
        const std::string strFile = (m_Dir / (std::to_string(nTaskId) + ".lua")).string();
        std::ofstream(strFile) << strBody;
        m_Host.File().MapFile(ScriptPath(nTaskId), strFile);
        m_Host.UI().ScriptEngine().MapPath(ScriptPath(nTaskId), strFile);
    }

    // A Lua global as text ("" for nil).
    std::string Global(const char* pszName)
    {
        lua_State* L = m_Host.UI().LuaState();
        lua_getglobal(L, pszName);
        const char* psz = lua_tostring(L, -1);
        std::string str = psz != nullptr ? psz : "";
        lua_pop(L, 1);
        return str;
    }

    int CountLines(const std::string& strLine)
    {
        const auto& lines = m_Host.Transcript().Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), strLine));
    }
    int Loads(int nTaskId) { return CountLines("script.load " + ScriptPath(nTaskId)); }
    std::vector<std::string> Lines(const char* pszPrefix)
    {
        return m_Host.Transcript().LinesStartingWith(pszPrefix);
    }

    void Accept(int nTaskId) { m_pScript->CallTaskScript(nTaskId, CTaskScript::CallbackName(TSC_ACCEPTED), nullptr); }

    std::filesystem::path m_Dir;
    CReferenceHost m_Host;
    std::unique_ptr<CTaskScript> m_pScript;
};

const std::vector<std::string> kResets = {"script.run OnQuestAccepted = nil", "script.run OnQuestFinished = nil",
                                          "script.run OnQuestRemoved = nil", "script.run OnQuestUpdated = nil"};

// The transcript lines from the first one equal to strFrom, n of them.
std::vector<std::string> LinesFrom(const CTranscript& transcript, const std::string& strFrom, std::size_t n)
{
    const auto& lines = transcript.Lines();
    const auto it = std::find(lines.begin(), lines.end(), strFrom);
    if (it == lines.end())
        return {};
    return {it, it + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, static_cast<std::size_t>(lines.end() - it)))};
}

TEST_F(TaskScriptTest, CallbacksOfTheLoadedTaskLoadItsFileOnce)
{
    WriteScript(7, FullScript(7));
    Accept(7);
    m_pScript->OnTaskFinished(7);
    m_pScript->OnTaskRemoved(7);

    EXPECT_EQ(Global("calls"), "A7;F7;R7;");
    EXPECT_EQ(Global("loads_7"), "1");
    EXPECT_EQ(Loads(7), 1);
    EXPECT_EQ(Lines("file.exists").size(), 1u);
    EXPECT_EQ(m_pScript->GetLoadedTaskId(), 7);
    EXPECT_EQ(Lines("script.run"),
              (std::vector<std::string>{kResets[0], kResets[1], kResets[2], kResets[3], "script.run OnQuestAccepted()",
                                        "script.run OnQuestFinished()", "script.run OnQuestRemoved()"}));
}

TEST_F(TaskScriptTest, TaskWithoutFileRunsNothingAndKeepsTheLoadedTask)
{
    WriteScript(7, FullScript(7));
    // Task 8 is not mapped at all; task 9 is mapped to a file that is not on disk.
    m_Host.File().MapFile(ScriptPath(9), (m_Dir / "absent.lua").string());
    Accept(7);
    const std::size_t nRunsBefore = Lines("script.run").size();

    for (const int nTaskId : {8, 9})
    {
        Accept(nTaskId);
        m_pScript->OnTaskUpdated(nTaskId, 1, 2, 3, 4);
        EXPECT_EQ(CountLines("file.exists " + ScriptPath(nTaskId) + " -> no"), 2) << nTaskId;
        EXPECT_EQ(Loads(nTaskId), 0) << nTaskId;
        EXPECT_EQ(m_pScript->GetLoadedTaskId(), 7) << nTaskId;
    }
    EXPECT_EQ(Lines("script.run").size(), nRunsBefore);  // neither a reset nor a call

    // Task 7's script is still the loaded one: its callbacks run without asking for the file.
    const std::size_t nExistsBefore = Lines("file.exists").size();
    m_pScript->OnTaskFinished(7);
    EXPECT_EQ(Global("calls"), "A7;F7;");
    EXPECT_EQ(Loads(7), 1);
    EXPECT_EQ(Lines("file.exists").size(), nExistsBefore);
}

TEST_F(TaskScriptTest, ResetTextsRunBeforeEveryLoadOfAnotherTasksFile)
{
    WriteScript(7, FullScript(7));
    // Task 9 defines only the completion callback: the others of task 7 must not survive its load.
    WriteScript(9, "function OnQuestFinished() calls = (calls or '') .. 'F9;' end\n");
    WriteScript(5, "this is not lua\n");

    Accept(7);
    m_pScript->OnTaskFinished(9);
    Accept(9);  // undefined since the reset: the engine reports the error, nothing is appended
    Accept(5);  // fails to load, after the reset

    EXPECT_EQ(Global("calls"), "A7;F9;");
    const std::string astrLoads[] = {ScriptPath(7), ScriptPath(9), ScriptPath(5)};
    for (const std::string& strPath : astrLoads)
    {
        const std::vector<std::string> expected = {"file.exists " + strPath + " -> yes", kResets[0], kResets[1],
                                                   kResets[2], kResets[3], "script.load " + strPath};
        EXPECT_EQ(LinesFrom(m_Host.Transcript(), expected[0], expected.size()), expected) << strPath;
    }
    EXPECT_EQ(Lines("script.run OnQuestAccepted()").size(), 2u);  // tasks 7 and 9, not task 5
}

// A file that fails to load leaves no task loaded, whether it fails before running or midway after
// defining a callback.
TEST_F(TaskScriptTest, FailedLoadLeavesNoStaleLoadedTask)
{
    const char* const apszBroken[] = {
        "function OnQuestFinished( calls = 'broken'\n",
        "function OnQuestFinished() calls = (calls or '') .. 'F5;' end\nerror('midway')\n",
    };
    for (const char* pszBroken : apszBroken)
    {
        SCOPED_TRACE(pszBroken);
        m_pScript.reset();
        m_pScript = std::make_unique<CTaskScript>(&m_Host.UI().ScriptEngine(), &m_Host.File());
        m_Host.Transcript().Clear();
        m_Host.UI().RunScript("calls = nil loads_7 = nil");
        WriteScript(7, FullScript(7));
        WriteScript(5, pszBroken);

        Accept(7);
        m_pScript->OnTaskFinished(5);
        EXPECT_EQ(Loads(5), 1);
        EXPECT_EQ(m_pScript->GetLoadedTaskId(), 0);
        EXPECT_EQ(Global("calls"), "A7;");

        // The same broken task tries its file again, and still runs none of it.
        m_pScript->OnTaskFinished(5);
        EXPECT_EQ(Loads(5), 2);
        EXPECT_EQ(Global("calls"), "A7;");

        // The earlier task's callbacks were reset: its file loads again before the callback runs.
        m_pScript->OnTaskFinished(7);
        EXPECT_EQ(Loads(7), 2);
        EXPECT_EQ(Global("loads_7"), "2");
        EXPECT_EQ(Global("calls"), "A7;F7;");
        EXPECT_EQ(m_pScript->GetLoadedTaskId(), 7);
    }
}

// The argument text is cut to 4095 characters, and so is the call text built from it.
TEST_F(TaskScriptTest, LongArgumentAndCallTextsAreCutAndTerminated)
{
    WriteScript(7, FullScript(7));
    struct SCase
    {
        std::size_t nNameLen;
        std::size_t nArgLen;
    };
    const SCase aCases[] = {{15, 10},   {15, 4078}, {15, 4079}, {15, 4095}, {15, 4096},
                            {15, 9000}, {4093, 0},  {4094, 0},  {9000, 0},  {3000, 3000}};
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(std::to_string(c.nNameLen) + "/" + std::to_string(c.nArgLen));
        m_Host.Transcript().Clear();
        const std::string strName(c.nNameLen, 'f');
        const std::string strArgs(c.nArgLen, '9');
        if (c.nArgLen > 0)
            m_pScript->CallTaskScript(7, strName.c_str(), "%s", strArgs.c_str());
        else
            m_pScript->CallTaskScript(7, strName.c_str(), nullptr);

        const std::string strCutArgs = strArgs.substr(0, 4095);
        const std::string strCall =
            (c.nArgLen > 0 ? strName + "(" + strCutArgs + ")" : strName + "()").substr(0, 4095);
        const std::vector<std::string> runs = Lines("script.run");
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.back(), "script.run " + strCall);
    }
}

TEST_F(TaskScriptTest, GoalUpdateGetsFourValuesAndItsEventFiveWithTheTaskFirst)
{
    WriteScript(7, FullScript(7));
    m_pScript->OnTaskUpdated(7, 3, 1001, -2, 15);
    m_pScript->OnTaskFinished(7);
    m_pScript->OnTaskRemoved(7);

    EXPECT_EQ(Global("calls"), "U7:3,1001,-2,15;F7;R7;");
    EXPECT_EQ(CountLines("script.run OnQuestUpdated(3,1001,-2,15)"), 1);
    const auto& events = m_Host.UI().FiredEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].nId, UIE_TASK_UPDATE);
    EXPECT_EQ(events[0].strName, "OnTaskUpdate");
    EXPECT_EQ(events[0].strArgs, "7,3,1001,-2,15");
    EXPECT_EQ(events[1].nId, UIE_TASK_FINISH);
    EXPECT_EQ(events[1].strName, "OnTaskFinish");
    EXPECT_EQ(events[1].strArgs, "7");
    EXPECT_EQ(events[2].nId, UIE_TASK_REMOVE);
    EXPECT_EQ(events[2].strName, "OnTaskRemove");
    EXPECT_EQ(events[2].strArgs, "7");
}

TEST_F(TaskScriptTest, EventsFireWithoutAScriptAndNotWithoutTheUIModule)
{
    m_pScript->OnTaskFinished(8);
    m_pScript->OnTaskRemoved(8);
    m_pScript->OnTaskUpdated(8, 1, 2, 3, 4);
    Accept(8);  // the acceptance callback fires nothing itself

    EXPECT_TRUE(Lines("script.run").empty());
    const auto& events = m_Host.UI().FiredEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].nId, UIE_TASK_FINISH);
    EXPECT_EQ(events[0].strArgs, "8");
    EXPECT_EQ(events[1].nId, UIE_TASK_REMOVE);
    EXPECT_EQ(events[1].strArgs, "8");
    EXPECT_EQ(events[2].nId, UIE_TASK_UPDATE);
    EXPECT_EQ(events[2].strArgs, "8,1,2,3,4");

    // Without the user-interface module the callbacks still run and no event is fired.
    WriteScript(7, FullScript(7));
    g_pUIModule = nullptr;
    m_pScript->OnTaskFinished(7);
    m_pScript->OnTaskRemoved(7);
    m_pScript->OnTaskUpdated(7, 1, 2, 3, 4);
    EXPECT_EQ(Global("calls"), "F7;R7;U7:1,2,3,4;");
    EXPECT_EQ(m_Host.UI().FiredEvents().size(), 3u);
}

TEST_F(TaskScriptTest, MissingEngineFileModuleOrNameRunsNothing)
{
    WriteScript(7, FullScript(7));
    m_pScript->CallTaskScript(7, nullptr, nullptr);
    m_pScript->CallTaskScript(7, "", nullptr);
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());

    // One instance at a time: the old one goes before the next is made.
    m_pScript.reset();
    m_pScript = std::make_unique<CTaskScript>(nullptr, &m_Host.File());
    Accept(7);
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());

    m_pScript.reset();
    m_pScript = std::make_unique<CTaskScript>(&m_Host.UI().ScriptEngine(), nullptr);
    Accept(7);
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
    EXPECT_EQ(m_pScript->GetLoadedTaskId(), 0);
}

TEST(TaskScriptNames, CallbacksInTheirFixedOrder)
{
    EXPECT_STREQ(CTaskScript::CallbackName(TSC_ACCEPTED), "OnQuestAccepted");
    EXPECT_STREQ(CTaskScript::CallbackName(TSC_FINISHED), "OnQuestFinished");
    EXPECT_STREQ(CTaskScript::CallbackName(TSC_REMOVED), "OnQuestRemoved");
    EXPECT_STREQ(CTaskScript::CallbackName(TSC_UPDATED), "OnQuestUpdated");
    EXPECT_EQ(CTaskScript::CallbackName(TSC_COUNT), nullptr);
}
} // namespace
