#pragma once
// CTaskUILogic: the logic behind the task windows, one per process. It holds the state of the task
// tree lists, the reward boxes, the chapter screens and the navigation line, owns the three activity
// objects (activity calendar, value tab, royal cards), and registers every script function and widget
// hook of the task windows with the user-interface host. The module object creates it at start-up,
// initialises it with its module id once the configuration tables are loaded and deletes it at
// shut-down. Its operations are spread over a few files by window area:
//   TaskUILogic.cpp         construction, registrations, destruction, notification, icon caches
//   TaskUILogicTree.cpp     the task tree lists and their hooks
//   TaskUILogicTexts.cpp    detail, trace, dialog, target and submit texts for the window scripts
//   TaskUILogicRewards.cpp  reward boxes, submit slots and the item hooks
//   TaskUILogicDraw.cpp     owner-draw and the reward icon tooltips
//   TaskUILogicChapter.cpp  the chapter opening and stamp screens
//   TaskUILogicLinks.cpp    task links, the navigation line and the nearby-NPC hint
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kernel/CSingleton.h"
#include "Windows/OfferedEntryCache.h"

struct lua_State;
class IImage;
class IItem;
class STaskConfig;
class CTaskActivityList;
class CValActTab;
class CRoyalTask;

// The kind of a tree list row.
enum ETaskListRowKind : std::int32_t
{
    TASK_LIST_ROW_GROUP = 1,
    TASK_LIST_ROW_TASK = 2,
};

// One row of a task tree list.
struct STaskListRow
{
    static constexpr std::size_t kTextSize = 1280;

    std::int32_t nParentId = -1;  // id of the parent row; -1 for a top-level row
    std::int32_t nRowId = 0;      // unique within its list
    std::int32_t nKind = 0;       // ETaskListRowKind
    char szText[kTextSize] = {};  // NUL-terminated, at most 1279 characters
    std::int32_t nTaskId = 0;     // the task of a task row; 0 in a header row
    std::int32_t nLevel = 0;      // the task's list level; 0 in a header row
};

class CTaskUILogic : public CSingleton<CTaskUILogic>
{
public:
    static constexpr std::size_t kNaviTextSize = 1280;
    static constexpr int kListCount = 3;
    static constexpr int kIconCacheSize = 14;

    CTaskUILogic();
    virtual ~CTaskUILogic();
    CTaskUILogic(const CTaskUILogic&) = delete;
    CTaskUILogic& operator=(const CTaskUILogic&) = delete;

    // (module id) registers the script functions and hooks of the task windows under the module id,
    // loads the seven images and initialises the activity objects.
    void Init(int nModuleId);

    // Tells the window scripts that the task dialog and the trace list must be redrawn.
    static void NotifyTaskWindows();
    // The host's digit text of a task id's last digit, 0 to 9 for a negative id too ("" without
    // the network module or a text).
    static const char* TaskIdDigitText(std::int32_t nTaskId);
    // (task id) a new icon task empties both reward icon caches; the same task keeps them.
    void ResetRewardIcons(std::int32_t nTaskId);

    // ---- Registrations that do nothing (TaskUILogic.cpp) ----
    static int LuaNoOp(lua_State* L);
    static int OnUnhandledHook(void* pRecord, void* pWidget);

    // ---- Task tree lists (TaskUILogicTree.cpp) ----
    static int LuaCanAbandonTask(lua_State* L);
    static int LuaAbandonTask(lua_State* L);
    static int LuaRefreshTaskList(lua_State* L);
    static int LuaGetRowCount(lua_State* L);
    static int LuaSelectRow(lua_State* L);
    static int LuaGetSelectedTaskId(lua_State* L);
    static int LuaGetRowText(lua_State* L);
    static int LuaGetSelection(lua_State* L);
    static int OnTreeGetPath(void* pRecord, void* pWidget);
    static int OnTreeGetChildren(void* pRecord, void* pWidget);
    // (list, row id) the row, or null.
    STaskListRow* FindRow(std::int32_t nList, std::int32_t nRowId);
    // The most ids a tree query answers (the records' id arrays).
    static constexpr int kMaxTreeIds = 64;
    using TreeIds = std::int32_t[kMaxTreeIds];
    // Refills task group 0 from the task log, in log order.
    void GroupTasks();
    // Sorts task group 0 by list level, stably (equal levels keep their log order).
    void SortTaskGroup();
    // (row a, row b) a comes before b: a is null and b is not, or both exist and a's list level is
    // lower (a strict weak ordering: two nulls are equal).
    static bool CompareTaskLevel(const STaskConfig* pA, const STaskConfig* pB);
    // Rebuilds list 0 from task group 0: the fixed header and its row, then a header per kind class
    // with its tasks.
    void BuildTaskList();
    // (list, parent id, out ids) the ids of the parent's child rows, at most 64; the count.
    int GetChildRows(std::int32_t nList, std::int32_t nParentId, TreeIds& anIds) const;
    const STaskListRow* FindRow(std::int32_t nList, std::int32_t nRowId) const;
    // (list, task id) the id of the first row of that task, or -1.
    std::int32_t FindRowByTask(std::int32_t nList, std::int32_t nTaskId) const;
    // (list, row id, out ids) the row id, its ancestors' ids, then -1; the count with the -1.
    int GetRowPath(std::int32_t nList, std::int32_t nRowId, TreeIds& anIds) const;
    // The first list that shows the selected task (0 when none does); stored in m_nSelectedList.
    std::int32_t FindSelectedList();
    // (list, row index) gives up the task of a task row; whether it may be given up.
    void AbandonRowTask(std::int32_t nList, std::int32_t nIndex);
    bool CanAbandonRowTask(std::int32_t nList, std::int32_t nIndex) const;
    // The task id of the last row selected through the script function; -1 until then, and again
    // from each new window logic on (each start).
    static std::int32_t& SelectedRowTaskId();

