// The host event handlers as the host raises their events: task actions of the windows with the
// practice-task team rule, the steps after a task reply, level-up and tips events, movement over
// map areas, rank changes, the border-task switch, auto navigation and the use of task items.
#include <cstring>
#include <string>
#include <vector>

#include "TaskWorld.h"
#include "IItem.h"

namespace
{
// Raises host events and server messages, then compares the handler's result, the transcript lines
// and the commands sent to the server. Task rows are added before Start, Accept puts a task on the
// log through a server reply, and Clear drops what the setup produced so that the next checks see
// the raised event alone. The case tables run against one shared host, so state carries over from
// case to case and their order can matter. A result of 1 ends the dispatch, while 0 lets it go on.
constexpr int kTaskAction = 3100;
// These action values are not the command numbers on the wire: accept (0) sends command 1, submit
// (2) sends command 2, and action 3 sends command 4 and then command 1.
constexpr int kAccept = 0;
constexpr int kSubmit = 2;
constexpr int kAbandonAndAccept = 3;

// Adds the windows' task action and the script events to the task world. Results are read back
// with Lines, which picks transcript lines by their leading text, and with SentCommands.
class HostHandlersTest : public CTaskWorldTest
{
protected:
    // (3100, 2) from the windows: p1 4, the action, the task id, a row pointer (only tested for null).
    int Action(int nAction, int nTaskId, bool bWithRow = true)
    {
        // Static, so the address passed as the row pointer stays valid after this method returns.
        // It is no task row, so a handler that read through it would get garbage.
        static const int s_nRowStandIn = 0;
        return m_Host.Raise(kTaskAction, 2, 4, nAction, nTaskId, bWithRow ? reinterpret_cast<std::intptr_t>(&s_nRowStandIn) : 0);
    }
    std::vector<std::string> UIEvents() { return Lines("ui.event "); }
    static std::string TipsButton(const std::string& strArgs) { return UIEvent(155, "OnOpenTipsBtn", strArgs); }
    static std::string TraceContinuation() { return UIEvent(181, "UpdateTaskTraceContiNextList"); }
};
} // namespace

// Sends the same replies with and without an error result. A refused reply returns 1 and posts
// nothing, even when its body says that the goals are complete.
TEST_F(HostHandlersTest, ATaskReplyAnnouncesGoalsCompleteAndRemovalUnlessRefused)
{
    // The goal arguments are the entry, the kind, two keys and the target count, so this goal
    // needs 3 and the progress value of 1 used below stays short of it.
    Row(1).Goal(0, 1, 5001, 0, 3);
    Start();
    Sync();
    Accept(1);
    Clear();
    struct SCase
    {
        const char* pszName;
        ByteVector reply;
        int nResult;
        std::vector<std::string> posts;
    };
    STaskReplyHead head;
    head.nTaskId = 1;
    STaskReplyHead refused = head;
    refused.nResult = 20503;
    STaskProgressFields progress;
    progress.nValue = 1;
    STaskProgressFields complete = progress;
    // The value stays at 1 of 3, so the post (2900, 17) follows from the sub type of the reply and
    // not from a comparison of the count with the target.
    complete.nSubType = 2;
    // The accepted removal has to come last: it takes task 1 off the log, and the replies before
    // it need the task there.
    const SCase cases[] = {
        {"progress", BuildProgressReply(head, progress), 0, {}},
        {"goals complete", BuildProgressReply(head, complete), 0, {Post(2900, 17)}},
        {"refused goals complete", BuildProgressReply(refused, complete), 1, {}},
        {"refused removal", BuildRemovedReply(refused), 1, {}},
        {"removal", BuildRemovedReply(head), 0, {Post(2900, 18)}},
    };
    for (const SCase& c : cases)
    {
        Clear();
        EXPECT_EQ(m_Host.ServerMessage(30, c.reply), c.nResult) << c.pszName;
        // The cut-off prefix matches both (2900,17) and (2900,18), so each case also proves that
        // the other announcement was not posted.
        EXPECT_EQ(Lines("post (2900,1"), c.posts) << c.pszName;
    }
}

