// Reward descriptions: reward lines by type and layout, the reward items with the choice text, the
// reward info of the reward boxes, and the hand-in item lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Texts/TaskRewardText.h"
#include "TaskTextFixture.h"

namespace
{
class TaskRewardTextTest : public CTaskTextFixture
{
protected:
    TaskRewardTextTest()
    {
        // Data table 52 names reward ids (2-byte key, name from byte 2); data table 9 holds the
        // restriction byte (39) of items.
        auto pNames = std::make_shared<CHostTable>(34);
        pNames->AddRow(CRowBuilder(34).I16(0, 7).Text(2, 32, "Jade").Bytes());
        pNames->AddRow(CRowBuilder(34).I16(0, 0).Text(2, 32, "Zero").Bytes());
        m_Host.DataTables().SetTable(52, pNames);
        m_pItemRows = std::make_shared<CHostTable>(48);
        m_Host.DataTables().SetTable(9, m_pItemRows);
        m_Host.PlayerValues().SetRecordName(3, "Valor");
    }

    std::string RewardText(std::int32_t nTaskId, int nLayout, std::string* pChoice = nullptr,
                           std::vector<STaskRewardItem>* pItems = nullptr)
    {
        std::string strText;
        std::string strChoice = "old";
        std::vector<STaskRewardItem> items;
        BuildTaskRewardText(strText, strChoice, m_pResMgr.get(), nTaskId, pItems != nullptr ? *pItems : items, nLayout);
        if (pChoice != nullptr)
            *pChoice = strChoice;
        return strText;
    }
    void ItemRow(std::int32_t nItemId, std::uint8_t nRestriction)
    {
        m_pItemRows->AddRow(CRowBuilder(48).I32(0, nItemId).U8(39, nRestriction).Bytes());
    }

    std::shared_ptr<CHostTable> m_pItemRows;
};

struct SRewardCase
{
    std::uint8_t nType;
    std::int32_t nId;
    std::int32_t nValue;
    const char* pszText;  // the reward text in the line layout
};

TEST_F(TaskRewardTextTest, RewardLinesByType)
{
    const SRewardCase cases[] = {
        {1, 1, 100, "Money 100\n"},
        {1, 2, 100, "Bound money 100\n"},
        {1, 1, -88888, "Money /C03some/C00\n"},  // an amount that is not shown as a number
        {3, 5, -88888, "Item rewards\n"},
        {3, 5, 2, ""},                           // an item gives an item, not a line
        {5, 9, 1, "Title #9\n"},                 // the id, not the value
        {5, 0, 1, ""},
        {7, 0, 50, "Experience 50\n"},
        {8, 3, 10, "Valor 10\n"},                // the player value record's name
        {8, 4, 10, ""},                          // no record
        {9, 0, 6, "Contribution 6\n"},
        {10, 0, 6, "Reputation 6\n"},
        {11, 0, 6, "Skill points 6\n"},
        {13, 0, 6, "Practice 6\n"},
        {14, 0, 5, "Double time 5\n"},
        {14, 1, 5, "Mount time 5\n"},
        {14, 2, 5, "\n"},                        // any other id: an empty line
        {15, 7, 3, "Jade 3\n"},                  // the name from data table 52
        {15, 0, 3, "\n"},                        // id 0 with a row: an empty line
        {15, 8, 3, ""},                          // no row
        {17, 0, 2, "Honour 2\n"},
        {18, 0, 2, "Merit 2\n"},
        {19, 0, 2, "Activity 2\n"},
        {2, 0, 5, ""},                           // a type without line
        {7, 0, 0, ""},                           // an empty entry
        {7, 0, -3, ""},
    };
    std::int32_t nTaskId = 100;
    for (const SRewardCase& c : cases)
        Row(nTaskId++, 1).Reward(0, c.nType, c.nId, c.nValue, 0);
    BuildAll();
    nTaskId = 100;
    for (const SRewardCase& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.nType) + " id " + std::to_string(c.nId));
        EXPECT_EQ(RewardText(nTaskId++, RL_LINES), c.pszText);
    }
}

TEST_F(TaskRewardTextTest, LayoutsOrderJoinAndPrefixTheLines)
{
    // List B (reputation) comes after list A whatever the entry order; the joined layout puts a line
    // beside the last one while together with 2 more they fit 44 bytes: 20 + 22 + 2 joins, 20 + 23 not.
    Row(1, 1)
        .Reward(0, 10, 0, 5, 0)
        .Reward(1, 7, 0, 123456789, 0)    // "Experience 123456789": 20 bytes
        .Reward(2, 9, 0, 123456789, 0);   // "Contribution 123456789": 22 bytes
    Row(2, 1).Reward(0, 7, 0, 123456789, 0).Reward(1, 9, 0, 1234567890, 0);  // 20 and 23 bytes
    BuildAll();
    EXPECT_EQ(RewardText(1, RL_LINES), "Experience 123456789\nContribution 123456789\nReputation 5\n");
    EXPECT_EQ(RewardText(1, RL_JOINED), "- Experience 123456789  Contribution 123456789\n- Reputation 5\n");
    EXPECT_EQ(RewardText(2, RL_JOINED), "- Experience 123456789\n- Contribution 1234567890\n");

    std::string strText = "Head\n";  // the reward text is appended to, never cleared
    std::string strChoice;
    std::vector<STaskRewardItem> items;
    BuildTaskRewardText(strText, strChoice, m_pResMgr.get(), 2, items, RL_LINES);
    EXPECT_EQ(strText, "Head\nExperience 123456789\nContribution 1234567890\n");
}