    // ---- Detail, trace and info texts (TaskUILogicTexts.cpp) ----
    static int LuaGetTaskDetail(lua_State* L);
    static int LuaGetTaskCount(lua_State* L);
    static int LuaGetAcceptableTasks(lua_State* L);
    static int LuaGetTraceLines(lua_State* L);
    static int LuaGetDialogInfo(lua_State* L);
    static int LuaGetTargetInfo(lua_State* L);
    static int LuaGetSubmitInfo(lua_State* L);
    static int LuaAcceptTask(lua_State* L);
    static int LuaRequestNpcTalk(lua_State* L);
    static int LuaIsTaskOnLog(lua_State* L);
    // (n) the number text of n: the texts of 0 to 10, composed from them with the tens character up
    // to 109, the decimal form outside 0 to 109; valid until the next call.
    static const char* FormatChineseNumber(std::int32_t n);

    // ---- Reward boxes, submit slots and item hooks (TaskUILogicRewards.cpp) ----
    static int LuaFindTaskItemSlot(lua_State* L);
    static int LuaFindItemSlot(lua_State* L);
    static int LuaSetRewardBoxes(lua_State* L);
    static int LuaSubmitTask(lua_State* L);
    static int LuaClearSubmitSlot(lua_State* L);
    static int OnItemMoved(void* pRecord, void* pWidget);
    static int OnItemRightClick(void* pRecord, void* pWidget);
    static int OnItemClick(void* pRecord, void* pWidget);
    static int OnQueryItemBox(void* pRecord, void* pWidget);
    static int OnDialogResult(void* pRecord, void* pWidget);
    // Fills reward box 70 (mode 1) or 72 (mode 3, which also pre-chooses a single choosable reward
    // and resizes the submit slots) with the rewards of m_nRewardBoxTaskId.
    void FillRewardBoxes();
    // (slot index) empties one submit slot and frees the bag item its copy stood for.
    static void ClearSubmitSlot(std::int32_t nSlot);
    // (item, count) the info treatment of a new reward icon or box item: its info record filled into
    // a zeroed buffer, its first two words handed back, and the count as property 2.
    static void PrepareRewardItem(IItem* pItem, std::int32_t nCount);

    // ---- Owner-draw and reward icon tooltips (TaskUILogicDraw.cpp) ----
    static int OnDrawItem(void* pRecord, void* pContext);
    static int OnItemTooltip(void* pRecord, void* pWidget);

    // ---- Chapter screens (TaskUILogicChapter.cpp) ----
    static int LuaTestChapterStamp(lua_State* L);
    static int OnPaintOverlay(void* pRecord, void* pWidget);
    // (elapsed ms) advances the chapter screens that are showing; called by the module's update.
    void Update(std::int32_t nElapsed);
    // (chapter) shows the chapter opening / stamp screen; false while that screen is already on or
    // when its images cannot be made.
    bool ShowChapterOpening(std::int32_t nChapter);
    bool ShowChapterStamp(std::int32_t nChapter);
    // Takes the opening / stamp screen down and frees the images of the chapter screens.
    void CloseChapterOpening();
    void CloseChapterStamp();
    // Paints the chapter screens that are on (overlay 40); 1 while the stamp screen is on.
    int PaintChapterScreens();
    // whether either chapter screen is showing.
    bool IsChapterScreenShown() const { return m_bOpeningShown || m_bStampShown; }

