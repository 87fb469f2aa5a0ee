// The links, the navigation line and the nearby-NPC hint of the window logic: splitting link tags,
// the task-link tooltip by task kind, the navigation link's cursor tip, the navigation texts by
// route kind, the hint's NPC, distance and task checks, and the small script functions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IAutoNaviModule.h"
#include "TaskTextFixture.h"
#include "Windows/TaskUILogic.h"
#include "TextFormat.h"
#include "UIHookRecords.h"

#include <lua.hpp>

namespace
{
// The handle identifies the actor and is what the dialog module holds as the current NPC, while
// task rows name an NPC by its template id. The hint tests need both to match up.
constexpr int kNpcHandle = 21;
constexpr int kNpcTemplate = 500;

// A route record of a kind, target position (hundredths) and target name.
SNaviRoute Route(std::int32_t nKind, std::int32_t nX, std::int32_t nY, const std::string& strTarget)
{
    SNaviRoute route;
    // The record view writes straight into route.bytes, so the returned route carries the fields.
    // The target name may fill the rest of the record from 0xA0 on.
    CHookRecord record(route.bytes, sizeof(route.bytes));
    record.SetI32(0x00, nKind);
    record.SetI32(0x08, nX);
    record.SetI32(0x0C, nY);
    record.SetText(0xA0, SNaviRoute::kSize - 0xA0, strTarget);
    return route;
}

class NaviLinksTest : public CTaskTextFixture
{
protected:
    // The logic is created only after the dialog module pointer is set. Map 5 is the one map named
    // here, so the navigation tests expect "Town" for it and no name for map 6.
    NaviLinksTest()
    {
        g_pNpcDialogModule = &m_Host.NpcDialog();
        m_pLogic = std::make_unique<CTaskUILogic>();
        m_Host.DataTables().SetMapName(5, "Town");
    }
    ~NaviLinksTest() override
    {
        // The logic goes first, while the global still points to a live module. Clearing the
        // global afterwards keeps a later test from reaching into this fixture's host.
        m_pLogic.reset();
        g_pNpcDialogModule = nullptr;
    }

    // Builds the tables, with the task rows also as data table 18.
    void BuildWorld()
    {
        // Only rows already in m_Rows reach table 18, so a test declares its rows before it calls
        // BuildWorld().
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        for (const CTaskConfigBuilder& row : m_Rows)
            pTasks->AddRow(row.Bytes());
        m_Host.DataTables().SetTable(18, pTasks);
        BuildAll();
        // Drops whatever the build wrote, so a test may compare the whole transcript with its own
        // expected lines.
        m_Host.Transcript().Clear();
    }
    // Calls a link hook (8 hover, 40 click) with a link state and tag.
    int Link(int nKind, const std::string& strTag, std::int32_t nState = 1)
    {
        // Starts zeroed, so fields other than state and text read as 0 in the hook.
        std::vector<std::uint8_t> record(ui_link::kSize, 0);
        CHookRecord hook(record.data(), record.size());
        hook.SetI32(ui_link::kState, nState);
        hook.SetText(ui_link::kText, ui_link::kTextSize, strTag);
        return nKind == 8 ? CTaskUILogic::OnLinkHover(record.data(), nullptr)
                          : CTaskUILogic::OnLinkClick(record.data(), nullptr);
    }
    // The space after the number ends the id, so a search for event 14 would not also find event
    // 140.
    std::vector<std::string> Events(int nId) { return Lines("ui.event " + std::to_string(nId) + " "); }
    std::string Tip() const { return m_pLogic->m_szNaviTip; }
    std::string Header() const { return m_pLogic->m_szNaviHeader; }
    void Navigate(const SNaviRoute& route, std::int32_t nMapId = 5) { m_pLogic->UpdateNaviLine(route.bytes, nMapId); }