TEST_F(HostHandlersTest, AcceptingAPracticeTaskNeedsATeamOfThreeWithThePlayer)
{
    // The second argument is the task's kind, and 5 is the practice kind that the team rule
    // covers. Task 2 has another kind and is accepted even with a team of one.
    Row(1, 5);
    Row(2);
    Start();
    Sync();
    // The membership check looks for this handle in the team: 42, 43 and 44 are enough members,
    // but without 41 the accept is stopped with tip 20582.
    m_Host.Actors().Player().SetHandle(41);
    struct SCase
    {
        const char* pszName;
        int nTaskId;
        std::vector<int> team;  // empty: no team
        std::vector<std::string> tips;
        std::vector<int> sent;
    };
    // Having no team passes the rule and command 1 goes out, while a team that is too small is
    // stopped. The action returns 1 either way, so only the tip and the missing command show a
    // refusal.
    const SCase cases[] = {
        {"no team", 1, {}, {}, {1}},
        {"team of two", 1, {41, 42}, {NumberedTip(20576)}, {}},
        {"not a member", 1, {42, 43, 44}, {NumberedTip(20582)}, {}},
        {"team of three", 1, {41, 42, 43}, {}, {1}},
        {"not a practice task", 2, {41}, {}, {1}},
    };
    for (const SCase& c : cases)
    {
        Clear();
        m_Host.Team().SetTeam(c.team);
        EXPECT_EQ(Action(kAccept, c.nTaskId), 1) << c.pszName;
        EXPECT_EQ(Lines("tip"), c.tips) << c.pszName;
        EXPECT_EQ(SentCommands(), c.sent) << c.pszName;
    }
    // Without a player the rule does not apply.
    Clear();
    // With a player present a team of two is refused, as in the second case above, so the command
    // sent here shows that the rule was skipped.
    m_Host.Team().SetTeam({42, 43});
    m_Host.Actors().SetHasPlayer(false);
    Action(kAccept, 1);
    EXPECT_EQ(SentCommands(), std::vector<int>{1});
}

TEST_F(HostHandlersTest, AcceptShowsTheRowsAcceptMessage)
{
    Row(1).AcceptMessageId(900);
    Row(2).AcceptMessageId(901);  // no such message
    Row(3);
    // Made of printf conversions on purpose: used as a format, this text would read arguments that
    // nobody passed, and %n would even write through one.
    m_Host.DataTables().SetMessage(900, "%s%n%d read me");
    Start();
    Sync();
    EXPECT_EQ(Action(kAccept, 1), 1);
    // The message text is shown as it stands: it is an argument, never a format.
    EXPECT_EQ(Lines("ui.msgbox"),
              std::vector<std::string>{"ui.msgbox \"%s%n%d read me\" caption=\"" + Utf8ToGbk("任务提示") +
                                       "\" style=22 ids=0,900,0 check=\"Check Message\""});
    for (int nTaskId : {2, 3})
    {
        Clear();
        Action(kAccept, nTaskId);
        EXPECT_TRUE(Lines("ui.msgbox").empty()) << nTaskId;
        // A message id that leads nowhere, or none at all, must not hold up the accept itself.
        EXPECT_EQ(SentCommands(), std::vector<int>{1}) << nTaskId;
    }
    Clear();
    Action(kAccept, 1, false);  // without the row pointer: no message
    EXPECT_TRUE(Lines("ui.msgbox").empty());
}

TEST_F(HostHandlersTest, SubmitAbandonAndOtherActions)
{
    Row(1).Reward(0, 3, 1000001, 1, 1).Reward(1, 3, 1000002, 1, 1);
    Start();
    Sync();
    m_Host.Items().Container(1).SetFreeCount(10);
    // The dialog names the chosen reward by item id, but the submit message carries entry indexes:
    // 1000002 is reward entry 1, so byte 9 counts one choice and byte 10 holds 1.
    m_Host.NpcDialog().SetChosenRewards({1000002});
    // Task 1 was never accepted in this test, so the submit goes out without the task being on the
    // log.
    EXPECT_EQ(Action(kSubmit, 1), 1);
    ASSERT_EQ(SentCommands(), std::vector<int>{2});
    EXPECT_EQ(m_Host.Net().Sent()[0].bytes[9], 1);   // one chosen reward
    EXPECT_EQ(m_Host.Net().Sent()[0].bytes[10], 1);  // reward entry 1
    Clear();
    EXPECT_EQ(Action(kAbandonAndAccept, 1), 1);
    // The order counts: the abandon has to leave before the accept, because both name the same
    // task.
    EXPECT_EQ(SentCommands(), (std::vector<int>{4, 1}));
    EXPECT_EQ(m_Host.Net().Sent()[1].bytes[1], 1);  // the same task
    Clear();
    EXPECT_EQ(Action(1, 1), 1);  // another action: nothing
    EXPECT_EQ(m_Host.Raise(kTaskAction, 2, 3, kAccept, 1, 0), 0);  // not from the task windows
    EXPECT_TRUE(SentCommands().empty());
    // The NPC dialog's accept request.
    EXPECT_EQ(m_Host.Raise(2900, 3, 0, 1), 1);
    EXPECT_EQ(SentCommands(), std::vector<int>{1});
}

