#include "Core/Questor.h"

#include <lua.hpp>

#include <new>

#include "ByteWriter.h"
#include "Tasks/Counter.h"
#include "DateTime.h"
#include "Core/HostModules.h"
#include "IImage.h"
#include "Core/QuestorDefs.h"
#include "Tasks/TaskHookReactions.h"
#include "Tasks/TaskMgr.h"
#include "Server/TaskNetworkLogic.h"
#include "Tasks/TaskActor.h"
#include "Tasks/TaskHooks.h"
#include "Config/TaskResMgr.h"
#include "Server/TaskScript.h"
#include "Windows/TaskUILogic.h"
#include "TextConstants.h"
#include "kernel/IAssertLogger.h"

namespace
{
// The lines that the start-up checks report (they name the checks, not this file's lines).
constexpr int kAssertLineDisplayMissing = 557;
constexpr int kAssertLineModuleMissing = 564;
constexpr int kAssertLinePartMissing = 580;

// The data table of task configuration rows, and the goal types that name an item id as their key.
constexpr int kTaskConfigDataTable = 18;
constexpr std::uint8_t kGoalTypeItem = 1;
constexpr std::uint8_t kGoalTypeMonster = 4;
} // namespace

extern "C" QUESTOR_MODULE_EXPORT IQuestor* QUESTOR_CDECL CreateQuestor(IKernel* pKernel, IModuleManager* pManager,
                                                                      const char* pszName)
{
    CQuestor* pQuestor = new (std::nothrow) CQuestor();
    if (pQuestor == nullptr)
        return nullptr;
    if (pQuestor->Init(pKernel, pManager) < 0)
    {
        delete pQuestor;
        return nullptr;
    }
    pQuestor->SetName(pszName);
    return pQuestor;
}

CQuestor::CQuestor() = default;

CQuestor::~CQuestor()
{
    // A module destroyed while started must not leave the host holding its script functions or hooks.
    if (m_bStarted)
        OnShutdown(nullptr);
    // The task manager and the counter manager outlive every stop, but not the module object: the
    // host's tables that their tasks read may go with it. The tasks hold their counters, so the
    // tasks go first.
    delete m_pTaskMgr;
    m_pTaskMgr = nullptr;
    delete m_pCounterMgr;
    m_pCounterMgr = nullptr;
    // The task image is the module object's to free.
    if (m_pTaskImage != nullptr)
        m_pTaskImage->Release();
    m_pTaskImage = nullptr;
    // The host modules were bound for this object; a later module object binds its own.
    ClearHostModules();
    g_pServerClock = nullptr;
}

std::vector<int> CQuestor::GetIdList()
{
    return {m_IdList.begin(), m_IdList.end()};
}

void CQuestor::ReportStartupAssert(int nLine)
{
    if (m_pKernel == nullptr || m_pKernel->GetAssertLogger() == nullptr)
        return;
    m_pKernel->GetAssertLogger()->Write(PLAIN_TEXT(txt::kAssertChannel), PLAIN_TEXT(txt::kAssertFormat),
                                        PLAIN_TEXT(txt::kSourceQuestor), nLine);
}

