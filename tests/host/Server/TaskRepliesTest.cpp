// The task replies of message type 30 and the NPC appearance message 16 as the host delivers them:
// each handler's observable steps in their order (tips, posted events, user-interface events, NPC
// speech, chat lines, window commands, markers, requests), the task state they leave, refused
// replies, and short or malformed replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskWorld.h"

namespace
{
using Lines_t = std::vector<std::string>;

class TaskRepliesTest : public CTaskWorldTest
{
protected:
    // Task 100 ("狼"): kill three of target 480, talk to NPC 501; pictures on accept and completion.
    void AddWolfTask()
    {
        Row(100).Goal(0, 2, 480, 0, 3).Goal(1, 11, 501, 0, 1);
        Text(100, "狼", "", "去吧");
        Picture(100, "acc.png", "done.png");
    }
    std::string PictureCommand(int nCmd, const std::string& strValue, const std::string& strPicture) const
    {
        return "window TaskPictureWindow cmd=" + std::to_string(nCmd) + " param=0 value=" + strValue + " text=\"<pic=" +
               strPicture + ">\"";
    }
    std::string Log(int nLevel, const std::string& strSource, int nLine, const std::string& strText) const
    {
        return "log level=" + std::to_string(nLevel) + " GameLogic/Questor/" + strSource + ":" + std::to_string(nLine) +
               " " + strText;
    }
    std::string PostOf(const std::string& strEvent) const
    {
        return "post " + strEvent + " sender=" + std::to_string(m_Host.QuestorId());
    }
    int NpcAppears(int nHandle, int nTemplateId, std::uint8_t nKind = 5)
    {
        return m_Host.ServerMessage(16, BuildNpcAppearMsg({.nHandle = nHandle, .nActorKind = nKind,
                                                           .nTemplateId = nTemplateId, .nSize = 638}));
    }
    // The NPC in the host's world, then its appearance message.
    void NpcInView(int nHandle, int nTemplateId)
    {
        CHostActor& npc = m_Host.Actors().AddActor(nHandle);
        npc.SetType(5);
        npc.SetTemplateId(nTemplateId);
        NpcAppears(nHandle, nTemplateId);
    }
    // The names of the markers that are over an actor now.
    std::vector<std::string> LiveMarkers()
    {
        std::vector<std::string> names;
        for (const auto& pMarker : m_Host.Effects().Markers())
            if (!pMarker->IsRemoved() && !pMarker->IsGone())
                names.push_back(pMarker->Name());
        return names;
    }
};

constexpr int kNpcA = 49000101;
constexpr int kNpcB = 49000102;
constexpr int kMarkerNpc = 49300001;
} // namespace

TEST_F(TaskRepliesTest, AcceptReplyRunsItsStepsInOrder)
{
    AddWolfTask();
    Start();
    EXPECT_EQ(Reply(BuildAcceptedReply({.nTaskId = 100}, {.nTaskId = 100, .goals = {2, 1}, .limits = {9}})), 0);
    EXPECT_EQ(Record(), (Lines_t{
                           Tip(20501, "狼"),
                           Post(2900, 13),
                           UIEvent(83, "OnUpdateTaskDialog"),
                           UIEvent(162, "UpdateTaskTraceList"),
                           UIEvent(88, "OnShowTaskBtnEffect"),
                           "chat.npc_say npc=777 channel=4 " + Utf8ToGbk("去吧"),
                           PostOf("(2900,7) 100,0,0,0,0"),  // the accept follow-up
                           UIEvent(150, "OnTaskAccept", "100"),
                           UIEvent(161, "OnOpenTaskTraceList", "1"),
                           PictureCommand(409, "-1", "acc.png"),
                           PictureCommand(302, "-1", "acc.png"),
                           PictureCommand(209, "1", "acc.png"),
                       }));
    EXPECT_EQ(State(100), TS_ACCEPTED);
    EXPECT_EQ(m_Host.Questor()->GetGoalProgress(100, 0), 2);
    EXPECT_EQ(m_Host.Questor()->GetGoalProgress(100, 1), 1);
}

