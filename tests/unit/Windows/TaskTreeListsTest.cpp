// The task tree lists: list 0 built from the task log by kind class and list level, the two tree
// hooks (path and children of a row) and the script functions that count, read and select rows and
// tell whether a row's task may be given up; lists 1 and 2 answer as empty lists.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "Windows/HookRecord.h"
#include "HostItemModule.h"
#include "HostWidget.h"
#include "TaskTextFixture.h"
#include "Windows/TaskUILogic.h"
#include "UIHookRecords.h"

#include <lua.hpp>

namespace
{
// One row as the test reads it: parent, id, kind, task id, level and the text in UTF-8.
struct SRow
{
    int nParent;
    int nId;
    int nKind;
    int nTaskId;
    int nLevel;
    std::string strText;
    bool operator==(const SRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SRow& r)
{
    return os << "{" << r.nParent << "," << r.nId << "," << r.nKind << "," << r.nTaskId << "," << r.nLevel << ",\""
              << r.strText << "\"}";
}

class TaskTreeListsTest : public CTaskTextFixture
{
protected:
    // The selected row's task is process-wide (-1 at load); a run of several tests in one process
    // starts each from the load value.
    TaskTreeListsTest() : m_L(luaL_newstate()) { CTaskUILogic::SelectedRowTaskId() = -1; }
    ~TaskTreeListsTest() override
    {
        m_pLogic.reset();
        lua_close(m_L);
    }

    // A task of kind and list level whose name is its id; it is put on the log in call order by Log.
    void AddTask(std::int32_t nTaskId, std::int8_t nKind, std::int16_t nLevel, std::uint8_t nMayGiveUp = 0)
    {
        Row(nTaskId, nKind).ListLevel(nLevel).MayGiveUp(nMayGiveUp);
        Texts(nTaskId, {{0, "T" + std::to_string(nTaskId)}});
    }
    void BuildWorld()
    {
        BuildAll();
        m_pLogic = std::make_unique<CTaskUILogic>();
    }
    void Log(std::initializer_list<std::int32_t> ids)
    {
        for (std::int32_t nId : ids)
            Accept(nId);
    }

    // Calls a script function with number arguments; its results as texts.
    std::vector<std::string> Call(lua_CFunction pfn, std::initializer_list<double> args = {})
    {
        lua_settop(m_L, 0);
        for (double d : args)
            lua_pushnumber(m_L, d);
        const int nResults = pfn(m_L);
        std::vector<std::string> results;
        for (int i = lua_gettop(m_L) - nResults + 1; i <= lua_gettop(m_L); ++i)
            results.emplace_back(lua_tostring(m_L, i) != nullptr ? lua_tostring(m_L, i) : "?");
        lua_settop(m_L, 0);
        return results;
    }
    void Refresh() { Call(&CTaskUILogic::LuaRefreshTaskList); }

    std::vector<SRow> Rows(int nList = 0) const
    {
        std::vector<SRow> rows;
        for (const STaskListRow& row : m_pLogic->m_Lists[nList])
            rows.push_back({row.nParentId, row.nRowId, row.nKind, row.nTaskId, row.nLevel, GbkToUtf8(row.szText)});
        return rows;
    }

    // A hook record of kSize bytes, filled with 0x55 so that what the hook writes shows.
    template <std::size_t kSize>
    struct SRecord
    {
        std::array<std::uint8_t, kSize + 8> bytes;
        SRecord() { bytes.fill(0x55); }
        CHookRecord View() { return CHookRecord(bytes.data(), bytes.size()); }
    };
    using PathRecord = SRecord<ui_tree_path::kSize>;
    using ChildrenRecord = SRecord<ui_tree_children::kSize>;

