/*
 * Sets up and tears down the task window logic and owns the process-wide reward icon caches. The
 * constructor clears the state and makes the activity objects; Init then registers the script
 * functions and hooks with the host, loads the images and starts the activity objects; the
 * destructor releases what the object holds. The icon slots and their item record are
 * function-local statics that outlive the object, so constructor, destructor and ResetRewardIcons
 * all have to keep them in step with it.
 */
#include "Windows/TaskUILogic.h"

#include <cstring>
#include <new>

#include "Core/HostModules.h"
#include "IImage.h"
#include "IItem.h"
#include "IUIModule.h"
#include "Activities/RoyalTask.h"
#include "Activities/TaskActivityList.h"
#include "TextConstants.h"
#include "Windows/UIEventNames.h"
#include "Activities/ValActTab.h"

#include <lua.hpp>

namespace
{
// The reward icon caches: process-wide, null at load.
IItem** ChoiceIcons()
{
    static IItem* s_apChoiceRewardIcons[CTaskUILogic::kIconCacheSize] = {};
    return s_apChoiceRewardIcons;
}
IItem** FixedIcons()
{
    static IItem* s_apFixedRewardIcons[CTaskUILogic::kIconCacheSize] = {};
    return s_apFixedRewardIcons;
}

// Takes the slot by reference and leaves it null, so releasing the same slot again does nothing
// and no caller keeps a pointer to an icon given back.
void ReleaseIcon(IItem*& pIcon)
{
    if (pIcon != nullptr)
        pIcon->Release();
    pIcon = nullptr;
}

void ReleaseImage(IImage*& pImage)
{
    if (pImage != nullptr)
        pImage->Release();
    pImage = nullptr;
}

// One script function to register. The name is held in its encoded form and is turned into plain
// text only when Init registers it.
struct SScriptFunctionEntry
{
    const char* pszEncodedName;
    UIScriptFunction pfn;
};

// One hook to register: the hook kind, its handler and a widget id. The id is 0 in every row but
// the owner-draw ones, which name the widget they draw.
struct SHookEntry
{
    int nKind;
    UIHookFunction pfn;
    int nWidgetId;
};
} // namespace

// Returns the slot itself, so a caller can store a new icon through the reference. An index
// outside 0 to 13 gets a spare slot instead, set back to null on each such call, so the reference
// is valid and reads as no icon, and a bad index cannot touch the cache.
IItem*& ChoiceRewardIcon(int nIndex)
{
    static IItem* s_pNone = nullptr;
    if (nIndex < 0 || nIndex >= CTaskUILogic::kIconCacheSize)
    {
        s_pNone = nullptr;
        return s_pNone;
    }
    return ChoiceIcons()[nIndex];
}

// One record for the process, shared by all callers; writing through the reference changes what
// the next caller sees.
SRewardIconItems& RewardIconItems()
{
    static SRewardIconItems s_Items;
    return s_Items;
}

void ReleaseRewardIcons()
{
    for (int i = 0; i < CTaskUILogic::kIconCacheSize; ++i)
    {
        ReleaseIcon(FixedIcons()[i]);
        ReleaseIcon(ChoiceIcons()[i]);
    }
    // This goes with the icons because it also clears bLookedUp. If the record stayed, icons made
    // after a task change would be built from the item ids of the former task.
    RewardIconItems() = SRewardIconItems();
}

// Works as ChoiceRewardIcon does, over the fixed-reward cache and with a spare slot of its own.
IItem*& FixedRewardIcon(int nIndex)
{
    static IItem* s_pNone = nullptr;
    if (nIndex < 0 || nIndex >= CTaskUILogic::kIconCacheSize)
    {
        s_pNone = nullptr;
        return s_pNone;
    }
    return FixedIcons()[nIndex];
}

CTaskUILogic::CTaskUILogic()
{
    // The members start as declared (empty lists, null images, zero state, the trace list opening
    // by itself); the icon caches are cleared without releasing anything.
    for (int i = 0; i < kIconCacheSize; ++i)
    {
        // At load, and after a destructor has run ReleaseRewardIcons, these slots are already
        // null, so overwriting them drops no reference.
        ChoiceIcons()[i] = nullptr;
        FixedIcons()[i] = nullptr;
    }
    RewardIconItems() = SRewardIconItems();
    std::memset(m_szNaviHeader, 0, sizeof(m_szNaviHeader));
    std::memset(m_szNaviTip, 0, sizeof(m_szNaviTip));
    // Each start's window logic starts with no tree row selected, as at load: a selection of an
    // earlier session (another character) does not stay.
    SelectedRowTaskId() = -1;
    // An activity object that cannot be made stays null; the others are still made.
    m_pActivityList = new (std::nothrow) CTaskActivityList();
    // The nothrow form gives null instead of throwing when memory runs out, which is why Init
    // tests each of the three pointers before using it.
    m_pValActTab = new (std::nothrow) CValActTab();
    m_pRoyalTask = new (std::nothrow) CRoyalTask();
}