    // ---- Links, navigation line and nearby-NPC hint (TaskUILogicLinks.cpp) ----
    static int LuaCheckGuidance(lua_State* L);
    static int LuaPlayPlayerEffect(lua_State* L);
    static int LuaSetAutoOpenTrace(lua_State* L);
    static int LuaItemCommand(lua_State* L);
    static int OnLinkHover(void* pRecord, void* pWidget);
    static int OnLinkClick(void* pRecord, void* pWidget);
    // (shown) stores whether the navigation line is shown (clearing its texts when it is not) and
    // redraws it.
    void ShowNaviLine(bool bShown);
    // (route record of SNaviRoute::kSize bytes or null, map id or 0 for the current map) fills the
    // header and tip texts of the navigation line; redraws the line when it is shown.
    void UpdateNaviLine(const void* pRoute, std::int32_t nMapId);
    // Points the player to the NPC in talk when it stands nearby and has a task to offer or to take.
    void CheckTargetNpcHint();
    // (key, value, link state) the tooltip of a task link.
    void ShowTaskLinkTip(const char* pszKey, const char* pszValue, std::int32_t nLinkState);
    // (link tag, key field and its size, value field and its size) splits a link tag "xxKEY=VALUE>":
    // the first two characters are skipped, the key runs to the first '=', the value from there to
    // the first '>' or the end; both are cut to their field and always terminated.
    static void ParseLinkTag(const char* pszTag, char* pszKey, std::size_t nKeySize, char* pszValue,
                             std::size_t nValueSize);

    // ---- Members ----
    std::vector<STaskListRow> m_Lists[kListCount];
    std::unordered_map<std::int32_t, std::vector<const STaskConfig*>> m_Groups[kListCount];
    IImage* m_pExpandedImage = nullptr;  // image 1
    IImage* m_pCollapsedImage = nullptr; // image 2
    IImage* m_pSelectedImage = nullptr;  // image 3
    IImage* m_pRowSuffixImage = nullptr; // image 4
    IImage* m_pSlotImage = nullptr;      // image 5
    IImage* m_pChosenImage = nullptr;    // image 6
    IImage* m_pStampImage = nullptr;     // image 7
    IImage* m_pFrameImage = nullptr;     // frame of the chapter screen that is showing
    IImage* m_pChapterPicture = nullptr; // picture of the chapter screen that is showing
    std::int32_t m_nIconTaskId = 0;
    // The task of the selected tree row, 0 = none; the task replies set it too.
    std::int32_t m_nSelectedTaskId = 0;
    std::int32_t m_nSelectedList = 0;
    std::int32_t m_nScreenDuration = 0;
    bool m_bOpeningShown = false;
    bool m_bStampShown = false;
    bool m_bScreenStarted = false;
    std::int32_t m_nScreenElapsed = 0;
    bool m_abShakeToggle[2] = {};
    std::int32_t m_anShakeOffset[4] = {};
    std::int32_t m_nRewardBoxMode = 0;
    std::int32_t m_nRewardBoxTaskId = 0;
    // The item id of the chosen reward, 0 = none.
    std::int32_t m_nChosenRewardItem = 0;
    // The trace list opens by itself when a task is accepted or the task state arrives.
    bool m_bAutoOpenTrace = true;
    // The navigation line of the trace panel is shown, with its header and tip texts.
    bool m_bNaviLineShown = false;
    char m_szNaviHeader[kNaviTextSize] = {};
    char m_szNaviTip[kNaviTextSize] = {};
    CTaskActivityList* m_pActivityList = nullptr;
    CValActTab* m_pValActTab = nullptr;
    CRoyalTask* m_pRoyalTask = nullptr;
    // The texts of the offered-task entries read from this start's tables.
    COfferedEntryCache m_OfferedEntries;
};

// The cached reward icons of widget 14 (choosable rewards) and widget 1561 (fixed rewards), by icon
// index; created on the first draw of an icon, released when the icon task changes.
IItem*& ChoiceRewardIcon(int nIndex);
IItem*& FixedRewardIcon(int nIndex);

// The reward item of each icon (id and count; id 0 for an empty slot), looked up from the icon
// task's rewards at the first draw of an icon that has no item yet and kept with the icons. An icon
// whose item is not made (an empty slot, or a class the host does not give) is drawn again from
// this lookup, so a frame that draws it rebuilds no reward texts.
struct SRewardIconItems
{
    bool bLookedUp = false;
    std::int32_t anChoiceIds[CTaskUILogic::kIconCacheSize] = {};
    std::int32_t anChoiceCounts[CTaskUILogic::kIconCacheSize] = {};
    std::int32_t anFixedIds[CTaskUILogic::kIconCacheSize] = {};
    std::int32_t anFixedCounts[CTaskUILogic::kIconCacheSize] = {};
};
SRewardIconItems& RewardIconItems();

// Releases every cached reward icon (the fixed-reward icon, then the choosable-reward icon, of each
// index) and forgets their reward items, so that the icons are made again on their next draw.
void ReleaseRewardIcons();

// (event id) fires a user-interface event with the empty argument text; nothing without the host.
void FireEmptyUIEvent(int nEventId);
