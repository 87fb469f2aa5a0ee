// The window logic object: construction, the reward icon caches, destruction, the notification of
// the task windows and the registrations that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "IImage.h"
#include "HostItemModule.h"
#include "ModuleFixture.h"
#include "Windows/TaskUILogic.h"

#include <lua.hpp>

namespace
{
// What the fakes below report, in order.
using ReleaseLog = std::vector<std::string>;

class CFakeImage final : public IImage
{
public:
    CFakeImage(ReleaseLog& log, std::string strName) : m_Log(log), m_strName(std::move(strName)) {}
    int GetFrameCount() override { return 0; }
    void DrawFrame(int, int, int, int, int) override {}
    void Release() override { m_Log.push_back(m_strName); }
    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void Draw(int, int, int) override {}
    void SetScale(float) override {}
    void SetPivot(int, int) override {}

private:
    ReleaseLog& m_Log;
    std::string m_strName;
};

class TaskUILogicTest : public CModuleFixture
{
protected:
    // Fills both icon caches with host items that count their releases.
    void FillIcons()
    {
        m_Fixed.clear();
        m_Choice.clear();
        for (int i = 0; i < CTaskUILogic::kIconCacheSize; ++i)
        {
            FixedRewardIcon(i) = m_Fixed.emplace_back(std::make_unique<CHostItem>()).get();
            ChoiceRewardIcon(i) = m_Choice.emplace_back(std::make_unique<CHostItem>()).get();
        }
    }
    // The release counts of the icons of the last FillIcons: fixed, then choosable, by index.
    std::vector<int> Releases() const
    {
        std::vector<int> counts;
        for (std::size_t i = 0; i < m_Fixed.size(); ++i)
        {
            counts.push_back(m_Fixed[i]->ReleaseCount());
            counts.push_back(m_Choice[i]->ReleaseCount());
        }
        return counts;
    }
    static std::vector<int> Each(int n) { return std::vector<int>(2 * CTaskUILogic::kIconCacheSize, n); }
    static bool CachesEmpty()
    {
        for (int i = 0; i < CTaskUILogic::kIconCacheSize; ++i)
            if (FixedRewardIcon(i) != nullptr || ChoiceRewardIcon(i) != nullptr)
                return false;
        return true;
    }

    ReleaseLog m_Log;
    std::vector<std::unique_ptr<CHostItem>> m_Fixed;
    std::vector<std::unique_ptr<CHostItem>> m_Choice;
};
} // namespace

TEST_F(TaskUILogicTest, ConstructionStartsEmptyAndClearsTheCachesWithoutReleasing)
{
    FillIcons();
    CTaskUILogic logic;
    EXPECT_EQ(CTaskUILogic::GetSingleton(), &logic);
    EXPECT_EQ(Releases(), Each(0));
    EXPECT_TRUE(CachesEmpty());
    EXPECT_TRUE(logic.m_bAutoOpenTrace);
    EXPECT_FALSE(logic.m_bNaviLineShown);
    EXPECT_EQ(logic.m_nIconTaskId, 0);
    EXPECT_EQ(logic.m_nSelectedTaskId, 0);
    EXPECT_EQ(logic.m_pExpandedImage, nullptr);
    EXPECT_EQ(logic.m_pStampImage, nullptr);
    EXPECT_EQ(logic.m_szNaviHeader[0], '\0');
    EXPECT_EQ(logic.m_szNaviTip[CTaskUILogic::kNaviTextSize - 1], '\0');
    for (const auto& rows : logic.m_Lists)
        EXPECT_TRUE(rows.empty());
    EXPECT_NE(logic.m_pActivityList, nullptr);
    EXPECT_NE(logic.m_pValActTab, nullptr);
    EXPECT_NE(logic.m_pRoyalTask, nullptr);
    // Nothing is registered before Init.
    EXPECT_TRUE(m_Host.UI().Hooks().empty());
    EXPECT_TRUE(m_Host.UI().ScriptFunctions().empty());
}

