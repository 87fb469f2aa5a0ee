// CTaskUILogic: the task tree lists. Tree widgets 1006, 1007 and 1008 show lists 0, 1 and 2; list 0
// is built from the task log, grouped by kind class and sorted by list level, when the window script
// refreshes it. Lists 1 and 2 are never filled and answer as empty lists. The host asks for the path
// and the children of a row through two hooks; the window scripts count, read and select rows and
// give up the task of a row through script functions.
#include "Windows/TaskUILogic.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Windows/HookRecord.h"
#include "IItem.h"
#include "IWidget.h"
#include "Core/Questor.h"
#include "Windows/ScriptArgs.h"
#include "ScriptNumber.h"
#include "Tasks/Task.h"
#include "Texts/TargetLines.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "Config/TaskResMgr.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "UIHookRecords.h"

#include <lua.hpp>

namespace
{
// The tree widgets of lists 0, 1 and 2.
constexpr int kTreeWidgets[CTaskUILogic::kListCount] = {1006, 1007, 1008};

// The kind classes of list 0, in display order; a row of any other kind is in the last class.
constexpr int kClassKinds[] = {1, 3, 7};
// The three kinds listed above plus the class for everything else; the arrays in BuildTaskList are
// sized by it.
constexpr int kClassCount = 4;
constexpr int kOtherClass = 3;

// A list index is valid when 0..2 (tested as unsigned, so -1 is out of range too).
bool ListInRange(std::int32_t nList)
{
    // The cast turns -1 into 4294967295, so one comparison rejects both negative and too large
    // values.
    return static_cast<std::uint32_t>(nList) < static_cast<std::uint32_t>(CTaskUILogic::kListCount);
}

// (widget id) the list the tree widget shows, or -1.
int ListOfWidget(int nWidgetId)
{
    for (int i = 0; i < CTaskUILogic::kListCount; ++i)
        if (kTreeWidgets[i] == nWidgetId)
            return i;
    return -1;
}

// The result is a position in display order, not the kind itself: kind 1 gives 0, kind 3 gives 1,
// kind 7 gives 2, and a kind such as 5 gives 3.
int ClassOfKind(int nKind)
{
    for (int i = 0; i < kOtherClass; ++i)
        if (kClassKinds[i] == nKind)
            return i;
    return kOtherClass;
}

// (list, row index) the row at that position, or null.
const STaskListRow* RowAt(const CTaskUILogic& logic, std::int32_t nList, std::int32_t nIndex)
{
    // The negative test has to come before the cast to size_t below. The index is a position in
    // the list, which is not the same as the nRowId that the tree hooks use.
    if (!ListInRange(nList) || nIndex < 0)
        return nullptr;
    const std::vector<STaskListRow>& rows = logic.m_Lists[nList];
    return static_cast<std::size_t>(nIndex) < rows.size() ? &rows[static_cast<std::size_t>(nIndex)] : nullptr;
}

// Adds a row at the end and returns it so that the caller can fill in the text. The reference
// holds only until the next append, because the vector may move its rows when it grows; write
// szText before adding another row.
STaskListRow& AppendRow(std::vector<STaskListRow>& rows, std::int32_t nParentId, std::int32_t nRowId,
                        ETaskListRowKind eKind, std::int32_t nTaskId, std::int32_t nLevel)
{
    STaskListRow& row = rows.emplace_back();
    row.nParentId = nParentId;
    row.nRowId = nRowId;
    row.nKind = eKind;
    row.nTaskId = nTaskId;
    row.nLevel = nLevel;
    return row;
}
} // namespace

std::int32_t& CTaskUILogic::SelectedRowTaskId()
{
    // Shared by the whole program and kept apart from m_nSelectedTaskId, so it can be read without
    // a singleton. It is -1 until a row is first selected.
    static std::int32_t s_nSelectedTaskId = -1;
    return s_nSelectedTaskId;
}

