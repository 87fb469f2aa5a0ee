// The configuration manager over tables built with the row builder.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/HostModules.h"
#include "HostTableNames.h"
#include "ReferenceHost.h"
#include "RowBuilder.h"
#include "Config/TaskResMgr.h"

namespace
{
// Points the global table module at a host owned by the fixture, and clears it before that host is
// destroyed. Each test registers its tables first, then creates its own manager and calls Load, so
// the rows must be complete by then.
class TaskResMgrTest : public ::testing::Test
{
protected:
    void SetUp() override { g_pTableModule = &m_Host.Tables(); }
    void TearDown() override { g_pTableModule = nullptr; }

    // Registers an empty table under the name and returns the same shared object, so rows added
    // through the result reach the host without a second SetTable call.
    std::shared_ptr<CHostTable> Table(const char* pszName, std::size_t nRowSize)
    {
        auto pTable = std::make_shared<CHostTable>(nRowSize);
        m_Host.Tables().SetTable(pszName, pTable);
        return pTable;
    }

    CReferenceHost m_Host;
};
} // namespace

TEST_F(TaskResMgrTest, LoadFetchesTheTenTablesInOrder)
{
    CTaskResMgr mgr;
    mgr.Load();
    // The vectors are compared whole, so a missing, repeated or reordered request fails the test.
    const std::vector<std::string> expected = {kTableTaskConfig, kTableTaskText,  kTablePlace, kTable4,
                                               kTableNpc,        kTableSubConfig, kTableSubText, kTable8,
                                               kTableRank,       kTableLevelReward};
    EXPECT_EQ(m_Host.Tables().Requests(), expected);
    // Every table missing: every lookup finds nothing.
    EXPECT_EQ(mgr.FindTaskConfig(1), nullptr);
    EXPECT_EQ(mgr.FindNpcRow(1), nullptr);
    EXPECT_EQ(mgr.FindSubConfig(1, 1), nullptr);
    EXPECT_EQ(mgr.FindKind4TaskOfNpc(1), -1);
    EXPECT_EQ(mgr.FindLevelReward(1, 1), nullptr);
    // Unlike the pointer lookups above, this one gives a row even when its table is missing, so
    // the result can be dereferenced directly; its task id is 0.
    EXPECT_EQ(mgr.FindTaskText(1)->nTaskId, 0);
}

TEST_F(TaskResMgrTest, WithoutTableModuleNothingIsFetched)
{
    // Undoes what SetUp did. The host still exists, so its empty request list shows that Load did
    // not reach it by another way.
    g_pTableModule = nullptr;
    CTaskResMgr mgr;
    mgr.Load();
    EXPECT_TRUE(m_Host.Tables().Requests().empty());
    EXPECT_TRUE(mgr.TaskConfigs().empty());
}