    CHostActor& Npc(std::int32_t nX, std::int32_t nY)
    {
        // Every call sets type, template and position again and makes this the current NPC. A test
        // that wants another type must therefore set it on the returned actor, after this reset.
        // The block flag is not set here.
        CHostActor& npc = m_Host.Actors().AddActor(kNpcHandle);
        npc.SetType(5);
        npc.SetTemplateId(kNpcTemplate);
        npc.SetPosition(nX, nY);
        m_Host.NpcDialog().SetCurrentNpcId(kNpcHandle);
        return npc;
    }
    // A task of the NPC that the player may accept.
    void OfferTaskOfNpc()
    {
        // One NPC both gives and takes back the task, so the task's state decides whether there is
        // something to do with him. The row must precede BuildWorld(), and the state can be set
        // only once the task exists.
        Row(300).AcceptNpc(kNpcTemplate).SubmitNpc(kNpcTemplate);
        BuildWorld();
        Task(300).SetState(TS_AVAILABLE);
        m_Host.Transcript().Clear();
    }
    bool HintGiven() { return !Lines("post (3800,2)").empty(); }

    std::unique_ptr<CTaskUILogic> m_pLogic;
};
} // namespace

TEST_F(NaviLinksTest, LinkTagsSplitIntoKeyAndValue)
{
    // The key ends at the first '=' and the value at the first '>' after it, or at the end of the
    // text: "<Lk=v=w>x>" gives "k" and "v=w". Without '=' the whole rest is the key, its '>'
    // included.
    struct
    {
        const char* pszTag;
        const char* pszKey;
        const char* pszValue;
    } const cases[] = {
        {"<Ltask=12>", "task", "12"},
        {"<Lnavi=-1,-1,5,6>more", "navi", "-1,-1,5,6"},
        {"<Lk=v=w>x>", "k", "v=w"},
        {"<Lk=", "k", ""},
        {"<Lnoequals>", "noequals>", ""},
        {"<L", "", ""},
        {"<", "", ""},
        {"", "", ""},
        {"<Lverylongkeyname=verylongvalue", "verylongkey", "verylongval"},  // cut to the 12-byte fields
    };
    for (const auto& c : cases)
    {
        char szKey[12];
        char szValue[12];
        // Neither buffer holds a zero at the start, so the empty results pass only when the parser
        // writes the terminator itself.
        std::memset(szKey, 'x', sizeof(szKey));
        std::memset(szValue, 'x', sizeof(szValue));
        CTaskUILogic::ParseLinkTag(c.pszTag, szKey, sizeof(szKey), szValue, sizeof(szValue));
        EXPECT_STREQ(szKey, c.pszKey) << c.pszTag;
        EXPECT_STREQ(szValue, c.pszValue) << c.pszTag;
    }
}

TEST_F(NaviLinksTest, ANavigationLinkToAPlaceShowsTheNavigationTip)
{
    BuildWorld();
    // An empty tip is shown too.
    EXPECT_EQ(Link(40, "<Lnavi=-1,-1,0,0>"), 1);
    EXPECT_EQ(Events(140), std::vector<std::string>{"ui.event 140 OnShowCursorTips \"\""});
    CopyText(m_pLogic->m_szNaviTip, sizeof(m_pLogic->m_szNaviTip), "Town(1,2)");
    m_Host.Transcript().Clear();
    // The two leading -1 values are enough; the coordinates may be missing.
    EXPECT_EQ(Link(40, "<Lnavi=-1,-1>"), 1);
    EXPECT_EQ(Events(140), std::vector<std::string>{"ui.event 140 OnShowCursorTips \"Town(1,2)\""});
    // Every other link is the host's.
    m_Host.Transcript().Clear();
    // In turn: a first number other than -1, a number too large for 32 bits, no numbers, another
    // key, and an empty key. The result 0 leaves the click to the host.
    for (const char* pszTag : {"<Lnavi=3,-1,0,0>", "<Lnavi=-1,99999999999>", "<Lnavi=>", "<Ltask=-1,-1>", "<L=-1,-1>"})
        EXPECT_EQ(Link(40, pszTag), 0) << pszTag;
    EXPECT_EQ(CTaskUILogic::OnLinkClick(nullptr, nullptr), 0);
    EXPECT_TRUE(Events(140).empty());
}