TEST_F(HostHandlersTest, BorderTasksSwitchOnlyForTheirMessage)
{
    // Kinds 9 and 10 are the border tasks, which switch together. Task 3 has kind 1 and has to
    // stay available through every case.
    Row(1, 9);
    Row(2, 10);
    Row(3, 1);
    Start();
    Sync();
    auto message = [](std::int16_t nCode, std::int32_t nValue) {
        SBorderTasksFields fields;
        fields.nCode = nCode;
        fields.nValue = nValue;
        return BuildBorderTasksMsg(fields);
    };
    // Border tasks are created disabled: locked until the server opens them.
    EXPECT_EQ(Q().GetTaskState(1), TS_LOCKED);
    struct SCase
    {
        const char* pszName;
        ByteVector payload;
        std::intptr_t p1;
        int nState;  // of tasks 1 and 2 afterwards
    };
    // The four messages that must be ignored run first, while the tasks are still locked, so a
    // wrong switch would show as available. The "off" case proves something only because "on" ran
    // just before it.
    const SCase cases[] = {
        {"other code", message(26, 48001), 1, TS_LOCKED},
        {"other value", message(27, 48003), 1, TS_LOCKED},
        {"p1 0", message(27, 48001), 0, TS_LOCKED},
        {"short message", ByteVector{27, 0}, 1, TS_LOCKED},  // the value reads as 0
        {"on", message(27, 48001), 1, TS_AVAILABLE},
        {"off", message(27, 48002), 1, TS_LOCKED},
    };
    for (const SCase& c : cases)
    {
        // The result is 0 even for the two messages that do switch the tasks, so the dispatch goes
        // on after this handler.
        EXPECT_EQ(m_Host.ServerMessage(32, c.payload, c.p1), 0) << c.pszName;
        EXPECT_EQ(Q().GetTaskState(1), c.nState) << c.pszName;
        EXPECT_EQ(Q().GetTaskState(2), c.nState) << c.pszName;
        EXPECT_EQ(Q().GetTaskState(3), TS_AVAILABLE) << c.pszName;
    }
}

TEST_F(HostHandlersTest, LevelUpAndTipsEvents)
{
    Row(1).Goal(0, 16, 0, 0, 40);  // reach level 40
    Row(2).Goal(0, 16, 0, 0, 20);
    Text(1, "升级");
    Start();
    Sync();
    Accept(1);
    Accept(2);
    Clear();
    EXPECT_EQ(m_Host.Raise(2600, 1132, 35, 0, 0), 0);
    // The level up also redraws the navigation line (off here).
    EXPECT_EQ(UIEvents(), (std::vector<std::string>{TipsButton("1,0"), UIEvent(181, "UpdateTaskTraceContiNextList"),
                                                    UIEvent(550, "OnActivityLevelUp", "35")}));
    // Level 35 is already past the target of 20 of task 2, so the single tip belongs to task 1
    // with its target of 40.
    EXPECT_EQ(Lines("tip"), std::vector<std::string>{Tip(20506, "任务升级：当前等级35，目标等级40")});
    EXPECT_TRUE(Lines("window.hint").empty());
    // Level one shows the hint box, unless p3 says otherwise.
    Clear();
    m_Host.Raise(2600, 1132, 1, 0, 0);
    EXPECT_EQ(Lines("window.hint"), std::vector<std::string>{"window.hint MainToolBar " +
                                                             Utf8ToGbk("点击这里打开任务列表") + " 22,45,3"});
    Clear();
    m_Host.Raise(2600, 1132, 1, 0, 1);
    EXPECT_TRUE(Lines("window.hint").empty());
    Clear();
    // The event's value is passed on as a flag: 1 arrives in the script as 1, but 7 arrives as 0.
    m_Host.Raise(2600, 1206, 1);
    m_Host.Raise(2600, 1206, 7);
    EXPECT_EQ(UIEvents(), (std::vector<std::string>{TipsButton("2,1"), TipsButton("2,0")}));
}