TEST_F(TaskRepliesTest, AcceptReplyNamesTheTaskAndTakesTheServerState)
{
    Row(200, 31);
    Row(201, 31);
    Row(202);
    SubRow(7, 200).Name(Utf8ToGbk("七号"));
    Text(200, "二百");
    Text(201, "二百零一");
    Text(202, "二百零二");
    Start();
    struct SCase
    {
        ByteVector reply;
        std::string strTip;
        int nState;
    };
    const std::vector<SCase> cases = {
        // A kind-31 task is named by its sub configuration; without a sub id by its text row.
        {BuildAcceptedReply({.nTaskId = 200}, {.nTaskId = 200, .nSubId = 7}), Tip(20501, "七号"), TS_ACCEPTED},
        {BuildAcceptedReply({.nTaskId = 201}, {.nTaskId = 201}), Tip(20501, "二百零一"), TS_ACCEPTED},
        // State byte 2: the goals are complete after the values are applied.
        {BuildAcceptedReply({.nTaskId = 202}, {.nTaskId = 202, .nState = 2}), Tip(20501, "二百零二"), TS_GOALS_COMPLETE},
    };
    for (const SCase& c : cases)
    {
        Clear();
        Reply(c.reply);
        EXPECT_EQ(Record({"tip 5 20501"}), Lines_t{c.strTip});
    }
    EXPECT_EQ(State(200), TS_ACCEPTED);
    EXPECT_EQ(Task(200)->GetSubId(), 7);
    EXPECT_EQ(State(202), TS_GOALS_COMPLETE);

    // A result with the flag 1 is handled like a success (the host event still ends the dispatch).
    Clear();
    Reply(BuildRemovedReply({.nTaskId = 201}));
    EXPECT_EQ(Reply(BuildAcceptedReply({.nResult = 20507, .nFlag = 1, .nTaskId = 201}, {.nTaskId = 201})), 1);
    EXPECT_EQ(State(201), TS_ACCEPTED);
    EXPECT_EQ(Record({"tip 5 20501"}), Lines_t{Tip(20501, "二百零一")});
}

TEST_F(TaskRepliesTest, AnAcceptRecordThatTheTaskCannotTakeTellsOfNoAccept)
{
    Row(200, 31);
    SubRow(7, 200);
    Start();
    const int nBefore = State(200);
    Accept(200, {1}, 2, 99);  // no sub row 99
    const Lines_t lines = Record();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("accept reply for task 200 not taken"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].rfind("log level=2 GameLogic/Questor/TaskNetworkLogic:", 0), 0u) << lines[0];
    EXPECT_EQ(State(200), nBefore);
    EXPECT_EQ(Task(200)->GetSubId(), -1);
}

TEST_F(TaskRepliesTest, AcceptReplyOpensTheDialogOrPostsForSpecialTasks)
{
    Row(13);
    Row(400, 12);
    Row(401, 2);
    SubRow(8, 400);
    SubRow(9, 401);
    SubText(90, "", "家族");
    Start();
    Accept(13);
    EXPECT_TRUE(m_Host.Transcript().Contains(PostShort(2900, 10)));  // a starter task

    // Sub-goal kinds other than 7, 25, 27 and 31 reopen the NPC dialog after the accept.
    Clear();
    Accept(400, {}, 1, 8);
    EXPECT_EQ(Record({"ui.event 80"}), Lines_t{UIEvent(80, "OnOpenNpcDlg", "1,1,400")});
    EXPECT_TRUE(Record({"chat."}).empty());  // kind 12 has no accept speech here

    // A family task's NPC speaks its goal text on channel 3.
    Clear();
    Accept(401, {}, 1, 9, 90);
    EXPECT_EQ(Record({"chat."}), Lines_t{"chat.npc_say npc=777 channel=3 " + Utf8ToGbk("家族")});
}

TEST_F(TaskRepliesTest, CompletionReplyRunsItsStepsInOrder)
{
    AddWolfTask();
    Row(200, 31);
    Start();
    Accept(100);
    Accept(200);
    Clear();

    // A refused completion that carried the flag shows its result code and changes nothing.
    EXPECT_EQ(Reply(BuildCompletedReply({.nResult = 20507, .nFlag = 1, .nTaskId = 100})), 1);
    EXPECT_EQ(Record(), Lines_t{NumberedTip(20507)});
    EXPECT_EQ(State(100), TS_ACCEPTED);

    Clear();
    EXPECT_EQ(Reply(BuildCompletedReply({.nTaskId = 100})), 0);
    EXPECT_EQ(Record(), (Lines_t{
                           Tip(20502, "狼"),
                           Post(2900, 14),
                           UIEvent(83, "OnUpdateTaskDialog"),
                           UIEvent(162, "UpdateTaskTraceList"),
                           PostOf("(2900,5) 100,-1,0,0,0"),  // the completion follow-up
                           UIEvent(151, "OnTaskFinish", "100"),
                           PictureCommand(409, "-1", "done.png"),
                           PictureCommand(302, "-1", "done.png"),
                           PictureCommand(209, "1", "done.png"),
                           "image.create UI/Task/Image7.ani frames=1",  // the completion image of the row
                       }));
    EXPECT_EQ(State(100), TS_FINISHED);

    // A kind-31 task without a sub configuration is completed with an empty name.
    Clear();
    Reply(BuildCompletedReply({.nTaskId = 200}));
    EXPECT_EQ(Record({"tip"}), Lines_t{"tip 5 20502 "});

    // Without a configuration row: the log line alone.
    Clear();
    Reply(BuildCompletedReply({.nTaskId = 999}));
    EXPECT_EQ(Record(), Lines_t{Log(2, "TaskNetworkLogic", 1129,
                                   "completion reply for task 999 without a configuration row")});
}