TEST_F(NaviLinksTest, ATaskLinkTooltipShowsTheGoalsWithNeutralColours)
{
    Row(100, 1);
    // Text 9 supplies the tooltip and the name in text 0 does not appear. Both colour codes, /C03
    // and /C02, become /C00, /r becomes <br>, and the quotes are escaped for the script call.
    Texts(100, {{0, "Wolves"}, {9, "/C03Kill/C02 wolves/r\"now\""}});
    Row(102, 2);
    BuildWorld();
    EXPECT_EQ(Link(8, "<Ltask=100>"), 0);
    // Comparing the whole transcript also fixes the order: the tooltip opens first, then the check
    // that closes other tips runs.
    EXPECT_EQ(m_Host.Transcript().Lines(),
              (std::vector<std::string>{"ui.event 163 OnOpenTaskTraceTip \"100,/C00Kill/C00 wolves<br>\\\"now\\\"\"",
                                        "ui.event 154 OnCheckClosePPTips \"TaskLinkTip\""}));
    // A kind-2 task (with sub goals: the goal text of its sub row, here the missing-text mark) leads
    // with its done count, whose line token is not replaced.
    m_Host.Transcript().Clear();
    Link(8, "<Ltask=102>");
    EXPECT_EQ(Events(163), std::vector<std::string>{"ui.event 163 OnOpenTaskTraceTip \"102," +
                                                    Gbk("今日已完成0次") + "/r(no goal text)\""});
}

TEST_F(NaviLinksTest, AKind9TaskLinkLeadsWithTheDigitOfItsIdForANegativeIdToo)
{
    // -13 and 17 both end in the digit 7 (the host takes digits 0 to 9 only).
    for (const int nId : {-13, 17})
    {
        // The digit is the remainder brought into 0 to 9: -13 is -20 + 7, which gives 7, whereas
        // the C++ % operator gives -3.
        Row(nId, 9);
        Texts(nId, {{0, "Border"}, {9, "Hold the pass"}});
    }
    BuildWorld();
    Link(8, "<Ltask=-13>");
    const std::vector<std::string> negative = Events(163);
    m_Host.Transcript().Clear();
    Link(8, "<Ltask=17>");
    const std::vector<std::string> positive = Events(163);
    ASSERT_EQ(negative.size(), 1u);
    ASSERT_EQ(positive.size(), 1u);
    // Guards the replace below, which would throw if the id were not found.
    ASSERT_NE(positive[0].find("\"17,"), std::string::npos);
    std::string strExpected = positive[0];
    // Swaps only the id, four characters with its quote and comma. The rest of both lines must
    // then be identical, the leading digit included.
    strExpected.replace(strExpected.find("\"17,"), 4, "\"-13,");
    EXPECT_EQ(negative[0], strExpected);
}

TEST_F(NaviLinksTest, TaskLinksWithoutATaskOrOpenStateShowNoTooltip)
{
    Row(100, 1);
    BuildWorld();
    // State 1 is the one that opens the tooltip for task 100, and 2 and 0 do not. The other rows
    // fail on an unknown task, an empty value, a wrong key and a number beyond 32 bits. The
    // closing check, event 154, is still sent once for each.
    for (const auto& [strTag, nState] : std::vector<std::pair<std::string, int>>{
             {"<Ltask=999>", 1}, {"<Ltask=100>", 2}, {"<Ltask=100>", 0}, {"<Ltask=>", 1}, {"<Lnavi=100>", 1},
             {"<Ltask=99999999999999>", 1}})
    {
        m_Host.Transcript().Clear();
        EXPECT_EQ(Link(8, strTag, nState), 0);
        EXPECT_TRUE(Events(163).empty()) << strTag << " " << nState;
        EXPECT_EQ(Events(154).size(), 1u) << strTag;
    }
}