void CQuestor::BindHostModules(IModuleManager* pManager)
{
    auto find = [pManager](const char* pszName) -> IModule* {
        return pManager != nullptr ? pManager->FindModule(pszName) : nullptr;
    };
    // A null IModule stays null through the conversion.
    g_pChatModule = static_cast<IChatModule*>(find(PLAIN_TEXT(txt::kModuleChat)));
    g_pNpcDialogModule = static_cast<INpcDialogModule*>(find(PLAIN_TEXT(txt::kModuleNpcDialog)));
    g_pNetModule = static_cast<INetModule*>(find(PLAIN_TEXT(txt::kModuleNet)));
    g_pUIModule = static_cast<IUIModule*>(find(PLAIN_TEXT(txt::kModuleUI)));
    g_pScriptEngine = static_cast<IScriptEngine*>(find(PLAIN_TEXT(txt::kModuleScriptEngine)));
    g_pItemModule = static_cast<IItemModule*>(find(PLAIN_TEXT(txt::kModuleItem)));
    g_pTableModule = static_cast<ITableModule*>(find(PLAIN_TEXT(txt::kModuleTable)));
    g_pActorMgr = static_cast<IActorMgr*>(find(PLAIN_TEXT(txt::kModuleActorMgr)));
    g_pSpareModule = find(PLAIN_TEXT(txt::kModuleSpare));
    g_pEffectAttach = static_cast<IEffectAttach*>(find(PLAIN_TEXT(txt::kModuleEffectAttach)));
    g_pEffectFactory = static_cast<IEffectFactory*>(find(PLAIN_TEXT(txt::kModuleEffectFactory)));
    g_pResourceModule = static_cast<IResourceModule*>(find(PLAIN_TEXT(txt::kModuleResource)));
    g_pDataTables = static_cast<IDataTableModule*>(find(PLAIN_TEXT(txt::kModuleDataTables)));
    g_pTipModule = static_cast<ITipModule*>(find(PLAIN_TEXT(txt::kModuleTip)));
    g_pLinkModule = static_cast<ILinkModule*>(find(PLAIN_TEXT(txt::kModuleLink)));
    g_pWindowModule = static_cast<IWindowModule*>(find(PLAIN_TEXT(txt::kModuleWindow)));
    g_pAreaModule = static_cast<IAreaModule*>(find(PLAIN_TEXT(txt::kModuleArea)));
    g_pFileModule = static_cast<IFileModule*>(find(PLAIN_TEXT(txt::kModuleFile)));
    g_pTimeModule = static_cast<ITimeModule*>(find(PLAIN_TEXT(txt::kModuleTime)));
    g_pTeamModule = static_cast<ITeamModule*>(find(PLAIN_TEXT(txt::kModuleTeam)));
    g_pPlayerValueModule = static_cast<IPlayerValueModule*>(find(PLAIN_TEXT(txt::kModulePlayerValue)));
    g_pDisplayModule = static_cast<IDisplayModule*>(find(PLAIN_TEXT(txt::kModuleDisplay)));
    g_pRecordModule = static_cast<IRecordModule*>(find(PLAIN_TEXT(txt::kModuleRecord)));
    g_pCursorModule = static_cast<ICursorModule*>(find(PLAIN_TEXT(txt::kModuleCursor)));

    if (pManager == nullptr)
    {
        // Nothing could be looked up: one report, and every pointer stays null.
        ReportStartupAssert(kAssertLineModuleMissing);
        return;
    }
    if (g_pDisplayModule == nullptr)
        ReportStartupAssert(kAssertLineDisplayMissing);
    // The spare module, the display module (reported above) and the cursor module are not required.
    const bool bRequiredMissing =
        g_pChatModule == nullptr || g_pNpcDialogModule == nullptr || g_pNetModule == nullptr ||
        g_pUIModule == nullptr || g_pScriptEngine == nullptr || g_pItemModule == nullptr ||
        g_pTableModule == nullptr || g_pActorMgr == nullptr || g_pEffectAttach == nullptr ||
        g_pEffectFactory == nullptr || g_pResourceModule == nullptr || g_pDataTables == nullptr ||
        g_pTipModule == nullptr || g_pLinkModule == nullptr || g_pWindowModule == nullptr ||
        g_pAreaModule == nullptr || g_pFileModule == nullptr || g_pTimeModule == nullptr ||
        g_pTeamModule == nullptr || g_pPlayerValueModule == nullptr || g_pRecordModule == nullptr;
    if (bRequiredMissing)
        ReportStartupAssert(kAssertLineModuleMissing);
}

