// The task windows through the loaded library: the hooks registered at start-up, the seven images
// loaded then and released at the stop, and the task tree lists as the window scripts and the host's
// tree widgets use them.
#include <string>
#include <utility>
#include <vector>

#include "ByteReader.h"
#include "HostWidget.h"
#include "ResourceLibrary.h"
#include "TaskWorld.h"
#include "UIHookRecords.h"

namespace
{
class TaskWindowsHostTest : public CTaskWorldTest
{
protected:
    std::vector<std::string> Script(const std::string& strName, const std::vector<double>& args = {})
    {
        return m_Host.UI().CallScriptFunction(strName, args);
    }
    // The tree hooks through the host, on a widget of that id: the hook's result and the ids.
    std::pair<int, std::vector<int>> TreeQuery(int nKind, int nWidgetId, int nRowId)
    {
        const bool bPath = nKind == 27;
        std::vector<std::uint8_t> bytes(bPath ? ui_tree_path::kSize : ui_tree_children::kSize, 0);
        for (std::size_t i = 0; i < 4; ++i)  // the row id (path) or parent id (children) at 0x00
            bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(nRowId) >> (8 * i));
        const CByteReader record(bytes.data(), bytes.size());
        CHostWidget widget;
        widget.SetId(nWidgetId);
        const int nResult = m_Host.UI().CallHook(nKind, 0, bytes.data(), &widget);
        const std::size_t nCountAt = bPath ? ui_tree_path::kCount : ui_tree_children::kCount;
        const std::size_t nIdsAt = bPath ? ui_tree_path::kIds : ui_tree_children::kIds;
        std::vector<int> ids;
        for (int i = 0; i < record.I32(nCountAt); ++i)
            ids.push_back(record.I32(nIdsAt + 4 * static_cast<std::size_t>(i)));
        return {nResult, ids};
    }
};

const char* const kImagePaths[] = {"UI/Task/TreeExpanded.tga", "UI/Task/TreeCollapsed.tga",
                                   "UI/Task/TreeSelected.tga", "UI/Task/TreeRowSuffix.tga",
                                   "UI/Task/ItemSlot.tga",     "UI/Task/RewardChosen.tga",
                                   "UI/Task/ChapterStamp.tga"};
} // namespace

TEST_F(TaskWindowsHostTest, TheWindowHooksAreRegisteredInTheirOrder)
{
    Start();
    struct SHookCase
    {
        int nKind;
        int nWidgetId;
    };
    const SHookCase expected[] = {
        {16, 0},    {7, 0},     {5, 0},     {6, 0},     {8, 0},    {9, 0},    {17, 1006}, {17, 1007},
        {17, 1008}, {17, 14},   {17, 1561}, {17, 70},   {17, 72},  {17, 71},  {17, 1220}, {17, 85},
        {17, 1222}, {17, 1223}, {17, 1224}, {17, 1850}, {15, 0},   {13, 0},   {40, 0},    {22, 0},
        {27, 0},    {26, 0},    {31, 0},    {10, 0},    {33, 0}};
    const auto& hooks = m_Host.UI().Hooks();
    ASSERT_GE(hooks.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(hooks[i].nKind, expected[i].nKind) << "hook " << i + 1;
        EXPECT_EQ(hooks[i].nWidgetId, expected[i].nWidgetId) << "hook " << i + 1;
        EXPECT_EQ(hooks[i].nModuleId, m_Host.QuestorId()) << "hook " << i + 1;
    }
    // The kinds 5, 6, 7 and 9 share one handler that does nothing.
    EXPECT_EQ(hooks[1].pfn, hooks[2].pfn);
    EXPECT_EQ(hooks[1].pfn, hooks[5].pfn);
    int nRecord = 7;
    EXPECT_EQ(hooks[3].pfn(&nRecord, nullptr), 0);
    EXPECT_EQ(nRecord, 7);
}

TEST_F(TaskWindowsHostTest, TheSevenImagesLoadAtStartAndGoAtTheStop)
{
    const int nBefore = LiveImageCount();
    ASSERT_TRUE(m_Host.Load());
    m_Host.Start();
    std::vector<std::string> created;
    for (const std::string& strLine : Lines("image.create UI/Task/"))
        created.push_back(strLine.substr(13, strLine.find(' ', 13) - 13));
    EXPECT_EQ(created, std::vector<std::string>(std::begin(kImagePaths), std::end(kImagePaths)));
    EXPECT_GE(LiveImageCount(), nBefore + 7);

    m_Host.Transcript().Clear();
    m_Host.Stop();
    for (const char* pszPath : kImagePaths)
        EXPECT_EQ(Lines(std::string("image.release ") + pszPath).size(), 1u) << pszPath;
    EXPECT_EQ(LiveImageCount(), nBefore);
}

