// The chapter opening and stamp screens of the window logic: showing and refusing, the shared clock
// of the two screens, closing after the duration, and what the overlay-paint hook draws in each
// phase of the two screens (positions by display mode, fades, the shrinking stamp, the shake and the
// echoes). The images of the reference host are 64x32 and report every draw into the transcript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Windows/HookRecord.h"
#include "Core/HostModules.h"
#include "IImage.h"
#include "ModuleFixture.h"
#include "Windows/TaskUILogic.h"
#include "UIHookRecords.h"

namespace
{
const std::string kFrame = "UI/Task/ChapterFrame.tga";
const std::string kPicture = "UI/Task/Chapter1.tga";
const std::string kStamp = "UI/Task/ChapterStamp.tga";

std::string Draw(const std::string& strPath, int nX, int nY)
{
    return "image.draw " + strPath + " " + std::to_string(nX) + "," + std::to_string(nY) + " flag=0";
}
std::string DrawFrame(const std::string& strPath, int nX, int nY, int nColour)
{
    return "image.draw_frame " + strPath + " " + std::to_string(nX) + "," + std::to_string(nY) +
           " frame=0 flags=0 colour=" + std::to_string(nColour);
}
// The stamp drawn about its pivot at a scale: scale, pivot, the draw lines, pivot back, scale back.
std::vector<std::string> Scaled(const std::string& strScale, const std::string& strDraw)
{
    return {"image.scale " + kStamp + " " + strScale, "image.pivot " + kStamp + " 115,64", strDraw,
            "image.pivot " + kStamp + " 0,0", "image.scale " + kStamp + " 1"};
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ChapterScreensTest : public CModuleFixture
{
protected:
    ChapterScreensTest()
    {
        g_pResourceModule = &m_Host.Resources();
        g_pDisplayModule = &m_Host.Display();
        m_pLogic = std::make_unique<CTaskUILogic>();
        m_pLogic->m_pStampImage = CreateIImageByPath(&m_Host.Resources(), kStamp.c_str(), 0, 0, 0);
        m_Host.Transcript().Clear();
    }
    ~ChapterScreensTest() override
    {
        m_pLogic.reset();
        g_pResourceModule = nullptr;
        g_pDisplayModule = nullptr;
    }

    // Paints overlay 40 (or another) and returns the hook's result; the drawing lines go to Drawn().
    int Paint(std::int32_t nOverlay = 40)
    {
        m_Host.Transcript().Clear();
        std::uint8_t record[ui_overlay_paint::kSize] = {};
        CHookRecord(record, sizeof(record)).SetI32(ui_overlay_paint::kOverlayId, nOverlay);
        return CTaskUILogic::OnPaintOverlay(record, nullptr);
    }
    std::vector<std::string> Drawn() { return Lines("image."); }
    // The stamp screen of chapter 1 at an elapsed time.
    void StampAt(std::int32_t nElapsed)
    {
        if (!m_pLogic->m_bStampShown)
        {
            ASSERT_TRUE(m_pLogic->ShowChapterStamp(1));
        }
        m_pLogic->m_nScreenElapsed = nElapsed;
    }

    std::unique_ptr<CTaskUILogic> m_pLogic;
};
} // namespace

TEST_F(ChapterScreensTest, ShowingLoadsTheImagesAnnouncesTheScreenAndHidesTheTips)
{
    EXPECT_FALSE(m_pLogic->IsChapterScreenShown());
    EXPECT_TRUE(m_pLogic->ShowChapterOpening(3));
    EXPECT_EQ(m_Host.Transcript().Lines(), (std::vector<std::string>{
                                               "image.create " + kFrame + " frames=1",
                                               "image.create UI/Task/Chapter3.tga frames=1",
                                               "ui.event 158 OnShowTaskChptrFinScr \"\"",
                                               PostLong(2900, 12),
                                               "tip.full_screen begin",
                                           }));
    EXPECT_TRUE(m_pLogic->m_bOpeningShown);
    EXPECT_TRUE(m_pLogic->IsChapterScreenShown());
    EXPECT_EQ(m_pLogic->m_nScreenDuration, 5000);

    // The opening is refused while it is on and nothing changes.
    m_Host.Transcript().Clear();
    EXPECT_FALSE(m_pLogic->ShowChapterOpening(4));
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
}

TEST_F(ChapterScreensTest, AShowWithoutItsImagesFailsAndLeavesTheFlagsAlone)
{
    // Without the display module there is no frame.
    g_pDisplayModule = nullptr;
    EXPECT_FALSE(m_pLogic->ShowChapterOpening(1));
    EXPECT_FALSE(m_pLogic->IsChapterScreenShown());
    // A chapter without a picture.
    g_pDisplayModule = &m_Host.Display();
    m_Host.Resources().SetFrameCount("UI/Task/Chapter9.tga", -1);
    m_Host.Transcript().Clear();
    EXPECT_FALSE(m_pLogic->ShowChapterStamp(9));
    EXPECT_FALSE(m_pLogic->IsChapterScreenShown());
    EXPECT_TRUE(Lines("ui.event").empty());
    EXPECT_TRUE(Lines("tip.").empty());
    EXPECT_TRUE(Lines("post").empty());
    // The frame that was made stays until the next show, which releases it.
    m_Host.Transcript().Clear();
    EXPECT_TRUE(m_pLogic->ShowChapterStamp(1));
    EXPECT_EQ(Lines("image.release"), std::vector<std::string>{"image.release " + kFrame});
}

TEST_F(ChapterScreensTest, TheFirstTickCountsNoTimeAndTheScreenClosesAtItsDuration)
{
    ASSERT_TRUE(m_pLogic->ShowChapterOpening(1));
    m_pLogic->Update(4000);
    EXPECT_EQ(m_pLogic->m_nScreenElapsed, 0);
    m_pLogic->Update(4999);
    EXPECT_TRUE(m_pLogic->m_bOpeningShown);
    m_Host.Transcript().Clear();
    m_pLogic->Update(1);
    EXPECT_FALSE(m_pLogic->IsChapterScreenShown());
    EXPECT_EQ(m_Host.Transcript().Lines(), (std::vector<std::string>{
                                               "ui.event 159 OnCloseTaskChptrFinScr \"\"",
                                               "image.release " + kFrame,
                                               "image.release " + kPicture,
                                               "tip.full_screen end",
                                           }));
    EXPECT_EQ(m_pLogic->m_pFrameImage, nullptr);
    EXPECT_EQ(m_pLogic->m_pChapterPicture, nullptr);
}

TEST_F(ChapterScreensTest, BothScreensShareOneClockThatCountsEachFrameTwice)
{
    ASSERT_TRUE(m_pLogic->ShowChapterOpening(2));
    m_pLogic->Update(10);
    m_pLogic->Update(10);
    // The stamp may come while the opening is on: it replaces the images and restarts the clock.
    m_Host.Transcript().Clear();
    ASSERT_TRUE(m_pLogic->ShowChapterStamp(1));
    EXPECT_EQ(Lines("image.release"), (std::vector<std::string>{"image.release " + kFrame,
                                                                 "image.release UI/Task/Chapter2.tga"}));
    EXPECT_EQ(m_pLogic->m_nScreenDuration, 7500);
    EXPECT_EQ(m_pLogic->m_nScreenElapsed, 0);
    m_pLogic->Update(100);  // the opening's step starts the clock, the stamp's step counts
    EXPECT_EQ(m_pLogic->m_nScreenElapsed, 100);
    m_pLogic->Update(100);
    EXPECT_EQ(m_pLogic->m_nScreenElapsed, 300);
    m_Host.Transcript().Clear();
    m_pLogic->Update(7200);
    EXPECT_FALSE(m_pLogic->m_bOpeningShown);
    EXPECT_FALSE(m_pLogic->m_bStampShown);
    EXPECT_EQ(Lines("ui.event 159").size(), 2u);
    EXPECT_EQ(Lines("tip.full_screen end").size(), 2u);
}

TEST_F(ChapterScreensTest, TheOpeningIsOpaqueForHalfItsTimeThenFades)
{
    EXPECT_EQ(Paint(), 0);
    EXPECT_TRUE(Drawn().empty());
    ASSERT_TRUE(m_pLogic->ShowChapterOpening(1));
    struct
    {
        std::int32_t nElapsed;
        int nColour;
    } const cases[] = {
        {0, -1},
        {2500, -1},
        {3750, 0x7FFFFFFF},       // alpha 1250 * 255 / 2500 = 127
        {4999, 0x00FFFFFF},       // alpha 0
    };
    for (const auto& c : cases)
    {
        m_pLogic->m_nScreenElapsed = c.nElapsed;
        EXPECT_EQ(Paint(), 0) << c.nElapsed;
        EXPECT_EQ(Drawn(), (std::vector<std::string>{DrawFrame(kFrame, 0, 0, c.nColour),
                                                     DrawFrame(kPicture, 480, 314, c.nColour)}))
            << c.nElapsed;
    }
}

TEST_F(ChapterScreensTest, TheLayoutFollowsTheDisplayMode)
{
    ASSERT_TRUE(m_pLogic->ShowChapterStamp(1));
    m_pLogic->m_nScreenElapsed = 937;
    struct
    {
        int nMode;
        int nPictureX, nPictureY, nStampX, nStampY;
    } const cases[] = {
        {2, 608, 334, 526, 518},
        {3, 480, 249, 400, 410},
        {7, 480, 314, 400, 470},
    };
    for (const auto& c : cases)
    {
        m_Host.Display().SetDisplayMode(c.nMode);
        EXPECT_EQ(Paint(), 1);
        EXPECT_EQ(Drawn(), (std::vector<std::string>{Draw(kFrame, 0, 0), DrawFrame(kPicture, c.nPictureX, c.nPictureY, -1),
                                                     Draw(kStamp, c.nStampX, c.nStampY)}))
            << c.nMode;
    }
    // Without the display module the default layout holds.
    g_pDisplayModule = nullptr;
    EXPECT_EQ(Paint(), 1);
    EXPECT_EQ(Drawn()[1], DrawFrame(kPicture, 480, 314, -1));
}

TEST_F(ChapterScreensTest, TheStampShrinksOntoThePictureThenSpreadsEchoesAndFades)
{
    const std::vector<std::string> plain = {Draw(kFrame, 0, 0), DrawFrame(kPicture, 480, 314, -1)};
    StampAt(624);
    EXPECT_EQ(Paint(), 1);
    EXPECT_EQ(Drawn(), plain);
    // From 625 ms the stamp comes in at 15 times its size, down to 2 just before 937 ms.
    StampAt(625);
    Paint();
    EXPECT_EQ(Drawn(), plain + Scaled("15", Draw(kStamp, 515, 534)));
    StampAt(936);
    Paint();
    EXPECT_EQ(Drawn(), plain + Scaled("2", Draw(kStamp, 515, 534)));
    // Impact: the stamp itself, unscaled; no echo yet and no shake before 1031 ms.
    StampAt(937);
    Paint();
    EXPECT_EQ(Drawn(), plain + std::vector<std::string>{Draw(kStamp, 400, 470)});
    // From 1666 ms no shake; the echoes grow and fade (two at 1666 ms).
    StampAt(1666);
    Paint();
    EXPECT_EQ(Drawn(), plain + Scaled("1.2916", DrawFrame(kStamp, 515, 534, 0x51FFFFFF)) +
                           Scaled("1.1668", DrawFrame(kStamp, 515, 534, 0x65FFFFFF)) +
                           std::vector<std::string>{Draw(kStamp, 400, 470)});
    StampAt(2400);
    Paint();
    EXPECT_EQ(Drawn().size(), 2u + 4 * 5 + 1);
    // The fade: everything with one alpha, from opaque at 2500 ms to half at 5000 ms.
    for (const auto& [nElapsed, nColour] : {std::pair{2500, -1}, std::pair{5000, 0x7FFFFFFF}})
    {
        StampAt(nElapsed);
        EXPECT_EQ(Paint(), 1);
        EXPECT_EQ(Drawn(), (std::vector<std::string>{DrawFrame(kFrame, 0, 0, nColour),
                                                     DrawFrame(kPicture, 480, 314, nColour),
                                                     DrawFrame(kStamp, 400, 470, nColour)}))
            << nElapsed;
    }
}

TEST_F(ChapterScreensTest, TheImpactShakesTowardsANewAlternatingTargetEachStep)
{
    // The shake step is the process's: an earlier run of this test left one. The fade forgets it.
    StampAt(2500);
    Paint();
    m_pLogic->CloseChapterStamp();
    // Random targets 10..13 on each axis, the first one negative, the next positive.
    std::srand(7);
    const int nX1 = std::rand() % 4 + 10, nY1 = std::rand() % 4 + 10;
    const int nX2 = std::rand() % 4 + 10, nY2 = std::rand() % 4 + 10;
    const int nX3 = std::rand() % 4 + 10, nY3 = std::rand() % 4 + 10;
    std::srand(7);
    auto expectShake = [&](std::int32_t nElapsed, int nOx, int nOy) {
        StampAt(nElapsed);
        Paint();
        EXPECT_EQ(Drawn(), (std::vector<std::string>{Draw(kFrame, nOx, nOy),
                                                     DrawFrame(kPicture, 480 + nOx, 314 + nOy, -1),
                                                     Draw(kStamp, 400 + nOx, 470 + nOy)}))
            << nElapsed;
    };
    // Step 3 (1031 ms, 71 ms into the step) moves from no offset towards (-x1, -y1).
    expectShake(1031, -nX1 * 71 / 120, -nY1 * 71 / 120);
    // The same step draws no new target.
    expectShake(1040, -nX1 * 80 / 120, -nY1 * 80 / 120);
    // Step 4 moves from (-x1, -y1) towards (x2, y2).
    expectShake(1100, (-nX1 * 100 + nX2 * 20) / 120, (-nY1 * 100 + nY2 * 20) / 120);
    // The fade forgets the step, so the next stamp screen draws a new target at its first step.
    StampAt(2500);
    Paint();
    m_pLogic->CloseChapterStamp();
    expectShake(1031, (nX2 * 49 - nX3 * 71) / 120, (nY2 * 49 - nY3 * 71) / 120);
}

TEST_F(ChapterScreensTest, TheStampScreenPaintsNothingMoreWithoutItsImages)
{
    StampAt(0);
    m_pLogic->m_pStampImage->Release();
    m_pLogic->m_pStampImage = nullptr;
    EXPECT_EQ(Paint(), 1);
    EXPECT_TRUE(Drawn().empty());
    // Other overlays are not the chapter screens'.
    EXPECT_EQ(Paint(41), 0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(CTaskUILogic::OnPaintOverlay(nullptr, nullptr), 0);
}