    // The path answer for a row id on a widget: the hook's result and the ids it wrote.
    std::pair<int, std::vector<int>> Path(int nWidgetId, int nRowId)
    {
        PathRecord record;
        record.View().SetI32(ui_tree_path::kRowId, nRowId);
        m_Widget.SetId(nWidgetId);
        const int nResult = CTaskUILogic::OnTreeGetPath(record.bytes.data(), &m_Widget);
        std::vector<int> ids;
        for (int i = 0; i < record.View().I32(ui_tree_path::kCount); ++i)
            ids.push_back(record.View().I32(ui_tree_path::kIds + 4 * static_cast<std::size_t>(i)));
        return {nResult, ids};
    }
    std::vector<int> Children(int nWidgetId, int nParentId, ChildrenRecord& record)
    {
        record.View().SetI32(ui_tree_children::kParentId, nParentId);
        m_Widget.SetId(nWidgetId);
        EXPECT_EQ(CTaskUILogic::OnTreeGetChildren(record.bytes.data(), &m_Widget), 1);
        std::vector<int> ids;
        for (int i = 0; i < record.View().I32(ui_tree_children::kCount); ++i)
            ids.push_back(record.View().I32(ui_tree_children::kIds + 4 * static_cast<std::size_t>(i)));
        return ids;
    }
    std::vector<int> Children(int nWidgetId, int nParentId)
    {
        ChildrenRecord record;
        return Children(nWidgetId, nParentId, record);
    }

    static constexpr const char* kHeader = "【任务指引】";
    static constexpr const char* kFixedRow = "点击任务名称查看任务详情";

    lua_State* m_L;
    std::unique_ptr<CTaskUILogic> m_pLogic;
    CHostWidget m_Widget;
};
} // namespace

TEST_F(TaskTreeListsTest, AnEmptyLogGivesTheFixedHeaderAndItsRow)
{
    BuildWorld();
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetRowCount, {0}), std::vector<std::string>{"0"});  // not built yet
    Refresh();
    EXPECT_EQ(Rows(), (std::vector<SRow>{{-1, 0, 1, 0, 0, kHeader}, {0, 1, 2, 0, 0, kFixedRow}}));
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetRowCount, {0}), std::vector<std::string>{"2"});
    EXPECT_EQ(m_pLogic->m_Groups[0].count(0), 0u);  // an empty log makes no group

    ChildrenRecord record;
    EXPECT_EQ(Children(1006, -1, record), std::vector<int>{0});
    EXPECT_EQ(record.View().I32(0x04), -10);  // child layout: x offset
    EXPECT_EQ(record.View().I32(0x08), 0);    // y offset
    EXPECT_EQ(record.View().I32(0x0C), 188);  // width
    EXPECT_EQ(record.View().I32(0x10), 20);   // height
    for (std::size_t i = 0x14; i < 0x24; ++i)
        EXPECT_EQ(record.bytes[i], 0x55) << "byte " << i << " is not the hook's";
    EXPECT_EQ(record.View().I32(ui_tree_children::kIds + 4), 0x55555555);  // only the ids written
    EXPECT_EQ(Children(1006, 0), std::vector<int>{1});
    EXPECT_TRUE(Children(1006, 1).empty());
}