// Collects the configs of the logged tasks under key 0, in log order. Only pointers are stored, so
// the configs must outlive the group. With no task manager or no resources it returns early and
// leaves the earlier groups as they were.
void CTaskUILogic::GroupTasks()
{
    const CTaskMgr* pTaskMgr = CTaskMgr::GetSingleton();
    if (pTaskMgr == nullptr || pTaskMgr->GetResMgr() == nullptr)
        return;
    auto& groups = m_Groups[0];
    for (auto& entry : groups)
        entry.second.clear();
    groups.clear();
    for (const std::int32_t nTaskId : pTaskMgr->LogIds())
    {
        // A logged id whose task or config can't be found is skipped and gets no row.
        const CTask* pTask = pTaskMgr->FindTask(nTaskId);
        const STaskConfig* pRow = pTask != nullptr ? pTask->GetConfig() : nullptr;
        if (pRow != nullptr)
            groups[0].push_back(pRow);
    }
}

bool CTaskUILogic::CompareTaskLevel(const STaskConfig* pA, const STaskConfig* pB)
{
    // Null rows come first; two nulls are equal, so that the order stays a strict weak ordering.
    if (pA == nullptr || pB == nullptr)
        return pA == nullptr && pB != nullptr;
    return pA->ListLevel() < pB->ListLevel();
}

void CTaskUILogic::SortTaskGroup()
{
    // Uses find rather than operator[], so an empty log doesn't create an empty group. The stable
    // sort keeps tasks of equal level in log order.
    const auto it = m_Groups[0].find(0);
    if (it != m_Groups[0].end())
        std::stable_sort(it->second.begin(), it->second.end(), &CompareTaskLevel);
}

// Rebuilds list 0 from the group left by GroupTasks and SortTaskGroup. Row ids are handed out anew
// each time, so ids and row pointers from before a rebuild must not be kept.
void CTaskUILogic::BuildTaskList()
{
    std::vector<STaskListRow>& rows = m_Lists[0];
    rows.clear();

    // Ids 0 and 1 are a fixed pair, present even when there are no tasks: a top header with parent
    // -1 and one row beneath it. Both carry task id 0, as the class headers do.
    STaskListRow& header = AppendRow(rows, -1, 0, TASK_LIST_ROW_GROUP, 0, 0);
    FormatText(header.szText, sizeof(header.szText), PLAIN_TEXT(txt::kTreeHeaderFormat),
               PLAIN_TEXT(txt::kTreeHeaderTitle));
    STaskListRow& fixedRow = AppendRow(rows, 0, 1, TASK_LIST_ROW_TASK, 0, 0);
    CopyText(fixedRow.szText, sizeof(fixedRow.szText), PLAIN_TEXT(txt::kTreeFixedRowText));

    const auto it = m_Groups[0].find(0);
    if (it == m_Groups[0].end())
        return;
    const std::vector<const STaskConfig*>& group = it->second;

    // Counting comes first because a class header shows its number of tasks and is added before
    // them, and because a class without tasks gets no header.
    int anCounts[kClassCount] = {};
    for (const STaskConfig* pRow : group)
        if (pRow != nullptr)
            ++anCounts[ClassOfKind(pRow->Kind())];

    // The order must match ClassOfKind: the titles for kinds 1, 3 and 7, then the one for all
    // other kinds.
    const char* const apszClassTitles[kClassCount] = {
        PLAIN_TEXT(txt::kTreeClass1Picture), PLAIN_TEXT(txt::kTreeClass3Title), PLAIN_TEXT(txt::kTreeClass7Title),
        PLAIN_TEXT(txt::kTreeClassOtherTitle)};
    // Headers and tasks share one counter. Two tasks of kind 1 and one of kind 9 give header 2
    // with tasks 3 and 4, then header 5 with task 6.
    std::int32_t nNextId = 2;
    for (int nClass = 0; nClass < kClassCount; ++nClass)
    {
        if (anCounts[nClass] <= 0)
            continue;
        const std::int32_t nHeaderId = nNextId++;
        STaskListRow& classHeader = AppendRow(rows, -1, nHeaderId, TASK_LIST_ROW_GROUP, 0, 0);
        FormatText(classHeader.szText, sizeof(classHeader.szText), PLAIN_TEXT(txt::kTreeClassHeaderFormat),
                   apszClassTitles[nClass], anCounts[nClass]);
        // The whole group is scanned again for each class, which keeps the level order within the
        // class without a second sort.
        for (const STaskConfig* pRow : group)
        {
            if (pRow == nullptr || ClassOfKind(pRow->Kind()) != nClass)
                continue;
            STaskListRow& taskRow =
                AppendRow(rows, nHeaderId, nNextId++, TASK_LIST_ROW_TASK, pRow->TaskId(), pRow->ListLevel());
            const char* pszTitle = FormatTaskTitle(pRow);
            CopyText(taskRow.szText, sizeof(taskRow.szText), pszTitle != nullptr ? pszTitle : "");
        }
    }
}