TEST_F(TaskRepliesTest, ProgressReplyMovesTheGoalsAndTheState)
{
    AddWolfTask();
    Start();
    Accept(100);
    Clear();
    Reply(BuildProgressReply({.nTaskId = 100}, {.nSubType = 2, .nList = 1, .nIndex = 0, .nValue = 3}));
    EXPECT_EQ(State(100), TS_GOALS_COMPLETE);
    EXPECT_EQ(Record({"ui.event"}), (Lines_t{UIEvent(153, "OnTaskUpdate", "100,2,480,0,3"),
                                          UIEvent(83, "OnUpdateTaskDialog"), UIEvent(162, "UpdateTaskTraceList")}));

    Reply(BuildProgressReply({.nTaskId = 100}, {.nSubType = 1, .nList = 1, .nIndex = 0, .nValue = 2}));
    EXPECT_EQ(State(100), TS_ACCEPTED);  // a goal fell back
    EXPECT_EQ(m_Host.Questor()->GetGoalProgress(100, 0), 2);

    Clear();
    Reply(BuildProgressReply({.nTaskId = 100}, {.nSubType = 3, .nList = 2}));
    EXPECT_EQ(State(100), TS_FAILED);
    EXPECT_EQ(Record({"chat."}), Lines_t{"chat.line " + Utf8ToGbk("任务失败：狼")});
    EXPECT_TRUE(m_Host.Net().Sent().empty());  // not a practice task
}

TEST_F(TaskRepliesTest, APracticeTaskThatFailsInAPracticeMapTellsTheServer)
{
    Row(300, 5);
    Start();
    for (const auto& [nMap, bSent] : std::vector<std::pair<int, bool>>{
             {999999, false}, {1000000, true}, {2000000, true}, {2000001, false}})
    {
        Accept(300);
        Clear();
        m_Host.Actors().SetCurrentMapId(nMap);
        Reply(BuildProgressReply({.nTaskId = 300}, {.nSubType = 3}));
        EXPECT_EQ(State(300), TS_FAILED);
        ASSERT_EQ(m_Host.Net().Sent().size(), bSent ? 1u : 0u) << nMap;
        if (bSent)
        {
            EXPECT_EQ(m_Host.Net().Sent()[0].nType, 43);
            EXPECT_EQ(m_Host.Net().Sent()[0].bytes, ByteVector{2});  // command 2: failed in a practice map
        }
    }
}

TEST_F(TaskRepliesTest, RemovalReplyRunsItsStepsInOrder)
{
    AddWolfTask();
    Start();
    Accept(100);
    Clear();
    Reply(BuildRemovedReply({.nTaskId = 100}));
    EXPECT_EQ(Record(), (Lines_t{
                           Tip(20504, "狼"),
                           UIEvent(83, "OnUpdateTaskDialog"),
                           UIEvent(162, "UpdateTaskTraceList"),
                           UIEvent(152, "OnTaskRemove", "100"),
                           "npc.talk_goal key=501 8,146",
                           Post(2900, 18),
                       }));
    EXPECT_EQ(State(100), TS_AVAILABLE);

    Clear();
    Reply(BuildRemovedReply({.nTaskId = 999}));  // no such task: nothing but the host's own post
    EXPECT_EQ(Record(), Lines_t{Post(2900, 18)});
}

TEST_F(TaskRepliesTest, RefusedRepliesShowTheTipOfTheirResultCode)
{
    AddWolfTask();
    Start();
    const std::vector<std::pair<int, std::string>> cases = {
        {20503, Tip(20503, "")},      {20516, Tip(20516, "")},      {20528, Tip(20528, "")},
        {20538, Tip(20538, "")},      {20540, Tip(20540, "")},      {20549, Tip(20549, "")},
        {20507, Tip(20507, "狼")},    {20513, Tip(20513, "狼")},    {20525, Tip(20525, "狼")},
        {30501, Tip(30501, "0次")},   {20539, NumberedTip(20539)},  {20504, NumberedTip(20504)},
        {20550, NumberedTip(20550)},  {12345, NumberedTip(12345)},  {-2, NumberedTip(-2)},
    };
    for (const auto& [nCode, strTip] : cases)
    {
        Clear();
        EXPECT_EQ(Reply(BuildAcceptedReply({.nResult = static_cast<std::int16_t>(nCode), .nTaskId = 100},
                                           {.nTaskId = 100})),
                  1);
        EXPECT_EQ(Record(), (Lines_t{Log(3, "TaskNetworkLogic", 414,
                                        "task reply refused with result " + std::to_string(nCode)),
                                    strTip}))
            << nCode;
    }
    EXPECT_NE(State(100), TS_ACCEPTED);

    // A refused reply for a task without a configuration row is logged without a tip.
    Clear();
    Reply(BuildCompletedReply({.nResult = 20507, .nTaskId = 999}));
    EXPECT_EQ(Record(), Lines_t{Log(3, "TaskNetworkLogic", 414, "task reply refused with result 20507")});
}

