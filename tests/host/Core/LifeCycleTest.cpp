// The module's life cycle through the reference host: creation, start-up, stop and release.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "HostModuleNames.h"
#include "HostSystem.h"
#include "ReferenceHost.h"

namespace
{
// Counts lines that contain the text anywhere, each line once however often the text occurs in it.
// The tests use it to prove that something happened exactly once, which a plain Contains would not
// show.
int CountLines(const CTranscript& t, const std::string& text)
{
    int n = 0;
    for (const std::string& line : t.Lines())
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// The library opened by a test itself, outside a host; closed again at the end of the test, so that
// it does not keep the module of the hosts after it.
class CLibrary
{
public:
    // Opens the same file that the reference host loads by default, so a test of the bare factory
    // runs against the same build as the hosted tests.
    CLibrary() : m_pLibrary(host_system::OpenLibrary(CReferenceHost::DefaultLibraryPath(), nullptr)) {}
    ~CLibrary() { host_system::CloseLibrary(m_pLibrary); }
    // The object owns one open handle. A copy would close the same handle a second time in its
    // destructor, so copying is ruled out.
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;
    // Looks the factory up by its exported name at each call. The pointer, and any module made
    // with it, is usable only while this object lives, so a test must release its module before
    // the library goes out of scope. The callers assert that the result is not null before they
    // call it.
    PFN_CreateQuestor Factory() const
    {
        return reinterpret_cast<PFN_CreateQuestor>(host_system::LibrarySymbol(m_pLibrary, "CreateQuestor"));
    }

private:
    void* m_pLibrary;
};
} // namespace

TEST(LifeCycle, StartRequestsFullStateRegistersFunctionsAndPostsReady)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    host.Start();

    ASSERT_EQ(host.Net().Sent().size(), 1u);
    EXPECT_EQ(host.Net().Sent()[0].nType, 30);
    EXPECT_EQ(host.Net().Sent()[0].bytes, std::vector<std::uint8_t>{6});  // command 6: full task state

    // The task windows' 30 functions come first, in their order; the module object's own two last.
    const auto& functions = host.UI().ScriptFunctions();
    // Guards the indexing below: 30 window functions plus the module's own two make 32, and a
    // shorter list would make functions[i] or size() - 2 run out of range.
    ASSERT_GE(functions.size(), 32u);
    const char* const apWindowFunctions[] = {
        "lua_CanAbandonTask", "lua_AbandonTask",   "lua_GetTaskDetail",    "lua_RefreshTaskList",
        "lua_GetTaskCount",   "lua_GetRowCount",   "lua_SelectRow",        "lua_GetSelectedTaskId",
        "lua_GetRowText",     "lua_GetSelection",  "lua_GetAcceptableTasks", "lua_TaskNoOpA",
        "lua_TaskNoOpB",      "lua_FindTaskItemSlot", "lua_FindItemSlot",  "lua_CheckGuidance",
        "lua_GetTraceLines",  "lua_GetDialogInfo", "lua_GetTargetInfo",    "lua_GetSubmitInfo",
        "lua_SetRewardBoxes", "lua_AcceptTask",    "lua_SubmitTask",       "lua_RequestNpcTalk",
        "lua_PlayPlayerEffect", "lua_SetAutoOpenTrace", "lua_IsTaskOnLog", "lua_TestChapterStamp",
        "lua_ClearSubmitSlot", "lua_ItemCommand"};
    for (std::size_t i = 0; i < std::size(apWindowFunctions); ++i)
        EXPECT_EQ(functions[i].strName, apWindowFunctions[i]) << i;
    EXPECT_EQ(functions[functions.size() - 2].strName, "lua_SelectTaskWindow");
    EXPECT_EQ(functions.back().strName, "lua_StopTaskImage");
    // The stop unregisters by module id, so the functions have to carry this id to be taken away
    // with the module.
    for (const auto& function : functions)
        EXPECT_EQ(function.nModuleId, host.QuestorId()) << function.strName;