TEST_F(TaskTreeListsTest, KindClassesInOrderTasksByLevelEqualLevelsInLogOrder)
{
    AddTask(11, 1, 5);
    AddTask(12, 7, 1);
    AddTask(13, 1, 2);
    AddTask(14, 1, 5);
    AddTask(15, 1, -3);  // the level is a signed 16-bit field
    BuildWorld();
    Log({11, 12, 13, 14, 15});
    Refresh();
    EXPECT_EQ(Rows(), (std::vector<SRow>{{-1, 0, 1, 0, 0, kHeader},
                                         {0, 1, 2, 0, 0, kFixedRow},
                                         {-1, 2, 1, 0, 0, "/P036(4)"},
                                         {2, 3, 2, 15, -3, "[-3] T15"},
                                         {2, 4, 2, 13, 2, "[2] T13"},
                                         {2, 5, 2, 11, 5, "[5] T11"},
                                         {2, 6, 2, 14, 5, "[5] T14"},
                                         {-1, 7, 1, 0, 0, "日常任务(1)"},
                                         {7, 8, 2, 12, 1, "[1] T12"}}));
    EXPECT_EQ(Children(1006, -1), (std::vector<int>{0, 2, 7}));
    EXPECT_EQ(Children(1006, 2), (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(TaskTreeListsTest, SideAndOtherClassesFollowInTheirOrder)
{
    AddTask(21, 11, 0);
    AddTask(22, 3, 0);
    AddTask(23, 20, 0);
    BuildWorld();
    Log({21, 22, 23});
    Refresh();
    const std::vector<SRow> rows = Rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[2], (SRow{-1, 2, 1, 0, 0, "支线任务(1)"}));
    EXPECT_EQ(rows[3].nTaskId, 22);
    EXPECT_EQ(rows[4], (SRow{-1, 4, 1, 0, 0, "其他任务(2)"}));
    EXPECT_EQ(rows[5].nTaskId, 21);
    EXPECT_EQ(rows[6].nTaskId, 23);

    // A task that left the log stays until the script refreshes the list.
    Task(22).OnFinished();
    EXPECT_EQ(Rows().size(), 7u);
    Refresh();
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(TaskTreeListsTest, PathsOfRowsAndWidgets)
{
    AddTask(11, 1, 0);
    BuildWorld();
    Log({11});
    Refresh();
    using Answer = std::pair<int, std::vector<int>>;
    EXPECT_EQ(Path(1006, 3), (Answer{1, {3, 2, -1}}));   // a task row: itself, its header, -1
    EXPECT_EQ(Path(1006, 1), (Answer{1, {1, 0, -1}}));   // the fixed row under the fixed header
    EXPECT_EQ(Path(1006, 2), (Answer{1, {2, -1}}));      // a top-level row
    EXPECT_EQ(Path(1006, 99), (Answer{1, {-1}}));        // no such row
    EXPECT_EQ(Path(1007, 3), (Answer{1, {-1}}));         // lists 1 and 2 are empty
    EXPECT_EQ(Path(1008, 0), (Answer{1, {-1}}));

    // Another widget: 0 with the count set to 0; a null record or widget: 0, nothing written.
    PathRecord record;
    m_Widget.SetId(1009);
    EXPECT_EQ(CTaskUILogic::OnTreeGetPath(record.bytes.data(), &m_Widget), 0);
    EXPECT_EQ(record.View().I32(ui_tree_path::kCount), 0);
    EXPECT_EQ(record.View().I32(ui_tree_path::kIds), 0x55555555);
    PathRecord untouched;
    EXPECT_EQ(CTaskUILogic::OnTreeGetPath(untouched.bytes.data(), nullptr), 0);
    EXPECT_EQ(CTaskUILogic::OnTreeGetPath(nullptr, &m_Widget), 0);
    EXPECT_EQ(untouched.View().I32(ui_tree_path::kCount), 0x55555555);

    ChildrenRecord children;
    m_Widget.SetId(1005);
    EXPECT_EQ(CTaskUILogic::OnTreeGetChildren(children.bytes.data(), &m_Widget), 0);
    EXPECT_EQ(CTaskUILogic::OnTreeGetChildren(children.bytes.data(), nullptr), 0);
    EXPECT_EQ(children.View().I32(0x04), 0x55555555);
    EXPECT_EQ(children.View().I32(ui_tree_children::kCount), 0x55555555);
    EXPECT_TRUE(Children(1007, -1).empty());
    EXPECT_TRUE(Children(1008, -1).empty());
}

TEST_F(TaskTreeListsTest, AnswersAreBoundedTo64Ids)
{
    for (int i = 0; i < 70; ++i)
        AddTask(100 + i, 1, 0);
    BuildWorld();
    for (int i = 0; i < 70; ++i)
        Accept(100 + i);
    Refresh();
    const std::vector<int> children = Children(1006, 2);
    ASSERT_EQ(children.size(), 64u);
    EXPECT_EQ(children.front(), 3);
    EXPECT_EQ(children.back(), 66);

    // A chain of ancestors longer than the record: 63 ids, then the closing -1.
    std::vector<STaskListRow>& rows = m_pLogic->m_Lists[0];
    rows.clear();
    for (int i = 0; i < 100; ++i)
    {
        STaskListRow& row = rows.emplace_back();
        row.nRowId = i;
        row.nParentId = i - 1;
    }
    CTaskUILogic::TreeIds ids = {};
    ASSERT_EQ(m_pLogic->GetRowPath(0, 99, ids), 64);
    EXPECT_EQ(ids[0], 99);
    EXPECT_EQ(ids[62], 37);
    EXPECT_EQ(ids[63], -1);
    EXPECT_EQ(m_pLogic->GetRowPath(3, 99, ids), 0);
    EXPECT_EQ(m_pLogic->GetRowPath(-1, 99, ids), 0);
    EXPECT_EQ(m_pLogic->GetChildRows(3, -1, ids), 0);
}

TEST_F(TaskTreeListsTest, RowCountsAndTextsOutsideTheListsAreEmpty)
{
    AddTask(11, 1, 0);
    BuildWorld();
    Log({11});
    Refresh();
    EXPECT_EQ(GbkToUtf8(Call(&CTaskUILogic::LuaGetRowText, {0, 3})[0]), "T11");
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetRowText, {0, 3.9}), Call(&CTaskUILogic::LuaGetRowText, {0, 3}));
    struct SCase
    {
        double dList;
        double dIndex;
    };
    for (const SCase& c : {SCase{0, -1}, SCase{0, 4}, SCase{1, 0}, SCase{2, 0}, SCase{-1, 0}, SCase{3, 0},
                           SCase{4294967296.0, 0}, SCase{0, 1e300}, SCase{0, -1e300}})
    {
        EXPECT_EQ(Call(&CTaskUILogic::LuaGetRowText, {c.dList, c.dIndex}), std::vector<std::string>{""})
            << c.dList << "," << c.dIndex;
    }
    for (double dList : {1.0, 2.0, -1.0, 3.0})
        EXPECT_EQ(Call(&CTaskUILogic::LuaGetRowCount, {dList}), std::vector<std::string>{"0"}) << dList;
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetRowCount), std::vector<std::string>{"4"});  // no argument: list 0
    EXPECT_EQ(m_pLogic->FindRow(0, 3)->nTaskId, 11);
    EXPECT_EQ(m_pLogic->FindRow(1, 0), nullptr);
    EXPECT_EQ(m_pLogic->FindRow(-1, 0), nullptr);
    EXPECT_EQ(m_pLogic->FindRowByTask(0, 11), 3);
    EXPECT_EQ(m_pLogic->FindRowByTask(0, 0), 0);  // header rows and the fixed row carry task 0
    EXPECT_EQ(m_pLogic->FindRowByTask(2, 11), -1);
    EXPECT_EQ(m_pLogic->FindRowByTask(3, 11), -1);
}