TEST_F(NaviLinksTest, TheNavigationTextsFollowTheRouteKind)
{
    BuildWorld();
    m_Host.Actors().SetCurrentMapId(20005);
    // Hundredths are cut toward zero: 1299 gives 12, and -1299 gives -12, not -13. Level 0 selects
    // the longer text for route kind 2 and a different header for the line.
    struct
    {
        SNaviRoute route;
        std::int32_t nMapId;
        int nLevel;
        std::string strTip;
    } const cases[] = {
        {Route(0, 1299, 3400, "Bob"), 5, 50, "Town(12,34)"},
        {Route(0, -1299, 0, "Bob"), 0, 50, "Town(-12,0)"},  // the current map (mod 10000)
        {Route(0, 100, 100, "Bob"), 6, 50, "(1,1)"},        // a map without a record
        {Route(2, 1299, 3400, "Bob"), 5, 50, Gbk("Bob：Town(12,34)")},
        {Route(2, 1299, 3400, "Bob"), 5, 0, Gbk("Bob：前往Town(12,34)找Bob")},
        {Route(3, 0, 0, "Bob"), 5, 50, ""},  // no task of the log has an NPC goal
        {Route(7, 0, 0, "Bob"), 5, 50, ""},
    };
    for (const auto& c : cases)
    {
        m_Host.Actors().Player().SetLevel(c.nLevel);
        // Old text in the tip shows that the kinds without a text really clear it instead of
        // leaving it alone.
        CopyText(m_pLogic->m_szNaviTip, sizeof(m_pLogic->m_szNaviTip), "old");
        Navigate(c.route, c.nMapId);
        EXPECT_EQ(Tip(), c.strTip) << c.route.bytes[0] << " " << c.nLevel;
        EXPECT_EQ(Header(), c.nLevel < 1 ? Gbk("/C02正在带你前往目的地/C00") : Gbk("/C02自动寻路中/C00"));
    }
    // The line is redrawn only while it is shown.
    EXPECT_TRUE(Events(181).empty());
    m_pLogic->m_bNaviLineShown = true;
    Navigate(Route(0, 0, 0, ""));
    EXPECT_EQ(Events(181).size(), 1u);
    // A null route is ignored even while the line is shown, so the redraw count stays at 1.
    m_pLogic->UpdateNaviLine(nullptr, 5);
    EXPECT_EQ(Events(181).size(), 1u);
}

TEST_F(NaviLinksTest, ARouteToAGoalNpcCountsTheLastNpcGoalOfTheLog)
{
    NpcRow(600, "Bob");
    NpcRow(601, "Ann");
    Row(100).Goal(0, 2, 600, 0, 3);
    // Goal 0 names NPC 600 but is of kind 1, not the NPC kind 2, and goal 2 has no NPC row. That
    // leaves goal 1 with its total of 4. Task 101 is last both by id and by order of acceptance.
    Row(101).Goal(0, 1, 600, 0, 9).Goal(1, 2, 601, 0, 4).Goal(2, 2, 999, 0, 1);  // 999 is no NPC
    BuildWorld();
    Accept(100);
    Accept(101);
    ASSERT_NE(Task(101).GetGoal(1), nullptr);
    Task(101).GetGoal(1)->nCurrent = 1;
    Navigate(Route(3, 0, 0, "Ann"));
    EXPECT_EQ(Tip(), "Ann(1/4)");
}

TEST_F(NaviLinksTest, SwitchingTheNavigationLineOffClearsItsTexts)
{
    CopyText(m_pLogic->m_szNaviTip, sizeof(m_pLogic->m_szNaviTip), "tip");
    CopyText(m_pLogic->m_szNaviHeader, sizeof(m_pLogic->m_szNaviHeader), "head");
    // Switching on keeps the texts already set; only switching off empties them. The two calls
    // together send two redraw events.
    m_pLogic->ShowNaviLine(true);
    EXPECT_TRUE(m_pLogic->m_bNaviLineShown);
    EXPECT_EQ(Tip(), "tip");
    m_pLogic->ShowNaviLine(false);
    EXPECT_FALSE(m_pLogic->m_bNaviLineShown);
    EXPECT_EQ(Tip(), "");
    EXPECT_EQ(Header(), "");
    EXPECT_EQ(Events(181).size(), 2u);
}

TEST_F(NaviLinksTest, TheHintPointsToANearbyUnblockedNpcWithATaskForThePlayer)
{
    OfferTaskOfNpc();
    // With the player at the origin, the root of 300² + 400² is exactly 500. This still gives a
    // hint and 501 in the next test does not, so the limit is inclusive.
    Npc(300, 400);  // 500 away
    m_pLogic->CheckTargetNpcHint();
    EXPECT_EQ(Lines("post (3800,2)"),
              std::vector<std::string>{"post (3800,2) 500,0,0,0,0 sender=" + std::to_string(m_pQuestor->GetId())});
    const std::vector<SWidgetCommand>& commands = m_Host.UI().Window("NpcNearbyHint")->Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].nCmd, 303);
    EXPECT_EQ(commands[0].nParam, 0);
    EXPECT_EQ(commands[0].dValue, 1.0);
    EXPECT_EQ(commands[0].strText, "");
}

