// The task model's hook reactions: the goal-progress tip, and the goals-complete tip, effect, event
// and bag hint.
#include <gtest/gtest.h>

#include "ModuleFixture.h"
#include "Tasks/TaskHookReactions.h"
#include "TextConstants.h"
#include "Transcript.h"

namespace
{
// Checks what the player sees when a task goal advances or all goals are complete. Each test fills
// task rows and host data, builds the tasks, then calls a hook directly or lets a task run it. The
// hooks' results are read back as transcript lines selected by their leading words, so the exact
// text, order and number of lines matter. The constructor registers the hooks before any test body
// runs. Rows have to be added before Build(), while host state such as the player or the bag may
// change between hook calls.
class TaskHookReactionsTest : public CModuleFixture
{
protected:
    TaskHookReactionsTest() { RegisterTaskHooks(); }

    // The target is fixed at 8, so a current value of 3 has to appear as "3/8" in the tip.
    static STaskGoalState Goal(std::uint8_t nType, std::int32_t nKey, std::int32_t nCurrent, const char* pszName = "")
    {
        STaskGoalState goal;
        goal.goal.nType = nType;
        goal.goal.nKey = nKey;
        goal.goal.nTarget = 8;
        goal.nCurrent = nCurrent;
        std::snprintf(goal.szName, sizeof(goal.szName), "%s", pszName);
        return goal;
    }
    // Only the fixed suffix is converted to GBK here. The name is inserted as given, which is
    // enough for the ASCII names these tests use.
    std::string Complete(const std::string& strName) const
    {
        return "tip 5 20505 " + strName + " " + Utf8ToGbk("目标已完成");
    }
};
} // namespace

TEST_F(TaskHookReactionsTest, RegistrationAddsEachReactionOnce)
{
    // This is the second registration, after the one in the constructor. Comparing whole lists
    // below shows that nothing was appended twice.
    RegisterTaskHooks();
    EXPECT_EQ(g_vecTaskGoalProgressHooks, std::vector<PFN_TaskProgressHook>{&OnGoalProgressHook});
    EXPECT_EQ(g_vecTaskCompleteHooks, std::vector<PFN_TaskHook>{&OnGoalsCompleteHook});
    for (const auto* pList : {&g_vecTaskFinishedHooks, &g_vecTaskAcceptedHooks, &g_vecTaskFailedHooks})
        EXPECT_EQ(*pList, std::vector<PFN_TaskHook>{&EmptyTaskHook});
    EXPECT_TRUE(g_vecTaskAbandonedHooks.empty());
    EXPECT_TRUE(g_vecTaskSyncHooks.empty());
}