TEST_F(TaskResMgrTest, ConfigRowFieldsReadAtTheirOffsets)
{
    auto pTasks = Table(kTableTaskConfig, kTaskConfigRowSize);
    CTaskConfigBuilder row(1001, 27);
    // Neighbouring fields mostly get different values, so that a getter reading the wrong offset
    // returns a visibly wrong number. The negative values check that signed fields keep their
    // sign.
    row.ListLevel(-3).Repeatable(1).NextTask(1002).Prerequisites("|7,8").MinLevel(10).MaxLevel(60).AcceptNpc(500)
        .SubmitNpc(501).AutoSubmitMode(2).RequiredJob(3).RequiredItem(1000123, 4).Trigger(77, 5).Condition(5, -2)
        .TimeWindow(800, 2200).Goal(5, 4, -1, 12, 30).Limit(3, 3, 0, 0, 600).GoalName(5, "wolves").ChoiceCount(2)
        .Reward(13, 3, 1000777, 2, 1).TargetList(5, "11,12").AcceptEffect(2, 1, 2, 3, 2, 9).CompleteActor(4, 5, 6, 7, 8, 9, 10, 1)
        .Counter(4, 3).Flags(1).ResetPeriod(2).GroupKey(66).NetworkGate(1).GoalText("free text");
    pTasks->AddRow(row.Bytes());
    CTaskResMgr mgr;
    mgr.Load();
    const STaskConfig* p = mgr.FindTaskConfig(1001);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TaskId(), 1001);
    EXPECT_EQ(p->Kind(), 27);
    EXPECT_EQ(p->ListLevel(), -3);
    EXPECT_EQ(p->Repeatable(), 1);
    EXPECT_EQ(p->NextTask(), 1002);
    EXPECT_EQ(p->Prerequisites(), "|7,8");
    EXPECT_EQ(p->MinLevel(), 10);
    EXPECT_EQ(p->MaxLevel(), 60);
    EXPECT_EQ(p->AcceptNpc(), 500);
    EXPECT_EQ(p->SubmitNpc(), 501);
    EXPECT_EQ(p->AutoSubmitMode(), 2);
    EXPECT_EQ(p->RequiredJob(), 3);
    EXPECT_EQ(p->RequiredItem(), 1000123);
    EXPECT_EQ(p->RequiredItemCount(), 4);
    EXPECT_EQ(p->TriggerId(), 77);
    EXPECT_EQ(p->TriggerMin(), 5);
    EXPECT_EQ(p->ConditionType(), 5);
    EXPECT_EQ(p->ConditionParam(), -2);
    EXPECT_EQ(p->TimeWindowStart(), 800);
    EXPECT_EQ(p->TimeWindowEnd(), 2200);
    EXPECT_EQ(p->Goal(5).nType, 4);
    EXPECT_EQ(p->Goal(5).nKey, -1);
    EXPECT_EQ(p->Goal(5).nKey2, 12);
    EXPECT_EQ(p->Goal(5).nTarget, 30);
    // The builder filled only goal 5, so slot 0 must read as unused; together with index 6 below,
    // this covers an empty slot and one past the last.
    EXPECT_FALSE(p->Goal(0).InUse());
    EXPECT_EQ(p->Goal(6).nType, 0);  // out of range: an empty entry
    EXPECT_EQ(p->Limit(3).nTarget, 600);
    EXPECT_EQ(p->GoalName(5), "wolves");
    EXPECT_EQ(p->ChoiceCount(), 2);
    EXPECT_EQ(p->Reward(13).nId, 1000777);
    EXPECT_EQ(p->Reward(13).nChoice, 1);
    EXPECT_EQ(p->TargetList(5), "11,12");
    EXPECT_EQ(p->AcceptEffect(2).nTemplateId, 9);
    EXPECT_EQ(p->AcceptEffect(2).nTargetMode, 2);
    EXPECT_EQ(p->CompleteActor().nDurationSec, 10);
    EXPECT_EQ(p->CompleteActor().nFlag, 1);
    EXPECT_EQ(p->CounterMode(), 4);
    EXPECT_EQ(p->CounterLimit(), 3);
    // The builder's Flags(1) is read back through this predicate rather than as a number.
    EXPECT_TRUE(p->NotOfferedByNpcs());
    EXPECT_EQ(p->ResetPeriod(), 2);
    EXPECT_EQ(p->GroupKey(), 66);
    EXPECT_EQ(p->NetworkGate(), 1);
    EXPECT_EQ(p->GoalText(), "free text");
}

TEST_F(TaskResMgrTest, FixedTextFieldsStopAtTheirFieldAndShortRowsReadZero)
{
    // A prerequisite list that fills its 128 bytes without a terminator, and a goal text that runs
    // to the row's end: neither read goes past its field or the row.
    auto pTasks = Table(kTableTaskConfig, kTaskConfigRowSize);
    CTaskConfigBuilder row(1, 1);
    // Both bytes of 0x3131 are the character '1', so a read that ran on into this field would
    // lengthen the text instead of meeting a zero byte.
    row.Prerequisites(std::string(128, '9')).MinLevel(0x3131);
    // The length is the row size less 5964, which leaves no zero byte inside the row to end the
    // text; the size check below therefore depends on the reader stopping at the row's end.
    row.GoalText(std::string(kTaskConfigRowSize - 5964, 'x'));
    pTasks->AddRow(row.Bytes());
    auto pShort = Table(kTableNpc, 12);  // rows far shorter than the layout
    pShort->AddRow(BuildNpcRow(9, "abc", 0));
    CTaskResMgr mgr;
    mgr.Load();
    ASSERT_NE(mgr.FindTaskConfig(1), nullptr);
    EXPECT_EQ(mgr.FindTaskConfig(1)->Prerequisites(), std::string(128, '9'));
    EXPECT_EQ(mgr.FindTaskConfig(1)->GoalText().size(), kTaskConfigRowSize - 5964);
    // The key and the three-letter name lie within the 12 bytes and read normally, while the later
    // fields must come back as 0.
    const SNpcRow* pNpc = mgr.FindNpcRow(9);
    ASSERT_NE(pNpc, nullptr);
    EXPECT_EQ(pNpc->Name(), "abc");
    EXPECT_EQ(pNpc->SecondId(), 0);
    EXPECT_EQ(pNpc->Flag(), 0);
}