TEST_F(TaskWindowsHostTest, TheTaskTreeThroughScriptsAndTreeWidgets)
{
    Row(11).MayGiveUp(1).ListLevel(3);
    Row(12, 7);
    Text(11, "寻找药草");
    Text(12, "巡逻");
    Start();
    Sync();
    Accept(12);
    Accept(11);
    Clear();

    EXPECT_EQ(Script("lua_GetRowCount", {0}), std::vector<std::string>{"0"});
    EXPECT_TRUE(Script("lua_RefreshTaskList").empty());
    EXPECT_EQ(Script("lua_GetRowCount", {0}), std::vector<std::string>{"6"});
    EXPECT_EQ(Script("lua_GetRowText", {0, 3}), std::vector<std::string>{Utf8ToGbk("[3] 寻找药草")});
    EXPECT_EQ(Script("lua_GetRowText", {0, 4}), std::vector<std::string>{Utf8ToGbk("日常任务(1)")});
    EXPECT_EQ(Script("lua_GetRowText", {1, 0}), std::vector<std::string>{""});

    using Answer = std::pair<int, std::vector<int>>;
    EXPECT_EQ(TreeQuery(26, 1006, -1), (Answer{1, {0, 2, 4}}));
    EXPECT_EQ(TreeQuery(26, 1006, 4), (Answer{1, {5}}));
    EXPECT_EQ(TreeQuery(27, 1006, 5), (Answer{1, {5, 4, -1}}));
    // Lists 1 and 2 are registered but never filled: they answer as empty lists.
    for (int nWidget : {1007, 1008})
    {
        EXPECT_EQ(TreeQuery(26, nWidget, -1), (Answer{1, {}})) << nWidget;
        EXPECT_EQ(TreeQuery(27, nWidget, 0), (Answer{1, {-1}})) << nWidget;
        EXPECT_EQ(Script("lua_GetRowCount", {double(nWidget - 1006)}), std::vector<std::string>{"0"});
    }
    EXPECT_EQ(TreeQuery(27, 14, 0), (Answer{0, {}}));

    Script("lua_SelectRow", {0, 5});
    EXPECT_EQ(Script("lua_GetSelectedTaskId"), std::vector<std::string>{"12"});
    EXPECT_EQ(Script("lua_GetSelection"), (std::vector<std::string>{"0", "5"}));

    // Giving up: only the task row of a task that may be given up is offered; the request goes at
    // once, without a confirmation, and a header row sends nothing.
    EXPECT_EQ(Script("lua_CanAbandonTask", {0, 3}), std::vector<std::string>{"1"});
    EXPECT_EQ(Script("lua_CanAbandonTask", {0, 5}), std::vector<std::string>{"0"});
    EXPECT_TRUE(Script("lua_AbandonTask", {0, 2}).empty());
    EXPECT_TRUE(m_Host.Net().Sent().empty());
    EXPECT_TRUE(Script("lua_AbandonTask", {0, 3}).empty());
    ASSERT_EQ(m_Host.Net().Sent().size(), 1u);
    EXPECT_EQ(m_Host.Net().Sent()[0].nType, 30);
    EXPECT_EQ(m_Host.Net().Sent()[0].bytes, (std::vector<std::uint8_t>{
                                                4,              // command 4: give up a task
                                                11, 0, 0, 0})); // task id 11
    EXPECT_TRUE(m_Host.UI().MessageBoxes().empty());
}

// After a stop and a start (another character) no task is selected in the task tree: the window
// scripts see no selection of the earlier session.
TEST_F(TaskWindowsHostTest, AfterAStopAndAStartNoTaskIsSelected)
{
    Row(11).ListLevel(3);
    Row(12, 7);
    Start();
    Sync();
    Accept(12);
    Accept(11);
    Clear();
    Script("lua_RefreshTaskList");
    Script("lua_SelectRow", {0, 5});
    ASSERT_EQ(Script("lua_GetSelectedTaskId"), std::vector<std::string>{"12"});

    m_Host.Stop();
    m_Host.Start();
    m_Host.Pump();
    Sync();
    EXPECT_EQ(Script("lua_GetSelectedTaskId"), std::vector<std::string>{"-1"});
    EXPECT_EQ(Script("lua_GetSelection"), (std::vector<std::string>{"0", "-1"}));
}
