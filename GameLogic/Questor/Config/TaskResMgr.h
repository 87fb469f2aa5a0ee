#pragma once
// CTaskResMgr: the task configuration manager. It fetches the task tables from the host's table
// module at start-up and answers the lookups every part of the module uses. Rows belong to the
// host's tables and are only read; lookups that the tables can only answer by scanning are built
// as indexes at load (first match in table order wins, as the scan would).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Config/TaskConfig.h"
#include "TaskTextRecords.h"

class ITable;
struct STaskDialog;

// One item of a task's reward item list (item id, count, choosable flag).
struct STaskRewardItem
{
    std::int32_t nItemId = 0;
    std::int32_t nCount = 0;
    std::int32_t nChoosable = 0;  // 1 when the player chooses among these items
};

// One item the player hands in for a task (item id, count, kind).
struct SHandInItem
{
    static constexpr std::int32_t kBothLists = 2;  // an item that shows in both hand-in lists
    static constexpr std::int32_t kSpecial = 3;    // a special item that shows in the first list only
    std::int32_t nItemId = 0;
    std::int32_t nCount = 0;
    std::int32_t nKind = 0;
};

class CTaskResMgr
{
public:
    CTaskResMgr();
    virtual ~CTaskResMgr();
    CTaskResMgr(const CTaskResMgr&) = delete;
    CTaskResMgr& operator=(const CTaskResMgr&) = delete;

    // Fetches the ten tables by name (once, at start-up) and builds the indexes.
    void Load();

    // The configuration row of a task, or null.
    const STaskConfig* FindTaskConfig(std::int32_t nTaskId) const;
    // The host's row of a task as the task table's keyed lookup finds it, or null: the row that
    // FindTaskConfig views, without looking for its view.
    const void* FindTaskRow(std::int32_t nTaskId) const;
    // The text row of a task, or the empty text row; never null.
    const STaskText* FindTaskText(std::int32_t nTaskId) const;
    // The sub configuration row with this sub id and task id (first in table order), or null.
    const STaskSubConfig* FindSubConfig(std::int32_t nSubId, std::int32_t nTaskId) const;
    // The sub text row of a sub text id, or null.
    const STaskSubTextRow* FindSubTextRow(std::int32_t nSubTextId) const;
    // The NPC row keyed by id, else the first row whose second id is id, else null.
    const SNpcRow* FindNpcRow(std::int32_t nId) const;
    // The place row of an NPC or place id, or null.
    const SPlaceRow* FindPlaceRow(std::int32_t nId) const;
    // The rank row of a rank key, or null.
    const SRankRow* FindRankRow(std::int32_t nKey) const;
    // The first kind-4 task in table order whose accept NPC is this NPC, or -1.
    std::int32_t FindKind4TaskOfNpc(std::int32_t nNpcId) const;
    // The first level reward row of this key whose level bound is at or above the level, or null.
    const SLevelRewardRow* FindLevelReward(int nLevel, std::int32_t nKey) const;
    // The tasks of an NPC that are available or ready to hand in, in the NPC dialog's order.
    int CollectNpcTasks(std::vector<const STaskConfig*>& rows, std::int32_t nNpcId) const;
    // The goal items of a hand-in (class-1 items one entry per unit).
    int CollectGoalItems(std::int32_t nTaskId, std::vector<STaskGoal>& goals) const;

    // Task texts (TaskTextEngine.cpp). Each result stays valid until the next call of the same
    // operation. (text, task id, markup flag, decorated flag) the text with its 33 placeholders
    // filled from the task's row; the text itself (the same pointer) when it is null or the task has
    // no row.
    const char* FormatTaskText(const char* pszText, std::int32_t nTaskId, bool bMarkup, bool bDecorated) const;
    // (text, the task's row, markup flag, decorated flag) the same for a text of known length and a
    // row the caller holds; the view is terminated and shares the result of the operation above.
    std::string_view FormatTaskText(std::string_view text, const STaskConfig& row, bool bMarkup, bool bDecorated) const;
    // (index 0..32, out, row, markup flag, decorated flag) the value of one placeholder in out.
    void GetPlaceholderValue(int nIndex, std::string& out, const STaskConfig* pRow, bool bMarkup,
                             bool bDecorated) const;
    // (task id, sub id, sub text id, variant 0..6) one goal-text variant of the sub text row with its
    // eight goal placeholders filled.
    const char* FormatGoalText(std::int32_t nTaskId, std::int32_t nSubId, std::int32_t nSubTextId, int nVariant) const;