TEST_F(TaskResMgrTest, TextRowOrTheEmptyTextRow)
{
    auto pTexts = std::make_shared<CHostTextTable>();
    STaskText text;
    text.nTaskId = 5;
    // The row holds pointers, so each slot gets a string obtained from the table itself; slot 0 is
    // then replaced with the one the test looks for.
    for (const char*& psz : text.apszTexts)
        psz = pTexts->Own("t");
    text.apszTexts[0] = pTexts->Own("name");
    pTexts->AddRow(text, 5);
    m_Host.Tables().SetTable(kTableTaskText, pTexts);
    CTaskResMgr mgr;
    mgr.Load();
    EXPECT_STREQ(mgr.FindTaskText(5)->apszTexts[0], "name");
    const STaskText* pEmpty = mgr.FindTaskText(6);
    // Compares addresses, not contents: a miss returns the one shared empty row, whose slots are
    // all empty strings rather than null.
    EXPECT_EQ(pEmpty, InitEmptyTaskText());
    EXPECT_EQ(pEmpty->nTaskId, 0);
    for (const char* psz : pEmpty->apszTexts)
        EXPECT_STREQ(psz, "");
}

TEST_F(TaskResMgrTest, NpcBySecondIdWhenNoRowIsKeyedByTheId)
{
    // Rows 100 and 200 both carry 300 as second id and stand before the row keyed 300, so a plain
    // scan in table order would wrongly return "first". No row is keyed 500, so that lookup falls
    // back to the second id of row 400.
    auto pNpcs = Table(kTableNpc, kNpcRowSize);
    pNpcs->AddRow(BuildNpcRow(100, "first", 300, 1));
    pNpcs->AddRow(BuildNpcRow(200, "second", 300));
    pNpcs->AddRow(BuildNpcRow(300, "keyed"));
    pNpcs->AddRow(BuildNpcRow(400, "other", 500));
    CTaskResMgr mgr;
    mgr.Load();
    EXPECT_EQ(mgr.FindNpcRow(300)->Name(), "keyed");  // a keyed row wins over second ids
    EXPECT_EQ(mgr.FindNpcRow(500)->Name(), "other");
    EXPECT_EQ(mgr.FindNpcRow(100)->Flag(), 1);
    EXPECT_EQ(mgr.FindNpcRow(999), nullptr);
}