    const CTranscript& t = host.Transcript();
    // The three positions prove the order of the start: state request, script functions, ready
    // event. Find gives -1 for a missing line, so the check that nSend is at least 0 is needed;
    // otherwise a missing request would still count as coming before the functions.
    const int nSend = t.Find("net.send type=30");
    const int nFunction = t.Find("ui.function lua_SelectTaskWindow");
    const int nPost = t.Find("post (2200,9) 1,1,0,0 sender=" + std::to_string(host.QuestorId()));
    EXPECT_GE(nSend, 0);
    EXPECT_GT(nFunction, nSend);
    EXPECT_GT(nPost, nFunction);
    EXPECT_EQ(t.Find("assert"), -1);
}

// One start-up with some host modules taken away. The expected entries are just the line numbers
// that end the assertion text; the test body puts the fixed part in front of them.
struct SStartupAssertCase
{
    std::vector<std::string> removed;
    std::vector<std::string> expected;  // assertion lines in order
};

class StartupAssertions : public ::testing::TestWithParam<SStartupAssertCase>
{
};

TEST_P(StartupAssertions, ReportByWhichModulesAreMissing)
{
    CReferenceHost host;
    // The modules are taken away before Load and Start, so the whole start-up runs without them.
    for (const std::string& name : GetParam().removed)
        host.RemoveModule(name);
    ASSERT_TRUE(host.Load());
    host.Start();
    std::vector<std::string> asserts = host.Transcript().LinesStartingWith("assert");
    std::vector<std::string> expected;
    for (const std::string& line : GetParam().expected)
        expected.push_back("assert StarmereLog Assert File:GameLogic/Questor/Questor Line:" + line);
    // Compares the complete lists, so an extra assertion, a missing one or a changed order all
    // fail.
    EXPECT_EQ(asserts, expected);
}

// The display module alone decides 557. Chat or record missing gives 564, and it comes once even
// when chat, net and time are missing together. Cursor and spare are optional: without them
// nothing is reported. With display and record both gone, 557 comes before 564.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupAssertions,
    ::testing::Values(SStartupAssertCase{{}, {}}, SStartupAssertCase{{kHostModuleDisplay}, {"557"}},
                      SStartupAssertCase{{kHostModuleCursor}, {}}, SStartupAssertCase{{kHostModuleSpare}, {}},
                      SStartupAssertCase{{kHostModuleCursor, kHostModuleSpare}, {}},
                      SStartupAssertCase{{kHostModuleChat}, {"564"}},
                      SStartupAssertCase{{kHostModuleChat, kHostModuleNet, kHostModuleTime}, {"564"}},
                      SStartupAssertCase{{kHostModuleDisplay, kHostModuleRecord}, {"557", "564"}}),
    [](const ::testing::TestParamInfo<SStartupAssertCase>& param) {
        // Test names must be unique and may not hold arbitrary characters, so other characters of
        // the module names become underscores. The cast matters because isalnum is undefined for a
        // negative char.
        std::string strName = "Missing";
        for (const std::string& s : param.param.removed)
            for (char c : s)
                strName += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return param.param.removed.empty() ? std::string("NoneMissing") : strName;
    });

TEST(LifeCycle, MissingUIAndNetworkSkipTheirSteps)
{
    CReferenceHost host;
    host.RemoveModule(kHostModuleNet);
    host.RemoveModule(kHostModuleUI);
    ASSERT_TRUE(host.Load());
    host.Start();
    EXPECT_TRUE(host.Net().Sent().empty());
    EXPECT_TRUE(host.UI().ScriptFunctions().empty());
    // The ready event needs neither the network nor the UI, so it is still posted when both steps
    // are skipped.
    EXPECT_TRUE(host.Transcript().Contains("post (2200,9)"));
    host.Stop();
    EXPECT_FALSE(host.Transcript().Contains("ui.unregister"));
}

TEST(LifeCycle, WithoutModuleManagerReportsOnceAndGoesOn)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    // Switched off after Load, so the module already exists and has its owning manager; from here
    // on only the kernel stops offering one.
    host.Kernel().SetHasManager(false);
    host.Start();
    // Only 564 is reported here. The 557 that a missing display module causes does not appear when
    // there is no manager at all.
    EXPECT_EQ(host.Transcript().LinesStartingWith("assert"),
              std::vector<std::string>{"assert StarmereLog Assert File:GameLogic/Questor/Questor Line:564"});
    EXPECT_TRUE(host.Net().Sent().empty());
    EXPECT_TRUE(host.UI().ScriptFunctions().empty());
    // The ready event goes through the owning manager, which the module still has.
    EXPECT_TRUE(host.Transcript().Contains("post (2200,9) 1,1,0,0"));
}

