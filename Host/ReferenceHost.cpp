/*
 * Owns the in-memory host services, wires them to one kernel, module manager and event manager,
 * and drives a task module loaded from a shared library. Construction registers the services, so
 * they can be looked up before any module exists. Load then opens the library, creates the module,
 * registers it and subscribes it to events. After that, Start, Stop and ServerMessage all pass
 * through Raise, which calls the module's listener directly, while Update calls its frame
 * interface. Release ends the module but leaves the library open; the destructor closes it.
 */
#include "ReferenceHost.h"

#include <cstdlib>

#include "HostModuleNames.h"
#include "HostSystem.h"
#include "Platform.h"
#include "kernel/IEventListener.h"
#include "kernel/IUpdateAble.h"

#ifndef QUESTOR_LIBRARY_PATH
#define QUESTOR_LIBRARY_PATH "libQuestor.so"
#endif

std::string CReferenceHost::DefaultLibraryPath()
{
    const char* pszOverride = std::getenv("QUESTOR_LIBRARY");
    // A variable that is set but empty counts as unset, so the path from the build is used.
    return pszOverride != nullptr && *pszOverride != '\0' ? pszOverride : QUESTOR_LIBRARY_PATH;
}

const std::vector<std::string>& CReferenceHost::HostModuleNames()
{
    // The order is a contract: RegisterHostModules pairs entry i with the object at index i of its
    // own array, so index 4, the script engine's name, must meet the script engine object there.
    // Add or move an entry in both places together.
    static const std::vector<std::string> s_Names = {
        kHostModuleChat,         kHostModuleNpcDialog,     kHostModuleNet,      kHostModuleUI,
        kHostModuleScriptEngine, kHostModuleItem,          kHostModuleTable,    kHostModuleActorMgr,
        kHostModuleSpare,        kHostModuleEffectAttach,  kHostModuleEffectFactory, kHostModuleResource,
        kHostModuleDataTables,   kHostModuleTip,           kHostModuleLink,     kHostModuleWindow,
        kHostModuleArea,         kHostModuleFile,          kHostModuleTime,     kHostModuleTeam,
        kHostModulePlayerValue,  kHostModuleDisplay,       kHostModuleRecord,   kHostModuleCursor};
    return s_Names;
}

CReferenceHost::CReferenceHost()
    : m_Manager(m_Transcript, m_Events), m_Kernel(m_Transcript, m_Manager, m_Events),
      m_Net(m_Transcript), m_UI(m_Transcript)
{
    RegisterHostModules();
}

CReferenceHost::~CReferenceHost()
{
    // A module still loaded is released the way a host shuts down, then the library is unloaded:
    // the module's process-wide state (singletons, hook lists, function-level statics) goes with it,
    // so the next host in the process loads a fresh module.
    if (m_pQuestor != nullptr)
        Release();
    host_system::CloseLibrary(m_pLibrary);
}

bool CReferenceHost::IsLibraryLoaded(const std::string& strLibraryPath)
{
    return host_system::IsLibraryLoaded(strLibraryPath);
}

void CReferenceHost::ClearRecords()
{
    m_Transcript.Clear();
    m_Net.ClearSent();
    m_UI.ClearRecords();
    m_ActorMgr.ClearRecords();
    m_Item.ClearItemCommands();
    m_Table.ClearRequests();
    m_AutoNavi.ClearRequests();
    m_GoalTarget.ClearTargets();
    m_EffectFactory.ClearRecords();
}

