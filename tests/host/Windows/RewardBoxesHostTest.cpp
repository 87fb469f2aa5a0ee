// Reward boxes and the hand-in through the loaded library: the window script fills the boxes, the
// player chooses a reward and drags the wanted items into the submit slots through the item hooks,
// and the hand-in is sent at once or after the confirmation box of the NPC dialog's offer.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TaskWorld.h"

namespace
{
constexpr int kTaskId = 60;
constexpr int kHookDialogResult = 33;
constexpr int kHookItemClick = 13;
constexpr int kHookItemMoved = 16;
constexpr int kHookItemBoxProps = 10;
constexpr std::uint8_t kRewardTypeItem = 3;
constexpr std::uint8_t kGoalTypeItem = 1;
constexpr int kConfirmBoxId = 99887767;

// Little-endian int32 fields of a hook record.
template <std::size_t N>
void Put(std::array<std::uint8_t, N>& record, std::size_t nOffset, std::int32_t nValue)
{
    for (std::size_t i = 0; i < 4; ++i)
        record[nOffset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(nValue) >> (8 * i));
}

class RewardBoxesHostTest : public CTaskWorldTest
{
protected:
    // Task 60 wants two pieces of item 5001 and gives one of two rewards (600 or 601) and item 700.
    // The player carries five pieces of 5001 in bag slot 3.
    void StartWithTask()
    {
        m_Host.DataTables().SetTable(9, std::make_shared<CHostTable>(48));
        Row(kTaskId)
            .Goal(0, kGoalTypeItem, 5001, 0, 2)
            .Reward(0, kRewardTypeItem, 600, 1, 1)
            .Reward(1, kRewardTypeItem, 601, 1, 1)
            .Reward(2, kRewardTypeItem, 700, 3, 0)
            .ChoiceCount(1);
        Text(kTaskId, "狼群");
        Start();
        Sync();
        Accept(kTaskId, {2}, 2);
        CHostContainer& bag = m_Host.Items().Container(1);
        bag.SetFreeCount(10);
        bag.PutNew(3, 5001).SetProperty(2, 5);
        Clear();
    }
    std::vector<std::string> Script(const std::string& strName, const std::vector<double>& args)
    {
        return m_Host.UI().CallScriptFunction(strName, args);
    }
    int ClickBox(int nWidget, int nIndex)
    {
        std::array<std::uint8_t, 8> record{};
        Put(record, 0, nWidget);
        Put(record, 4, nIndex);
        return m_Host.UI().CallHook(kHookItemClick, 0, record.data(), nullptr);
    }
    int Drag(int nSource, int nSourceSlot, int nTarget, int nTargetSlot, int nCount)
    {
        std::array<std::uint8_t, 0x24> record{};
        Put(record, 0x00, nSource);
        Put(record, 0x04, nSourceSlot);
        Put(record, 0x10, nTarget);
        Put(record, 0x14, nTargetSlot);
        Put(record, 0x20, nCount);
        return m_Host.UI().CallHook(kHookItemMoved, 0, record.data(), nullptr);
    }
    int DialogResult(int nKind, int nAccepted, int nValue, int nBoxId)
    {
        std::array<std::uint8_t, 0x10> record{};
        Put(record, 0x00, nKind);
        Put(record, 0x04, nAccepted);
        Put(record, 0x08, nValue);
        Put(record, 0x0C, nBoxId);
        return m_Host.UI().CallHook(kHookDialogResult, 0, record.data(), nullptr);
    }
    // The bytes of the only task request sent since the last Clear (empty when there is not one).
    std::vector<std::uint8_t> SentRequest()
    {
        std::vector<std::uint8_t> bytes;
        int nCount = 0;
        for (const SSentMessage& message : m_Host.Net().Sent())
            if (message.nType == 30)
            {
                bytes = message.bytes;
                ++nCount;
            }
        return nCount == 1 ? bytes : std::vector<std::uint8_t>{};
    }
    // The reserved count of the bag item in slot 3 (-1 when the slot is empty).
    int Reserved()
    {
        IItem* pItem = m_Host.Items().Container(1).GetItem(3);
        return pItem != nullptr ? pItem->GetProperty(3) : -1;
    }
};

TEST_F(RewardBoxesHostTest, HandInFromTheWindowSendsTheChosenRewardAndTheBagSlot)
{
    StartWithTask();
    EXPECT_TRUE(Script("lua_SetRewardBoxes", {3, kTaskId}).empty());
    EXPECT_EQ(m_Host.Items().Container(72).GetSize(), 3);
    EXPECT_EQ(m_Host.Items().Container(71).GetSize(), 1);  // one slot for the one wanted item

    // Without a chosen reward the count does not match the row's one reward to choose.
    EXPECT_TRUE(Script("lua_SubmitTask", {kTaskId}).empty());
    EXPECT_EQ(Lines("tip."), std::vector<std::string>{NumberedTip(20569)});
    EXPECT_TRUE(SentRequest().empty());

    Clear();
    EXPECT_EQ(ClickBox(72, 1), 0);
    EXPECT_EQ(Drag(1, 3, 71, 0, 2), 1);
    EXPECT_EQ(Reserved(), 2);
    EXPECT_TRUE(Script("lua_SubmitTask", {kTaskId}).empty());
    const std::vector<std::uint8_t> request = SentRequest();
    ASSERT_GE(request.size(), 11u);
    EXPECT_EQ(request[0], 2);   // submit
    EXPECT_EQ(request[1], 60);  // task id 60, little-endian
    EXPECT_EQ(request[9], 1);   // one chosen reward
    EXPECT_EQ(request[10], 1);  // reward entry 1: item 601
    EXPECT_EQ(Lines("ui.event 80"), std::vector<std::string>{UIEvent(80, "OnOpenNpcDlg", "0,3,60")});

    // Emptying every slot frees the bag item.
    EXPECT_TRUE(Script("lua_ClearSubmitSlot", {-1}).empty());
    EXPECT_EQ(Reserved(), 0);
}

TEST_F(RewardBoxesHostTest, TheNpcDialogsOfferIsConfirmedBeforeItIsSent)
{
    StartWithTask();
    Script("lua_SetRewardBoxes", {3, kTaskId});
    ClickBox(72, 0);
    Drag(1, 3, 71, 0, 2);
    Q().SetPendingText(kTaskId, Utf8ToGbk("交给我吧").c_str());
    Clear();

    EXPECT_TRUE(Script("lua_SubmitTask", {kTaskId}).empty());
    EXPECT_EQ(Lines("ui.msgbox"), std::vector<std::string>{"ui.msgbox \"" + Utf8ToGbk("交给我吧") + "\" caption=\"" +
                                                           Utf8ToGbk("任务提交") +
                                                           "\" style=2 ids=0,0,99887767 check=\"Check Message\""});
    EXPECT_TRUE(SentRequest().empty());

    // Declined, or another box: nothing is sent.
    EXPECT_EQ(DialogResult(2, 0, 0, kConfirmBoxId), 0);
    EXPECT_EQ(DialogResult(2, 1, 0, 41), 0);
    EXPECT_TRUE(SentRequest().empty());

    EXPECT_EQ(DialogResult(2, 1, 0, kConfirmBoxId), 0);
    const std::vector<std::uint8_t> request = SentRequest();
    ASSERT_GE(request.size(), 11u);
    EXPECT_EQ(request[0], 2);
    EXPECT_EQ(request[10], 0);  // reward entry 0: item 600
    EXPECT_EQ(Lines("ui.event 82"), std::vector<std::string>{UIEvent(82, "OnReTalkToLastNpc", "60,2")});

    // A refused hand-in (the bag has no room for the rewards) ends the result hook with 1.
    Clear();
    m_Host.Items().Container(1).SetFreeCount(0);
    EXPECT_EQ(DialogResult(2, 1, 0, kConfirmBoxId), 1);
    EXPECT_TRUE(SentRequest().empty());
    EXPECT_TRUE(Lines("ui.event 82").empty());
}

TEST_F(RewardBoxesHostTest, SubmitSlotsAreDrawnWithTheLoadedSlotImage)
{
    StartWithTask();
    Script("lua_SetRewardBoxes", {3, kTaskId});
    Drag(1, 3, 71, 0, 2);
    Clear();
    std::array<std::uint8_t, 0x28> record{};
    Put(record, 0x00, 10);   // x
    Put(record, 0x04, 20);   // y
    Put(record, 0x08, 100);  // width
    Put(record, 0x0C, 50);   // height
    Put(record, 0x10, 71);   // widget
    Put(record, 0x14, 0);    // slot
    EXPECT_EQ(m_Host.UI().CallHook(17, 71, record.data(), nullptr), 0);
    EXPECT_EQ(Record({"image.draw", "item.draw"}),
              (std::vector<std::string>{"image.draw UI/Task/ItemSlot.tga 28,29 flag=0", "item.draw 5001 10,20 100x50"}));
}

TEST_F(RewardBoxesHostTest, ItemHooksAreRegisteredForTheirBoxes)
{
    StartWithTask();
    std::array<std::uint8_t, 0x20> record{};
    Put(record, 0, 71);
    EXPECT_EQ(m_Host.UI().CallHook(kHookItemBoxProps, 0, record.data(), nullptr), 1);
    EXPECT_EQ(record[0x19], 1);
    EXPECT_EQ(record[0x1A], 1);
    Put(record, 0, 9999);
    EXPECT_EQ(m_Host.UI().CallHook(kHookItemBoxProps, 0, record.data(), nullptr), 0);

    // The bag searches look in bag 2.
    m_Host.Items().Container(2).PutNew(5, 371002);
    EXPECT_EQ(Script("lua_FindTaskItemSlot", {}), std::vector<std::string>{"5"});
    EXPECT_EQ(Script("lua_FindItemSlot", {5001}), std::vector<std::string>{"-1"});
}
} // namespace
