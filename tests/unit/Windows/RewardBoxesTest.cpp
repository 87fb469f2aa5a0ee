// Reward boxes, submit slots and the item hooks: box properties, dragging bag items into and out of
// the submit slots with their reserved counts, filling the reward boxes with the pre-chosen reward,
// choosing a reward by a click, the bag searches, the choice-count check of a hand-in and the value
// box result.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "Windows/TaskUILogic.h"
#include "UIHookRecords.h"
#include "ModuleFixture.h"

#include <lua.hpp>

namespace
{
constexpr int kBag = 1;
constexpr int kSearchBag = 2;
constexpr int kSubmitSlots = 71;
constexpr int kBoxAll = 70;
constexpr int kBoxChoose = 72;
constexpr std::uint8_t kRewardTypeItem = 3;
constexpr std::uint8_t kGoalTypeItem = 1;

class RewardBoxesTest : public CModuleFixture
{
protected:
    RewardBoxesTest()
    {
        // Data table 9 holds the items' restriction bytes; without a row an item may be taken.
        m_Host.DataTables().SetTable(9, std::make_shared<CHostTable>(48));
    }
    ~RewardBoxesTest() override { m_pLogic.reset(); }

    // Builds the tables and the window logic; what that did is cleared from the transcript.
    void Make()
    {
        Build();
        m_pLogic = std::make_unique<CTaskUILogic>();
        m_Host.Transcript().Clear();
    }
    CHostItemModule& Items() { return m_Host.Items(); }
    CHostContainer& Box(int nId) { return Items().Container(nId); }
    CTaskUILogic& Logic() { return *m_pLogic; }

    // Calls a script function with number arguments; the numbers it pushed.
    std::vector<double> Call(UIScriptFunction pfn, std::initializer_list<double> args)
    {
        lua_State* L = m_Host.UI().LuaState();
        lua_settop(L, 0);
        for (double d : args)
            lua_pushnumber(L, d);
        const int nResults = pfn(L);
        std::vector<double> results;
        for (int i = 0; i < nResults; ++i)
            results.push_back(lua_tonumber(L, lua_gettop(L) - nResults + 1 + i));
        lua_settop(L, 0);
        return results;
    }
    // An item move record: (source container, slot) to (target container, slot), count.
    static std::array<std::uint8_t, ui_item_move::kSize> Move(int nSource, int nSourceSlot, int nTarget,
                                                              int nTargetSlot, int nCount)
    {
        std::array<std::uint8_t, ui_item_move::kSize> record{};
        CHookRecord view(record.data(), record.size());
        view.SetI32(ui_item_move::kSourceContainer, nSource);
        view.SetI32(ui_item_move::kSourceSlot, nSourceSlot);
        view.SetI32(ui_item_move::kTargetContainer, nTarget);
        view.SetI32(ui_item_move::kTargetSlot, nTargetSlot);
        view.SetI32(ui_item_move::kCount, nCount);
        return record;
    }
    int Moved(int nSource, int nSourceSlot, int nTarget, int nTargetSlot, int nCount)
    {
        auto record = Move(nSource, nSourceSlot, nTarget, nTargetSlot, nCount);
        return CTaskUILogic::OnItemMoved(record.data(), nullptr);
    }
    static std::array<std::uint8_t, ui_item_click::kSize> Click(int nWidget, int nIndex)
    {
        std::array<std::uint8_t, ui_item_click::kSize> record{};
        CHookRecord view(record.data(), record.size());
        view.SetI32(ui_item_click::kWidgetId, nWidget);
        view.SetI32(ui_item_click::kItemIndex, nIndex);
        return record;
    }
    // The bag item in a slot of the bag (the test fails when there is none).
    CHostItem& BagItem(int nSlot)
    {
        auto* pItem = dynamic_cast<CHostItem*>(Box(kBag).GetItem(nSlot));
        if (pItem == nullptr)
        {
            ADD_FAILURE() << "no bag item in slot " << nSlot;
            static CHostItem s_None;
            return s_None;
        }
        return *pItem;
    }
    int Reserved(int nSlot) { return BagItem(nSlot).GetProperty(3); }
    // The item id in a slot of a container, 0 for an empty slot.
    int IdAt(int nContainer, int nSlot)
    {
        IItem* pItem = Box(nContainer).GetItem(nSlot);
        return pItem != nullptr ? pItem->GetItemId() : 0;
    }
    // A property of the item in a slot, -1 for an empty slot.
    int PropertyAt(int nContainer, int nSlot, int nKey)
    {
        IItem* pItem = Box(nContainer).GetItem(nSlot);
        return pItem != nullptr ? pItem->GetProperty(nKey) : -1;
    }
    // Two bag items (ids 501, 502 in slots 0 and 1) and three empty submit slots.
    void BagAndSlots()
    {
        Box(kBag).PutNew(0, 501);
        Box(kBag).PutNew(1, 502);
        Box(kSubmitSlots).SetSize(3);
        m_Host.Transcript().Clear();
    }