// Gathers direct children only, in list order; parent -1 yields the top headers. Children beyond
// kMaxTreeIds are left out.
int CTaskUILogic::GetChildRows(std::int32_t nList, std::int32_t nParentId, TreeIds& anIds) const
{
    if (!ListInRange(nList))
        return 0;
    int nCount = 0;
    for (const STaskListRow& row : m_Lists[nList])
    {
        if (nCount >= kMaxTreeIds)
            break;
        if (row.nParentId == nParentId)
            anIds[nCount++] = row.nRowId;
    }
    return nCount;
}

const STaskListRow* CTaskUILogic::FindRow(std::int32_t nList, std::int32_t nRowId) const
{
    if (!ListInRange(nList))
        return nullptr;
    for (const STaskListRow& row : m_Lists[nList])
        if (row.nRowId == nRowId)
            return &row;
    return nullptr;
}

STaskListRow* CTaskUILogic::FindRow(std::int32_t nList, std::int32_t nRowId)
{
    // Casting const away is sound here because this overload runs on a non-const object.
    return const_cast<STaskListRow*>(static_cast<const CTaskUILogic&>(*this).FindRow(nList, nRowId));
}

// Returns the id of the first row with that task. Header rows carry task id 0, so asking list 0
// for task 0 finds its top header once the list is built.
std::int32_t CTaskUILogic::FindRowByTask(std::int32_t nList, std::int32_t nTaskId) const
{
    if (!ListInRange(nList))
        return -1;
    for (const STaskListRow& row : m_Lists[nList])
        if (row.nTaskId == nTaskId)
            return row.nRowId;
    return -1;
}

// Writes the ids from the row up to its top header and closes them with -1. In the example above,
// row 4 gives 4, 2, -1 and the result 3. An unknown row gives just -1 and the result 1; a bad list
// writes nothing and gives 0.
int CTaskUILogic::GetRowPath(std::int32_t nList, std::int32_t nRowId, TreeIds& anIds) const
{
    if (!ListInRange(nList))
        return 0;
    const STaskListRow* pRow = FindRow(nList, nRowId);
    if (pRow == nullptr)
    {
        anIds[0] = -1;
        return 1;
    }
    int nCount = 0;
    anIds[nCount++] = nRowId;
    // At most 63 ids, so that the closing -1 still fits.
    while (pRow->nParentId != -1 && nCount < kMaxTreeIds - 1)
    {
        anIds[nCount++] = pRow->nParentId;
        // If the parent has no row, its id is already in the path and the walk ends there. The cap
        // on the count also ends the walk if parents should form a loop.
        pRow = FindRow(nList, pRow->nParentId);
        if (pRow == nullptr)
            break;
    }
    anIds[nCount++] = -1;
    return nCount;
}

