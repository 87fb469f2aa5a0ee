// The accept and completion follow-ups as the replies run them through the loaded library: the
// row's effects and animations queued for the update, the next task offered in an NPC dialog with
// its pages and accept action, the guide step of task 10, the accept-by-id event, following the
// practice team's leader, and the targets that the goal-target hooks hand to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostModuleNames.h"
#include "HostWidget.h"
#include "TaskWorld.h"
#include "TaskDialogRecords.h"

namespace
{
constexpr int kTemplate = 4100;
constexpr int kAcceptNpc = 555;

// A UTF-8 text of n times the same character.
std::string Repeated(const std::string& strUtf8, int n)
{
    std::string strOut;
    for (int i = 0; i < n; ++i)
        strOut += strUtf8;
    return strOut;
}

class FollowUpsTest : public CTaskWorldTest
{
protected:
    CHostActor& Npc(int nHandle)
    {
        CHostActor& actor = m_Host.Actors().AddActor(nHandle);
        actor.SetType(5);
        actor.SetTemplateId(kTemplate);
        return actor;
    }
    // The host's own task row of an id, as the host's table answers it.
    const void* HostTaskRow(std::int32_t nTaskId)
    {
        ITable* pTable = m_Host.Tables().GetTable(kTableTaskConfig);
        return pTable != nullptr ? pTable->FindRow(&nTaskId, 4) : nullptr;
    }
    void Complete(std::int32_t nTaskId) { Reply(BuildCompletedReply({.nTaskId = nTaskId})); }
    void Progress(std::int32_t nTaskId, std::int32_t nValue, std::uint8_t nSubType = 1)
    {
        Reply(BuildProgressReply({.nTaskId = nTaskId}, {.nSubType = nSubType, .nList = 1, .nIndex = 0, .nValue = nValue}));
    }
    std::string PostOf(const std::string& strEvent) const
    {
        return "post " + strEvent + " sender=" + std::to_string(m_Host.QuestorId());
    }
    // What the module did to effects and actors, in order.
    std::vector<std::string> EffectLines() { return Record({"effect.", "actor."}); }
    const STaskDialog& OpenedDialog()
    {
        static const STaskDialog s_None;
        const STaskDialog* pDialog = m_Host.NpcDialog().LastDialog();
        EXPECT_NE(pDialog, nullptr);
        return pDialog != nullptr ? *pDialog : s_None;
    }
};
} // namespace

TEST_F(FollowUpsTest, AcceptingQueuesTheRowsEffectsAndAnimationForTheUpdate)
{
    Row(100)
        .AcceptEffect(0, 0, 2, 1200345, 2, 0)       // on the player at once, for 2 s
        .AcceptEffect(1, 1, 0, 500, 1, kTemplate)   // on the template's NPCs after 1 s, once
        .AcceptAnim(0, 1, 2, kTemplate);            // their second animation at once, for 1 s
    Npc(21);
    Start();
    Accept(100);
    EXPECT_EQ(Lines("post (2900,7)"), std::vector<std::string>{PostOf("(2900,7) 100,0,0,0,0")});
    EXPECT_EQ(Q().HasPendingTimer(1), 1);
    EXPECT_EQ(Q().HasPendingTimer(21), 1);
    Clear();

    m_Host.Update(500);
    EXPECT_EQ(EffectLines(), (std::vector<std::string>{
                                               "effect.create Effect/Task/12/00345.eff loop=1",
                                               "effect.attach Effect/Task/12/00345.eff point=9 handle=1",
                                               "actor.play 21 animation=1001",
                                           }));
    Clear();
    m_Host.Update(500);
    m_Host.Update(500);
    EXPECT_EQ(EffectLines(), (std::vector<std::string>{
                                               "effect.create Effect/Task/0/00500.eff loop=-1",
                                               "effect.attach Effect/Task/0/00500.eff point=9 handle=2",
                                               "actor.play 21 animation=1",
                                           }));
    Clear();
    for (int i = 0; i < 3; ++i)
        m_Host.Update(500);
    EXPECT_EQ(EffectLines(), std::vector<std::string>{"effect.remove Effect/Task/12/00345.eff handle=1"});
    EXPECT_EQ(Q().HasPendingTimer(1), 0);
    EXPECT_EQ(Q().HasPendingTimer(21), 0);
}