TEST(LifeCycle, SecondStartAndRestartRegisterNothingTwice)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    host.Start();
    // The counts after the first start are the measure for both the repeated start and the restart
    // after a stop.
    const std::size_t nFunctions = host.UI().ScriptFunctions().size();
    const std::size_t nHooks = host.UI().Hooks().size();
    host.Start();
    EXPECT_EQ(host.Net().Sent().size(), 1u);
    EXPECT_EQ(host.UI().ScriptFunctions().size(), nFunctions);
    EXPECT_EQ(host.UI().Hooks().size(), nHooks);
    EXPECT_EQ(CountLines(host.Transcript(), "post (2200,9)"), 1);

    host.Stop();
    EXPECT_TRUE(host.UI().ScriptFunctions().empty());
    host.Stop();  // a stop without a start does nothing
    EXPECT_EQ(CountLines(host.Transcript(), "ui.unregister"), 1);

    host.Start();
    EXPECT_EQ(host.UI().ScriptFunctions().size(), nFunctions);
    EXPECT_EQ(host.UI().Hooks().size(), nHooks);
    // The sent list is never cleared here: one request from the first start, none from the
    // repeated one, one from the restart, which asks for the full state afresh.
    EXPECT_EQ(host.Net().Sent().size(), 2u);
}

TEST(LifeCycle, StopUnregistersTheModuleFirst)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    host.Start();
    // The number of lines before the stop is also the index of the first line the stop writes. The
    // size check after the stop keeps that index in range.
    const std::size_t nBefore = host.Transcript().Lines().size();
    host.Stop();
    ASSERT_GT(host.Transcript().Lines().size(), nBefore);
    EXPECT_EQ(host.Transcript().Lines()[nBefore], "ui.unregister module=" + std::to_string(host.QuestorId()));
    // A Lua global that is gone reads as nil, so the assert in the script holds only if the
    // function has left the script state.
    EXPECT_EQ(host.UI().RunScript("assert(lua_SelectTaskWindow == nil)"), "");
}

TEST(LifeCycle, ReleaseWithIdAsksTheOwningManager)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    // Read before the release, because the module must not be asked for its id once it is freed.
    const int nId = host.QuestorId();
    EXPECT_EQ(host.Release(), 0);
    EXPECT_TRUE(host.Transcript().Contains("module.release Questor id=" + std::to_string(nId)));
    EXPECT_EQ(host.ModuleManager().ModuleById(nId), nullptr);
    // A subscription left behind would let the event manager call into the freed module.
    EXPECT_TRUE(host.EventManager().Subscriptions().empty());
}

TEST(LifeCycle, ReleaseWithoutIdDeletesDirectly)
{
    CReferenceHost host;
    // Declared after the host and therefore closed before it. The module made below is released
    // inside the test, while the library's code is still loaded.
    const CLibrary library;
    PFN_CreateQuestor pfnCreate = library.Factory();
    ASSERT_NE(pfnCreate, nullptr);
    // Calling the factory directly registers nothing with the manager, although the manager is
    // passed in. The id therefore stays -1, and Release deletes the object without asking the
    // manager; pQuestor is dangling afterwards.
    IQuestor* pQuestor = pfnCreate(&host.Kernel(), &host.ModuleManager(), "Unregistered");
    ASSERT_NE(pQuestor, nullptr);
    EXPECT_EQ(pQuestor->GetId(), -1);
    EXPECT_STREQ(pQuestor->GetName(), "Unregistered");
    EXPECT_EQ(pQuestor->Release(), 0);
    EXPECT_FALSE(host.Transcript().Contains("module.release"));
}

TEST(LifeCycle, AHostUnloadsTheLibraryWhenItGoes)
{
    {
        CReferenceHost host;
        ASSERT_TRUE(host.Load());
        host.Start();
        EXPECT_TRUE(CReferenceHost::IsLibraryLoaded());
    }
    // The check stands outside the block because the host's destructor, which unloads the library,
    // runs at the closing brace.
    EXPECT_FALSE(CReferenceHost::IsLibraryLoaded());
    {
        CReferenceHost host;  // released but not stopped by its test
        ASSERT_TRUE(host.Load());
    }
    EXPECT_FALSE(CReferenceHost::IsLibraryLoaded());
}