TEST_F(HostHandlersTest, RankEventsTipTheGradesOfUnreachedRankGoals)
{
    Row(1).Goal(0, 15, 7, 0, 300).Goal(1, 15, 8, 0, 300);
    Text(1, "名望");
    // Each grade starts at its number. A value of 150 lies between 100 and 200 and is named G1,
    // and the goal's target of 300 lies between 200 and 400 and is named G2.
    m_pRanks->AddRow(BuildRankRow(7, {{0, "G0"}, {100, "G1"}, {200, "G2-with-a-name-longer-than-23"}, {400, "G3"}}));
    Start();
    Sync();
    Accept(1);
    Clear();
    m_Host.Raise(4600, 2, 7, 150);
    m_Host.Raise(4600, 2, 8, 150);  // no rank row: no tip
    // Equal to the target counts as reached, so this raise gives no tip.
    m_Host.Raise(4600, 2, 7, 300);  // reached
    EXPECT_EQ(Lines("tip"), std::vector<std::string>{"tip 5 20506 " + Utf8ToGbk("任务名望：当前G1，目标") +
                                                     "G2-with-a-name-longer-t"});  // 23 characters
}

TEST_F(HostHandlersTest, MovementReportsReachedAreasAtMostOncePerSecond)
{
    // For this goal kind the keys are the map and the area. Both tasks name map 1001, but only
    // area 5 is set up below, so task 2 with area 6 must not be reported.
    Row(1).Goal(0, 12, 1001, 5, 1);
    Row(2).Goal(0, 12, 1001, 6, 1);
    Start();
    Sync();
    Accept(1);
    Accept(2);
    m_Host.Actors().SetCurrentMapId(1001);
    m_Host.Actors().Player().Model().SetPosition(50, 50);
    m_Host.Areas().AddArea({0, 0, 100, 100, 5, 0});
    Clear();
    m_Host.Update(1000);
    m_Host.Raise(2600, 1701);  // exactly 1000 ms: nothing
    EXPECT_TRUE(SentCommands().empty());
    // The raise at 1000 ms did not reset the accumulator, so a single further millisecond makes
    // 1001 and passes the limit.
    m_Host.Update(1);
    m_Host.Raise(2600, 1701);
    ASSERT_EQ(SentCommands(), std::vector<int>{10});
    EXPECT_EQ(m_Host.Net().Sent()[0].bytes[1], 1);  // task 1 only: its area
    m_Host.Raise(2600, 1701);  // the accumulator starts again
    EXPECT_EQ(SentCommands().size(), 1u);
    // Outside every area the time keeps accumulating.
    m_Host.Actors().Player().Model().SetPosition(500, 500);
    m_Host.Update(2000);
    m_Host.Raise(2600, 1701);
    m_Host.Actors().Player().Model().SetPosition(50, 50);
    m_Host.Raise(2600, 1701);
    // The first report does not block a second one for the same area; only the elapsed time
    // decides.
    EXPECT_EQ(SentCommands().size(), 2u);
    // The frame time counts here as an unsigned 32-bit value: -1 stands for 4294967295 ms.
    m_Host.Update(-1);
    m_Host.Raise(2600, 1701);
    // Read as a signed value, -1 would leave the accumulator below the limit and this third
    // command would not be sent.
    EXPECT_EQ(SentCommands().size(), 3u);
}

TEST_F(HostHandlersTest, EnterWorldOpensTheTraceListWhenTheFlagSaysSo)
{
    Start();
    Sync();
    // With the flag set, message 3 opens nothing; the list opens in the second round, where the
    // flag is cleared.
    m_Host.Net().SetEnterWorldFlag(true);
    m_Host.ServerMessage(3, {0});
    EXPECT_TRUE(UIEvents().empty());
    m_Host.Net().SetEnterWorldFlag(false);
    m_Host.ServerMessage(3, {0});
    EXPECT_EQ(UIEvents(), std::vector<std::string>{UIEvent(161, "OnOpenTaskTraceList", "1")});
}