TEST_F(TaskHookReactionsTest, GoalProgressTipNamesTheTargetByTheGoalType)
{
    Row(1);
    NpcRow(480, "Old Wang");
    // A row of this table holds its id at offset 0 and a 36-byte name at offset 4, which fills the
    // 40 bytes. Row 56 is cut to 8 bytes, so its name field is incomplete.
    auto pNames = std::make_shared<CHostTable>(40);
    pNames->AddRow(CRowBuilder(40).I32(0, 55).Text(4, 36, "Wolf Den").Bytes());
    pNames->AddRow(CRowBuilder(8).I32(0, 56).Bytes());
    m_Host.DataTables().SetTable(3, pNames);
    m_Host.Items().SetItemName(1000000, "Herb");
    Build();
    struct SCase
    {
        STaskGoalState goal;
        const char* pszTip;  // null: no tip
    };
    // For type 1 the key decides where the name comes from: 900 uses the goal's own text, while
    // 1000001 is looked up as an item. A found target without a name still gives a tip with an
    // empty name, whereas a missing NPC or data row gives none.
    const SCase cases[] = {
        {Goal(1, 900, 3, "Boar"), "tip 5 20506 Boar 3/8"},  // a target by the goal's own name
        {Goal(4, 1000000, 2), "tip 5 20506 Herb 2/8"},      // an item template: the item's name
        {Goal(1, 1000001, 2), "tip 5 20506  2/8"},          // an unknown item: the empty name
        {Goal(2, 480, 1), "tip 5 20506 Old Wang 1/8"},
        {Goal(2, 481, 1), nullptr},                         // no NPC row
        {Goal(5, 55, 4), "tip 5 20506 Wolf Den 4/8"},
        {Goal(5, 56, 4), "tip 5 20506  4/8"},               // a row that ends before its name
        {Goal(5, 57, 4), nullptr},                          // no data row
        {Goal(7, 1, 4), nullptr},                           // other types have no target
        {Goal(1, 900, 0, "Boar"), nullptr},                 // no progress to show yet
    };
    for (const SCase& c : cases)
    {
        // Without clearing, tips of earlier cases would be counted for this one.
        m_Host.Transcript().Clear();
        OnGoalProgressHook(1, -1, c.goal, 0);
        const std::vector<std::string> expected = c.pszTip != nullptr ? std::vector<std::string>{c.pszTip}
                                                                      : std::vector<std::string>{};
        // The type is a std::uint8_t, which a stream would print as a character, so it is widened
        // to int.
        EXPECT_EQ(Lines("tip"), expected) << int{c.goal.goal.nType} << " " << c.goal.goal.nKey;
    }
    // No tip for a task without a configuration row.
    m_Host.Transcript().Clear();
    // The same goal gave a tip for task 1, so the missing row of task 2 is the only difference.
    OnGoalProgressHook(2, -1, Goal(1, 900, 3, "Boar"), 0);
    EXPECT_TRUE(Lines("tip").empty());
}

TEST_F(TaskHookReactionsTest, ProgressOfATaskShowsTheTipThroughItsHooks)
{
    Row(1).Goal(0, 1, 900, 0, 5).GoalName(0, "Boar");
    Build();
    // The hook is not called here: the new value 2 goes to goal 0 of the task, and the tip shows
    // it against the row's target of 5.
    Task(1).OnProgress(1, 0, 2);
    EXPECT_EQ(Lines("tip"), std::vector<std::string>{"tip 5 20506 Boar 2/5"});
}

TEST_F(TaskHookReactionsTest, GoalsCompleteShowsTheTipPlaysTheEffectAndPostsTheEvent)
{
    Row(1);
    TextRow(1, "Wolves");
    Build();
    Accept(1);
    Task(1).OnGoalsComplete();
    const std::string strEffect = PLAIN_TEXT(txt::kEffectGoalsComplete);
    EXPECT_EQ(Lines("tip"), std::vector<std::string>{Complete("Wolves")});
    // The handle in the attach line ties it to the effect created just before, and the order shows
    // creation first.
    EXPECT_EQ(Lines("effect"), (std::vector<std::string>{"effect.create " + strEffect + " loop=-1",
                                                         "effect.attach " + strEffect + " point=1 handle=1"}));
    EXPECT_EQ(Lines("post"), std::vector<std::string>{PostLong(4200, 22)});
    // An attached effect must stay alive, in contrast to the failure paths of the next test.
    EXPECT_FALSE(m_Host.Effects().Effects()[0]->IsReleased());
}

