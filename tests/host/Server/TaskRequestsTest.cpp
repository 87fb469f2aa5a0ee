// The task requests that the module sends, byte by byte, and the client-side checks of a hand-in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TaskWorld.h"

namespace
{
constexpr int kBag = 1;
constexpr int kSubmitSlots = 71;
constexpr int kBagHoldingTheItems = 2;

class TaskRequestsTest : public CTaskWorldTest
{
protected:
    // Task 100 asks for 300 of item 1000001 and 2 items of group 7, and has a talk goal with NPC 501;
    // its rewards: item 5001 (fixed), item 5002 (to choose), money, item 5003 (to choose). The bag
    // has room for 5; the submit slots hold copies of the bag items in bag 12, slots 5 and 9.
    void BuildHandInWorld()
    {
        Row(100)
            .RequiredJob(3)
            .Goal(0, 1, 1000001, 0, 300)
            .Goal(1, 4, -1, 7, 2)
            .Goal(2, 11, 501, 0, 1)
            .Reward(0, 3, 5001, 1, 0)
            .Reward(1, 3, 5002, 1, 1)
            .Reward(2, 1, 0, 500, 0)
            .Reward(3, 3, 5003, 1, 1);
        Row(200, 2).Counter(4, 20).Reward(0, 3, 5001, 1, 0);
        Text(100, "狼");
        Start();
        m_Host.Actors().Player().SetJob(3);
        m_Host.Items().Template(1000001);
        m_Host.Items().Container(kBag).SetFreeCount(5);
        m_Host.Items().SetBagCode(kBagHoldingTheItems, 12);
        m_Host.Items().SetItemGroup(2000002, 7);
        CHostContainer& bag = m_Host.Items().Container(kBagHoldingTheItems);
        bag.PutNew(5, 1000001).SetProperty(2, 400);
        bag.PutNew(9, 2000002).SetProperty(2, 2);
        CHostContainer& slots = m_Host.Items().Container(kSubmitSlots);
        slots.PutNew(0, 1000001).View().BindSource(bag.GetItem(5), kBagHoldingTheItems, 5);
        slots.PutNew(1, 2000002).View().BindSource(bag.GetItem(9), kBagHoldingTheItems, 9);
        m_Host.NpcDialog().SetChosenRewards({5003, 9999, 5002});
    }
    // The task action "hand in" of the windows.
    void HandIn(int nTaskId) { m_Host.Raise(3100, 2, 4, 2, nTaskId); }
    CHostItem& BagItem(int nSlot) { return ItemIn(kBagHoldingTheItems, nSlot); }
    CHostItem& SubmitSlot(int nSlot) { return ItemIn(kSubmitSlots, nSlot); }
    CHostItem& ItemIn(int nContainer, int nSlot)
    {
        auto* pItem = static_cast<CHostItem*>(m_Host.Items().Container(nContainer).GetItem(nSlot));
        if (pItem == nullptr)
        {
            ADD_FAILURE() << "no item in slot " << nSlot << " of container " << nContainer;
            static CHostItem s_Missing;
            return s_Missing;
        }
        return *pItem;
    }
    const std::vector<SSentMessage>& Sent() { return m_Host.Net().Sent(); }
};

ByteVector Padded(ByteVector bytes, std::size_t nSize)
{
    bytes.resize(nSize, 0);
    return bytes;
}
} // namespace

TEST_F(TaskRequestsTest, FullStateAcceptAndAbandonAreTheirFieldsAlone)
{
    Row(100);
    Start();
    m_Host.Stop();
    Clear();
    m_Host.Start();  // a start asks for the full task state
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].nType, 30);
    EXPECT_EQ(Sent()[0].bytes, (ByteVector{6}));  // command 6: full task state
    Reply(BuildTaskListReply({}, {}));
    Clear();

    m_Host.Raise(2900, 3, 0, 100);  // the NPC dialog asks to accept task 100
    m_Host.Raise(3100, 2, 4, 3, 100);  // the windows: abandon task 100 and accept it again
    ASSERT_EQ(Sent().size(), 3u);
    const ByteVector accept = {
        1,                 // command 1: accept
        100, 0, 0, 0,      // task id 100
        0x09, 0x03, 0, 0,  // NPC id 777, the NPC the player talks to
    };
    const ByteVector abandon = {
        4,             // command 4: abandon
        100, 0, 0, 0,  // task id 100
    };
    EXPECT_EQ(Sent()[0].bytes, accept);
    EXPECT_EQ(Sent()[1].bytes, abandon);
    EXPECT_EQ(Sent()[2].bytes, accept);
    for (const SSentMessage& message : Sent())
        EXPECT_EQ(message.nType, 30);
    EXPECT_EQ(Record({"net.send"}), (std::vector<std::string>{"net.send type=30 length=9 args=10000,0,0",
                                                            "net.send type=30 length=5 args=10000,0,0",
                                                            "net.send type=30 length=9 args=10000,0,0"}));
}

