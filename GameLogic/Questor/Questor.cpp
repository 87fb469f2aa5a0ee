#include "Questor.h"

#include <lua.hpp>

#include <new>

#include "ByteWriter.h"
#include "Counter.h"
#include "HostModules.h"
#include "QuestorDefs.h"
#include "TaskHookReactions.h"
#include "TaskMgr.h"
#include "TaskResMgr.h"
#include "TaskScript.h"
#include "TextConstants.h"
#include "kernel/IAssertLogger.h"

namespace
{
// The lines that the start-up checks report (they name the checks, not this file's lines).
constexpr int kAssertLineDisplayMissing = 557;
constexpr int kAssertLineModuleMissing = 564;
constexpr int kAssertLinePartMissing = 580;

// Full task state request: command byte of message type 30.
constexpr std::uint8_t kCmdFullState = 6;

// The data table of task configuration rows, and the goal types that name an item id as their key.
constexpr int kTaskConfigDataTable = 18;
constexpr std::uint8_t kGoalTypeItem = 1;
constexpr std::uint8_t kGoalTypeMonster = 4;
} // namespace

extern "C" __attribute__((visibility("default"))) IQuestor* CreateQuestor(IKernel* pKernel, IModuleManager* pManager,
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

void CQuestor::SendFullStateRequest()
{
    if (g_pNetModule == nullptr)
        return;
    unsigned char* pBuffer = g_pNetModule->GetSendBuffer();
    if (pBuffer == nullptr)
        return;
    CByteWriter writer(pBuffer, kNetSendBufferMinSize);
    writer.U8(kCmdFullState);
    g_pNetModule->Send(SM_TASK, kNetSendFlags, 0, 0);
}

int CQuestor::OnInit(SModuleEvent*)
{
    // A second start event creates and registers nothing twice.
    if (m_bStarted)
        return 0;
    m_bStarted = true;

    IModuleManager* pManager = m_pKernel != nullptr ? m_pKernel->GetModuleManager() : nullptr;
    BindHostModules(pManager);

    // [task parts] the network logic.
    if (m_pResMgr == nullptr)
        m_pResMgr = new (std::nothrow) CTaskResMgr();
    // [task parts] Create the window logic and the task actors; report line 580 when one of the first
    // five parts is missing.
    // [task parts] the task scripts, on the script engine and the file module.
    if (m_pScript == nullptr)
        m_pScript = new (std::nothrow) CTaskScript(g_pScriptEngine, g_pFileModule);
    // The task manager, then the counter manager: once per module object, kept across stops.
    if (m_pTaskMgr == nullptr)
        m_pTaskMgr = new (std::nothrow) CTaskMgr();
    if (m_pCounterMgr == nullptr)
        m_pCounterMgr = new (std::nothrow) CCounterMgr();
    (void)kAssertLinePartMissing;

    if (m_pResMgr != nullptr)
        m_pResMgr->Load();
    // The tasks read their rows and texts through the configuration manager of this start.
    if (m_pTaskMgr != nullptr)
        m_pTaskMgr->SetResMgr(m_pResMgr);
    // [window logic] CTaskUILogic::Init with the module id.
    // [network logic] hand the network logic the network module pointer.

    SendFullStateRequest();

    if (g_pUIModule != nullptr)
    {
        g_pUIModule->RegisterScriptFunction(PLAIN_TEXT(txt::kFnSelectTaskWindow), &CQuestor::LuaSelectTaskWindow,
                                            m_nModuleId);
        g_pUIModule->RegisterScriptFunction(PLAIN_TEXT(txt::kFnStopTaskImage), &CQuestor::LuaStopTaskImage,
                                            m_nModuleId);
    }

    BuildItemTaskIndex();
    // One task per configuration row; a second start builds nothing.
    if (m_pTaskMgr != nullptr)
        m_pTaskMgr->Init();
    // [later: the module core's goal-target hooks: RegisterProgressTargetsHook into the goal-progress
    // hooks; RegisterGoalTargetsHook into the accepted, failed and abandoned hooks;
    // RegisterAcceptedGoalTargetsHook into the sync hooks]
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

    // [task parts] delete the network logic.
    // The task manager stays; it reads no configuration until the next start hands it one.
    if (m_pTaskMgr != nullptr)
        m_pTaskMgr->SetResMgr(nullptr);
    delete m_pResMgr;
    m_pResMgr = nullptr;
    // [task parts] delete the window logic, the task
    // actors and the task scripts, in this order, each member null after its deletion. The task
    // manager and the counter manager stay.
    // [task parts] delete the task scripts.
    delete m_pScript;
    m_pScript = nullptr;

    m_bStarted = false;
    return 0;
}

void CQuestor::Update(float)
{
    if (!m_bStarted)
        return;
    // [update] timed effects and actions, task actors, window logic, follow check, task image: each
    // only while its part exists.
    if (m_pTaskMgr != nullptr)
        m_pTaskMgr->Update();
    // [update] the royal cards' day check.
}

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
        for (int nGoal = 0; nGoal < STaskConfig::kGoalCount; ++nGoal)
        {
            const STaskGoal goal = row.Goal(nGoal);
            if (goal.nType == kGoalTypeItem || goal.nType == kGoalTypeMonster)
                m_ItemTasks[goal.nKey].push_back(row.TaskId());
        }
    }
}

int CQuestor::LuaSelectTaskWindow(lua_State*)
{
    // [window logic] choose the reward item of the selected task window.
    return 0;
}

int CQuestor::LuaStopTaskImage(lua_State*)
{
    if (CQuestor* pQuestor = GetSingleton())
        pQuestor->m_nImageFrame = -1;
    return 0;
}