CTaskUILogic::~CTaskUILogic()
{
    ReleaseImage(m_pExpandedImage);
    ReleaseImage(m_pCollapsedImage);
    ReleaseImage(m_pSelectedImage);
    // The caches are statics, not members, so they would keep their icons after this object is
    // gone if they were not emptied here.
    ReleaseRewardIcons();
    ReleaseImage(m_pRowSuffixImage);
    ReleaseImage(m_pSlotImage);
    ReleaseImage(m_pChosenImage);
    ReleaseImage(m_pStampImage);
    // A chapter screen that is still showing holds its frame and picture; they go with the object.
    ReleaseImage(m_pFrameImage);
    ReleaseImage(m_pChapterPicture);
    // The royal cards save their card file as they go.
    delete m_pActivityList;
    m_pActivityList = nullptr;
    // Deleting null does nothing, so an activity object that could not be made needs no test here.
    delete m_pValActTab;
    m_pValActTab = nullptr;
    delete m_pRoyalTask;
    m_pRoyalTask = nullptr;
}

// Without the user-interface module nothing is registered, but the images are still loaded and the
// activity objects still initialised.
void CTaskUILogic::Init(int nModuleId)
{
    if (g_pUIModule != nullptr)
    {
        // The table is built on the first call only and keeps pointers into the text constants, so
        // these must live as long as the process. Two script names share LuaNoOp, so scripts that
        // call them still find a function.
        static const SScriptFunctionEntry s_Functions[] = {
            {txt::kFnCanAbandonTask.c_str(), &LuaCanAbandonTask},
            {txt::kFnAbandonTask.c_str(), &LuaAbandonTask},
            {txt::kFnGetTaskDetail.c_str(), &LuaGetTaskDetail},
            {txt::kFnRefreshTaskList.c_str(), &LuaRefreshTaskList},
            {txt::kFnGetTaskCount.c_str(), &LuaGetTaskCount},
            {txt::kFnGetRowCount.c_str(), &LuaGetRowCount},
            {txt::kFnSelectRow.c_str(), &LuaSelectRow},
            {txt::kFnGetSelectedTaskId.c_str(), &LuaGetSelectedTaskId},
            {txt::kFnGetRowText.c_str(), &LuaGetRowText},
            {txt::kFnGetSelection.c_str(), &LuaGetSelection},
            {txt::kFnGetAcceptableTasks.c_str(), &LuaGetAcceptableTasks},
            {txt::kFnTaskNoOpA.c_str(), &LuaNoOp},
            {txt::kFnTaskNoOpB.c_str(), &LuaNoOp},
            {txt::kFnFindTaskItemSlot.c_str(), &LuaFindTaskItemSlot},
            {txt::kFnFindItemSlot.c_str(), &LuaFindItemSlot},
            {txt::kFnCheckGuidance.c_str(), &LuaCheckGuidance},
            {txt::kFnGetTraceLines.c_str(), &LuaGetTraceLines},
            {txt::kFnGetDialogInfo.c_str(), &LuaGetDialogInfo},
            {txt::kFnGetTargetInfo.c_str(), &LuaGetTargetInfo},
            {txt::kFnGetSubmitInfo.c_str(), &LuaGetSubmitInfo},
            {txt::kFnSetRewardBoxes.c_str(), &LuaSetRewardBoxes},
            {txt::kFnAcceptTask.c_str(), &LuaAcceptTask},
            {txt::kFnSubmitTask.c_str(), &LuaSubmitTask},
            {txt::kFnRequestNpcTalk.c_str(), &LuaRequestNpcTalk},
            {txt::kFnPlayPlayerEffect.c_str(), &LuaPlayPlayerEffect},
            {txt::kFnSetAutoOpenTrace.c_str(), &LuaSetAutoOpenTrace},
            {txt::kFnIsTaskOnLog.c_str(), &LuaIsTaskOnLog},
            {txt::kFnTestChapterStamp.c_str(), &LuaTestChapterStamp},
            {txt::kFnClearSubmitSlot.c_str(), &LuaClearSubmitSlot},
            {txt::kFnItemCommand.c_str(), &LuaItemCommand},
        };
        for (const SScriptFunctionEntry& entry : s_Functions)
            g_pUIModule->RegisterScriptFunction(GetPlainText(entry.pszEncodedName), entry.pfn, nModuleId);

        // Kinds 5, 6, 7 and 9 are registered with a handler that only answers 0. Owner-draw is
        // registered once per widget, all fourteen with OnDrawItem, so a new owner-drawn widget
        // needs its own row here as well as its drawing code.
        static const SHookEntry s_Hooks[] = {
            {UI_HOOK_ITEM_MOVED, &OnItemMoved, 0},
            {UI_HOOK_KIND_7, &OnUnhandledHook, 0},
            {UI_HOOK_KIND_5, &OnUnhandledHook, 0},
            {UI_HOOK_KIND_6, &OnUnhandledHook, 0},
            {UI_HOOK_LINK_HOVER, &OnLinkHover, 0},
            {UI_HOOK_KIND_9, &OnUnhandledHook, 0},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1006},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1007},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1008},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 14},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1561},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 70},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 72},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 71},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1220},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 85},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1222},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1223},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1224},
            {UI_HOOK_OWNER_DRAW, &OnDrawItem, 1850},
            {UI_HOOK_ITEM_RIGHT_CLICK, &OnItemRightClick, 0},
            {UI_HOOK_ITEM_CLICK, &OnItemClick, 0},
            {UI_HOOK_LINK_CLICK, &OnLinkClick, 0},
            {UI_HOOK_OVERLAY_PAINT, &OnPaintOverlay, 0},
            {UI_HOOK_TREE_PATH, &OnTreeGetPath, 0},
            {UI_HOOK_TREE_CHILDREN, &OnTreeGetChildren, 0},
            {UI_HOOK_ITEM_TOOLTIP, &OnItemTooltip, 0},
            {UI_HOOK_ITEM_BOX_PROPS, &OnQueryItemBox, 0},
            {UI_HOOK_DIALOG_RESULT, &OnDialogResult, 0},
        };
        for (const SHookEntry& entry : s_Hooks)
            g_pUIModule->RegisterHook(entry.nKind, entry.pfn, nModuleId, entry.nWidgetId, 0, 0, 0);
    }

    // The seven images; one that does not load stays null and every user tests it.
    IImage** const apImages[] = {&m_pExpandedImage, &m_pCollapsedImage, &m_pSelectedImage, &m_pRowSuffixImage,
                                 &m_pSlotImage,     &m_pChosenImage,    &m_pStampImage};
    // The paths run parallel to apImages and are matched by index alone: the first path loads into
    // m_pExpandedImage, the last into m_pStampImage. An image added to or moved in one array must
    // change the other in the same way.
    const char* const apEncodedPaths[] = {txt::kImageExpanded.c_str(),  txt::kImageCollapsed.c_str(),
                                          txt::kImageSelected.c_str(),  txt::kImageRowSuffix.c_str(),
                                          txt::kImageSlot.c_str(),      txt::kImageChosen.c_str(),
                                          txt::kImageStamp.c_str()};
    for (std::size_t i = 0; i < std::size(apImages); ++i)
    {
        // Only an empty slot is loaded, so a repeated Init keeps the images it has, without losing
        // a reference, and tries again those that failed.
        if (*apImages[i] == nullptr)
            *apImages[i] = CreateIImageByPath(g_pResourceModule, GetPlainText(apEncodedPaths[i]), 0, 0, 0);
    }

    if (m_pActivityList != nullptr)
        m_pActivityList->Init(g_pUIModule, nModuleId);
    if (m_pValActTab != nullptr)
        m_pValActTab->Init();
    if (m_pRoyalTask != nullptr)
        m_pRoyalTask->RegisterLuaFunctions();
}