TEST_F(FollowUpsTest, AStopTakesTheSessionsEffectsAndAnimationsWithIt)
{
    Row(100)
        .AcceptEffect(0, 0, 5, 1200345, 2, 0)       // on the player at once, for 5 s
        .AcceptEffect(1, 2, 1, 500, 2, 0)           // on the player after 2 s
        .AcceptAnim(2, 1, 2, kTemplate);            // the NPCs' second animation after 2 s
    Npc(21);
    Start();
    Accept(100);
    m_Host.Update(500);
    ASSERT_EQ(Lines("effect.attach").size(), 1u);
    // The stop takes the lasting effect off the player and drops what waits.
    Clear();
    m_Host.Stop();
    EXPECT_EQ(EffectLines(), std::vector<std::string>{"effect.remove Effect/Task/12/00345.eff handle=1"});
    // Nothing of the earlier session plays in the next one.
    m_Host.Start();
    Clear();
    for (int i = 0; i < 12; ++i)
        m_Host.Update(500);
    EXPECT_TRUE(EffectLines().empty());
    EXPECT_EQ(Q().HasPendingTimer(1), 0);
    EXPECT_EQ(Q().HasPendingTimer(21), 0);
}

TEST_F(FollowUpsTest, AStopEndsTheStartedAnimationAndStopsTheTaskImage)
{
    Row(100).AcceptAnim(0, 5, 2, kTemplate);  // the NPCs' second animation at once, for 5 s
    Row(101).AcceptAnim(9, 5, 3, kTemplate);  // their third after 9 s
    Row(102);
    Picture(102, "", "done.png");             // its completion starts task image 7
    m_Host.Resources().SetFrameCount("UI/Task/Image7.ani", 24);
    Npc(21);
    CHostWidget widget;
    std::uint8_t paint[4] = {68, 0, 0, 0};  // the overlay of the task image
    Start();
    Sync();
    Accept(100);
    Accept(101);
    Accept(102);
    Complete(102);
    m_Host.Update(500);
    ASSERT_EQ(Lines("actor.play"), std::vector<std::string>{"actor.play 21 animation=1001"});
    m_Host.UI().CallHook(22, 0, paint, static_cast<IWidget*>(&widget));
    ASSERT_EQ(Lines("image.draw_frame UI/Task/Image7.ani").size(), 1u);

    // The stop ends the animation that plays as its time would, and drops the one that waits.
    Clear();
    m_Host.Stop();
    EXPECT_EQ(EffectLines(), std::vector<std::string>{"actor.play 21 animation=1"});
    // The next session neither plays nor draws what the earlier one started.
    m_Host.Start();
    Clear();
    for (int i = 0; i < 20; ++i)
        m_Host.Update(500);
    m_Host.UI().CallHook(22, 0, paint, static_cast<IWidget*>(&widget));
    EXPECT_TRUE(EffectLines().empty());
    EXPECT_TRUE(Lines("image.").empty());
}

TEST_F(FollowUpsTest, ACompletionEffectOrAnimationTakesThePlaceOfTheNextTasksOffer)
{
    // Completed task, next task: with a completion effect, a completion animation, a completion
    // actor alone, nothing.
    Row(110).NextTask(111).CompleteEffect(0, 0, 1, 900, 2, 0);
    Row(120).NextTask(121).CompleteAnim(0, 1, 1, kTemplate);
    Row(130).NextTask(131).CompleteActor(0, 1, kTemplate, 1, 0, 0, 5, 1);
    Row(140).NextTask(141);
    for (int nNext : {111, 121, 131, 141})
    {
        Row(nNext).AcceptNpc(kAcceptNpc);
        DialogText(nNext, "next", "[1D]Body[/1D][1A]Take it[/1A]");
    }
    Start();
    Sync();
    for (int nTask : {110, 120, 130, 140})
    {
        Accept(nTask);
        Clear();
        Complete(nTask);
        EXPECT_EQ(Lines("npc.open_dialog").size(), nTask == 130 || nTask == 140 ? 1u : 0u) << nTask;
        EXPECT_EQ(Lines("post (2900,5)"), std::vector<std::string>{PostOf("(2900,5) " + std::to_string(nTask) +
                                                                           ",-1,0,0,0")});
    }
}