int CQuestor::OnInit(SModuleEvent*)
{
    // A second start event creates and registers nothing twice.
    if (m_bStarted)
        return 0;
    m_bStarted = true;

    IModuleManager* pManager = m_pKernel != nullptr ? m_pKernel->GetModuleManager() : nullptr;
    BindHostModules(pManager);

    if (m_pNetLogic == nullptr)
        m_pNetLogic = new (std::nothrow) CTaskNetworkLogic();
    if (m_pResMgr == nullptr)
        m_pResMgr = new (std::nothrow) CTaskResMgr();
    if (m_pUILogic == nullptr)
        m_pUILogic = new (std::nothrow) CTaskUILogic();
    if (m_pTaskActor == nullptr)
        m_pTaskActor = new (std::nothrow) CTaskActor(*this);
    // [task parts] the task scripts, on the script engine and the file module.
    if (m_pScript == nullptr)
        m_pScript = new (std::nothrow) CTaskScript(g_pScriptEngine, g_pFileModule);
    // The task manager, then the counter manager: once per module object, kept across stops.
    if (m_pTaskMgr == nullptr)
        m_pTaskMgr = new (std::nothrow) CTaskMgr();
    if (m_pCounterMgr == nullptr)
        m_pCounterMgr = new (std::nothrow) CCounterMgr();
    // Start-up goes on without a part that could not be created: every use tests for it.
    if (m_pNetLogic == nullptr || m_pResMgr == nullptr || m_pUILogic == nullptr || m_pTaskActor == nullptr ||
        m_pScript == nullptr)
        ReportStartupAssert(kAssertLinePartMissing);

    if (m_pResMgr != nullptr)
        m_pResMgr->Load();
    // The tasks read their rows and texts through the configuration manager of this start; Init
    // below binds the tasks kept from an earlier start to the rows of this start's tables.
    if (m_pTaskMgr != nullptr)
        m_pTaskMgr->SetResMgr(m_pResMgr);
    if (m_pUILogic != nullptr)
        m_pUILogic->Init(m_nModuleId);
    if (m_pNetLogic != nullptr)
    {
        m_pNetLogic->SetNetModule(g_pNetModule);
        m_pNetLogic->SendFullStateRequest();
    }

    if (g_pUIModule != nullptr)
    {
        g_pUIModule->RegisterScriptFunction(PLAIN_TEXT(txt::kFnSelectTaskWindow), &CQuestor::LuaSelectTaskWindow,
                                            m_nModuleId);
        g_pUIModule->RegisterScriptFunction(PLAIN_TEXT(txt::kFnStopTaskImage), &CQuestor::LuaStopTaskImage,
                                            m_nModuleId);
    }

    // One task per configuration row of this start; a second start event builds nothing. The item
    // index of data table 18 is built in the same pass over the rows when that table is the task
    // table, else in a pass of its own.
    m_ItemTasks.clear();
    ITable* pItemTable = g_pDataTables != nullptr ? g_pDataTables->GetTable(kTaskConfigDataTable) : nullptr;
    const bool bItemsInTaskPass = pItemTable != nullptr && m_pResMgr != nullptr && pItemTable == m_pResMgr->TaskTable();
    const bool bRowsVisited = m_pTaskMgr != nullptr && m_pTaskMgr->Init(bItemsInTaskPass ? &m_ItemTasks : nullptr);
    if (!bItemsInTaskPass || !bRowsVisited)
        BuildItemTaskIndex();
    // The goal-target hooks of the module object (a second start adds nothing).
    AddTaskHookOnce(g_vecTaskGoalProgressHooks, &RegisterProgressTargetsHook);
    AddTaskHookOnce(g_vecTaskAcceptedHooks, &RegisterGoalTargetsHook);
    AddTaskHookOnce(g_vecTaskFailedHooks, &RegisterGoalTargetsHook);
    AddTaskHookOnce(g_vecTaskAbandonedHooks, &RegisterGoalTargetsHook);
    AddTaskHookOnce(g_vecTaskSyncHooks, &RegisterAcceptedGoalTargetsHook);
    // The task model's own reactions (a second start adds nothing).
    RegisterTaskHooks();

    PostToOwnerShort(EC_CATEGORY_2200, 9, 1, 1, 0, 0);
    return 0;
}

int CQuestor::OnShutdown(SModuleEvent*)
{
    if (!m_bStarted)
        return 0;
    if (g_pUIModule != nullptr)
        g_pUIModule->UnregisterModule(m_nModuleId);
    // What the session showed in the world goes with it: the markers over NPCs, the effects and
    // animations still queued (a later start must not play them) and the task image's animation,
    // stopped as its script function stops it (the image stays the module's until a new one
    // replaces it or the module goes).
    if (m_pNetLogic != nullptr)
        m_pNetLogic->TakeBackMarkers();
    DropTimedEntries();
    m_nImageFrame = -1;

    delete m_pNetLogic;
    m_pNetLogic = nullptr;
    // The task manager and its tasks stay; the tasks let go of their rows and read no configuration
    // until the next start hands them one. The item index, built from the rows, goes with them.
    if (m_pTaskMgr != nullptr)
        m_pTaskMgr->SetResMgr(nullptr);
    m_ItemTasks.clear();
    delete m_pResMgr;
    m_pResMgr = nullptr;
    delete m_pUILogic;
    m_pUILogic = nullptr;
    delete m_pTaskActor;
    m_pTaskActor = nullptr;
    // The task manager and the counter manager stay.
    delete m_pScript;
    m_pScript = nullptr;

    m_bStarted = false;
    return 0;
}

// The per-frame update is in QuestorUpdate.cpp.

void CQuestor::BuildItemTaskIndex()
{
    // Rebuilt at every start, so a start after a stop lists nothing twice.
    m_ItemTasks.clear();
    ITable* pTable = g_pDataTables != nullptr ? g_pDataTables->GetTable(kTaskConfigDataTable) : nullptr;
    if (pTable == nullptr)
        return;
    const int nCount = pTable->GetRowCount();
    const std::size_t nRowSize = pTable->GetRowSize();
    for (int i = 0; i < nCount; ++i)
    {
        const void* pRow = pTable->GetRow(i);
        if (pRow == nullptr)
            continue;
        const STaskConfig row(pRow, nRowSize);
        // Only the type and the key of each goal are read: this pass runs over every row.
        for (int nGoal = 0; nGoal < STaskConfig::kGoalCount; ++nGoal)
        {
            const std::uint8_t nType = row.GoalType(nGoal);
            if (nType == kGoalTypeItem || nType == kGoalTypeMonster)
                m_ItemTasks[row.GoalKey(nGoal)].push_back(row.TaskId());
        }
    }
}

int CQuestor::LuaStopTaskImage(lua_State*)
{
    if (CQuestor* pQuestor = GetSingleton())
        pQuestor->m_nImageFrame = -1;
    return 0;
}