    std::unique_ptr<CTaskUILogic> m_pLogic;
};

TEST_F(RewardBoxesTest, BoxPropertiesByWidget)
{
    struct SCase
    {
        int nWidget;
        std::uint8_t b19, b1A, b1C;
        int nResult;
    };
    // 0xEE marks a byte the hook leaves unchanged.
    const SCase cases[] = {
        {14, 1, 0, 0, 1},          {1561, 1, 0, 0, 1},       {85, 1, 0, 0, 1},
        {107, 1, 0, 0, 1},         {108, 1, 0, 0, 1},        {70, 1, 0, 0xEE, 1},
        {72, 1, 0, 0xEE, 1},       {71, 1, 1, 0xEE, 1},      {1006, 0xEE, 0xEE, 0xEE, 0},
        {1850, 0xEE, 0xEE, 0xEE, 0},
    };
    for (const SCase& c : cases)
    {
        std::array<std::uint8_t, ui_item_box::kSize> record;
        record.fill(0xEE);
        CHookRecord(record.data(), record.size()).SetI32(ui_item_box::kWidgetId, c.nWidget);
        EXPECT_EQ(CTaskUILogic::OnQueryItemBox(record.data(), nullptr), c.nResult) << c.nWidget;
        EXPECT_EQ(record[0x19], c.b19) << c.nWidget;
        EXPECT_EQ(record[0x1A], c.b1A) << c.nWidget;
        EXPECT_EQ(record[0x1B], 0xEE) << c.nWidget;
        EXPECT_EQ(record[0x1C], c.b1C) << c.nWidget;
    }
}

TEST_F(RewardBoxesTest, NullRecordsAreAnsweredWithZero)
{
    Make();
    EXPECT_EQ(CTaskUILogic::OnQueryItemBox(nullptr, nullptr), 0);
    EXPECT_EQ(CTaskUILogic::OnItemMoved(nullptr, nullptr), 0);
    EXPECT_EQ(CTaskUILogic::OnItemClick(nullptr, nullptr), 0);
    EXPECT_EQ(CTaskUILogic::OnItemRightClick(nullptr, nullptr), 0);
    EXPECT_EQ(CTaskUILogic::OnDialogResult(nullptr, nullptr), 0);
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
}

TEST_F(RewardBoxesTest, DroppingABagItemPutsABoundCopyAndReservesThePieces)
{
    Make();
    BagAndSlots();
    EXPECT_EQ(Moved(kBag, 1, kSubmitSlots, 2, 4), 1);
    EXPECT_EQ(Lines("item."), (std::vector<std::string>{
                                  "item.remove 71 2",           // the target slot is emptied first
                                  "item.create class=0 id=502", // the copy
                                  "item.bind 502 1,1",          // its view stands for bag slot 1
                                  "item.put 71 2 502 count=4",
                              }));
    EXPECT_EQ(IdAt(kSubmitSlots, 2), 502);
    EXPECT_NE(Box(kSubmitSlots).GetItem(2), Box(kBag).GetItem(1));  // a copy, never the bag item
    EXPECT_EQ(Box(kSubmitSlots).CountAt(2), 4);
    EXPECT_EQ(Reserved(1), 4);

    // A reserved bag item is not dropped again; the hook still takes the move.
    m_Host.Transcript().Clear();
    EXPECT_EQ(Moved(kBag, 1, kSubmitSlots, 0, 1), 1);
    EXPECT_TRUE(Lines("item.").empty());
    EXPECT_EQ(Reserved(1), 4);

    // Another item dropped onto the occupied slot frees the one that stood there.
    EXPECT_EQ(Moved(kBag, 0, kSubmitSlots, 2, 1), 1);
    EXPECT_EQ(Reserved(1), 0);
    EXPECT_EQ(Reserved(0), 1);
    EXPECT_EQ(IdAt(kSubmitSlots, 2), 501);
}

TEST_F(RewardBoxesTest, DropsThatCannotBeTakenChangeNothing)
{
    Make();
    struct SCase
    {
        int nSourceSlot, nTargetSlot, nCount;
        const char* pszWhy;
    };
    const SCase cases[] = {
        {0, 0, 0, "no pieces"},       {0, 0, -3, "a negative count"}, {0, -1, 1, "a negative slot"},
        {0, 3, 1, "past the slots"},  {5, 0, 1, "no bag item"},
    };
    for (const SCase& c : cases)
    {
        BagAndSlots();
        EXPECT_EQ(Moved(kBag, c.nSourceSlot, kSubmitSlots, c.nTargetSlot, c.nCount), 1) << c.pszWhy;
        EXPECT_TRUE(Lines("item.").empty()) << c.pszWhy;
    }
    // A copy that cannot be made leaves the emptied slot empty and the bag item free.
    BagAndSlots();
    Items().SetCreateRefused(501);
    EXPECT_EQ(Moved(kBag, 0, kSubmitSlots, 0, 1), 1);
    EXPECT_EQ(Lines("item."), (std::vector<std::string>{"item.remove 71 0", "item.create class=0 id=501"}));
    EXPECT_EQ(Reserved(0), 0);
    // Moves between other containers are the host's.
    EXPECT_EQ(Moved(kBag, 0, 5, 0, 1), 0);
    EXPECT_EQ(Moved(5, 0, kBag, 0, 1), 0);
}

TEST_F(RewardBoxesTest, DraggingOutAndRightClickEmptyTheSlotAndFreeTheBagItem)
{
    Make();
    BagAndSlots();
    ASSERT_EQ(Moved(kBag, 0, kSubmitSlots, 0, 2), 1);
    ASSERT_EQ(Moved(kBag, 1, kSubmitSlots, 1, 3), 1);

    // Between two submit slots: the host's move.
    EXPECT_EQ(Moved(kSubmitSlots, 0, kSubmitSlots, 2, 2), 0);
    EXPECT_EQ(IdAt(kSubmitSlots, 0), 501);
    EXPECT_EQ(Reserved(0), 2);

    // Out to the bag: the slot is emptied, nothing is moved.
    EXPECT_EQ(Moved(kSubmitSlots, 0, kBag, 7, 2), 1);
    EXPECT_EQ(IdAt(kSubmitSlots, 0), 0);
    EXPECT_EQ(Reserved(0), 0);
    EXPECT_EQ(Box(kBag).GetSize(), 2);

    // A right click elsewhere does nothing; on the submit slots it empties the slot.
    auto other = Click(kBoxChoose, 1);
    EXPECT_EQ(CTaskUILogic::OnItemRightClick(other.data(), nullptr), 0);
    EXPECT_EQ(Reserved(1), 3);
    auto right = Click(kSubmitSlots, 1);
    EXPECT_EQ(CTaskUILogic::OnItemRightClick(right.data(), nullptr), 0);
    EXPECT_EQ(IdAt(kSubmitSlots, 1), 0);
    EXPECT_EQ(Reserved(1), 0);
}

TEST_F(RewardBoxesTest, ClearSubmitSlotScriptFunction)
{
    Make();
    BagAndSlots();
    ASSERT_EQ(Moved(kBag, 0, kSubmitSlots, 0, 2), 1);
    ASSERT_EQ(Moved(kBag, 1, kSubmitSlots, 2, 1), 1);
    m_Host.Transcript().Clear();

    // One slot; a slot the container does not have is left alone.
    EXPECT_TRUE(Call(&CTaskUILogic::LuaClearSubmitSlot, {2}).empty());
    EXPECT_EQ(Reserved(1), 0);
    EXPECT_EQ(Reserved(0), 2);
    EXPECT_TRUE(Call(&CTaskUILogic::LuaClearSubmitSlot, {9}).empty());
    EXPECT_TRUE(Call(&CTaskUILogic::LuaClearSubmitSlot, {-2}).empty());
    EXPECT_EQ(Lines("item.remove"), (std::vector<std::string>{"item.remove 71 2"}));

    // Every slot, the empty ones too.
    m_Host.Transcript().Clear();
    EXPECT_TRUE(Call(&CTaskUILogic::LuaClearSubmitSlot, {-1}).empty());
    EXPECT_EQ(Lines("item.remove"),
              (std::vector<std::string>{"item.remove 71 0", "item.remove 71 1", "item.remove 71 2"}));
    EXPECT_EQ(Reserved(0), 0);

    // On an empty submit container, or without the container manager, nothing happens.
    m_Host.Transcript().Clear();
    Box(kSubmitSlots).SetSize(0);
    EXPECT_TRUE(Call(&CTaskUILogic::LuaClearSubmitSlot, {-1}).empty());
    Items().SetHasContainers(false);
    EXPECT_TRUE(Call(&CTaskUILogic::LuaClearSubmitSlot, {-1}).empty());
    EXPECT_TRUE(Call(&CTaskUILogic::LuaClearSubmitSlot, {0}).empty());
    EXPECT_EQ(Lines("item.remove"), std::vector<std::string>{});
}

TEST_F(RewardBoxesTest, ModeOneFillsBoxSeventyWithEveryRewardItem)
{
    Row(40).Reward(0, kRewardTypeItem, 600, 2, 1).Reward(1, kRewardTypeItem, 601, 5, 0)
        .Reward(2, kRewardTypeItem, 602, 1, 0).ChoiceCount(1);
    Make();
    Box(kBoxAll).PutNew(4, 999);  // left over from an earlier fill
    Items().SetCreateRefused(601);
    Logic().m_nChosenRewardItem = 77;
    m_Host.Transcript().Clear();

    EXPECT_TRUE(Call(&CTaskUILogic::LuaSetRewardBoxes, {1, 40}).empty());
    EXPECT_EQ(Logic().m_nRewardBoxMode, 1);
    EXPECT_EQ(Logic().m_nRewardBoxTaskId, 40);
    EXPECT_EQ(Lines("item."), (std::vector<std::string>{
                                  "item.clear 70",
                                  "item.create_by_id 600",
                                  "item.fill_info 600 size=257",
                                  "item.info_words 600 600,0",  // the host's record: id, count
                                  "item.put 70 0 600 count=2",
                                  "item.create_by_id 601",      // refused: its slot stays empty
                                  "item.create_by_id 602",
                                  "item.fill_info 602 size=257",
                                  "item.info_words 602 602,0",
                                  "item.put 70 2 602 count=1",
                              }));
    EXPECT_EQ(Box(kBoxAll).GetSize(), 3);
    EXPECT_EQ(IdAt(kBoxAll, 1), 0);
    EXPECT_EQ(PropertyAt(kBoxAll, 0, 2), 2);  // the count shown on the item
    EXPECT_EQ(PropertyAt(kBoxAll, 2, 2), 1);
    EXPECT_EQ(Logic().m_nChosenRewardItem, 77);  // mode 1 leaves the choice alone

    // Any other mode fills nothing.
    m_Host.Transcript().Clear();
    EXPECT_TRUE(Call(&CTaskUILogic::LuaSetRewardBoxes, {2, 40}).empty());
    EXPECT_TRUE(Lines("item.").empty());
}

TEST_F(RewardBoxesTest, ModeThreePreChoosesOnlyASingleChoosableReward)
{
    Row(41).Reward(0, kRewardTypeItem, 600, 1, 1).Reward(1, kRewardTypeItem, 601, 1, 0).ChoiceCount(1);
    Row(42).Reward(0, kRewardTypeItem, 600, 1, 1).Reward(1, kRewardTypeItem, 601, 1, 1).ChoiceCount(1);
    Row(43).Reward(0, kRewardTypeItem, 601, 1, 0);
    Make();
    struct SCase
    {
        int nTaskId;
        int nChosen;
    };
    for (const SCase c : {SCase{41, 600}, SCase{42, 0}, SCase{43, 0}})
    {
        Logic().m_nChosenRewardItem = 55;
        Call(&CTaskUILogic::LuaSetRewardBoxes, {3, static_cast<double>(c.nTaskId)});
        EXPECT_EQ(Logic().m_nChosenRewardItem, c.nChosen) << c.nTaskId;
        EXPECT_EQ(IdAt(kBoxChoose, 0), c.nTaskId == 43 ? 601 : 600) << c.nTaskId;
    }
}

TEST_F(RewardBoxesTest, ModeThreeResizesTheSubmitSlotsAndFreesTheirBagItems)
{
    // Two hand-in goals that show in both lists; the first target is the count of one entry.
    Row(44).Reward(0, kRewardTypeItem, 600, 1, 0).Goal(0, kGoalTypeItem, 5001, 0, 3).Goal(1, kGoalTypeItem, 5002, 0, 1);
    Make();
    BagAndSlots();
    ASSERT_EQ(Moved(kBag, 0, kSubmitSlots, 0, 2), 1);
    ASSERT_EQ(Moved(kBag, 1, kSubmitSlots, 1, 3), 1);
    m_Host.Transcript().Clear();

    Call(&CTaskUILogic::LuaSetRewardBoxes, {3, 44});
    const std::vector<std::string> slotLines = Lines("item.clear 71");
    EXPECT_EQ(slotLines.size(), 1u);
    EXPECT_EQ(Box(kSubmitSlots).GetSize(), 2);
    EXPECT_EQ(IdAt(kSubmitSlots, 0), 0);
    // The emptied slots give their bag items back, so they can be dropped again.
    EXPECT_EQ(Reserved(0), 0);
    EXPECT_EQ(Reserved(1), 0);
    ASSERT_EQ(Moved(kBag, 0, kSubmitSlots, 1, 2), 1);
    EXPECT_EQ(Reserved(0), 2);
    EXPECT_NE(IdAt(kSubmitSlots, 1), 0);
}

TEST_F(RewardBoxesTest, ClickingBoxSeventyTwoChoosesOnlyAChoosableReward)
{
    Row(45).Reward(0, kRewardTypeItem, 600, 1, 1).Reward(1, kRewardTypeItem, 601, 1, 1)
        .Reward(2, kRewardTypeItem, 602, 1, 0).ChoiceCount(1);
    Make();
    Call(&CTaskUILogic::LuaSetRewardBoxes, {3, 45});
    ASSERT_EQ(Logic().m_nChosenRewardItem, 0);

    const struct
    {
        int nIndex;
        int nChosen;
    } clicks[] = {{2, 0}, {1, 601}, {1, 601}, {0, 600}, {2, 600}, {7, 600}};
    for (const auto& c : clicks)
    {
        auto record = Click(kBoxChoose, c.nIndex);
        EXPECT_EQ(CTaskUILogic::OnItemClick(record.data(), nullptr), 0);
        EXPECT_EQ(Logic().m_nChosenRewardItem, c.nChosen) << "click on " << c.nIndex;
    }
    // A click on box 70 chooses nothing.
    Call(&CTaskUILogic::LuaSetRewardBoxes, {1, 45});
    auto record = Click(kBoxAll, 1);
    CTaskUILogic::OnItemClick(record.data(), nullptr);
    EXPECT_EQ(Logic().m_nChosenRewardItem, 600);
}

TEST_F(RewardBoxesTest, BagSearchesAnswerTheFirstSlotOrMinusOne)
{
    Make();
    Box(kSearchBag).PutNew(1, 777);
    Box(kSearchBag).PutNew(3, 371002);
    Box(kSearchBag).PutNew(4, 777);
    Box(kBag).PutNew(0, 888);
    EXPECT_EQ(Call(&CTaskUILogic::LuaFindTaskItemSlot, {}), std::vector<double>{3});
    EXPECT_EQ(Call(&CTaskUILogic::LuaFindItemSlot, {777}), std::vector<double>{1});
    EXPECT_EQ(Call(&CTaskUILogic::LuaFindItemSlot, {888}), std::vector<double>{-1});  // another bag
    EXPECT_EQ(Call(&CTaskUILogic::LuaFindItemSlot, {}), std::vector<double>{-1});     // id 0: no slot
    Items().SetHasContainers(false);
    EXPECT_EQ(Call(&CTaskUILogic::LuaFindTaskItemSlot, {}), std::vector<double>{-1});
    EXPECT_EQ(Call(&CTaskUILogic::LuaFindItemSlot, {777}), std::vector<double>{-1});
}

TEST_F(RewardBoxesTest, ALeftOverChoiceDoesNotMatchATaskWithoutChoices)
{
    Row(46).Reward(0, kRewardTypeItem, 600, 1, 1).Reward(1, kRewardTypeItem, 601, 1, 0).ChoiceCount(1);
    Row(47).Reward(0, kRewardTypeItem, 601, 1, 0);
    Make();
    Call(&CTaskUILogic::LuaSetRewardBoxes, {3, 46});
    ASSERT_EQ(Logic().m_nChosenRewardItem, 600);
    m_Host.Transcript().Clear();

    EXPECT_TRUE(Call(&CTaskUILogic::LuaSubmitTask, {47}).empty());
    EXPECT_EQ(Lines("tip."), (std::vector<std::string>{"tip.show 20569 0"}));
    // A task without a row does nothing at all.
    m_Host.Transcript().Clear();
    EXPECT_TRUE(Call(&CTaskUILogic::LuaSubmitTask, {48}).empty());
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
}

TEST_F(RewardBoxesTest, AcceptedValueBoxPostsTheValue)
{
    Make();
    struct SCase
    {
        int nKind, nAccepted, nValue;
        bool bPosted;
    };
    const SCase cases[] = {{22, 1, 6, true}, {22, 0, 6, false}, {22, 1, 0, false}, {22, 1, -4, false}, {1, 1, 6, false}};
    for (const SCase& c : cases)
    {
        m_Host.Transcript().Clear();
        std::array<std::uint8_t, ui_dialog_result::kSize> record{};
        CHookRecord view(record.data(), record.size());
        view.SetI32(ui_dialog_result::kKind, c.nKind);
        view.SetI32(ui_dialog_result::kAccepted, c.nAccepted);
        view.SetI32(ui_dialog_result::kValue, c.nValue);
        EXPECT_EQ(CTaskUILogic::OnDialogResult(record.data(), nullptr), 0);
        const std::vector<std::string> posts = Lines("post (3800,3)");
        EXPECT_EQ(posts, c.bPosted ? std::vector<std::string>{PostShort(3800, 3, 11, c.nValue)}
                                   : std::vector<std::string>{})
            << c.nKind << "," << c.nAccepted << "," << c.nValue;
    }
}
} // namespace
