// Owner-draw of the task windows: tree rows with their markers and the row-suffix rule, the reward
// icons with their cache, the reward boxes with the slot background and the chosen mark, the submit
// slots, and the tooltips of the first reward icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IImage.h"
#include "IItem.h"
#include "ModuleFixture.h"
#include "Windows/TaskUILogic.h"
#include "Transcript.h"
#include "UIHookRecords.h"

namespace
{
constexpr std::uint8_t kRewardTypeItem = 3;

class OwnerDrawTest : public CModuleFixture
{
protected:
    OwnerDrawTest()
    {
        g_pResourceModule = &m_Host.Resources();
        m_Host.DataTables().SetTable(9, std::make_shared<CHostTable>(48));
    }
    ~OwnerDrawTest() override
    {
        m_pLogic.reset();
        g_pResourceModule = nullptr;
    }

    void Make()
    {
        Build();
        m_pLogic = std::make_unique<CTaskUILogic>();
    }
    // Gives the window logic an image (the reference host's images are 64x32).
    void Image(IImage*& pImage, const std::string& strPath)
    {
        pImage = CreateIImageByPath(&m_Host.Resources(), strPath.c_str(), 0, 0, 0);
        ASSERT_NE(pImage, nullptr);
    }
    void AllImages()
    {
        Image(Logic().m_pExpandedImage, "expanded");
        Image(Logic().m_pCollapsedImage, "collapsed");
        Image(Logic().m_pSelectedImage, "selected");
        Image(Logic().m_pRowSuffixImage, "suffix");
        Image(Logic().m_pSlotImage, "slot");
        Image(Logic().m_pChosenImage, "chosen");
    }
    CTaskUILogic& Logic() { return *m_pLogic; }
    void TreeRow(std::int32_t nRowId, std::int32_t nKind, const std::string& strText)
    {
        STaskListRow row;
        row.nRowId = nRowId;
        row.nKind = nKind;
        std::memcpy(row.szText, strText.data(), std::min(strText.size(), sizeof(row.szText) - 1));
        Logic().m_Lists[0].push_back(row);
    }

    using DrawRecord = std::array<std::uint8_t, ui_draw_item::kSize>;
    static DrawRecord Rect(int nWidget, int nIndex, int x, int y, int w, int h, int nState)
    {
        DrawRecord record{};
        CHookRecord view(record.data(), record.size());
        view.SetI32(ui_draw_item::kX, x);
        view.SetI32(ui_draw_item::kY, y);
        view.SetI32(ui_draw_item::kWidth, w);
        view.SetI32(ui_draw_item::kHeight, h);
        view.SetI32(ui_draw_item::kWidgetId, nWidget);
        view.SetI32(ui_draw_item::kItemIndex, nIndex);
        view.SetI32(ui_draw_item::kState, nState);
        return record;
    }
    // Draws and answers what was drawn (image, item, text and draw-state lines).
    std::vector<std::string> Draw(DrawRecord record)
    {
        m_Host.Transcript().Clear();
        EXPECT_EQ(CTaskUILogic::OnDrawItem(record.data(), nullptr), 0);
        std::vector<std::string> lines;
        for (const std::string& strLine : m_Host.Transcript().Lines())
            if (strLine.rfind("image.draw", 0) == 0 || strLine.rfind("item.", 0) == 0 ||
                strLine.rfind("ui.draw_text", 0) == 0 || strLine.rfind("res.", 0) == 0)
                lines.push_back(strLine);
        return lines;
    }
    // The tooltip hook on a record filled with '#'; the text field as it is afterwards, up to its
    // first zero (all 4096 bytes when there is none).
    int Tooltip(int nWidget, int nIndex, std::string* pText = nullptr)
    {
        auto pRecord = std::make_unique<std::array<std::uint8_t, ui_tooltip::kSize>>();
        pRecord->fill('#');
        CHookRecord view(pRecord->data(), pRecord->size());
        view.SetI32(ui_tooltip::kWidgetId, nWidget);
        view.SetI32(ui_tooltip::kIconIndex, nIndex);
        const int nResult = CTaskUILogic::OnItemTooltip(pRecord->data(), nullptr);
        if (pText != nullptr)
            *pText = std::string(view.Text(ui_tooltip::kText, ui_tooltip::kTextSize));
        return nResult;
    }