TEST_F(HostHandlersTest, AutoNavigationNeedsItsModuleAndSwitchesTheLine)
{
    Start();
    Sync();
    EXPECT_EQ(m_Host.Raise(4000, 15, 1001, 2, 3, 4), 1);  // no "AutoNavi" module
    EXPECT_TRUE(UIEvents().empty());
    // Installed only after a failed attempt: the next raise finds the module, so the earlier miss
    // is not remembered.
    m_Host.InstallAutoNaviModule();
    EXPECT_EQ(m_Host.Raise(4000, 15, 1001, 2, 3, 4), 0);  // no route: the line is still switched on
    EXPECT_EQ(UIEvents(), std::vector<std::string>{TraceContinuation()});
    ASSERT_EQ(m_Host.AutoNavi().Requests().size(), 1u);
    // The request carries the event's four values in their order, followed by a 1.
    EXPECT_EQ(m_Host.AutoNavi().Requests()[0], (std::vector<std::intptr_t>{1001, 2, 3, 4, 1}));
    EXPECT_EQ(m_Host.Raise(4000, 16), 0);

    Clear();
    EXPECT_EQ(m_Host.Raise(4000, 14, 0, 0, 1, 0), 0);  // at an NPC, but NPC id 0: nothing posted
    EXPECT_EQ(m_Host.Raise(4000, 14, 0, 0, 2, 9), 0);  // another code
    EXPECT_EQ(m_Host.Raise(4000, 14, 0, 0, 1, 9), 0);
    // All three arrival events redraw the line, including the two that post nothing. Only code 1
    // with a non-zero NPC id leads to the post (3800,2).
    EXPECT_EQ(UIEvents(), std::vector<std::string>(3, TraceContinuation()));
    EXPECT_EQ(Lines("post (3800"),
              std::vector<std::string>{"post (3800,2) 9,0,0,0 sender=" + std::to_string(m_Host.QuestorId())});
}

TEST_F(HostHandlersTest, UsingTaskItems)
{
    Row(1);                                 // available
    Row(2);                                 // accepted below
    Row(3).MinLevel(90);                    // locked
    Row(4).Counter(4, 1).Repeatable(1).MinLevel(90);  // locked at its maximum done count
    Row(5);
    Row(6);
    m_pPictures->AddRow(BuildPictureRow(6, "", "", 0, "item text"));
    Start();
    Sync();
    Accept(2);
    Accept(4);
    STaskReplyHead head;
    head.nTaskId = 4;
    Reply(BuildCompletedReply(head));
    // The case with tip 30525 rests on this count; without it task 4 would be just another locked
    // task.
    ASSERT_EQ(Q().FindTask(4)->GetDoneCount(), 1);
    m_Host.UI().AddWindow("TaskItemWindow");
    Clear();

    // A task item of the task, used with the two values (a, b).
    auto use = [this](std::int32_t nTaskId, std::uint8_t nUseKind, std::int16_t nClass = 73) {
        // The item and the values live only for this call, which is enough because Raise runs the
        // handler before it returns.
        CHostItem item;
        // The handler finds the item class at 573, the use kind at 587 and the task id at 592 of
        // the template. Class 73 marks a task item.
        item.SetTemplateI16(573, nClass);
        item.SetTemplateByte(587, nUseKind);
        item.SetTemplateI32(592, nTaskId);
        const std::int32_t values[2] = {11, 22};
        // The cast to IItem has to come before the conversion to an integer, since the handler
        // gets a bare address and the IItem part need not start where the CHostItem does.
        return m_Host.Raise(3300, 5, reinterpret_cast<std::intptr_t>(static_cast<IItem*>(&item)),
                            reinterpret_cast<std::intptr_t>(values));
    };
    struct SCase
    {
        const char* pszName;
        std::int32_t nTaskId;
        std::uint8_t nUseKind;
        std::int16_t nClass;
        int nResult;
        std::vector<std::string> tips;
    };
    // Task 4 is locked by its level just like task 3, so its own tip shows that the done count is
    // checked before the lock.
    const SCase cases[] = {
        {"not a task item", 1, 6, 72, 0, {}},
        {"no such task", 404, 6, 73, 1, {}},
        {"on the log", 2, 6, 73, 1, {NumberedTip(30504)}},
        {"locked", 3, 6, 73, 1, {NumberedTip(20524)}},
        {"done count reached", 4, 6, 73, 1, {NumberedTip(30525)}},
        {"other use kind", 5, 7, 73, 0, {}},
    };
    for (const SCase& c : cases)
    {
        Clear();
        EXPECT_EQ(use(c.nTaskId, c.nUseKind, c.nClass), c.nResult) << c.pszName;
        EXPECT_EQ(Lines("tip"), c.tips) << c.pszName;
    }
    EXPECT_TRUE(m_Host.Items().ItemCommands().empty());
    EXPECT_EQ(use(1, 6), 1);
    // Use kind 6 on an available task issues one item command, made of the two event values and a
    // 0.
    EXPECT_EQ(m_Host.Items().ItemCommands(), (std::vector<std::vector<int>>{{11, 22, 0}}));

    Clear();
    EXPECT_EQ(use(6, 13), 1);
    EXPECT_EQ(Lines("window TaskItemWindow"),
              (std::vector<std::string>{"window TaskItemWindow cmd=409 param=0 value=-1 text=\"<p>item text</p>\"",
                                        "window TaskItemWindow cmd=302 param=0 value=22 text=\"<p>item text</p>\"",
                                        "window TaskItemWindow cmd=209 param=0 value=1 text=\"<p>item text</p>\""}));
    Clear();
    EXPECT_EQ(use(5, 13), 1);  // no picture row: nothing shown, still handled
    EXPECT_TRUE(Lines("window").empty());

    // An item without a view or a template, or no values, is not handled.
    CHostItem item;
    item.SetTemplateI16(573, 73);
    item.SetTemplateI32(592, 1);
    const std::int32_t values[2] = {1, 2};
    item.SetHasView(false);
    EXPECT_EQ(m_Host.Raise(3300, 5, reinterpret_cast<std::intptr_t>(static_cast<IItem*>(&item)),
                           reinterpret_cast<std::intptr_t>(values)),
              0);
    item.SetHasView(true);
    EXPECT_EQ(m_Host.Raise(3300, 5, reinterpret_cast<std::intptr_t>(static_cast<IItem*>(&item)), 0), 0);
    EXPECT_EQ(m_Host.Raise(3300, 5, 0, reinterpret_cast<std::intptr_t>(values)), 0);
}

