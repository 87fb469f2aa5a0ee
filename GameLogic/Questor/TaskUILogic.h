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

    // ---- Owner-draw and reward icon tooltips (TaskUILogicDraw.cpp) ----
    static int OnDrawItem(void* pRecord, void* pContext);
    static int OnItemTooltip(void* pRecord, void* pWidget);

    // ---- Chapter screens (TaskUILogicChapter.cpp) ----
    static int LuaTestChapterStamp(lua_State* L);
    static int OnPaintOverlay(void* pRecord, void* pWidget);
    // (elapsed ms) advances the chapter screen that is showing; called by the module's update.
    void Update(std::int32_t nElapsed);
    // (chapter) shows the chapter opening / stamp screen.
    void ShowChapterOpening(std::int32_t nChapter);
    void ShowChapterStamp(std::int32_t nChapter);
    // whether either chapter screen is showing.
    bool IsChapterScreenShown() const { return m_bOpeningShown || m_bStampShown; }

    // ---- Links, navigation line and nearby-NPC hint (TaskUILogicLinks.cpp) ----
    static int LuaCheckGuidance(lua_State* L);
    static int LuaPlayPlayerEffect(lua_State* L);
    static int LuaSetAutoOpenTrace(lua_State* L);
    static int LuaItemCommand(lua_State* L);
    static int OnLinkHover(void* pRecord, void* pWidget);
    static int OnLinkClick(void* pRecord, void* pWidget);
    // (shown) redraws the navigation line of the trace panel.
    void ShowNaviLine(bool bShown);
    // (route record, map id) fills the navigation texts from a route and shows the line.
    void UpdateNaviLine(const void* pRoute, std::int32_t nMapId);
    // (task id) tells the player when a target NPC of the task is nearby.
    void CheckTargetNpcHint(std::int32_t nTaskId);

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
};

// The cached reward icons of widget 14 (choosable rewards) and widget 1561 (fixed rewards), by icon
// index; created on the first draw of an icon, released when the icon task changes.
IItem*& ChoiceRewardIcon(int nIndex);
IItem*& FixedRewardIcon(int nIndex);

// (event id) fires a user-interface event with the empty argument text; nothing without the host.
void FireEmptyUIEvent(int nEventId);