TEST_F(TaskTreeListsTest, SelectingARowSelectsItsTaskAcrossRefreshes)
{
    AddTask(11, 1, 5);
    AddTask(12, 1, 1);
    BuildWorld();
    Log({11});
    Refresh();
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelectedTaskId), std::vector<std::string>{"-1"});
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelection), (std::vector<std::string>{"0", "-1"}));

    Call(&CTaskUILogic::LuaSelectRow, {0, 3});
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelectedTaskId), std::vector<std::string>{"11"});
    EXPECT_EQ(m_pLogic->m_nSelectedTaskId, 11);
    EXPECT_EQ(m_pLogic->m_nIconTaskId, 11);
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelection), (std::vector<std::string>{"0", "3"}));

    // A task with a lower level moves the selected task down; the selection follows the task.
    Accept(12);
    Refresh();
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelection), (std::vector<std::string>{"0", "4"}));

    // A row outside the list changes nothing; the fixed row and headers select task 0.
    Call(&CTaskUILogic::LuaSelectRow, {0, 9});
    Call(&CTaskUILogic::LuaSelectRow, {1, 0});
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelectedTaskId), std::vector<std::string>{"11"});
    for (double dRow : {1.0, 2.0})
    {
        Call(&CTaskUILogic::LuaSelectRow, {0, dRow});
        EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelectedTaskId), std::vector<std::string>{"0"});
        EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelection), (std::vector<std::string>{"0", "-1"}));
    }

    // A selected task that no list shows answers (0, -1); the selected list is stored.
    m_pLogic->m_nSelectedTaskId = 999;
    m_pLogic->m_nSelectedList = 2;
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelection), (std::vector<std::string>{"0", "-1"}));
    EXPECT_EQ(m_pLogic->m_nSelectedList, 0);
}