TEST_F(FollowUpsTest, TheOfferHasTheNextTasksPagesAndEndsWithItsAcceptAction)
{
    Row(200).NextTask(201);
    Row(201).AcceptNpc(kAcceptNpc);
    DialogText(201, "下一步", "[1D]Body one[/1D][1A]Title one[/1A][2D]Body two[/2D][2A]Title two[/2A]");
    Start();
    Sync();
    Accept(200);
    Clear();
    Complete(200);
    EXPECT_EQ(Lines("npc.open_dialog"),
              std::vector<std::string>{"npc.open_dialog npc=555 entries=4 " + Utf8ToGbk("任务")});
    const STaskDialog& dialog = OpenedDialog();
    ASSERT_EQ(dialog.nCount, 4);
    // The main page, the page of the first title, the accept option, and the leave option after it.
    EXPECT_STREQ(dialog.aEntries[0].szPageText, "Body one");
    const STaskDialogEntry& page = dialog.aEntries[1];
    const STaskDialogEntry& accept = dialog.aEntries[2];
    EXPECT_EQ(accept.nParentId, page.nOptionId);
    EXPECT_EQ(accept.nAction, STaskDialogEntry::ACTION_TASK);
    EXPECT_EQ(accept.nActionParam, STaskDialogEntry::TASK_ACCEPT);
    EXPECT_EQ(accept.nTaskId, 201);
    EXPECT_EQ(accept.pConfig, HostTaskRow(201));
    EXPECT_EQ(accept.nOptionType, STaskDialogEntry::OPTION_ACCEPT);
    EXPECT_EQ(accept.nMark, STaskDialogEntry::MARK_ACCEPT);
    EXPECT_EQ(dialog.aEntries[3].nAction, STaskDialogEntry::ACTION_CLOSE);
    // The record starts from zero bytes: what no step sets stays 0, not an entry's built values.
    EXPECT_EQ(dialog.aEntries[0].nAction, STaskDialogEntry::ACTION_OPEN_PAGE);
    EXPECT_EQ(accept.nFilled, 0);
    EXPECT_EQ(page.anGroupPick[2], 0);
    EXPECT_EQ(page.anGroupPick[3], 0);
    const STaskDialogEntry& unused = dialog.aEntries[STaskDialog::kMaxEntries - 1];
    EXPECT_EQ(unused.nOptionId, 0);
    EXPECT_EQ(unused.nAction, 0);
    EXPECT_EQ(unused.nFilled, 0);
    EXPECT_EQ(unused.anGroupPick[0], 0);
    // The accept option's page carries the heading of the offered task after its text.
    EXPECT_EQ(std::string(page.aszGroupText[0]).rfind(Utf8ToGbk("\n【下一步】\n"), 0), 0u);
}

TEST_F(FollowUpsTest, AFamilyOfferKeepsItsAcceptOptionWhateverTheLengthOfItsFirstSection)
{
    // First sections of 20, 200, 400 and 1280 bytes: the offer line around them keeps all its
    // markup. The page shows the section with today's count; the longest section fills the page
    // (1023 bytes) before the count.
    const std::string strCount = "\n    您今天已经领取了/C160/C00次任务.";
    const struct
    {
        int nChars;
        std::string strPage;
    } cases[] = {
        {10, Repeated("林", 10) + strCount},
        {100, Repeated("林", 100) + strCount},
        {200, Repeated("林", 200) + strCount},
        {640, Repeated("林", 511)},
    };
    for (int i = 0; i < 4; ++i)
    {
        Row(300 + i).NextTask(310 + i);
        Row(310 + i, 2).AcceptNpc(kAcceptNpc);
        DialogText(310 + i, "家族", "[1D]" + Repeated("林", cases[i].nChars) + "[/1D]");
    }
    Start();
    Sync();
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(cases[i].nChars);
        Accept(300 + i);
        Clear();
        Complete(300 + i);
        const STaskDialog& dialog = OpenedDialog();
        ASSERT_EQ(dialog.nCount, 4);
        // The page of the section, the accept option on it, the leave option beside that.
        const STaskDialogEntry& page = dialog.aEntries[1];
        EXPECT_EQ(std::string(page.szPageText), Utf8ToGbk(cases[i].strPage));
        const STaskDialogEntry& accept = dialog.aEntries[2];
        EXPECT_EQ(std::string(accept.szCaption), Utf8ToGbk("/C03我要领取任务/C00"));
        EXPECT_EQ(accept.nParentId, page.nOptionId);
        EXPECT_EQ(accept.nAction, STaskDialogEntry::ACTION_TASK);
        EXPECT_EQ(accept.nTaskId, 310 + i);
        EXPECT_EQ(dialog.aEntries[3].nAction, STaskDialogEntry::ACTION_CLOSE);
    }
}