void CReferenceHost::RegisterHostModules()
{
    // Same order and length as HostModuleNames. The loop below is bounded by the name list, so a
    // name without an object here would read past the end of this array.
    IModule* apModules[] = {&m_Chat,   &m_NpcDialog, &m_Net,  &m_UI,          &m_UI.ScriptEngine(),
                            &m_Item,   &m_Table,     &m_ActorMgr, &m_Spare,   &m_EffectAttach,
                            &m_EffectFactory, &m_Resource, &m_DataTables, &m_Tip, &m_Link,
                            &m_Window, &m_Area,      &m_File, &m_Time,        &m_Team,
                            &m_PlayerValue, &m_Display, &m_Record, &m_Cursor};
    const auto& names = HostModuleNames();
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // Each module gets its kernel, manager and name before the manager publishes it, so a
        // lookup never finds a half-prepared one.
        apModules[i]->Init(&m_Kernel, &m_Manager);
        apModules[i]->SetName(names[i].c_str());
        m_Manager.Register(names[i].c_str(), apModules[i]);
    }
    // The actor module belongs to the host's actor system, a module with an id of its own outside
    // the registered ones, which creates and removes the actors that the module shows.
    m_ActorSystem.Init(&m_Kernel, &m_Manager);
    m_ActorSystem.SetName("ActorSystem");
    // This id is a fixed constant, because the actor system never passes through Register, which
    // is where the other modules are entered.
    m_ActorSystem.SetId(CHostActorSystem::kModuleId);
    m_Kernel.SetModuleListener(CHostActorSystem::kModuleId, &m_ActorSystem);
    m_ActorMgr.SetOwningManager(&m_ActorSystem);
    // Markers attached over an actor go with it when it leaves the world.
    m_ActorMgr.SetOnActorGone([this](int nHandle) { m_EffectFactory.ActorGone(nHandle); });
    // The actor templates are made on request, by name.
    m_ActorTemplates.Init(&m_Kernel, &m_Manager);
    m_ActorTemplates.SetName(kHostModuleActorTemplate);
    // One shared object stands behind this type name, unlike the icons below, whose factory calls
    // Create for each request.
    m_Manager.AddModuleType(kHostModuleActorTemplate, &m_ActorTemplates);
    // The activity icons are made on request, one object per request.
    m_Manager.AddModuleFactory(kHostModuleActivityIcon, [this]() -> IModule* {
        CHostIconModule* pIcon = m_ActivityIcons.Create();
        // Create may yield null; that null is handed back to the requester unprepared.
        if (pIcon != nullptr)
        {
            pIcon->Init(&m_Kernel, &m_Manager);
            pIcon->SetName(kHostModuleActivityIcon);
        }
        return pIcon;
    });
}

void CReferenceHost::InstallActivityModules()
{
    // Repeated calls do nothing, so the three modules are not initialised and registered a second
    // time.
    if (m_bActivityModulesInstalled)
        return;
    m_bActivityModulesInstalled = true;
    // Registration follows this order (switch, weekly, daily), which differs from the members'
    // declaration order. Keep it in step with the names on the next line.
    IModule* apModules[] = {&m_ActivitySwitch, &m_WeeklyStart, &m_DailyStart};
    const char* apszNames[] = {kHostModuleActivitySwitch, kHostModuleWeeklyStart, kHostModuleDailyStart};
    for (std::size_t i = 0; i < std::size(apModules); ++i)
    {
        apModules[i]->Init(&m_Kernel, &m_Manager);
        apModules[i]->SetName(apszNames[i]);
        m_Manager.Register(apszNames[i], apModules[i]);
    }
}

void CReferenceHost::InstallConditionModule()
{
    if (m_bConditionInstalled)
        return;
    m_bConditionInstalled = true;
    m_Condition.Init(&m_Kernel, &m_Manager);
    m_Condition.SetName(kHostModuleCondition);
    m_Manager.Register(kHostModuleCondition, &m_Condition);
}

void CReferenceHost::InstallAutoNaviModule()
{
    if (m_bAutoNaviInstalled)
        return;
    m_bAutoNaviInstalled = true;
    m_AutoNavi.Init(&m_Kernel, &m_Manager);
    m_AutoNavi.SetName(kHostModuleAutoNavi);
    m_Manager.Register(kHostModuleAutoNavi, &m_AutoNavi);
}

void CReferenceHost::InstallGoalTargetModule()
{
    if (m_bGoalTargetInstalled)
        return;
    m_bGoalTargetInstalled = true;
    m_GoalTarget.Init(&m_Kernel, &m_Manager);
    m_GoalTarget.SetName(kHostModuleGoalTarget);
    m_Manager.Register(kHostModuleGoalTarget, &m_GoalTarget);
}