// Static, so it can be called with no window logic object; it fires two separate events, the
// dialog first and then the trace list.
void CTaskUILogic::NotifyTaskWindows()
{
    FireEmptyUIEvent(UIE_UPDATE_TASK_DIALOG);
    FireEmptyUIEvent(UIE_UPDATE_TASK_TRACE_LIST);
}

// With task 5 current, a call with 5 returns at once and the icons stay; a call with 8 stores 8
// and empties both caches, 28 slots in all. The stored id starts at 0, so a first call with 0
// releases nothing.
void CTaskUILogic::ResetRewardIcons(std::int32_t nTaskId)
{
    if (nTaskId == m_nIconTaskId)
        return;
    m_nIconTaskId = nTaskId;
    ReleaseRewardIcons();
}

int CTaskUILogic::LuaNoOp(lua_State* L)
{
    // One result, as the window scripts expect; nil, so the script never reads a value below the
    // function's own stack.
    if (L != nullptr)
        lua_pushnil(L);
    return 1;
}

// Shared handler for the hook kinds that have no behaviour here; it reads neither argument, so
// both may be null.
int CTaskUILogic::OnUnhandledHook(void*, void*)
{
    return 0;
}

void FireEmptyUIEvent(int nEventId)
{
    if (g_pUIModule == nullptr)
        return;
    // The format is the module's own empty text constant, never an outside text.
    QUESTOR_CALL_WITH_OWN_FORMAT(g_pUIModule->FireUIEvent(nEventId, PLAIN_TEXT(txt::kEmptyFormat)))
}