TEST_F(FollowUpsTest, AnOfferWithoutPagesMakesTheMainEntryTheAcceptAction)
{
    // The completed task is repeatable, the next task has no dialog text: the main entry (index
    // count - 1) is the accept option and keeps the repeatable mark (it has no parent page).
    Row(210).NextTask(211).Repeatable(1);
    Row(211).AcceptNpc(kAcceptNpc);
    DialogText(211, "next", "");
    Start();
    Sync();
    Accept(210);
    Complete(210);
    const STaskDialog& dialog = OpenedDialog();
    ASSERT_EQ(dialog.nCount, 1);
    EXPECT_EQ(dialog.aEntries[0].nAction, STaskDialogEntry::ACTION_TASK);
    EXPECT_EQ(dialog.aEntries[0].nTaskId, 211);
    EXPECT_EQ(dialog.aEntries[0].nMark, STaskDialogEntry::MARK_ACCEPT_REPEATABLE);
}

TEST_F(FollowUpsTest, CompletingTaskTenRunsItsGuideStepAndAStampTaskDoesNot)
{
    Row(10);
    Row(52);
    Start();
    Accept(10);
    Accept(52);
    Clear();
    Complete(52);
    EXPECT_TRUE(Lines("window.").empty());
    Complete(10);
    // Task 10 is off the log now: its guide text shows.
    EXPECT_EQ(Lines("window."), std::vector<std::string>{"window.guide MainToolBar " +
                                                         Utf8ToGbk("点击这里查看你的第一个任务")});
}

TEST_F(FollowUpsTest, AcceptByIdPostsTheWindowsAcceptActionWithTheRowOrNone)
{
    Row(300);
    Start();
    Sync();
    EXPECT_EQ(m_Host.Raise(2900, 22, 999), 1);
    EXPECT_EQ(Lines("post (3100,2)"), std::vector<std::string>{PostOf("(3100,2) 4,0,999,0")});
    Clear();
    EXPECT_EQ(m_Host.Raise(2900, 22, 300), 1);
    const std::vector<std::string> posts = Lines("post (3100,2)");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].rfind("post (3100,2) 4,0,300,<address>", 0), 0u);
    // The host's own row travels along, not the module's view of it.
    const void* pHostRow = HostTaskRow(300);
    ASSERT_NE(pHostRow, nullptr);
    ASSERT_FALSE(m_Host.ModuleManager().Queued().empty());
    EXPECT_EQ(m_Host.ModuleManager().Queued().back().p4, reinterpret_cast<std::intptr_t>(pHostRow));
    m_Host.Pump();
    EXPECT_EQ(SentCommands(), std::vector<int>{1});
}

TEST_F(FollowUpsTest, APracticeMemberFollowsTheTeamLeader)
{
    Row(7, 5);
    m_Host.Actors().Player().SetName("self");
    CHostTeam& team = m_Host.Team().Team();
    team.SetLeaderName("lead");
    team.AddMember(1, "self", false, 11);
    team.AddMember(8, "lead", true, 88);
    m_Host.Team().SetInTeam(true);
    Start();
    Accept(7);
    EXPECT_EQ(Lines("actor.follow"), std::vector<std::string>{"actor.follow key=88 1,1"});
}

TEST_F(FollowUpsTest, GoalTargetsGoToTheHostWhenTakenRestoredReachedOrLost)
{
    // Goal 0: kill three of 480 with the target list "12,0,abc"; goal 1 talks to 77 (by its second
    // key); goals 2 and 3 name no target.
    Row(400).Goal(0, 2, 480, 0, 3).TargetList(0, "12,0,abc").Goal(1, 5, 0, 77, 1).Goal(2, 2, 0, 0, 1).Goal(3, 5, 9, 0, 1);
    Row(401).Goal(0, 2, 480, 0, 1);
    Start();
    // The module is looked up until it is found.
    Accept(401);
    EXPECT_TRUE(Lines("goal_target").empty());
    m_Host.InstallGoalTargetModule();
    CHostGoalTargetModule& targets = m_Host.GoalTargets();

    Accept(400);
    // Every id of every goal's targets, in goal order.
    EXPECT_EQ(targets.Targets(), (std::vector<int>{12, 0, 0, 480}));
    targets.ClearTargets();
    Progress(400, 2);  // below the target
    EXPECT_TRUE(targets.Targets().empty());
    Progress(400, 3, 2);  // reached: every list and the goals' own targets, zeros left out
    EXPECT_EQ(targets.Targets(), (std::vector<int>{12, 480, 77}));
    targets.ClearTargets();
    Progress(400, 2);  // fell back from the target
    EXPECT_EQ(targets.Targets(), (std::vector<int>{12, 480, 77}));
    targets.ClearTargets();
    Reply(BuildRemovedReply({.nTaskId = 400}));
    EXPECT_EQ(targets.Targets(), (std::vector<int>{12, 0, 0, 480}));
    targets.ClearTargets();
    Progress(401, 0, 3);  // failed
    EXPECT_EQ(targets.Targets(), std::vector<int>{480});
}