    std::unique_ptr<CTaskUILogic> m_pLogic;
};

TEST_F(OwnerDrawTest, TreeRowsWithTheirMarkers)
{
    Make();
    TreeRow(1, TASK_LIST_ROW_GROUP, "Main");
    TreeRow(2, TASK_LIST_ROW_TASK, "Wolves");
    const std::string kRich = " rect=";
    struct SCase
    {
        int nRow, nState;
        bool bImages;
        std::vector<std::string> lines;
    };
    const SCase cases[] = {
        // An expanded group with its marker: the text starts 2 pixels further right.
        {1, 0x10, true,
         {"image.draw expanded 110,47 flag=1", "res.draw_state 0",
          "ui.draw_text \"Main\" rect=129,54,200,20 colour=FF000000", "res.draw_state 0"}},
        {1, 0x00, true,
         {"image.draw collapsed 110,47 flag=1", "res.draw_state 0",
          "ui.draw_text \"Main\" rect=129,54,200,20 colour=FF000000", "res.draw_state 0"}},
        // Without the marker image the text stays at x + 27.
        {1, 0x10, false,
         {"res.draw_state 0", "ui.draw_text \"Main\" rect=127,54,200,20 colour=FF000000", "res.draw_state 0"}},
        {2, 0x04, true,
         {"image.draw selected 137,51 flag=0", "res.draw_state 0",
          "ui.draw_text \"Wolves\" rect=127,54,200,20 colour=FF000000", "res.draw_state 0"}},
        {2, 0x10, true,
         {"res.draw_state 0", "ui.draw_text \"Wolves\" rect=127,54,200,20 colour=FF000000", "res.draw_state 0"}},
        {3, 0x10, true, {}},  // no such row
    };
    for (const SCase& c : cases)
    {
        if (c.bImages && Logic().m_pExpandedImage == nullptr)
            AllImages();
        if (!c.bImages)
        {
            Logic().m_pExpandedImage->Release();
            Logic().m_pExpandedImage = nullptr;
        }
        EXPECT_EQ(Draw(Rect(1006, c.nRow, 100, 50, 200, 20, c.nState)), c.lines) << c.nRow << "/" << c.nState;
        if (!c.bImages)
            Image(Logic().m_pExpandedImage, "expanded");
    }
    // The marker moves the record's x too; the text height centres with truncation toward zero.
    DrawRecord record = Rect(1006, 1, 100, 50, 200, 5, 0x10);
    Draw(record);
    EXPECT_EQ(CHookRecord(record.data(), record.size()).I32(ui_draw_item::kX), 100);  // Draw took a copy
    m_Host.Transcript().Clear();
    CTaskUILogic::OnDrawItem(record.data(), nullptr);
    EXPECT_EQ(CHookRecord(record.data(), record.size()).I32(ui_draw_item::kX), 102);
    EXPECT_EQ(Lines("ui.draw_text"), (std::vector<std::string>{"ui.draw_text \"Main\" rect=129,47,200,5 colour=FF000000"}));
}

TEST_F(OwnerDrawTest, RowSuffixRuleDrawsTheTextAndTheLabelApart)
{
    Make();
    const std::string strMarker = Utf8ToGbk("(完成)");
    const std::string strLabel = Utf8ToGbk("完成");
    TreeRow(1, TASK_LIST_ROW_TASK, "Wolves" + strMarker);
    TreeRow(2, TASK_LIST_ROW_TASK, strMarker);                       // only the marker
    TreeRow(3, TASK_LIST_ROW_TASK, std::string(250, 'a') + strMarker);  // a head longer than its buffer
    TreeRow(4, TASK_LIST_ROW_TASK, std::string(198, 'a') + Utf8ToGbk("狼") + strMarker);

    // Without the row-suffix image every row is rich text.
    EXPECT_EQ(Draw(Rect(1006, 1, 10, 20, 300, 16, 0)),
              (std::vector<std::string>{"res.draw_state 0", "ui.draw_text \"Wolves" + strMarker +
                                                               "\" rect=37,22,300,16 colour=FF000000",
                                        "res.draw_state 0"}));
    AllImages();
    EXPECT_EQ(Draw(Rect(1006, 1, 10, 20, 300, 16, 0)),
              (std::vector<std::string>{"res.draw_state 0",
                                        "res.draw_text 37,20 300x16 size=12 colour=FF000000 align=4 \"Wolves\"",
                                        "res.draw_text 260,20 50x16 size=12 colour=FF000000 align=4 \"" + strLabel + "\"",
                                        "res.draw_state 0"}));
    EXPECT_EQ(Draw(Rect(1006, 2, 10, 20, 300, 16, 0)),
              (std::vector<std::string>{"res.draw_state 0",
                                        "ui.draw_text \"" + strMarker + "\" rect=37,22,300,16 colour=FF000000",
                                        "res.draw_state 0"}));
    const std::vector<std::string> longRow = Draw(Rect(1006, 3, 10, 20, 300, 16, 0));
    ASSERT_EQ(longRow.size(), 4u);
    EXPECT_EQ(longRow[1], "res.draw_text 37,20 300x16 size=12 colour=FF000000 align=4 \"" + std::string(199, 'a') + "\"");
    // The cut never splits a two-byte character.
    const std::vector<std::string> cutRow = Draw(Rect(1006, 4, 10, 20, 300, 16, 0));
    ASSERT_EQ(cutRow.size(), 4u);
    EXPECT_EQ(cutRow[1], "res.draw_text 37,20 300x16 size=12 colour=FF000000 align=4 \"" + std::string(198, 'a') + "\"");
}

TEST_F(OwnerDrawTest, RewardIconsAreMadeOnceAndDrawnFromTheCache)
{
    Row(50).Reward(0, kRewardTypeItem, 600, 2, 1).Reward(1, kRewardTypeItem, 601, 1, 1)
        .Reward(2, kRewardTypeItem, 700, 9, 0).ChoiceCount(1);
    Make();
    Logic().ResetRewardIcons(50);
    m_Host.Items().SetItemClass(600, 4);

    EXPECT_EQ(Draw(Rect(14, 0, 5, 6, 40, 40, 0)), (std::vector<std::string>{
                                                      "item.create class=4 id=600",
                                                      "item.fill_info 600 size=257",
                                                      "item.info_words 600 600,0",
                                                      "item.draw 600 5,6 40x40",
                                                  }));
    IItem* pIcon = ChoiceRewardIcon(0);
    EXPECT_EQ(pIcon != nullptr ? pIcon->GetProperty(2) : -1, 2);  // the count shown on the icon
    EXPECT_EQ(Draw(Rect(14, 0, 5, 6, 40, 40, 0)), (std::vector<std::string>{"item.draw 600 5,6 40x40"}));
    EXPECT_EQ(Draw(Rect(1561, 0, 5, 6, 40, 40, 0)).front(), "item.create class=0 id=700");
    EXPECT_NE(ChoiceRewardIcon(0), nullptr);
    EXPECT_NE(FixedRewardIcon(0), nullptr);

    // A class of -1 draws nothing and caches nothing; the next draw tries again.
    m_Host.Items().SetItemClass(601, -1);
    EXPECT_EQ(Draw(Rect(14, 1, 5, 6, 40, 40, 0)), std::vector<std::string>{});
    EXPECT_EQ(ChoiceRewardIcon(1), nullptr);
    m_Host.Items().SetItemClass(601, 2);
    EXPECT_EQ(Draw(Rect(14, 1, 5, 6, 40, 40, 0)).front(), "item.create class=2 id=601");

    // Icons past the reward info's entries are empty entries (id 0); past the cache nothing is drawn.
    EXPECT_EQ(Draw(Rect(14, 13, 5, 6, 40, 40, 0)).front(), "item.create class=0 id=0");
    EXPECT_EQ(Draw(Rect(14, 14, 5, 6, 40, 40, 0)), std::vector<std::string>{});
    EXPECT_EQ(Draw(Rect(14, -1, 5, 6, 40, 40, 0)), std::vector<std::string>{});

    // A new icon task releases the cache: the icons are made again.
    Logic().ResetRewardIcons(51);
    EXPECT_EQ(ChoiceRewardIcon(0), nullptr);
    EXPECT_EQ(Draw(Rect(14, 0, 5, 6, 40, 40, 0)), std::vector<std::string>{});  // task 51 has no row
}

TEST_F(OwnerDrawTest, AnEmptyIconSlotStaysEmptyUntilItsIconTaskHasAnItemThere)
{
    Row(50).Reward(0, kRewardTypeItem, 600, 2, 1).ChoiceCount(1);
    Row(51).Reward(0, kRewardTypeItem, 600, 2, 1).Reward(1, kRewardTypeItem, 601, 3, 1).ChoiceCount(1);
    Make();
    m_Host.Items().SetItemClass(0, -1);  // the host makes no item for an empty slot
    m_Host.Items().SetItemClass(601, -1);
    Logic().ResetRewardIcons(50);
    for (int nFrame = 0; nFrame < 2; ++nFrame)
        EXPECT_EQ(Draw(Rect(14, 1, 5, 6, 40, 40, 0)), std::vector<std::string>{}) << "frame " << nFrame;
    EXPECT_EQ(ChoiceRewardIcon(1), nullptr);

    // Task 51 has a reward in that slot; its class comes later, and the next draw makes the icon.
    Logic().ResetRewardIcons(51);
    EXPECT_EQ(Draw(Rect(14, 1, 5, 6, 40, 40, 0)), std::vector<std::string>{});
    m_Host.Items().SetItemClass(601, 2);
    const std::vector<std::string> drawn = Draw(Rect(14, 1, 5, 6, 40, 40, 0));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "item.create class=2 id=601");
    EXPECT_EQ(drawn.back(), "item.draw 601 5,6 40x40");
    EXPECT_NE(ChoiceRewardIcon(1), nullptr);
}