TEST_F(TaskRewardTextTest, RewardItemsStopAtEightAndTheChoiceTextFollowsTheKeptChoices)
{
    CTaskConfigBuilder& nine = Row(1, 1).ChoiceCount(2);
    for (int i = 0; i < 9; ++i)
        nine.Reward(i, i % 2 == 0 ? 3 : 12, 500 + i, i + 1, i >= 6 ? 1 : 0);
    Row(2, 1).Reward(0, 3, 600, 1, 1).Reward(1, 3, 601, 1, 0).ChoiceCount(1);  // one choice only
    Row(3, 1).Reward(0, 7, 0, 5, 0);                                          // no items
    Row(4, 1).Reward(0, 3, 0, 4, 0).Reward(1, 3, 700, 0, 1).ChoiceCount(1);  // id 0, value 0
    BuildAll();
    std::string strChoice;
    std::vector<STaskRewardItem> items;
    RewardText(1, RL_LINES, &strChoice, &items);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[7].nItemId, 507);
    EXPECT_EQ(items[7].nCount, 8);
    EXPECT_EQ(items[7].nChoosable, 1);
    EXPECT_EQ(items[5].nChoosable, 0);
    EXPECT_EQ(strChoice, "Choose 2 of these:");
    items.clear();
    RewardText(2, RL_LINES, &strChoice, &items);
    EXPECT_EQ(strChoice, "Item rewards:");  // a single choosable item: no number
    items.clear();
    RewardText(3, RL_LINES, &strChoice, &items);
    EXPECT_EQ(strChoice, "");
    RewardText(4, RL_LINES, &strChoice, &items);
    EXPECT_TRUE(items.empty());
}

TEST_F(TaskRewardTextTest, ChoosableItemsThatThePlayerMayNotTakeAreDropped)
{
    Row(1, 1)
        .ChoiceCount(1)
        .Reward(0, 3, 800, 1, 1)   // refused: dropped, not counted
        .Reward(1, 3, 801, 1, 1)   // allowed
        .Reward(2, 3, 802, 1, 0)   // refused but fixed: stays
        .Reward(3, 3, 803, 1, 1);  // no item row: stays
    ItemRow(800, 9);
    ItemRow(801, 1);
    ItemRow(802, 9);
    m_Host.Items().SetRestrictionRefused(9, true);
    BuildAll();
    std::string strChoice;
    std::vector<STaskRewardItem> items;
    RewardText(1, RL_LINES, &strChoice, &items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].nItemId, 801);
    EXPECT_EQ(items[1].nItemId, 802);
    EXPECT_EQ(items[2].nItemId, 803);
    EXPECT_EQ(strChoice, "Choose 1 of these:");
    // FindRewardItem answers from the same list.
    EXPECT_EQ(m_pResMgr->FindRewardItem(1, 803).nChoosable, 1);
    EXPECT_EQ(m_pResMgr->FindRewardItem(1, 800).nItemId, 0);
    EXPECT_EQ(m_pResMgr->FindRewardItem(99, 801).nItemId, 0);
}

TEST_F(TaskRewardTextTest, MissingTaskRowLeavesEverythingUnchanged)
{
    BuildAll();
    std::string strChoice;
    std::vector<STaskRewardItem> items = {{1, 2, 0}};
    EXPECT_EQ(RewardText(42, RL_LINES, &strChoice, &items), "");
    EXPECT_EQ(strChoice, "old");
    EXPECT_EQ(items.size(), 1u);
}