TEST_F(TaskRequestsTest, HandInWritesTheChosenRewardsWithoutGapsAndTheTrueItemCounts)
{
    BuildHandInWorld();
    HandIn(100);
    ASSERT_EQ(Sent().size(), 1u);
    const ByteVector expected = Padded(
        {
            2,                             // command 2: hand in
            100, 0, 0, 0,                  // task id 100
            0x09, 0x03, 0, 0,              // NPC id 777
            2,                             // 2 chosen rewards (item 9999 is none of the choosable ones)
            3, 1, 0, 0, 0, 0,              // reward entries 3 (item 5003) and 1 (item 5002), no gap
            2, 0,                          // 2 goal items
            12, 255, 5, 255, 0x2C, 0x01,   // bag 12, marker, slot 5, count byte (saturated), count 300
            12, 255, 9, 2, 2, 0,           // bag 12, marker, slot 9, count 2, count 2
        },
        738);
    EXPECT_EQ(Sent()[0].bytes, expected);
    // After the send the NPC dialog hears of the task's talk goal.
    EXPECT_EQ(Record({"net.send", "npc.", "tip"}),
              (std::vector<std::string>{"net.send type=30 length=738 args=10000,0,0", "npc.talk_goal key=501 8,146"}));

    // Seven chosen ids: the first six are looked at.
    m_Host.Items().Container(kBag).SetFreeCount(10);
    m_Host.NpcDialog().SetChosenRewards({5002, 5003, 5002, 5003, 5002, 5003, 5002});
    HandIn(100);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(ByteVector(Sent()[1].bytes.begin() + 9, Sent()[1].bytes.begin() + 16),
              (ByteVector{6, 1, 3, 1, 3, 1, 3}));  // count 6, then entries 1 and 3 by turns
}

TEST_F(TaskRequestsTest, HandInRefusalsShowTheirTipAndSendNothing)
{
    BuildHandInWorld();
    struct SCase
    {
        const char* pszName;
        std::function<void(bool)> change;  // true: break the world; false: mend it
        std::vector<std::string> lines;
        int nTaskId = 100;
    };
    const std::vector<SCase> cases = {
        {"wrong job", [&](bool b) { m_Host.Actors().Player().SetJob(b ? 4 : 3); }, {NumberedTip(30547)}},
        {"bag full", [&](bool b) { m_Host.Items().Container(kBag).SetFreeCount(b ? 2 : 5); }, {NumberedTip(20503)}},
        {"wrong item", [&](bool b) { BagItem(5).SetItemId(b ? 1000009 : 1000001); }, {NumberedTip(20568)}},
        {"wrong group", [&](bool b) { m_Host.Items().SetItemGroup(2000002, b ? 8 : 7); }, {NumberedTip(20568)}},
        {"too few items", [&](bool b) { BagItem(5).SetProperty(2, b ? 299 : 400); }, {NumberedTip(51028)}},
        {"no bag item behind the slot", [&](bool b) { SubmitSlot(1).View().SetHasLink(!b); }, {}},
        {"no containers", [&](bool b) { m_Host.Items().SetHasContainers(!b); }, {}},
        {"no task row", [](bool) {}, {}, 999},
    };
    for (const SCase& c : cases)
    {
        Clear();
        c.change(true);
        HandIn(c.nTaskId);
        c.change(false);
        EXPECT_TRUE(Sent().empty()) << c.pszName;
        EXPECT_EQ(Record(), c.lines) << c.pszName;
    }
    // The second item goal has no submit slot of its own: the slot index is checked, not used.
    Clear();
    m_Host.Items().Container(kSubmitSlots).SetSize(1);
    HandIn(100);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Record().empty());
}

TEST_F(TaskRequestsTest, FamilyTasksDoneFewerThanTenTimesSkipTheBagCheck)
{
    BuildHandInWorld();
    m_Host.Items().Container(kBag).SetFreeCount(0);
    HandIn(200);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].bytes, Padded({2, 200, 0, 0, 0, 0x09, 0x03, 0, 0}, 738));  // task 200, no rewards or items

    STaskListFields list;
    list.counters = {{.nKind = 1, .nId = 200, .nValue = 10}};
    Reply(BuildTaskListReply({}, list));
    ASSERT_EQ(Task(200)->GetDoneCount(), 10);
    Clear();
    HandIn(200);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Record(), (std::vector<std::string>{NumberedTip(20503)}));
}

TEST_F(TaskRequestsTest, ATaskThatHandsItselfInSendsItsIdAlone)
{
    Row(300).AutoSubmitMode(2).Goal(0, 2, 480, 0, 1);
    Start();
    Reply(BuildAcceptedReply({.nTaskId = 300}, {.nTaskId = 300, .nState = 2, .goals = {1}}));
    ASSERT_EQ(State(300), TS_GOALS_COMPLETE);
    Clear();
    CReferenceHost::SetTick(1000500);
    for (int i = 0; i < 20; ++i)
        m_Host.Update(16);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].bytes, Padded({2, 0x2C, 0x01, 0, 0}, 738));  // command 2, task 300, nothing else
}