TEST_F(OwnerDrawTest, RewardBoxesDrawTheSlotAndTheChosenMark)
{
    Make();
    AllImages();
    CHostContainer& box = m_Host.Items().Container(72);
    box.PutNew(0, 600);
    box.PutNew(1, 601);
    Logic().m_nChosenRewardItem = 601;

    // 64x32 images centred in 100x50 at (10,20): (10+18, 20+9), the slot one pixel further.
    EXPECT_EQ(Draw(Rect(72, 1, 10, 20, 100, 50, 0)), (std::vector<std::string>{
                                                         "image.draw slot 29,30 flag=0",
                                                         "item.draw 601 10,20 100x50",
                                                         "image.draw chosen 28,29 flag=0",
                                                     }));
    EXPECT_EQ(Draw(Rect(72, 0, 10, 20, 100, 50, -1)), (std::vector<std::string>{"item.draw 600 10,20 100x50"}));
    EXPECT_EQ(Draw(Rect(72, 2, 10, 20, 100, 50, 0)), std::vector<std::string>{});  // no item: nothing

    // The chosen mark needs a second slot, in box 70 as well.
    CHostContainer& all = m_Host.Items().Container(70);
    all.PutNew(0, 601);
    EXPECT_EQ(Draw(Rect(70, 0, 10, 20, 100, 50, -1)), (std::vector<std::string>{"item.draw 601 10,20 100x50"}));
    all.PutNew(1, 602);
    EXPECT_EQ(Draw(Rect(70, 0, 10, 20, 100, 50, -1)),
              (std::vector<std::string>{"item.draw 601 10,20 100x50", "image.draw chosen 28,29 flag=0"}));

    // An item without a view draws nothing, not even the slot.
    box.PutNew(1, 601).SetHasView(false);
    EXPECT_EQ(Draw(Rect(72, 1, 10, 20, 100, 50, 0)), std::vector<std::string>{});
}