TEST_F(TaskRepliesTest, UnknownReplyTypesAreIgnoredWithoutALogLine)
{
    AddWolfTask();
    Start();
    for (const std::uint8_t nType : {0, 5, 7, 9, 10, 13, 255})
    {
        EXPECT_EQ(Reply(BuildTaskReply({.nTaskId = 100}, nType, {1, 2, 3})), 0);
        EXPECT_TRUE(Record().empty()) << int{nType};
    }
}

TEST_F(TaskRepliesTest, FullStateReplyRestoresTheTasks)
{
    AddWolfTask();
    Row(3);
    Row(50).Counter(3, 5);
    Row(51).Counter(3, 5);
    Row(60, 9);
    Row(61, 10);
    Row(70, 5);
    Row(80, 32).Counter(3, 0);
    Row(81);
    Start();

    STaskListFields list;
    list.bitmap = CompletedTaskBitmap({3, 4});  // task 4 has no configuration row
    list.counters = {{.nKind = 1, .nId = 50, .nValue = 7}, {.nKind = 1, .nId = 51, .nValue = -1}};
    list.states = {{.nTaskId = 100, .nState = 1, .goals = {2}}};
    list.cycles = {{.nTaskId = 80, .nBonus = 4, .nCycle = 2}};
    list.nPracticeValue = 1;
    list.nBorderFlag = 1;
    EXPECT_EQ(Reply(BuildTaskListReply({}, list)), 0);

    EXPECT_EQ(Record({"log"}), Lines_t{Log(3, "Questor", 409, "completed task 4 has no configuration row")});
    EXPECT_EQ(State(3), TS_FINISHED);
    EXPECT_EQ(State(100), TS_ACCEPTED);
    EXPECT_EQ(m_Host.Questor()->GetGoalProgress(100, 0), 2);
    EXPECT_EQ(State(81), TS_AVAILABLE);  // every task has left the new state
    EXPECT_EQ(Task(80)->GetCycle(), 2);
    EXPECT_EQ(Task(80)->GetMaxDoneCount(), 14);  // cycle bonus 4 + 10
    EXPECT_EQ(m_Host.Questor()->GetPracticeTaskState(), 1);  // 2 - the practice value
    EXPECT_EQ(State(60), TS_AVAILABLE);  // border tasks start disabled: the border flag opened them
    EXPECT_EQ(State(61), TS_AVAILABLE);
    EXPECT_EQ(Record({"post", "ui.event"}), (Lines_t{Post(2900, 6), UIEvent(161, "OnOpenTaskTraceList", "1")}));

    // Counters: the count is the server's (0 for a negative value); the limit grows to the value.
    EXPECT_EQ(Task(50)->GetDoneCount(), 7);
    EXPECT_EQ(Task(51)->GetDoneCount(), 0);
    Accept(50);
    Accept(51);
    EXPECT_EQ(Task(50)->GetDoneCount(), 7);  // min(7 + 1, limit 7)
    EXPECT_EQ(Task(51)->GetDoneCount(), 1);

    // A cycle record count of 40 reads the 12 records of the body: read on, the 13th record would be
    // the practice value (task 81) followed by the counter records.
    STaskListFields oversized;
    oversized.cycleCount = 40;
    oversized.nPracticeValue = 81;
    oversized.counters = {{.nKind = 1, .nId = 50, .nValue = 3}};
    Reply(BuildTaskListReply({}, oversized));
    EXPECT_EQ(Task(81)->GetCycle(), 0);
    EXPECT_EQ(m_Host.Questor()->GetPracticeTaskState(), -79);
}

TEST_F(TaskRepliesTest, TheCountersOfAFullStateBelongToTheServersDay)
{
    Row(50).Counter(3, 5);
    Start();
    STaskListFields list;
    list.counters = {{.nKind = 1, .nId = 50, .nValue = 3}};
    // 23:59:50 local time: the counters are those of the day that ends; the day check, which looks
    // 15 seconds ahead, resets them at its midnight as it does every night.
    m_Host.Time().SetServerTime(1356969600 + 86400 - 10);
    Reply(BuildTaskListReply({}, list));
    EXPECT_EQ(Task(50)->GetDoneCount(), 3);
    for (int i = 0; i < 40; ++i)
        m_Host.Update(16);
    EXPECT_EQ(Task(50)->GetDoneCount(), 0);
    // A full state later that day keeps its counters for the rest of the day.
    m_Host.Time().SetServerTime(1356969600 + 86400 + 12 * 3600);
    Reply(BuildTaskListReply({}, list));
    for (int i = 0; i < 40; ++i)
        m_Host.Update(16);
    EXPECT_EQ(Task(50)->GetDoneCount(), 3);
    m_Host.Time().SetServerTime(1356969600 + 2 * 86400 + 60);
    for (int i = 0; i < 20; ++i)
        m_Host.Update(16);
    EXPECT_EQ(Task(50)->GetDoneCount(), 0);
}