TEST_F(FollowUpsTest, TheFullTaskStateHandsOverTheTargetsOfTheTasksItRestoresAsAccepted)
{
    Row(410).Goal(0, 2, 481, 0, 2);
    Row(411).Goal(0, 2, 482, 0, 2);
    m_Host.InstallGoalTargetModule();
    Start();
    // Task 410 is restored as accepted, task 411 with its goals complete.
    Reply(BuildTaskListReply({}, {.states = {{.nTaskId = 410, .nState = 1}, {.nTaskId = 411, .nState = 2}}}));
    EXPECT_EQ(m_Host.GoalTargets().Targets(), std::vector<int>{481});
}

// Twenty tasks the full state restores as accepted, each with one target (48000 + i).
class GoalTargetLookupTest : public FollowUpsTest
{
protected:
    GoalTargetLookupTest()
    {
        for (int i = 0; i < 20; ++i)
        {
            Row(500 + i).Goal(0, 2, 48000 + i, 0, 2);
            m_List.states.push_back({.nTaskId = 500 + i, .nState = 1});
            m_Expected.push_back(48000 + i);
        }
    }
    int Lookups() { return m_Host.ModuleManager().LookupCount(kHostModuleGoalTarget); }
    void FullState() { Reply(BuildTaskListReply({}, m_List)); }

    STaskListFields m_List;
    std::vector<int> m_Expected;
};

TEST_F(GoalTargetLookupTest, AReplyAsksForAMissingModuleOnceAndALaterReplyFindsItWhenInstalled)
{
    Start();
    const int nBefore = Lookups();
    FullState();
    EXPECT_EQ(Lookups() - nBefore, 1);
    EXPECT_TRUE(Lines("goal_target").empty());

    m_Host.InstallGoalTargetModule();
    FullState();
    EXPECT_EQ(m_Host.GoalTargets().Targets(), m_Expected);
    // Once found, it is kept.
    const int nFound = Lookups();
    FullState();
    Accept(500);
    EXPECT_EQ(Lookups(), nFound);
}

TEST_F(GoalTargetLookupTest, AModuleMissingInOneSessionIsFoundAfterTheNextStart)
{
    Start();
    FullState();
    m_Host.Stop();
    m_Host.InstallGoalTargetModule();
    Start();
    FullState();
    EXPECT_EQ(m_Host.GoalTargets().Targets(), m_Expected);
}

TEST_F(FollowUpsTest, AGoalsTargetsAreTheListOfItsOwnRowEntry)
{
    // Goal entry 0 is not in use; entry 1 is the task's first goal and has its own target list.
    Row(420).TargetList(0, "61").Goal(1, 2, 300, 0, 2).TargetList(1, "62,63");
    // The same for the goals of a sub row (kind 12 takes its goals from the sub row).
    Row(421, 12);
    SubRow(5, 421).TargetList(0, "71").Goal(1, 2, 300, 0, 2).TargetList(1, "72");
    m_Host.InstallGoalTargetModule();
    Start();
    Sync();
    CHostGoalTargetModule& targets = m_Host.GoalTargets();

    Accept(420);
    EXPECT_EQ(targets.Targets(), (std::vector<int>{62, 63}));
    EXPECT_EQ(Q().IsTargetOfLogTask(63), 1);
    EXPECT_EQ(Q().IsTargetOfLogTask(61), 0);
    targets.ClearTargets();
    Reply(BuildRemovedReply({.nTaskId = 420}));
    EXPECT_EQ(targets.Targets(), (std::vector<int>{62, 63}));

    targets.ClearTargets();
    Accept(421, {}, 1, 5);
    EXPECT_EQ(targets.Targets(), std::vector<int>{72});
    EXPECT_EQ(Q().IsTargetOfLogTask(72), 1);
    EXPECT_EQ(Q().IsTargetOfLogTask(71), 0);
    targets.ClearTargets();
    Reply(BuildProgressReply({.nTaskId = 421}, {.nSubType = 3, .nList = 1, .nIndex = 0, .nValue = 0}));  // failed
    EXPECT_EQ(targets.Targets(), std::vector<int>{72});
}