TEST_F(TaskTreeListsTest, SelectingReleasesEveryRewardIconEvenForNoRow)
{
    BuildWorld();
    Refresh();
    CHostItem fixed;
    CHostItem choice;
    FixedRewardIcon(0) = &fixed;
    ChoiceRewardIcon(13) = &choice;
    Call(&CTaskUILogic::LuaSelectRow, {2, 0});  // no such row
    EXPECT_EQ(fixed.ReleaseCount(), 1);
    EXPECT_EQ(choice.ReleaseCount(), 1);
    EXPECT_EQ(FixedRewardIcon(0), nullptr);
    EXPECT_EQ(ChoiceRewardIcon(13), nullptr);
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelectedTaskId), std::vector<std::string>{"-1"});
}

TEST_F(TaskTreeListsTest, OnlyTaskRowsOfGiveUpTasksMayBeGivenUp)
{
    AddTask(11, 1, 0, 1);
    AddTask(12, 1, 1, 0);
    BuildWorld();
    Log({11, 12});
    Refresh();
    // Rows: 0 header, 1 fixed row (task 0), 2 class header, 3 task 11, 4 task 12.
    const char* const expected[] = {"0", "0", "0", "1", "0"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Call(&CTaskUILogic::LuaCanAbandonTask, {0, double(i)}), std::vector<std::string>{expected[i]}) << i;
    EXPECT_EQ(Call(&CTaskUILogic::LuaCanAbandonTask, {0, 5}), std::vector<std::string>{"0"});
    EXPECT_EQ(Call(&CTaskUILogic::LuaCanAbandonTask, {1, 3}), std::vector<std::string>{"0"});
    EXPECT_EQ(Call(&CTaskUILogic::LuaCanAbandonTask, {-1, 3}), std::vector<std::string>{"0"});
    // Giving up reports nothing to the script (the request itself is tested through the host).
    EXPECT_TRUE(Call(&CTaskUILogic::LuaAbandonTask, {0, 3}).empty());
}

TEST_F(TaskTreeListsTest, TheLevelOrderIsAStrictWeakOrderingWithNullsFirst)
{
    CTaskConfigBuilder low(1, 1);
    low.ListLevel(1);
    CTaskConfigBuilder high(2, 1);
    high.ListLevel(2);
    const STaskConfig a(low.Bytes().data(), low.Bytes().size());
    const STaskConfig b(high.Bytes().data(), high.Bytes().size());
    EXPECT_TRUE(CTaskUILogic::CompareTaskLevel(&a, &b));
    EXPECT_FALSE(CTaskUILogic::CompareTaskLevel(&b, &a));
    EXPECT_FALSE(CTaskUILogic::CompareTaskLevel(&a, &a));
    EXPECT_TRUE(CTaskUILogic::CompareTaskLevel(nullptr, &a));
    EXPECT_FALSE(CTaskUILogic::CompareTaskLevel(&a, nullptr));
    EXPECT_FALSE(CTaskUILogic::CompareTaskLevel(nullptr, nullptr));
}

TEST_F(TaskTreeListsTest, WithoutTheManagersTheGroupStaysAndScriptsGetEmptyAnswers)
{
    AddTask(11, 1, 0);
    BuildWorld();
    Log({11});
    Refresh();
    ASSERT_EQ(m_pLogic->m_Groups[0][0].size(), 1u);
    Mgr().SetResMgr(nullptr);
    m_pLogic->GroupTasks();  // no configuration manager: nothing changes
    EXPECT_EQ(m_pLogic->m_Groups[0][0].size(), 1u);
    m_pLogic.reset();
    // No window logic: every script function answers its empty value.
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetRowCount, {0}), std::vector<std::string>{"0"});
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetRowText, {0, 0}), std::vector<std::string>{""});
    EXPECT_EQ(Call(&CTaskUILogic::LuaCanAbandonTask, {0, 0}), std::vector<std::string>{"0"});
    EXPECT_EQ(Call(&CTaskUILogic::LuaGetSelection), (std::vector<std::string>{"0", "-1"}));
    EXPECT_TRUE(Call(&CTaskUILogic::LuaRefreshTaskList).empty());
    EXPECT_TRUE(Call(&CTaskUILogic::LuaSelectRow, {0, 0}).empty());
    PathRecord path;
    m_Widget.SetId(1006);
    EXPECT_EQ(CTaskUILogic::OnTreeGetPath(path.bytes.data(), &m_Widget), 0);
    ChildrenRecord children;
    EXPECT_EQ(CTaskUILogic::OnTreeGetChildren(children.bytes.data(), &m_Widget), 0);
}