TEST_F(TaskRewardTextTest, RewardInfoSplitsFixedAndChoiceItems)
{
    Row(1, 1).Reward(0, 7, 0, 5, 0).Reward(1, 3, 900, 2, 0).Reward(2, 3, 901, 1, 1).ChoiceCount(1);
    Row(2, 1).Reward(0, 3, 902, 3, 0);                      // fixed items only, no lines
    Row(3, 1).Reward(0, 7, 0, 5, 0).Reward(1, 3, 903, 1, 1).ChoiceCount(1);  // no fixed items
    BuildAll();
    STaskRewardInfo info;
    info.anFixedIds[7] = 77;  // whatever the caller held is reset
    BuildTaskRewardInfo(m_pResMgr->FindTaskConfig(1), info);
    EXPECT_EQ(info.strRewardText, "- Experience 5\n\nYou also receive:");
    EXPECT_EQ(info.strChoiceText, "Choose 1 item(s)");
    ASSERT_EQ(info.nFixedCount, 1);
    ASSERT_EQ(info.nChoiceCount, 1);
    EXPECT_EQ(info.anFixedIds[0], 900);
    EXPECT_EQ(info.anFixedCounts[0], 2);
    EXPECT_EQ(info.anChoiceIds[0], 901);
    EXPECT_EQ(info.anChoiceCounts[0], 1);
    for (int i = 1; i < kMaxRewardItems; ++i)
        EXPECT_EQ(info.anFixedIds[i] | info.anFixedCounts[i] | info.anChoiceIds[i] | info.anChoiceCounts[i], 0) << i;

    BuildTaskRewardInfo(m_pResMgr->FindTaskConfig(2), info);
    EXPECT_EQ(info.strRewardText, "You receive:");
    EXPECT_EQ(info.strChoiceText, "");
    BuildTaskRewardInfo(m_pResMgr->FindTaskConfig(3), info);
    EXPECT_EQ(info.strRewardText, "- Experience 5\n");
    EXPECT_EQ(info.nFixedCount, 0);
    BuildTaskRewardInfo(nullptr, info);
    EXPECT_EQ(info.strRewardText, "");
    EXPECT_EQ(info.nChoiceCount, 0);
}

class SubmitItemsTest : public CTaskTextFixture
{
protected:
    static std::vector<std::string> Describe(const std::vector<SHandInItem>& items)
    {
        std::vector<std::string> out;
        for (const SHandInItem& item : items)
            out.push_back(std::to_string(item.nItemId) + "x" + std::to_string(item.nCount) + "/" +
                          std::to_string(item.nKind));
        return out;
    }
    void Template(int nItemId, std::size_t nOffset, std::uint8_t v) { m_Host.Items().Template(nItemId).bytes[nOffset] = v; }
};

TEST_F(SubmitItemsTest, OneEntryPerPieceOrPerGoalAndSpecialItemsInTheFirstListOnly)
{
    Row(1, 1)
        .Goal(0, 1, 1000100, 0, 3)  // one piece per slot: three entries of 1
        .Goal(1, 1, 1000101, 0, 3)  // stacking: one entry of 3
        .Goal(2, 4, 1000102, 0, 2)  // class 5: special, first list only
        .Goal(3, 2, 12, 0, 1)       // not an item goal
        .Goal(4, 1, 500, 0, 2);     // a named target below the item templates, no template
    Template(1000100, 576, 1);
    Template(1000101, 576, 0);
    Template(1000102, 576, 0);
    m_Host.Items().SetItemClass(1000102, 5);
    BuildAll();
    std::vector<SHandInItem> first = {{1, 1, 2}};  // the lists are appended to
    std::vector<SHandInItem> second;
    EXPECT_EQ(m_pResMgr->CollectSubmitItems(1, first, second), 6);
    EXPECT_EQ(Describe(first), (std::vector<std::string>{"1x1/2", "1000100x1/2", "1000100x1/2", "1000100x1/2",
                                                          "1000101x3/2", "1000102x2/3", "500x2/2"}));
    EXPECT_EQ(Describe(second), (std::vector<std::string>{"1000100x1/2", "1000100x1/2", "1000100x1/2",
                                                           "1000101x3/2", "500x2/2"}));
    EXPECT_EQ(m_pResMgr->CollectSubmitItems(99, first, second), 0);
}

TEST_F(SubmitItemsTest, AHandInListNeverHoldsMoreThan24Items)
{
    Row(1, 1).Goal(0, 1, 1000100, 0, 2000000000).Goal(1, 4, 1000102, 0, 2000000000);
    Template(1000100, 576, 1);
    Template(1000102, 576, 1);
    m_Host.Items().SetItemClass(1000102, 5);
    BuildAll();
    std::vector<SHandInItem> first;
    std::vector<SHandInItem> second;
    m_pResMgr->CollectSubmitItems(1, first, second);
    EXPECT_EQ(first.size(), kMaxHandInItems);
    EXPECT_EQ(second.size(), kMaxHandInItems);
}

TEST_F(SubmitItemsTest, SubGoalTasksHandInTheirSubGoals)
{
    Row(2, 2).Goal(0, 1, 1000101, 0, 9);
    SubRow(7, 2).Goal(0, 1, -1, 33, 4);  // any item of group 33
    BuildAll();
    AcceptSub(2, 7, 70);
    std::vector<SHandInItem> first;
    std::vector<SHandInItem> second;
    m_pResMgr->CollectSubmitItems(2, first, second);
    EXPECT_EQ(Describe(first), std::vector<std::string>{"-1x4/2"});
}
} // namespace