TEST_F(TaskRepliesTest, AFullStateBeforeTheServersTimeKeepsItsCountersWhenTheTimeArrives)
{
    Row(50).Counter(3, 5);
    m_Host.Time().SetServerTime(0);  // the server has not sent its time yet
    Start();
    STaskListFields list;
    list.counters = {{.nKind = 1, .nId = 50, .nValue = 3}};
    Reply(BuildTaskListReply({}, list));
    for (int i = 0; i < 40; ++i)
        m_Host.Update(16);
    m_Host.Time().SetServerTime(1356969600 + 12 * 3600);
    for (int i = 0; i < 40; ++i)
        m_Host.Update(16);
    EXPECT_EQ(Task(50)->GetDoneCount(), 3);
}

TEST_F(TaskRepliesTest, CyclePracticeAndActorTipReplies)
{
    Row(70, 5);
    Row(80, 32).Counter(3, 0);
    Start();
    Reply(BuildCycleReply({}, {.nTaskId = 80, .nBonus = 6, .nCycle = 3}));
    EXPECT_EQ(Task(80)->GetCycle(), 3);
    EXPECT_EQ(Task(80)->GetMaxDoneCount(), 16);
    Reply(BuildCycleReply({}, {.nTaskId = 999, .nBonus = 1, .nCycle = 1}));  // no such task
    EXPECT_EQ(Task(80)->GetMaxDoneCount(), 16);

    Reply(BuildPracticeStateReply({}, -3));
    EXPECT_EQ(m_Host.Questor()->GetPracticeTaskState(), 5);

    CHostActor& robber = m_Host.Actors().AddActor(55, (std::int64_t{2} << 32) | 7);
    robber.SetName(Utf8ToGbk("强盗"));
    m_Host.Actors().AddActor(56, 8);  // an actor without a name
    Clear();
    Reply(BuildActorTipReply({}, {.nTipCode = 30512, .nActorLow = 7, .nActorHigh = 2}));
    Reply(BuildActorTipReply({}, {.nTipCode = 30512, .nActorLow = 7}));
    Reply(BuildActorTipReply({}, {.nTipCode = 30513, .nActorLow = 8}));
    Reply(BuildActorTipReply({}, {.nSubType = 1, .nTipCode = 30514}));
    EXPECT_EQ(Record(), (Lines_t{Tip(30512, "强盗"), Tip(30512, "某人"), "tip 5 30513 "}));
}

TEST_F(TaskRepliesTest, ShortAndMalformedRepliesReadOnlyWhatIsThere)
{
    AddWolfTask();
    Row(70, 5);
    Row(80, 32).Counter(3, 0);
    Start();
    STaskListFields list;
    list.bitmap = CompletedTaskBitmap({100});
    list.states = {{.nTaskId = 100, .goals = {1, 1}}};
    list.cycles = {{.nTaskId = 80, .nKind = 5, .nBonus = 1, .nCycle = 1}};
    list.counters = {{.nKind = 2, .nId = 32, .nValue = 1}};
    const std::vector<ByteVector> replies = {
        BuildAcceptedReply({.nTaskId = 100}, {.nTaskId = 100, .nState = 2, .goals = {1, 1}, .limits = {3}}),
        BuildCompletedReply({.nTaskId = 100}),
        BuildProgressReply({.nTaskId = 100}, {.nSubType = 2, .nValue = 1}),
        BuildRemovedReply({.nTaskId = 100}),
        BuildTaskListReply({}, list),
        BuildTaskListReply({}, {.bitmapLength = 65535, .cycleCount = 127, .counterCount = 255, .stateCount = 127}),
        BuildCycleReply({}, {.nTaskId = 80, .nKind = 5, .nBonus = 2, .nCycle = 2}),
        BuildActorTipReply({}, {.nTipCode = 30512, .nActorLow = 7}),
        BuildPracticeStateReply({}, 1),
        BuildAcceptedReply({.nResult = 30501, .nTaskId = 100}, {.nTaskId = 100}),
    };
    // Every reply cut at every length up to its head and body's first fields, then near its end.
    for (const ByteVector& reply : replies)
    {
        for (std::size_t n = 0; n <= reply.size(); n += n < 140 ? 1 : 97)
        {
            Reply(ByteVector(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(n)));
            m_Host.Pump();
        }
        Reply(ByteVector(reply.begin(), reply.end() - 1));
    }
    // Counts far beyond their records: the bitmap's 800 bytes, no state or cycle record is read.
    Clear();
    Reply(BuildTaskListReply({}, {.bitmapLength = 65535, .cycleCount = -1, .counterCount = 255, .stateCount = -1}));
    EXPECT_EQ(Record({"log"}), Lines_t{});
    EXPECT_EQ(m_Host.ServerMessage(30, {}), 0);  // no payload
}