TEST_F(OwnerDrawTest, SubmitSlotsDrawTheSlotWithOrWithoutAnItem)
{
    Make();
    AllImages();
    m_Host.Items().Container(71).PutNew(0, 501);
    m_Host.Items().Container(71).SetSize(2);
    EXPECT_EQ(Draw(Rect(71, 0, 10, 20, 100, 50, 0)),
              (std::vector<std::string>{"image.draw slot 28,29 flag=0", "item.draw 501 10,20 100x50"}));
    EXPECT_EQ(Draw(Rect(71, 1, 10, 20, 100, 50, 0)), (std::vector<std::string>{"image.draw slot 28,29 flag=0"}));
    EXPECT_EQ(Draw(Rect(71, 1, 10, 20, 100, 50, -5)), std::vector<std::string>{});
    // Widgets drawn by nobody, and a damaged rectangle that would overflow.
    EXPECT_EQ(Draw(Rect(85, 0, 10, 20, 100, 50, 0)), std::vector<std::string>{});
    EXPECT_EQ(Draw(Rect(1007, 0, 10, 20, 100, 50, 0)), std::vector<std::string>{});
    EXPECT_EQ(Draw(Rect(71, 0, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, 0)).size(), 2u);
    EXPECT_EQ(CTaskUILogic::OnDrawItem(nullptr, nullptr), 0);
}