TEST_F(NaviLinksTest, NoHintForAFarBlockedOrOtherActorOrOneWithoutTasks)
{
    // The transcript is not cleared between the steps below, so one unwanted hint would fail every
    // later check too. The case that does give a hint must therefore stay last.
    OfferTaskOfNpc();
    Npc(501, 0);
    m_pLogic->CheckTargetNpcHint();
    EXPECT_FALSE(HintGiven());
    // Far apart positions do not overflow the distance.
    Npc(2000000000, -2000000000);
    // The squares add up to 4e18 + 4e18 = 8e18, far beyond 32 bits but still within a signed
    // 64-bit number.
    m_pLogic->CheckTargetNpcHint();
    EXPECT_FALSE(HintGiven());
    // At distance 0 the range check passes, so only the block flag can hold the hint back.
    Npc(0, 0).SetBlockFlag(1);
    m_pLogic->CheckTargetNpcHint();
    EXPECT_FALSE(HintGiven());
    Npc(0, 0).SetBlockFlag(0);
    Npc(0, 0).SetType(2);
    m_pLogic->CheckTargetNpcHint();
    EXPECT_FALSE(HintGiven());
    Npc(0, 0).SetType(5);
    // The NPC also takes this task back, but a task that is merely accepted gives no reason for a
    // hint.
    Task(300).SetState(TS_ACCEPTED);
    m_pLogic->CheckTargetNpcHint();
    EXPECT_FALSE(HintGiven());
    // The NPC in talk is not in view.
    Task(300).SetState(TS_AVAILABLE);
    m_Host.NpcDialog().SetCurrentNpcId(0);
    m_pLogic->CheckTargetNpcHint();
    EXPECT_FALSE(HintGiven());
    m_Host.NpcDialog().SetCurrentNpcId(kNpcHandle);
    // The same set-up with the NPC current again gives the hint, which shows that the missing
    // hints above came from the changed conditions.
    m_pLogic->CheckTargetNpcHint();
    EXPECT_TRUE(HintGiven());
}

TEST_F(NaviLinksTest, TheAutoOpenOptionIsOffOnlyForTheNumberZero)
{
    lua_State* L = m_Host.UI().LuaState();
    // 0.5 counts as on, so the value is not cut to an integer first. The string '0' is off because
    // Lua converts it to a number, while 'x' and nil are no numbers and count as on.
    struct
    {
        const char* pszArgument;
        bool bOn;
    } const cases[] = {{"0", false}, {"0.5", true}, {"1", true}, {"'x'", true}, {"nil", true}, {"'0'", false}};
    for (const auto& c : cases)
    {
        // Starting from the opposite value makes each case prove that the function wrote the
        // option.
        m_pLogic->m_bAutoOpenTrace = !c.bOn;
        // An empty stack puts the value returned by the chunk at index 1, where the function finds
        // its argument.
        lua_settop(L, 0);
        ASSERT_EQ(luaL_dostring(L, (std::string("return ") + c.pszArgument).c_str()), 0);
        EXPECT_EQ(CTaskUILogic::LuaSetAutoOpenTrace(L), 0);
        EXPECT_EQ(m_pLogic->m_bAutoOpenTrace, c.bOn) << c.pszArgument;
    }
    lua_settop(L, 0);
}

TEST_F(NaviLinksTest, ThePlayerEffectIsAttachedOrFreedAndItemCommandsReachTheHost)
{
    lua_State* L = m_Host.UI().LuaState();
    lua_settop(L, 0);
    CTaskUILogic::LuaPlayPlayerEffect(L);
    EXPECT_EQ(Lines("effect."), (std::vector<std::string>{"effect.create Effect/Task/PlayerGlow.eff loop=-1",
                                                          "effect.attach Effect/Task/PlayerGlow.eff point=1 handle=1"}));
    // An effect that finds no attach point is freed.
    m_Host.Transcript().Clear();
    // Without a model the player has no attach point, so the effect just created must be released
    // again.
    m_Host.Actors().Player().SetHasModel(false);
    CTaskUILogic::LuaPlayPlayerEffect(L);
    EXPECT_EQ(Lines("effect.release"), std::vector<std::string>{"effect.release Effect/Task/PlayerGlow.eff"});

    lua_pushnumber(L, 7.9);
    EXPECT_EQ(CTaskUILogic::LuaItemCommand(L), 0);
    // The argument 7.9 reaches the host as 7, its fraction cut off and not rounded.
    EXPECT_EQ(m_Host.Items().ItemCommands(), (std::vector<std::vector<int>>{{1, 7, 0}}));
    lua_settop(L, 0);
}