TEST(LifeCycle, ReleaseWhileStartedRunsTheStopFirst)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    host.Start();
    // Makes sure there was something to remove; without it the check for an empty list after the
    // release could pass for nothing.
    ASSERT_GE(host.UI().ScriptFunctions().size(), 32u);
    host.Release();
    EXPECT_TRUE(host.UI().ScriptFunctions().empty());
    EXPECT_TRUE(host.Transcript().Contains("ui.unregister"));
    // The host's script state no longer reaches into the freed module.
    EXPECT_EQ(host.UI().RunScript("assert(lua_StopTaskImage == nil)"), "");
}

TEST(LifeCycle, ModuleOperationsWithoutKernelOrManager)
{
    const CLibrary library;
    PFN_CreateQuestor pfnCreate = library.Factory();
    ASSERT_NE(pfnCreate, nullptr);
    IQuestor* pQuestor = pfnCreate(nullptr, nullptr, "Alone");
    ASSERT_NE(pQuestor, nullptr);
    EXPECT_EQ(pQuestor->IsValid(), 1);
    EXPECT_EQ(pQuestor->GetVersion(), 256);
    EXPECT_EQ(pQuestor->GetModuleManager(), nullptr);
    // Without a manager the post and send calls answer -1, in the long and the short forms alike.
    // PostEventEx is the exception and answers 0.
    EXPECT_EQ(pQuestor->PostToOwner(1, 2, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(pQuestor->PostToOwnerShort(1, 2, 0, 0, 0, 0), -1);
    EXPECT_EQ(pQuestor->PostEvent(1, 2, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(pQuestor->PostEventShort(1, 2, 0, 0, 0, 0), -1);
    EXPECT_EQ(pQuestor->SendEventTo(3, 1, 2, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(pQuestor->SendEventToShort(3, 1, 2, 0, 0, 0, 0), -1);
    EXPECT_EQ(pQuestor->PostEventEx(1, 2, 3, 4, 5, 6), 0);
    // An id alone does not send the release to a manager: even with id 9 the module deletes
    // itself, since it has none to ask.
    pQuestor->SetId(9);
    EXPECT_EQ(pQuestor->GetId(), 9);
    EXPECT_EQ(pQuestor->Release(), 0);  // no manager: deletes itself
}

TEST(LifeCycle, ScriptFunctionsRunThroughLua)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    host.Start();
    EXPECT_TRUE(host.UI().CallScriptFunction("lua_StopTaskImage", {}).empty());
    EXPECT_TRUE(host.UI().CallScriptFunction("lua_SelectTaskWindow", {2}).empty());
}

TEST(LifeCycle, EventsAndUpdatesBeforeStartAndAfterStopDoNothing)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    // A task reply with the result 0x0201 (refused) and one with the result 0: the refusal is read
    // from the reply, so it ends the dispatch without a session too.
    const std::vector<std::uint8_t> refused = {1, 2, 3};
    // The result is in the first two bytes, low byte first: 1, 2 gives 1 + 2 * 256 = 513, which is
    // 0x0201, and 0, 0 gives 0. The third byte is the same in both, so only the result makes the
    // difference.
    const std::vector<std::uint8_t> accepted = {0, 0, 3};
    host.Update(16);
    // A return of 1 means the module ended the dispatch, 0 that it lets the message go on.
    EXPECT_EQ(host.ServerMessage(30, refused), 1);
    EXPECT_EQ(host.ServerMessage(30, accepted), 0);
    EXPECT_EQ(host.Raise(2600, 1132, 10), 0);
    host.Start();
    host.Stop();
    // Taken after the stop, whose own lines are thus left out. The update, the two replies and the
    // raised action that follow must not add a line.
    const std::size_t nLines = host.Transcript().Lines().size();
    host.Update(16);
    EXPECT_EQ(host.ServerMessage(30, refused), 1);
    EXPECT_EQ(host.ServerMessage(30, accepted), 0);
    // The module's own task action ends the dispatch, with nothing sent.
    EXPECT_EQ(host.Raise(3100, 2, 4, 0, 1, 0), 1);
    EXPECT_EQ(host.Transcript().Lines().size(), nLines);
}