TEST_F(HostHandlersTest, BeforeTheStartAndAfterTheStopTheHandlersReachNothing)
{
    ASSERT_TRUE(m_Host.Load());
    m_Host.InstallAutoNaviModule();
    const std::int32_t nHandle = 5;
    // Adds up ten results, so a single handler that answers 1 already shows in the total.
    auto raiseAll = [&] {
        int nHandled = 0;
        nHandled += m_Host.Raise(2600, 1156, 0, reinterpret_cast<std::intptr_t>(&nHandle));
        nHandled += m_Host.Raise(2600, 1701);
        nHandled += m_Host.Raise(4600, 2, 7, 1);
        nHandled += m_Host.ServerMessage(32, BuildBorderTasksMsg({}), 1);
        nHandled += m_Host.Raise(4000, 14, 0, 0, 2, 0);
        nHandled += m_Host.Raise(3300, 5, 0, 0);
        nHandled += m_Host.Raise(4600, 3, 1);
        nHandled += m_Host.Raise(2600, 1809);
        nHandled += m_Host.Raise(4900, 3);
        nHandled += m_Host.Raise(3300, 26, 0, 1);
        return nHandled;
    };
    EXPECT_EQ(raiseAll(), 0);
    // The NPC dialog's accept request and the windows' task actions are the module's own: they
    // end the dispatch all the same.
    auto raiseOwn = [&] {
        EXPECT_EQ(m_Host.Raise(2900, 3, 0, 1), 1);
        EXPECT_EQ(m_Host.Raise(kTaskAction, 2, 4, kAccept, 1, 0), 1);
        EXPECT_EQ(m_Host.Raise(kTaskAction, 2, 4, kSubmit, 1, 0), 1);
        EXPECT_EQ(m_Host.Raise(kTaskAction, 2, 3, kAccept, 1, 0), 0);
    };
    raiseOwn();
    // Clear has not run yet, so the empty transcript covers Load and both rounds of events.
    EXPECT_EQ(m_Host.Transcript().Lines().size(), 0u);
    Row(1, 9);
    Start();
    Sync();
    m_Host.Stop();
    Clear();
    EXPECT_EQ(raiseAll(), 0);
    raiseOwn();
    // The accept and submit requests answered 1 again, but after the stop no command may reach the
    // server.
    EXPECT_EQ(SentCommands(), std::vector<int>{});
}