TEST_F(TaskResMgrTest, ScanLookupsTakeTheFirstMatchInTableOrder)
{
    // The pair (1, 10) occurs twice, as "a" and "c", and the earlier row wins. 2 and 11 both
    // occur, but never in the same row, so that pair finds nothing.
    auto pSubs = Table(kTableSubConfig, kSubConfigRowSize);
    pSubs->AddRow(CSubConfigBuilder(1, 10).Title("a").Bytes());
    pSubs->AddRow(CSubConfigBuilder(2, 10).Title("b").Bytes());
    pSubs->AddRow(CSubConfigBuilder(1, 10).Title("c").Bytes());
    pSubs->AddRow(CSubConfigBuilder(1, 11).Title("d").Name("sub name").Bytes());
    auto pTasks = Table(kTableTaskConfig, kTaskConfigRowSize);
    // Task 20 comes first for NPC 7 but is of kind 3, so the lookup passes over it and returns 21,
    // ahead of the equally fitting 22.
    pTasks->AddRow(CTaskConfigBuilder(20, 3).AcceptNpc(7).Bytes());
    pTasks->AddRow(CTaskConfigBuilder(21, 4).AcceptNpc(7).Bytes());
    pTasks->AddRow(CTaskConfigBuilder(22, 4).AcceptNpc(7).Bytes());
    pTasks->AddRow(CTaskConfigBuilder(23, 4).AcceptNpc(8).Bytes());
    CTaskResMgr mgr;
    mgr.Load();
    EXPECT_EQ(mgr.FindSubConfig(1, 10)->Title(), "a");
    EXPECT_EQ(mgr.FindSubConfig(1, 11)->Title(), "d");
    EXPECT_EQ(mgr.FindSubConfig(1, 11)->Name(), "sub name");
    EXPECT_EQ(mgr.FindSubConfig(2, 11), nullptr);
    EXPECT_EQ(mgr.FindKind4TaskOfNpc(7), 21);
    EXPECT_EQ(mgr.FindKind4TaskOfNpc(8), 23);
    EXPECT_EQ(mgr.FindKind4TaskOfNpc(9), -1);
    ASSERT_EQ(mgr.TaskConfigs().size(), 4u);
    // Index 2 is the third row added, so the list keeps table order and steps by whole rows.
    EXPECT_EQ(mgr.TaskConfigs()[2].TaskId(), 22);
}

TEST_F(TaskResMgrTest, LevelRewardTakesTheFirstRowWhoseBoundFits)
{
    // A lookup takes the first row with the wanted key whose bound is at least the level. Bounds
    // are inclusive: level 10 gets 100, level 11 gets 200. This relies on ascending bounds within
    // a key; were the row with bound 30 first, level 1 would get 300.
    auto pRewards = Table(kTableLevelReward, kLevelRewardRowSize);
    pRewards->AddRow(BuildLevelRewardRow(5, 10, {{1, 0, 100}}));
    // Were the key ignored, this row with bound 99 would catch level 11 before the right one and
    // give 600.
    pRewards->AddRow(BuildLevelRewardRow(6, 99, {{1, 0, 600}}));
    pRewards->AddRow(BuildLevelRewardRow(5, 20, {{1, 0, 200}, {3, 1000001, 2}}));
    pRewards->AddRow(BuildLevelRewardRow(5, 30, {{1, 0, 300}}));
    CTaskResMgr mgr;
    mgr.Load();
    const std::pair<int, int> cases[] = {{1, 100}, {10, 100}, {11, 200}, {20, 200}, {25, 300}, {30, 300}};
    for (const auto& [nLevel, nValue] : cases)
    {
        const SLevelRewardRow* p = mgr.FindLevelReward(nLevel, 5);
        ASSERT_NE(p, nullptr) << nLevel;
        EXPECT_EQ(p->Entry(0).nValue, nValue) << nLevel;
    }
    // Level 31 is above the highest bound of key 5, and there is no fallback to the last row.
    EXPECT_EQ(mgr.FindLevelReward(31, 5), nullptr);
    EXPECT_EQ(mgr.FindLevelReward(11, 5)->Entry(1).nId, 1000001);
    EXPECT_EQ(mgr.FindLevelReward(1, 7), nullptr);
}

TEST(TrimWhitespace, TrimsBothEndsInPlace)
{
    // Covers text with blanks at both ends, only blanks, empty text and nothing to trim; blanks
    // between words must stay.
    const std::pair<const char*, const char*> cases[] = {
        {"  a b\t\n", "a b"}, {"   ", ""}, {"", ""}, {"x", "x"}, {"\r\nx y\r", "x y"}};
    for (const auto& [pszIn, pszOut] : cases)
    {
        // The function writes into its argument, so each literal is copied to a writable buffer
        // first; 32 bytes hold the longest case and its terminator.
        char sz[32];
        std::strcpy(sz, pszIn);
        // The return value is the length after trimming: "  a b\t\n" gives 3, and a text of blanks
        // gives 0, the same as null below.
        EXPECT_EQ(TrimWhitespace(sz), static_cast<int>(std::strlen(pszOut))) << pszIn;
        EXPECT_STREQ(sz, pszOut);
    }
    EXPECT_EQ(TrimWhitespace(nullptr), 0);
}