std::int32_t CTaskUILogic::FindSelectedList()
{
    // List 0 is also the answer when no list holds the task, so the caller must still look up the
    // row to know whether it exists.
    m_nSelectedList = 0;
    for (std::int32_t nList = 0; nList < kListCount; ++nList)
    {
        if (FindRowByTask(nList, m_nSelectedTaskId) != -1)
        {
            m_nSelectedList = nList;
            break;
        }
    }
    return m_nSelectedList;
}

void CTaskUILogic::AbandonRowTask(std::int32_t nList, std::int32_t nIndex)
{
    // Group headers are refused here, since they stand for no task.
    const STaskListRow* pRow = RowAt(*this, nList, nIndex);
    if (pRow == nullptr || pRow->nKind != TASK_LIST_ROW_TASK)
        return;
    if (CTaskNetworkLogic* pNetLogic = CQuestor::CurrentNetLogic())
        pNetLogic->SendAbandonTask(pRow->nTaskId);
}

// Needs a task row whose config is found and allows giving up; a missing resource manager or
// config counts as no.
bool CTaskUILogic::CanAbandonRowTask(std::int32_t nList, std::int32_t nIndex) const
{
    const STaskListRow* pRow = RowAt(*this, nList, nIndex);
    if (pRow == nullptr || pRow->nKind != TASK_LIST_ROW_TASK)
        return false;
    const CTaskResMgr* pResMgr = CTaskMgr::CurrentResMgr();
    const STaskConfig* pConfig = pResMgr != nullptr ? pResMgr->FindTaskConfig(pRow->nTaskId) : nullptr;
    return pConfig != nullptr && pConfig->MayGiveUp() != 0;
}

int CTaskUILogic::LuaCanAbandonTask(lua_State* L)
{
    const CTaskUILogic* pLogic = GetSingleton();
    const bool bMay = pLogic != nullptr && pLogic->CanAbandonRowTask(ScriptIntArg(L, 1), ScriptIntArg(L, 2));
    // The script gets the number 1 or 0, not a boolean. Its arguments are the list and the
    // zero-based row index.
    lua_pushnumber(L, bMay ? 1 : 0);
    return 1;
}

int CTaskUILogic::LuaAbandonTask(lua_State* L)
{
    if (CTaskUILogic* pLogic = GetSingleton())
        pLogic->AbandonRowTask(ScriptIntArg(L, 1), ScriptIntArg(L, 2));
    return 0;
}

int CTaskUILogic::LuaRefreshTaskList(lua_State*)
{
    if (CTaskUILogic* pLogic = GetSingleton())
    {
        // The order matters: sorting works on the fresh group, and building copies the sorted
        // order into the rows.
        pLogic->GroupTasks();
        pLogic->SortTaskGroup();
        pLogic->BuildTaskList();
    }
    return 0;
}

int CTaskUILogic::LuaGetRowCount(lua_State* L)
{
    const CTaskUILogic* pLogic = GetSingleton();
    const std::int32_t nList = ScriptIntArg(L, 1);
    const std::size_t nCount = pLogic != nullptr && ListInRange(nList) ? pLogic->m_Lists[nList].size() : 0;
    lua_pushnumber(L, static_cast<lua_Number>(nCount));
    return 1;
}

int CTaskUILogic::LuaSelectRow(lua_State* L)
{
    if (CTaskUILogic* pLogic = GetSingleton())
    {
        // An index outside the list leaves the earlier selection as it is. Selecting a group
        // header is accepted and stores task id 0.
        if (const STaskListRow* pRow = RowAt(*pLogic, ScriptIntArg(L, 1), ScriptIntArg(L, 2)))
        {
            const std::int32_t nTaskId = pRow->nTaskId;
            SelectedRowTaskId() = nTaskId;
            pLogic->ResetRewardIcons(nTaskId);
            pLogic->m_nSelectedTaskId = nTaskId;
        }
    }
    // Whatever was selected, the reward icons are rebuilt on their next draw.
    ReleaseRewardIcons();
    return 0;
}

int CTaskUILogic::LuaGetSelectedTaskId(lua_State* L)
{
    lua_pushnumber(L, SelectedRowTaskId());
    return 1;
}

