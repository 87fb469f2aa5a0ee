// The id-list splitter of the configuration rows and the ordered id list of the task manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tasks/IdList.h"
#include "Tasks/TaskIdIndex.h"
#include "Tasks/TaskIdList.h"
#include "Transcript.h"

TEST(ParseIdList, SplitsByTheSeparatorsAndReadsTheAnyOfMark)
{
    struct SCase
    {
        std::string text;
        std::vector<std::int32_t> ids;
        bool bAnyOf;
    };
    const SCase cases[] = {
        {"5,6", {5, 6}, false},
        {"|5,6", {5, 6}, true},
        {"|", {}, true},
        {",,7,,8", {7, 8}, false},        // empty pieces are skipped
        {"0,x,-3", {0, 0, -3}, false},    // a piece that is no number reads 0
        {" 12a,+4", {12, 4}, false},      // atoi's reading: blanks, sign, digits
        {"99999999999,-99999999999", {2147483647, -2147483647 - 1}, false},  // saturated, no overflow
        {"5|6", {5}, false},              // "|" only counts at the start
    };
    for (const SCase& c : cases)
    {
        bool bAnyOf = !c.bAnyOf;
        std::vector<std::int32_t> ids = {42};
        EXPECT_EQ(ParseIdList(c.text, ",", bAnyOf, ids), static_cast<int>(c.ids.size())) << c.text;
        EXPECT_EQ(ids, c.ids) << c.text;
        EXPECT_EQ(bAnyOf, c.bAnyOf) << c.text;
    }
}

TEST(ParseIdList, EmptyTextLeavesTheFlagAndReadsOnlyTheFirst127Characters)
{
    bool bAnyOf = true;
    std::vector<std::int32_t> ids = {1};
    EXPECT_EQ(ParseIdList("", ",", bAnyOf, ids), 0);
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(bAnyOf);

    // 125 characters of padding, then "12,34": only "12" lies within the first 127 characters.
    const std::string text = std::string(125, ',') + "12,34";
    EXPECT_EQ(ParseIdList(text, ",", bAnyOf, ids), 1);
    EXPECT_EQ(ids, std::vector<std::int32_t>{12});
    // A view into a fixed field is never read past its end, even without a terminator.
    const char field[4] = {'7', ',', '8', '9'};
    EXPECT_EQ(ParseIdList(std::string_view(field, 3), ",", bAnyOf, ids), 2);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 8}));
    // A character that the limit cuts through is not read: no piece of half a character (id 0).
    const std::string strCut = std::string(123, ',') + "12," + Utf8ToGbk("林");
    EXPECT_EQ(ParseIdList(strCut, ",", bAnyOf, ids), 1);
    EXPECT_EQ(ids, std::vector<std::int32_t>{12});
}

TEST(SplitIdList, AppendsToWhatTheListHolds)
{
    std::vector<std::int32_t> ids = {1};
    EXPECT_EQ(SplitIdList("2,3", ",", ids), 2);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(TaskIdList, KeepsEntryOrderWithEachIdOnce)
{
    CTaskIdList list;
    EXPECT_TRUE(list.Add(5));
    EXPECT_TRUE(list.Add(3));
    EXPECT_FALSE(list.Add(5));
    EXPECT_TRUE(list.Add(9));
    EXPECT_TRUE(list.Remove(3));
    EXPECT_FALSE(list.Remove(3));
    EXPECT_TRUE(list.Add(3));  // re-entering goes to the end
    EXPECT_EQ(list.Ids(), (std::vector<std::int32_t>{5, 9, 3}));
    EXPECT_EQ(list.Size(), 3);
    EXPECT_TRUE(list.Contains(9));
    EXPECT_FALSE(list.Contains(4));
    EXPECT_EQ(list.At(0), 5);
    EXPECT_EQ(list.At(2), 3);
    EXPECT_EQ(list.At(3), -1);
    EXPECT_EQ(list.At(-1), -1);
}

TEST(TaskIdList, ManyRemovalsKeepTheOrderOfTheRest)
{
    CTaskIdList list;
    for (int i = 0; i < 1000; ++i)
        list.Add(i);
    for (int i = 0; i < 1000; i += 3)
        list.Remove(i);
    std::vector<std::int32_t> expected;
    for (int i = 0; i < 1000; ++i)
        if (i % 3 != 0)
            expected.push_back(i);
    EXPECT_EQ(list.Ids(), expected);
    for (int i = 1; i < 1000; i += 3)
        EXPECT_TRUE(list.Contains(i));
    EXPECT_FALSE(list.Contains(999));
}

TEST(TaskIdList, RemovalsAfterACompactionFindTheirEntries)
{
    CTaskIdList list;
    for (int i = 1; i <= 10; ++i)
        list.Add(i);
    list.Remove(2);
    EXPECT_EQ(list.At(1), 3);  // a reader closes the gap: the entries behind it move
    EXPECT_TRUE(list.Remove(7));
    EXPECT_TRUE(list.Remove(1));
    EXPECT_TRUE(list.Add(2));
    EXPECT_EQ(list.Ids(), (std::vector<std::int32_t>{3, 4, 5, 6, 8, 9, 10, 2}));
    EXPECT_TRUE(list.Remove(10));
    EXPECT_EQ(list.Ids(), (std::vector<std::int32_t>{3, 4, 5, 6, 8, 9, 2}));
}

// The same operations give the same lists whether the ids find their entries in the hash map or,
// within a dense range, by position (ids outside the range still use the map).
TEST(TaskIdList, DenseAndSparseListsAgree)
{
    CTaskIdList sparse;
    CTaskIdList dense;
    dense.UseDenseIds(100, 50);
    std::uint32_t nState = 12345;
    for (int i = 0; i < 5000; ++i)
    {
        nState = nState * 1103515245u + 12345u;
        const std::int32_t nId = 90 + static_cast<std::int32_t>((nState >> 8) % 80);  // 90..169
        const bool bAdd = ((nState >> 20) & 3) != 0;
        ASSERT_EQ(bAdd ? sparse.Add(nId) : sparse.Remove(nId), bAdd ? dense.Add(nId) : dense.Remove(nId)) << i;
        if (i % 97 == 0)
        {
            ASSERT_EQ(sparse.Ids(), dense.Ids()) << i;
        }
        ASSERT_EQ(sparse.Size(), dense.Size());
        ASSERT_EQ(sparse.Contains(nId), dense.Contains(nId));
    }
    EXPECT_EQ(sparse.Ids(), dense.Ids());
    dense.UseDenseIds(0, 10);  // a list in use keeps its table
    EXPECT_EQ(sparse.Ids(), dense.Ids());
}

TEST(TaskIdIndex, GroupsIdsByKeyInTheOrderAdded)
{
    CTaskIdIndex index;
    EXPECT_TRUE(index.Find(7).empty());  // nothing before it is frozen
    index.Add(7, 1);
    index.Add(-3, 2);
    index.Add(7, 3);
    index.Add(0, 4);
    index.Add(7, 2);
    index.Freeze();
    const auto ids = [&index](std::int32_t nKey) {
        const std::span<const std::int32_t> found = index.Find(nKey);
        return std::vector<std::int32_t>(found.begin(), found.end());
    };
    EXPECT_EQ(ids(7), (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_EQ(ids(-3), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(ids(0), (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(index.Find(5).empty());
    EXPECT_TRUE(index.Find(8).empty());
    CTaskIdIndex none;
    none.Freeze();
    EXPECT_TRUE(none.Find(0).empty());
}