// Only the registration goes. The object is a member of the host, so its accessor still works
// afterwards.
void CReferenceHost::RemoveModule(const std::string& strName)
{
    m_Manager.Unregister(strName.c_str());
}

bool CReferenceHost::Load(const std::string& strLibraryPath, const std::string& strName)
{
    // One module at a time: a second Load is refused until Release has cleared the pointer.
    if (m_pQuestor != nullptr)
        return false;
    std::string strError;
    // A library opened by an earlier Load is reused, so the path matters only for the first
    // successful open, and the library's process-wide state carries over from a released module to
    // the next one.
    if (m_pLibrary == nullptr)
        m_pLibrary = host_system::OpenLibrary(strLibraryPath, &strError);
    if (m_pLibrary == nullptr)
    {
        m_Transcript.Add("host.load_failed " + strError);
        return false;
    }
    auto pfnCreate = reinterpret_cast<PFN_CreateQuestor>(host_system::LibrarySymbol(m_pLibrary, "CreateQuestor"));
    if (pfnCreate == nullptr)
        return false;
    m_pQuestor = pfnCreate(&m_Kernel, &m_Manager, strName.c_str());
    if (m_pQuestor == nullptr)
        return false;
    m_strQuestorName = strName;
    // The id comes into being here, after creation, so the module cannot learn it from the
    // CreateQuestor arguments.
    m_nQuestorId = m_Manager.Register(strName.c_str(), m_pQuestor);
    // Both interfaces are found by cross-casting the created object; either pointer is null when
    // the module does not implement that interface.
    m_pListener = dynamic_cast<IEventListener*>(m_pQuestor);
    m_pUpdate = dynamic_cast<IUpdateAble*>(m_pQuestor);
    if (m_pListener != nullptr)
        m_pListener->SubscribeEvents(&m_Events);
    // False here still leaves the module created and registered, so Release or the destructor has
    // to end it.
    return m_pListener != nullptr && m_pUpdate != nullptr;
}

int CReferenceHost::Raise(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                          std::intptr_t p4)
{
    if (m_pListener == nullptr)
        return 0;
    // The event lives on the stack and is valid only during the call. It skips the queue that Pump
    // delivers, so the result is the listener's own answer; 0 can also mean that no module is
    // loaded.
    SModuleEvent event{0, nCategory, nId, p1, p2, p3, p4, 0};
    return m_pListener->OnEvent(&event);
}

int CReferenceHost::Start()
{
    return Raise(2, 1);
}

int CReferenceHost::Stop()
{
    return Raise(2, 4);
}

int CReferenceHost::Release()
{
    if (m_pQuestor == nullptr)
        return -1;
    // The members are cleared before the call, so a Raise or Update made while the module shuts
    // down finds no module, and a later Release returns -1 instead of releasing twice.
    IQuestor* pQuestor = m_pQuestor;
    m_pQuestor = nullptr;
    m_pListener = nullptr;
    m_pUpdate = nullptr;
    return pQuestor->Release();
}

int CReferenceHost::Update(int nElapsedMs)
{
    return m_pUpdate != nullptr ? m_pUpdate->Update(nElapsedMs) : -1;
}

int CReferenceHost::ServerMessage(int nType, const std::vector<std::uint8_t>& payload, std::intptr_t p1)
{
    // The payload is copied into a buffer of exactly its length, so a read past it is caught.
    std::vector<std::uint8_t> copy(payload);
    // The listener gets the address and length of the local copy, which dies on return, so it must
    // not keep the pointer. A 51-byte message of type 32 arrives as (2700, 32, p1, address, 51,
    // 0); an empty payload arrives as null with length 0.
    return Raise(2700, nType, p1, reinterpret_cast<std::intptr_t>(copy.empty() ? nullptr : copy.data()),
                 static_cast<std::intptr_t>(copy.size()), 0);
}

void CReferenceHost::SetTick(std::uint32_t dwTickMs)
{
    // The pinned tick is not tied to one host: it outlasts the host's destruction until
    // UseRealTick is called, and it moves only when SetTick is called again.
    PlatformSetManualTick(1, dwTickMs);
}

void CReferenceHost::UseRealTick()
{
    PlatformSetManualTick(0, 0);
}
