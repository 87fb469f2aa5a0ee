// The chapter screens, the navigation link and the window options through the loaded library:
// accepting a chapter's first task shows its opening screen until the update closes it, the overlay
// hook paints it, the test script function shows the stamp screen, a navigation link shows the tip
// that the auto navigation filled, and the auto-open option decides whether an accept opens the
// trace list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "IAutoNaviModule.h"
#include "TaskWorld.h"

namespace
{
class ChapterLinksHostTest : public CTaskWorldTest
{
protected:
    // Calls the overlay-paint hook for an overlay.
    int Paint(std::int32_t nOverlay)
    {
        std::uint8_t record[4] = {static_cast<std::uint8_t>(nOverlay), 0, 0, 0};
        return m_Host.UI().CallHook(22, 0, record, nullptr);
    }
    // Calls the link-click hook with a link tag.
    int ClickLink(const std::string& strTag)
    {
        std::vector<std::uint8_t> record(0x1C + 1024, 0);
        std::copy(strTag.begin(), strTag.end(), record.begin() + 0x1C);
        return m_Host.UI().CallHook(40, 0, record.data(), nullptr);
    }
};
} // namespace

TEST_F(ChapterLinksHostTest, AcceptingAChaptersFirstTaskShowsItsOpeningUntilTheUpdateClosesIt)
{
    Row(10);
    Start();
    Sync();
    Accept(10);
    EXPECT_EQ(Q().IsChapterScreenShown(), 1);
    EXPECT_EQ(Record({"image.create UI/Task/Chapter", "ui.event 158", "tip.full_screen", "post (2900,12)"}),
              (std::vector<std::string>{"image.create UI/Task/ChapterFrame.tga frames=1",
                                        "image.create UI/Task/Chapter1.tga frames=1",
                                        UIEvent(158, "OnShowTaskChptrFinScr"),
                                        "post (2900,12) 0,0,0,0,0 sender=" + std::to_string(m_Host.QuestorId()),
                                        "tip.full_screen begin"}));
    Clear();
    // The opening alone paints and leaves the overlay to others (0).
    EXPECT_EQ(Paint(40), 0);
    EXPECT_EQ(Record({"image."}),
              (std::vector<std::string>{"image.draw_frame UI/Task/ChapterFrame.tga 0,0 frame=0 flags=0 colour=-1",
                                        "image.draw_frame UI/Task/Chapter1.tga 480,314 frame=0 flags=0 colour=-1"}));
    m_Host.Update(16);    // the first frame starts the clock
    m_Host.Update(4990);
    EXPECT_EQ(Q().IsChapterScreenShown(), 1);
    Clear();
    m_Host.Update(10);
    EXPECT_EQ(Q().IsChapterScreenShown(), 0);
    EXPECT_EQ(Record({"ui.event 159", "tip.full_screen", "image.release UI/Task/Chapter"}),
              (std::vector<std::string>{UIEvent(159, "OnCloseTaskChptrFinScr"),
                                        "image.release UI/Task/ChapterFrame.tga",
                                        "image.release UI/Task/Chapter1.tga", "tip.full_screen end"}));
}

TEST_F(ChapterLinksHostTest, TheTestScriptFunctionShowsTheStampScreen)
{
    Start();
    EXPECT_TRUE(m_Host.UI().CallScriptFunction("lua_TestChapterStamp", {}).empty());
    EXPECT_EQ(Q().IsChapterScreenShown(), 1);
    m_Host.Update(16);
    m_Host.Update(700);
    Clear();
    EXPECT_EQ(Paint(40), 1);
    EXPECT_EQ(Lines("image.scale UI/Task/ChapterStamp.tga"),
              (std::vector<std::string>{"image.scale UI/Task/ChapterStamp.tga 12",
                                        "image.scale UI/Task/ChapterStamp.tga 1"}));
}

TEST_F(ChapterLinksHostTest, ANavigationLinkShowsTheTipOfTheRouteBeingWalked)
{
    m_Host.DataTables().SetMapName(5, "Town");
    Start();
    m_Host.InstallAutoNaviModule();
    SNaviRoute route;
    route.bytes[0x08] = 0x13;  // x 1299 (0x513) hundredths
    route.bytes[0x09] = 0x05;
    m_Host.AutoNavi().SetRoute(route);
    m_Host.Raise(4000, 15, 5, 0, 0, 0);
    Clear();
    EXPECT_EQ(ClickLink("<Lnavi=-1,-1,0,0>"), 1);
    EXPECT_EQ(Lines("ui.event 140"), std::vector<std::string>{UIEvent(140, "OnShowCursorTips", "Town(12,0)")});
    EXPECT_EQ(ClickLink("<Lnavi=4,5,0,0>"), 0);
    // The end of the navigation clears the tip.
    m_Host.Raise(4000, 14, 0, 0, 0, 0);
    Clear();
    EXPECT_EQ(ClickLink("<Lnavi=-1,-1,0,0>"), 1);
    EXPECT_EQ(Lines("ui.event 140"), std::vector<std::string>{UIEvent(140, "OnShowCursorTips", "")});
}

TEST_F(ChapterLinksHostTest, ARouteToAGoalNpcCountsTheGoalOfTheRowsEntry)
{
    // Goal entry 0 is unused: the NPC goal of entry 1 is the first goal in use, entry 2 the second.
    m_pNpcs->AddRow(BuildNpcRow(601, "Ann"));
    Row(100).Goal(1, 2, 601, 0, 4).Goal(2, 1, 700, 0, 9);
    Start();
    Sync();
    Accept(100, {1, 7});
    m_Host.InstallAutoNaviModule();
    SNaviRoute route;
    route.bytes[0x00] = 3;  // a route to an NPC
    std::copy_n("Ann", 3, route.bytes + 0xA0);  // its target
    m_Host.AutoNavi().SetRoute(route);
    m_Host.Raise(4000, 15, 5, 0, 0, 0);
    Clear();
    EXPECT_EQ(ClickLink("<Lnavi=-1,-1,0,0>"), 1);
    EXPECT_EQ(Lines("ui.event 140"), std::vector<std::string>{UIEvent(140, "OnShowCursorTips", "Ann(1/4)")});
}

TEST_F(ChapterLinksHostTest, TheAutoOpenOptionDecidesWhetherAnAcceptOpensTheTraceList)
{
    Row(100);
    Row(101);
    Start();
    Sync();
    m_Host.UI().CallScriptFunction("lua_SetAutoOpenTrace", {0});
    Accept(100);
    EXPECT_TRUE(Lines("ui.event 161").empty());
    m_Host.UI().CallScriptFunction("lua_SetAutoOpenTrace", {0.5});
    Accept(101);
    EXPECT_EQ(Lines("ui.event 161").size(), 1u);
}