TEST_F(TaskUILogicTest, ResetRewardIconsReleasesOnlyForANewTask)
{
    CTaskUILogic logic;
    FillIcons();
    logic.ResetRewardIcons(0);  // the icon task it starts with
    EXPECT_EQ(Releases(), Each(0));

    logic.ResetRewardIcons(7);
    EXPECT_EQ(Releases(), Each(1));
    EXPECT_TRUE(CachesEmpty());
    EXPECT_EQ(logic.m_nIconTaskId, 7);

    FillIcons();
    logic.ResetRewardIcons(7);  // the same task again keeps its icons
    EXPECT_EQ(Releases(), Each(0));
    EXPECT_FALSE(CachesEmpty());
    logic.ResetRewardIcons(-1);
    EXPECT_EQ(Releases(), Each(1));

    // Out-of-range cache indexes answer a null slot that is never one of the caches.
    EXPECT_EQ(FixedRewardIcon(14), nullptr);
    EXPECT_EQ(ChoiceRewardIcon(-1), nullptr);
}

TEST_F(TaskUILogicTest, DestructionReleasesImagesAndIconsInOrder)
{
    auto pLogic = std::make_unique<CTaskUILogic>();
    std::vector<std::unique_ptr<CFakeImage>> images;
    IImage** const apSlots[] = {&pLogic->m_pExpandedImage,  &pLogic->m_pCollapsedImage, &pLogic->m_pSelectedImage,
                                &pLogic->m_pRowSuffixImage, &pLogic->m_pSlotImage,      &pLogic->m_pChosenImage,
                                &pLogic->m_pStampImage,     &pLogic->m_pFrameImage,     &pLogic->m_pChapterPicture};
    for (std::size_t i = 0; i < std::size(apSlots); ++i)
    {
        images.push_back(std::make_unique<CFakeImage>(m_Log, "I" + std::to_string(i + 1)));
        *apSlots[i] = images.back().get();
    }
    FillIcons();
    FixedRewardIcon(5) = nullptr;  // an empty slot is skipped

    pLogic.reset();
    // Images 1 to 7, then a chapter screen's frame and picture that were still showing.
    EXPECT_EQ(m_Log, (ReleaseLog{"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "I9"}));
    std::vector<int> expected = Each(1);
    expected[2 * 5] = 0;
    EXPECT_EQ(Releases(), expected);
    EXPECT_TRUE(CachesEmpty());
    EXPECT_EQ(CTaskUILogic::GetSingleton(), nullptr);
}

TEST_F(TaskUILogicTest, NotifyTaskWindowsFiresTheDialogThenTheTraceList)
{
    CTaskUILogic::NotifyTaskWindows();
    const auto& events = m_Host.UI().FiredEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].nId, 83);
    EXPECT_EQ(events[0].strName, "OnUpdateTaskDialog");
    EXPECT_EQ(events[0].strArgs, "");
    EXPECT_EQ(events[1].nId, 162);
    EXPECT_EQ(events[1].strName, "UpdateTaskTraceList");
    EXPECT_EQ(events[1].strArgs, "");

    g_pUIModule = nullptr;
    CTaskUILogic::NotifyTaskWindows();  // without the host: nothing, and no crash
    EXPECT_EQ(m_Host.UI().FiredEvents().size(), 2u);
}

TEST_F(TaskUILogicTest, TheNoOpsTouchNothing)
{
    // The script function reports one result, nil, whatever the stack holds.
    lua_State* L = luaL_newstate();
    for (int nArgs = 0; nArgs <= 2; ++nArgs)
    {
        lua_settop(L, 0);
        for (int i = 0; i < nArgs; ++i)
            lua_pushnumber(L, i + 1);
        EXPECT_EQ(CTaskUILogic::LuaNoOp(L), 1);
        ASSERT_EQ(lua_gettop(L), nArgs + 1);
        EXPECT_TRUE(lua_isnil(L, -1));
    }
    lua_close(L);

    std::uint8_t record[64];
    std::fill(std::begin(record), std::end(record), 0xA5);
    int nWidget = 0;
    EXPECT_EQ(CTaskUILogic::OnUnhandledHook(record, &nWidget), 0);
    EXPECT_EQ(CTaskUILogic::OnUnhandledHook(nullptr, nullptr), 0);
    for (std::uint8_t b : record)
        EXPECT_EQ(b, 0xA5);
}