int CTaskUILogic::LuaGetRowText(lua_State* L)
{
    const CTaskUILogic* pLogic = GetSingleton();
    const STaskListRow* pRow = pLogic != nullptr ? RowAt(*pLogic, ScriptIntArg(L, 1), ScriptIntArg(L, 2)) : nullptr;
    if (pRow == nullptr)
    {
        lua_pushstring(L, "");
        return 1;
    }
    // The length is bounded by the buffer, so the read stays inside szText even if no terminator
    // is found.
    lua_pushlstring(L, pRow->szText, strnlen(pRow->szText, sizeof(pRow->szText)));
    return 1;
}

int CTaskUILogic::LuaGetSelection(lua_State* L)
{
    std::int32_t nList = 0;
    std::int32_t nRowId = -1;
    CTaskUILogic* pLogic = GetSingleton();
    // Task id 0 is left out because it would match a header row. The script then gets list 0 and
    // row -1, the same pair as for a selected task that is no longer in any list.
    if (pLogic != nullptr && pLogic->m_nSelectedTaskId != 0)
    {
        nList = pLogic->FindSelectedList();
        nRowId = pLogic->FindRowByTask(nList, pLogic->m_nSelectedTaskId);
    }
    lua_pushnumber(L, nList);
    lua_pushnumber(L, nRowId);
    return 2;
}

int CTaskUILogic::OnTreeGetPath(void* pRecord, void* pWidget)
{
    if (pRecord == nullptr || pWidget == nullptr)
        return 0;
    CHookRecord record(pRecord, ui_tree_path::kSize);
    // The count is cleared before the widget is checked, so a tree that isn't ours is left with an
    // empty path and a return of 0.
    record.SetI32(ui_tree_path::kCount, 0);
    const int nList = ListOfWidget(static_cast<IWidget*>(pWidget)->GetId());
    const CTaskUILogic* pLogic = GetSingleton();
    if (nList < 0 || pLogic == nullptr)
        return 0;
    TreeIds anIds = {};
    const int nCount = std::clamp(pLogic->GetRowPath(nList, record.I32(ui_tree_path::kRowId), anIds), 0, kMaxTreeIds);
    // Ids are 32-bit values stored one after another, hence the step of 4 bytes: the third id lies
    // at kIds + 8.
    for (int i = 0; i < nCount; ++i)
        record.SetI32(ui_tree_path::kIds + 4 * static_cast<std::size_t>(i), anIds[i]);
    record.SetI32(ui_tree_path::kCount, nCount);
    return 1;
}

int CTaskUILogic::OnTreeGetChildren(void* pRecord, void* pWidget)
{
    if (pRecord == nullptr || pWidget == nullptr)
        return 0;
    // Unlike in OnTreeGetPath, the record stays untouched when the widget is not one of the three
    // trees. Trees 1007 and 1008 are answered with 1 and a count of 0 while their lists are empty.
    const int nList = ListOfWidget(static_cast<IWidget*>(pWidget)->GetId());
    const CTaskUILogic* pLogic = GetSingleton();
    if (nList < 0 || pLogic == nullptr)
        return 0;
    CHookRecord record(pRecord, ui_tree_children::kSize);
    // The layout of the child items as the host reads them.
    const std::int32_t anLayout[4] = {-10, 0, 188, 20};
    for (std::size_t i = 0; i < std::size(anLayout); ++i)
        record.SetI32(ui_tree_children::kLayout + 4 * i, anLayout[i]);
    TreeIds anIds = {};
    const int nCount =
        std::clamp(pLogic->GetChildRows(nList, record.I32(ui_tree_children::kParentId), anIds), 0, kMaxTreeIds);
    for (int i = 0; i < nCount; ++i)
        record.SetI32(ui_tree_children::kIds + 4 * static_cast<std::size_t>(i), anIds[i]);
    record.SetI32(ui_tree_children::kCount, nCount);
    return 1;
}
