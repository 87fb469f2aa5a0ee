// The beginner guidance through the loaded library: the guide windows that each guide step shows or
// closes by whether its task is on the log, the branch variants of steps 13 and 16, the guidance
// check with its command 9 messages, and the item and bag events that run guide steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteReader.h"
#include "HostWorld.h"

namespace
{
using Lines_t = std::vector<std::string>;

class GuidanceTest : public CHostWorldTest
{
protected:
    int GuideEvent(int nStep) { return m_Host.Raise(2900, 8, nStep); }
    int GuideCheck(int nStep, int nFlag) { return m_Host.Raise(2900, 9, nStep, nFlag); }
    Lines_t Windows() { return Lines("window."); }
    static std::string Close(const std::string& strWindow) { return "window.close " + strWindow; }
    static std::string Guide(const std::string& strWindow, const std::string& strUtf8Text)
    {
        return "window.guide " + strWindow + " " + Utf8ToGbk(strUtf8Text);
    }
    // The command 9 messages sent, as (task id, target count).
    std::vector<std::pair<int, int>> GuidanceCommands()
    {
        std::vector<std::pair<int, int>> commands;
        for (const SSentMessage& message : m_Host.Net().Sent())
        {
            const CByteReader bytes(message.bytes.data(), message.bytes.size());
            if (message.nType == 30 && bytes.U8(0) == 9)
                commands.emplace_back(bytes.I32(1), bytes.I32(5));
        }
        return commands;
    }
};

const std::string kText10 = "点击这里查看你的第一个任务";
const std::string kText11 = "点击任务追踪中的名字可以自动寻路";
} // namespace

TEST_F(GuidanceTest, EachStepShowsItsTextUntilItsTaskIsTakenAndThenClosesItsWindows)
{
    struct SCase
    {
        int nStep;
        Lines_t notOnLog;
        Lines_t onLog;
    };
    const SCase cases[] = {
        {2, {}, {Close("GuideStartWindow"), Close("GuideBagWindowA"), Close("GuideBagWindowB")}},
        {3, {}, {Close("GuideTraceWindow")}},
        {4, {}, {Close("GuideEquipWindow")}},
        {5, {}, {Close("GuideEquipWindow")}},
        {6, {}, {Close("GuideSkillWindow")}},
        {7, {}, {}},
        {10, {Guide("MainToolBar", kText10)}, {Close("MainToolBar")}},
        {11, {Guide("GuideTraceWindow", kText11)}, {Close("GuideTraceWindow")}},
    };
    for (const SCase& c : cases)
        Row(c.nStep);
    Start();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nStep);
        EXPECT_EQ(GuideEvent(c.nStep), 1);
        EXPECT_EQ(Windows(), c.notOnLog);
        Accept(c.nStep);
        Clear();
        EXPECT_EQ(GuideEvent(c.nStep), 1);
        EXPECT_EQ(Windows(), c.onLog);
        Clear();
    }
}

TEST_F(GuidanceTest, TheBranchPicksTheVariantTaskButTheStepPicksTheWindow)
{
    Row(13);
    Row(15);
    Row(16).Goal(0, 7, 0, 0, 3);
    Row(17);
    Start();
    // Branch 3: step 13 looks at task 15.
    m_Host.Actors().Player().SetBranch(3);
    Accept(13);
    Clear();
    GuideEvent(13);
    EXPECT_TRUE(Windows().empty());
    Accept(15);
    Clear();
    GuideEvent(13);
    EXPECT_EQ(Windows(), Lines_t{Close("GuideTraceWindow")});
    Clear();

    // Branch 1: the check of step 16 looks at task 16 itself, the event at task 17.
    m_Host.Actors().Player().SetBranch(1);
    Accept(16);
    Clear();
    EXPECT_EQ(GuideCheck(16, 0), 1);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(GuidanceCommands(), (std::vector<std::pair<int, int>>{{16, 3}}));
    Accept(17);
    Clear();
    GuideEvent(16);
    EXPECT_EQ(Windows(), Lines_t{Close("GuideBranchWindow")});
}

TEST_F(GuidanceTest, TheCheckSendsOneCommandPerGuidanceGoalOfATaskOnTheLog)
{
    Row(3).Goal(0, 7, 0, 0, 2).Goal(1, 1, 1000100, 0, 4).Goal(2, 7, 0, 0, 5);
    Start();
    EXPECT_EQ(GuideCheck(3, 1), 1);  // not on the log: nothing
    EXPECT_TRUE(m_Host.Net().Sent().empty());
    Accept(3);
    Clear();
    // With the flag the windows are left alone.
    GuideCheck(3, 1);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(GuidanceCommands(), (std::vector<std::pair<int, int>>{{3, 2}, {3, 5}}));
    ASSERT_EQ(m_Host.Net().Sent().size(), 2u);
    EXPECT_EQ(m_Host.Net().Sent()[0].bytes, (std::vector<std::uint8_t>{
                                                9,           // command 9: guidance goal
                                                3, 0, 0, 0,  // task id 3
                                                2, 0, 0, 0,  // target count 2
                                            }));
    Clear();
    GuideCheck(3, 0);
    EXPECT_EQ(Windows(), Lines_t{Close("GuideTraceWindow")});
    EXPECT_EQ(GuidanceCommands().size(), 2u);
}

TEST_F(GuidanceTest, ItemClassesOfTheBranchStepCloseTheBagWindows)
{
    Row(18);
    Start();
    struct SCase
    {
        int nItemId;
        bool bCloses;
    };
    const SCase cases[] = {
        {31100200, true},  {31100299, true},  {32100250, true},  {33100201, true},
        {31100300, false}, {34900200, false}, {38800200, false}, {38931100, false},
    };
    // Without a task of the step on the log nothing closes.
    EXPECT_EQ(m_Host.Raise(2600, 1140, 0, 31100200), 0);
    EXPECT_TRUE(Windows().empty());
    Accept(18);
    Clear();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nItemId);
        m_Host.Raise(2600, 1140, 0, c.nItemId);
        const Lines_t closed = {Close("GuideBagWindowA"), Close("GuideBagWindowB")};
        EXPECT_EQ(Windows(), c.bCloses ? closed : Lines_t{});
        Clear();
    }
}

TEST_F(GuidanceTest, TheBagEventAndTheTriggerRunTheirGuideSteps)
{
    Row(2);
    Row(11);
    Row(14);
    Start();
    m_Host.Actors().Player().SetBranch(1);
    Accept(2);
    Accept(11);
    Reply(BuildCompletedReply({.nTaskId = 11}));
    Accept(14);
    m_Host.Items().Container(8).PutNew(3, 371002);
    Clear();
    // The guide item in the slot, a variant of step 13 on the log, task 11 finished once.
    EXPECT_EQ(m_Host.Raise(3300, 11, 8, 3), 0);
    EXPECT_EQ(Windows(), (Lines_t{Close("GuideStartWindow"), Close("GuideBagWindowA"), Close("GuideBagWindowB"),
                                  Close("GuideTraceWindow"), Guide("GuideTraceWindow", kText11)}));
    Clear();
    EXPECT_EQ(m_Host.Raise(2600, 1501, 37100202), 0);
    EXPECT_TRUE(Windows().empty());
    m_Host.Raise(2600, 1501, 37100201);
    EXPECT_EQ(Windows(), (Lines_t{Close("GuideStartWindow"), Close("GuideBagWindowA"), Close("GuideBagWindowB")}));
}