TEST_F(TaskHookReactionsTest, AnEffectThatIsNotAttachedIsReleased)
{
    Row(1);
    Build();
    const std::string strEffect = PLAIN_TEXT(txt::kEffectGoalsComplete);
    // No player; then a player whose attachment fails; then one without an attach point.
    m_Host.Actors().SetHasPlayer(false);
    OnGoalsCompleteHook(1, -1);
    m_Host.Actors().SetHasPlayer(true);
    // Each obstacle is removed before the next one is set, so every call fails for one reason
    // only.
    m_Host.EffectAttach().SetFails(true);
    OnGoalsCompleteHook(1, -1);
    m_Host.EffectAttach().SetFails(false);
    m_Host.Actors().Player().Model().SetHasAttachPoints(false);
    OnGoalsCompleteHook(1, -1);
    // Three effects exist although none was attached, so creation comes before the player and
    // attachment checks. The size is asserted first because the loop below would pass on an empty
    // list.
    ASSERT_EQ(m_Host.Effects().Effects().size(), 3u);
    for (const auto& pEffect : m_Host.Effects().Effects())
        EXPECT_TRUE(pEffect->IsReleased());
    EXPECT_EQ(Lines("effect.release").size(), 3u);
    // The event does not depend on the effect: it is posted in all three failure cases.
    EXPECT_EQ(Lines("post (4200,22)").size(), 3u);
}

TEST_F(TaskHookReactionsTest, Kind31NamesTheTaskByItsSubRowAndAMissingNameIsEmpty)
{
    Row(1, 31);
    Row(2);
    TextRow(1, "Main name");
    TextRow(2, nullptr);
    SubRow(7, 1).Name("Sub name");
    Build();
    // The second argument selects the sub row; -1 stands for a task without one.
    OnGoalsCompleteHook(1, 7);
    OnGoalsCompleteHook(1, 8);  // no such sub row: the text row's name
    OnGoalsCompleteHook(2, -1);  // a null name from the host is the empty name
    EXPECT_EQ(Lines("tip"), (std::vector<std::string>{Complete("Sub name"), Complete("Main name"), Complete("")}));
}

TEST_F(TaskHookReactionsTest, WithoutARowOnlyTheTipIsSkipped)
{
    Build();
    OnGoalsCompleteHook(5, -1);
    EXPECT_TRUE(Lines("tip").empty());
    // The effect and the event need no configuration row, so an unknown task id still produces
    // both.
    EXPECT_EQ(Lines("effect.attach").size(), 1u);
    EXPECT_EQ(Lines("post"), std::vector<std::string>{PostLong(4200, 22)});
}

TEST_F(TaskHookReactionsTest, GuideTasksPointAtTheirItemInTheBag)
{
    for (int nId : {743, 744, 745})
        Row(nId);
    Build();
    m_Host.Items().PutInBag(14220001, 8);
    m_Host.Items().PutInBag(14230001, 0);
    // Two hook calls but one expected hint: task 743 has to leave the window untouched.
    OnGoalsCompleteHook(743, -1);  // its item is not in the bag
    OnGoalsCompleteHook(744, -1);
    const std::string strBag = PLAIN_TEXT(txt::kWindowBag);
    const std::string strHint = PLAIN_TEXT(txt::kHintBag);
    EXPECT_EQ(Lines("window.hint"), std::vector<std::string>{"window.hint " + strBag + " " + strHint + " 135,85,-1"});
    const CHostWindow* pWindow = m_Host.UI().Window(strBag);
    // The hint comes with one window command. A count of 1 also shows that task 743 sent none.
    ASSERT_EQ(pWindow->Commands().size(), 1u);
    EXPECT_EQ(pWindow->Commands()[0].nCmd, 209);
    EXPECT_EQ(pWindow->Commands()[0].nParam, 0);
    EXPECT_EQ(pWindow->Commands()[0].dValue, 1.0);
    EXPECT_EQ(pWindow->Commands()[0].strText, "");

    m_Host.Transcript().Clear();
    g_pWindowModule = nullptr;  // without the window services there is no hint
    OnGoalsCompleteHook(745, -1);
    EXPECT_TRUE(Lines("window").empty());
    // The pointer is restored and the same task run again, which proves that the missing services
    // alone suppressed the hint. The other bag position now gives 53,45 instead of 135,85.
    g_pWindowModule = &m_Host.WindowServices();
    OnGoalsCompleteHook(745, -1);
    EXPECT_EQ(Lines("window.hint"), std::vector<std::string>{"window.hint " + strBag + " " + strHint + " 53,45,-1"});
}