TEST_F(OwnerDrawTest, TooltipsOfTheFirstFourIcons)
{
    Row(52).Reward(0, kRewardTypeItem, 600, 1, 0).Reward(1, kRewardTypeItem, 601, 1, 0)
        .Reward(2, kRewardTypeItem, 602, 1, 0).Reward(3, kRewardTypeItem, 603, 1, 0)
        .Reward(4, kRewardTypeItem, 604, 1, 0);
    Make();
    Logic().ResetRewardIcons(52);
    m_Host.Items().SetTooltipText(600, Utf8ToGbk("铁剑"));
    m_Host.Items().SetTooltipText(603, std::string(5000, 'x'));
    m_Host.Items().SetTooltipText(604, "never asked");
    for (int i = 0; i < 5; ++i)
        Draw(Rect(1561, i, 0, 0, 10, 10, 0));

    std::string strText;
    EXPECT_EQ(Tooltip(1561, 0, &strText), 1);
    EXPECT_EQ(strText, Utf8ToGbk("铁剑"));
    EXPECT_EQ(Tooltip(1561, 1, &strText), 1);  // no text: answered, the field untouched
    EXPECT_EQ(strText, std::string(4096, '#'));
    EXPECT_EQ(Tooltip(1561, 3, &strText), 1);
    EXPECT_EQ(strText, std::string(4095, 'x'));  // cut, the last byte 0
    EXPECT_EQ(Tooltip(1561, 4), 0);              // drawn, but no tooltip past the fourth icon
    EXPECT_EQ(Tooltip(14, 0), 0);                // an empty cache entry
    EXPECT_EQ(Tooltip(70, 0), 0);
    EXPECT_EQ(Tooltip(1561, -1), 0);
    EXPECT_EQ(CTaskUILogic::OnItemTooltip(nullptr, nullptr), 0);
}
} // namespace