TEST_F(TaskRepliesTest, TheCompletedTaskBitmapIsReadUpTo800Bytes)
{
    Row(6399);
    Row(6400);
    Start();
    STaskListFields list;
    list.bitmap = CompletedTaskBitmap({6399});
    list.bitmap.resize(800);
    list.bitmapLength = 1000;
    ByteVector reply = BuildTaskListReply({}, list);
    Reply(reply);
    EXPECT_EQ(State(6399), TS_FINISHED);
    EXPECT_EQ(State(6400), TS_AVAILABLE);
}

TEST_F(TaskRepliesTest, AFinishedBitClosesTheGroupOfATaskThatNamesAJob)
{
    Row(20).RequiredJob(2).GroupKey(7);
    Row(21).GroupKey(7);
    Row(22).GroupKey(7);
    Row(30).GroupKey(8);  // a group, but no job: finishing it closes nothing
    Row(31).GroupKey(8);
    m_Host.Actors().Player().SetJob(2);
    Start();
    STaskListFields first;
    first.states = {{.nTaskId = 22, .nState = 1}};
    Reply(BuildTaskListReply({}, first));
    ASSERT_EQ(State(22), TS_ACCEPTED);
    // The second full state resets the tasks first: task 22 is new again when the group closes.
    STaskListFields list;
    list.bitmap = CompletedTaskBitmap({20, 30});
    list.states = {{.nTaskId = 22, .nState = 1}};
    Reply(BuildTaskListReply({}, list));
    EXPECT_EQ(State(20), TS_FINISHED);
    EXPECT_EQ(State(21), TS_FINISHED);  // closed with its group
    EXPECT_EQ(State(22), TS_ACCEPTED);  // finished by the close, then named by a state record
    EXPECT_EQ(State(30), TS_FINISHED);
    EXPECT_EQ(State(31), TS_AVAILABLE);
}

TEST_F(TaskRepliesTest, GuideMarkersFollowTask10)
{
    Row(10);
    Start();
    m_Host.Actors().AddActor(21);
    m_Host.Actors().AddActor(22);
    const Lines_t markersOfA = {
        "marker.create Effect/Task/GuideMarkA.eff",        "marker.offset Effect/Task/GuideMarkA.eff -80,-159",
        "marker.create Effect/Task/GuideArrow.eff",        "marker.offset Effect/Task/GuideArrow.eff -105,-190",
        "marker.attach Effect/Task/GuideArrow.eff point=9 handle=1",
        "marker.attach Effect/Task/GuideMarkA.eff point=9 handle=2",
    };
    // NPC A comes into view while task 10 is neither on the log nor finished: its markers show.
    EXPECT_EQ(NpcAppears(21, kNpcA), 0);
    EXPECT_EQ(Record({"marker."}), markersOfA);
    Clear();
    NpcAppears(22, kNpcB);
    NpcAppears(21, kNpcA);  // shown already
    EXPECT_TRUE(Record({"marker."}).empty());

    // Task 10 accepted while nothing is finished: NPC A's markers go, NPC B's come.
    Accept(10);
    EXPECT_EQ(Record({"marker."}), (Lines_t{
                                      "marker.remove Effect/Task/GuideMarkA.eff",
                                      "marker.remove Effect/Task/GuideArrow.eff",
                                      "marker.create Effect/Task/GuideMarkB.eff",
                                      "marker.offset Effect/Task/GuideMarkB.eff -80,-159",
                                      "marker.create Effect/Task/GuideArrow.eff",
                                      "marker.offset Effect/Task/GuideArrow.eff -105,-190",
                                      "marker.attach Effect/Task/GuideArrow.eff point=9 handle=3",
                                      "marker.attach Effect/Task/GuideMarkB.eff point=9 handle=4",
                                  }));
    // Task 10 completed: every marker goes.
    Clear();
    Reply(BuildCompletedReply({.nTaskId = 10}));
    EXPECT_EQ(Record({"marker."}), (Lines_t{"marker.remove Effect/Task/GuideMarkB.eff",
                                           "marker.remove Effect/Task/GuideArrow.eff"}));
    EXPECT_EQ(m_Host.Effects().LiveMarkerCount(), 0);
}