    // NPC dialogs (NpcDialogPages.cpp). (dialog, NPC id) appends the NPC's accept and hand-in options.
    void BuildNpcDialog(STaskDialog* pDialog, std::int32_t nNpcId);
    // (row, dialog, sectioned text, page kind 2, first entry) appends the pages of an offered task;
    // true when a closing option follows the last page entry.
    bool AddDialogPages(const STaskConfig* pRow, STaskDialog* pDialog, const char* pszText, int nPageKind,
                        bool bFirstEntry);

    // Rewards (TaskRewardText.cpp). (task id, first list, second list) appends the items the player
    // hands in; the number of entries appended to the first list.
    int CollectSubmitItems(std::int32_t nTaskId, std::vector<SHandInItem>& first, std::vector<SHandInItem>& second) const;
    // (task id, item id) the first reward item of the task with that item id; zeros when none.
    STaskRewardItem FindRewardItem(std::int32_t nTaskId, std::int32_t nItemId) const;

    // Every configuration row in table order (the task manager creates the tasks from these).
    const std::vector<STaskConfig>& TaskConfigs() const { return m_TaskConfigs; }

    ITable* TaskTable() const { return m_pTaskTable; }
    ITable* TextTable() const { return m_pTextTable; }
    ITable* PlaceTable() const { return m_pPlaceTable; }
    ITable* NpcTable() const { return m_pNpcTable; }
    ITable* SubConfigTable() const { return m_pSubConfigTable; }
    ITable* SubTextTable() const { return m_pSubTextTable; }
    ITable* RankTable() const { return m_pRankTable; }
    ITable* LevelRewardTable() const { return m_pLevelRewardTable; }

    // The option counter of the NPC dialog builder. It starts where BuildNpcDialog starts it, so an
    // offer built before any NPC dialog never hands out option id 0 (the main page's id).
    static constexpr std::int32_t kFirstOptionId = 2000;
    std::int32_t m_nNextOptionId = kFirstOptionId;

private:
    void BuildIndexes();

    ITable* m_pTaskTable = nullptr;
    ITable* m_pTextTable = nullptr;
    ITable* m_pPlaceTable = nullptr;
    ITable* m_pTable4 = nullptr;
    ITable* m_pNpcTable = nullptr;
    ITable* m_pSubConfigTable = nullptr;
    ITable* m_pSubTextTable = nullptr;
    ITable* m_pTable8 = nullptr;
    ITable* m_pRankTable = nullptr;
    ITable* m_pLevelRewardTable = nullptr;

    // Row address -> its view, sorted by address (of one address, the first view first): a keyed
    // lookup takes the host's row and finds its view by a binary search. Built at load in one
    // block, and cheap to search in table order, which is how start-up looks rows up.
    using CRowIndex = std::vector<std::pair<const void*, std::size_t>>;

    // Views of the rows, built at load; the indexes point into these vectors.
    std::vector<STaskConfig> m_TaskConfigs;
    CRowIndex m_TaskConfigByRow;
    std::vector<STaskSubConfig> m_SubConfigs;
    std::unordered_map<std::uint64_t, std::size_t> m_SubConfigByKey;  // (sub id, task id), first wins
    std::vector<SNpcRow> m_NpcRows;
    CRowIndex m_NpcByRow;
    std::unordered_map<std::int32_t, std::size_t> m_NpcBySecondId;    // first wins
    std::vector<SPlaceRow> m_PlaceRows;
    CRowIndex m_PlaceByRow;
    std::vector<SRankRow> m_RankRows;
    CRowIndex m_RankByRow;
    std::unordered_map<std::int32_t, std::int32_t> m_Kind4TaskByNpc;  // first wins
    std::vector<SLevelRewardRow> m_LevelRewards;                       // table order, up to a null row
    std::unordered_map<std::int32_t, std::vector<std::size_t>> m_LevelRewardsByKey;
};

// True when the task of the row exists and can be taken again after completion.
bool IsTaskRepeatable(const STaskConfig* pRow);
// Removes tab, line feed, carriage return and blank from both ends in place; the new length.
int TrimWhitespace(char* pszText);
// Fills the empty text row (task id 0, eleven empty texts) on first use and returns it.
const STaskText* InitEmptyTaskText();