TEST_F(TaskRepliesTest, GivingTask10UpTakesNpcBsMarkersAwayBeforeNpcAsComeBack)
{
    Row(10);
    Start();
    m_Host.Actors().AddActor(21);
    m_Host.Actors().AddActor(22);
    NpcAppears(21, kNpcA);
    NpcAppears(22, kNpcB);
    Accept(10);
    Clear();
    Reply(BuildRemovedReply({.nTaskId = 10}));
    EXPECT_EQ(Record({"marker.create", "marker.remove"}),
              (Lines_t{"marker.remove Effect/Task/GuideMarkB.eff", "marker.remove Effect/Task/GuideArrow.eff",
                       "marker.create Effect/Task/GuideMarkA.eff", "marker.create Effect/Task/GuideArrow.eff"}));
    EXPECT_EQ(m_Host.Effects().LiveMarkerCount(), 2);
}

TEST_F(TaskRepliesTest, GuideMarkersStayWhenTask10IsAcceptedAfterOtherTasksWereFinished)
{
    Row(10);
    Row(11);
    Start();
    m_Host.Actors().AddActor(21);
    Accept(11);
    Reply(BuildCompletedReply({.nTaskId = 11}));
    NpcAppears(21, kNpcA);
    Clear();
    Accept(10);
    EXPECT_TRUE(Record({"marker."}).empty());
    EXPECT_EQ(m_Host.Effects().LiveMarkerCount(), 2);
}

TEST_F(TaskRepliesTest, MarkersThatCannotBeAttachedAreRemovedAndAGoneNpcForgetsItsMarkers)
{
    Row(10);
    Start();
    m_Host.Actors().AddActor(21);
    m_Host.Actors().AddActor(22);
    m_Host.EffectAttach().SetFails(true);
    NpcAppears(21, kNpcA);
    EXPECT_EQ(Record({"marker.attach", "marker.remove"}),
              (Lines_t{"marker.attach_failed Effect/Task/GuideArrow.eff point=9", "marker.remove Effect/Task/GuideArrow.eff",
                       "marker.attach_failed Effect/Task/GuideMarkA.eff point=9", "marker.remove Effect/Task/GuideMarkA.eff"}));
    m_Host.EffectAttach().SetFails(false);
    Clear();
    NpcAppears(21, kNpcA);  // not kept after the failure: shown again
    EXPECT_EQ(Record({"marker.attach"}).size(), 2u);

    // NPC A leaves the view: its markers went with it, so the accept of task 10 removes nothing.
    const std::int32_t nHandle = 21;
    m_Host.Raise(2600, 1156, 0, reinterpret_cast<std::intptr_t>(&nHandle));
    m_Host.Actors().RemoveActor(21);
    Clear();
    NpcAppears(22, kNpcB);
    Accept(10);
    EXPECT_TRUE(Record({"marker.remove", "marker.used_after_remove"}).empty());
    EXPECT_EQ(Record({"marker.create"}), (Lines_t{"marker.create Effect/Task/GuideMarkB.eff",
                                                 "marker.create Effect/Task/GuideArrow.eff"}));
}

TEST_F(TaskRepliesTest, ASecondMarkerLeftWithoutItsFirstIsReplacedNotStacked)
{
    Row(10);
    Start();
    m_Host.EffectAttach().SetFailingMarker("Effect/Task/GuideMarkA.eff");
    NpcInView(21, kNpcA);
    EXPECT_EQ(LiveMarkers(), (Lines_t{"Effect/Task/GuideArrow.eff"}));
    // Each later update shows the pair again, in place of what is left of the last one.
    NpcAppears(21, kNpcA);
    NpcAppears(21, kNpcA);
    EXPECT_EQ(LiveMarkers(), (Lines_t{"Effect/Task/GuideArrow.eff"}));
    m_Host.EffectAttach().SetFailingMarker("");
    NpcAppears(21, kNpcA);
    EXPECT_EQ(LiveMarkers(), (Lines_t{"Effect/Task/GuideMarkA.eff", "Effect/Task/GuideArrow.eff"}));
    Clear();
    m_Host.Stop();
    EXPECT_TRUE(LiveMarkers().empty());
}

TEST_F(TaskRepliesTest, TheMarkerNpcGetsMarkersThatAreNotKept)
{
    Start();
    m_Host.Actors().AddActor(23);
    NpcAppears(23, kMarkerNpc);
    EXPECT_EQ(Record({"marker."}), (Lines_t{
                                      "marker.create Effect/Task/GuideMarkC.eff",
                                      "marker.offset Effect/Task/GuideMarkC.eff -62,-159",
                                      "marker.create Effect/Task/GuideArrow.eff",
                                      "marker.offset Effect/Task/GuideArrow.eff -105,-190",
                                      "marker.attach Effect/Task/GuideArrow.eff point=9 handle=1",
                                      "marker.attach Effect/Task/GuideMarkC.eff point=9 handle=2",
                                  }));
    // Not in view: the markers are made and removed at once. Not an NPC, or cut short: nothing.
    Clear();
    NpcAppears(99, kMarkerNpc);
    EXPECT_EQ(Record({"marker.create", "marker.remove", "marker.attach"}),
              (Lines_t{"marker.create Effect/Task/GuideMarkC.eff", "marker.create Effect/Task/GuideArrow.eff",
                       "marker.remove Effect/Task/GuideArrow.eff", "marker.remove Effect/Task/GuideMarkC.eff"}));
    Clear();
    NpcAppears(23, kMarkerNpc, 2);
    m_Host.ServerMessage(16, BuildNpcAppearMsg({.nHandle = 23, .nTemplateId = kMarkerNpc, .nSize = 16}));
    EXPECT_TRUE(Record().empty());
}

TEST_F(TaskRepliesTest, AStopTakesBackTheMarkersItPlacedAndTheNextSessionPlacesItsOwn)
{
    Row(10);
    Start();
    NpcInView(21, kNpcA);
    NpcInView(22, kNpcB);
    NpcInView(23, kMarkerNpc);
    Accept(10);
    const Lines_t markersOfB = {"Effect/Task/GuideMarkB.eff", "Effect/Task/GuideArrow.eff"};
    ASSERT_EQ(LiveMarkers().size(), 4u);  // NPC B's pair and the marker NPC's pair

    // The stop takes every marker back through the operation that removes it.
    Clear();
    m_Host.Stop();
    EXPECT_EQ(Record({"marker."}), (Lines_t{"marker.remove Effect/Task/GuideMarkB.eff",
                                           "marker.remove Effect/Task/GuideArrow.eff",
                                           "marker.remove Effect/Task/GuideMarkC.eff",
                                           "marker.remove Effect/Task/GuideArrow.eff"}));
    EXPECT_TRUE(LiveMarkers().empty());

    // The next session (the host keeps its tables): the server restores task 10 on the log and the
    // NPCs come into view again.
    m_Host.Start();
    Clear();
    STaskListFields list;
    list.states = {{.nTaskId = 10}};
    Reply(BuildTaskListReply({}, list));
    NpcAppears(21, kNpcA);
    NpcAppears(22, kNpcB);
    EXPECT_EQ(LiveMarkers(), markersOfB);
    // Task 10 done: nothing stays.
    Reply(BuildCompletedReply({.nTaskId = 10}));
    EXPECT_TRUE(LiveMarkers().empty());
    EXPECT_TRUE(Record({"marker.used_after"}).empty());
}

TEST_F(TaskRepliesTest, AnNpcBackAsAnotherActorCarriesNewMarkersAndTheStopTakesBackOnlyThose)
{
    Row(10);
    Start();
    const Lines_t markersOfA = {"Effect/Task/GuideMarkA.eff", "Effect/Task/GuideArrow.eff"};
    const Lines_t markersOfB = {"Effect/Task/GuideMarkB.eff", "Effect/Task/GuideArrow.eff"};
    NpcInView(21, kNpcA);
    // The host clears its world without telling the module, and NPC A comes back as another actor.
    m_Host.Actors().ClearActors();
    NpcInView(31, kNpcA);
    EXPECT_EQ(LiveMarkers(), markersOfA);
    // Task 10 accepted: NPC B's pair shows; B comes back as another actor too, and the late word
    // that its earlier actor left takes nothing from the new one.
    NpcInView(22, kNpcB);
    Accept(10);
    EXPECT_EQ(LiveMarkers(), markersOfB);
    m_Host.Actors().ClearActors();
    NpcInView(32, kNpcB);
    const std::int32_t nEarlier = 22;
    m_Host.Raise(2600, 1156, 0, reinterpret_cast<std::intptr_t>(&nEarlier));
    EXPECT_EQ(LiveMarkers(), markersOfB);
    // The stop takes back the pair over the actor in view and calls into nothing that went.
    Clear();
    m_Host.Stop();
    EXPECT_EQ(Record({"marker."}), (Lines_t{"marker.remove Effect/Task/GuideMarkB.eff",
                                           "marker.remove Effect/Task/GuideArrow.eff"}));
    EXPECT_TRUE(LiveMarkers().empty());
}

TEST_F(TaskRepliesTest, AStopOnlyForgetsTheMarkersOfNpcsThatLeftTheWorld)
{
    Row(10);
    Start();
    NpcInView(21, kNpcA);
    NpcInView(23, kMarkerNpc);
    ASSERT_EQ(LiveMarkers().size(), 4u);
    // The host clears its world without telling the module: the markers went with their NPCs.
    m_Host.Actors().ClearActors();
    // An actor that took a handle of theirs is not the NPC its markers were over.
    m_Host.Actors().AddActor(21).SetTemplateId(4100);
    Clear();
    m_Host.Stop();
    EXPECT_TRUE(Record({"marker."}).empty());
    // Nor does the next session touch them.
    m_Host.Start();
    Sync();
    NpcInView(24, kNpcA);
    Accept(10);
    m_Host.Stop();
    EXPECT_TRUE(Record({"marker.used_after"}).empty());
    EXPECT_TRUE(LiveMarkers().empty());
}
