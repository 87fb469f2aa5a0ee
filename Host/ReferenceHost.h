#pragma once
// The reference host: every host service the task module uses, implemented in memory. It loads the
// module library the way a host does (dlopen, CreateQuestor), assigns its id, subscribes it, raises
// the start and stop events, queues posted events until Pump(), and records every action of the
// module in one transcript.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HostKernel.h"
#include "HostModule.h"
#include "HostNetModule.h"
#include "HostTimeModule.h"
#include "HostUIModule.h"
#include "IActorMgr.h"
#include "IAreaModule.h"
#include "IChatModule.h"
#include "ICursorModule.h"
#include "IDataTableModule.h"
#include "IDisplayModule.h"
#include "IEffectAttach.h"
#include "IEffectFactory.h"
#include "IFileModule.h"
#include "IItemModule.h"
#include "ILinkModule.h"
#include "INpcDialogModule.h"
#include "IPlayerValueModule.h"
#include "IQuestor.h"
#include "IRecordModule.h"
#include "IResourceModule.h"
#include "ITableModule.h"
#include "ITeamModule.h"
#include "ITipModule.h"
#include "IWindowModule.h"
#include "Transcript.h"

class IEventListener;
class IUpdateAble;

class CReferenceHost
{
public:
    // The module library the build produced (set by the build; overridable with QUESTOR_LIBRARY).
    static std::string DefaultLibraryPath();

    CReferenceHost();
    ~CReferenceHost();
    CReferenceHost(const CReferenceHost&) = delete;
    CReferenceHost& operator=(const CReferenceHost&) = delete;

    // Takes a host module away before the module starts (by its registered name).
    void RemoveModule(const std::string& strName);
    // Names of the 24 host modules the module looks up, in its lookup order.
    static const std::vector<std::string>& HostModuleNames();

    // Loads the library and creates the module (CreateQuestor, id, subscription). False on failure.
    bool Load(const std::string& strLibraryPath = DefaultLibraryPath(), const std::string& strName = "Questor");
    // Raises the module event (2, 1) / (2, 4); delivered at once.
    int Start();
    int Stop();
    // Releases the module through IModule::Release (the manager unloads it).
    int Release();
    // Delivers queued events; returns how many.
    int Pump() { return m_Manager.Pump(); }
    // One frame of the module's update.
    void Update(float fElapsedMs);
    // Raises a host event to the module at once; returns OnEvent's result.
    int Raise(int nCategory, int nId, std::intptr_t p1 = 0, std::intptr_t p2 = 0, std::intptr_t p3 = 0,
              std::intptr_t p4 = 0);
    // Delivers a server message as the event (2700, type) with the payload and its length.
    int ServerMessage(int nType, const std::vector<std::uint8_t>& payload);

    IQuestor* Questor() const { return m_pQuestor; }
    IEventListener* Listener() const { return m_pListener; }
    int QuestorId() const { return m_nQuestorId; }

    CTranscript& Transcript() { return m_Transcript; }
    CHostKernel& Kernel() { return m_Kernel; }
    CHostModuleManager& ModuleManager() { return m_Manager; }
    CHostEventManager& EventManager() { return m_Events; }
    CHostNetModule& Net() { return m_Net; }
    CHostUIModule& UI() { return m_UI; }
    CHostTimeModule& Time() { return m_Time; }

    // The millisecond tick the module reads (the platform layer's tick, pinned).
    static void SetTick(std::uint32_t dwTickMs);
    static void UseRealTick();

private:
    void RegisterHostModules();

    CTranscript m_Transcript;
    CHostEventManager m_Events;
    CHostModuleManager m_Manager;
    CHostKernel m_Kernel;

    CPlainHostModule<IChatModule> m_Chat;
    CPlainHostModule<INpcDialogModule> m_NpcDialog;
    CHostNetModule m_Net;
    CHostUIModule m_UI;
    CPlainHostModule<IItemModule> m_Item;
    CPlainHostModule<ITableModule> m_Table;
    CPlainHostModule<IActorMgr> m_ActorMgr;
    CPlainHostModule<IModule> m_Spare;
    CPlainHostModule<IEffectAttach> m_EffectAttach;
    CPlainHostModule<IEffectFactory> m_EffectFactory;
    CPlainHostModule<IResourceModule> m_Resource;
    CPlainHostModule<IDataTableModule> m_DataTables;
    CPlainHostModule<ITipModule> m_Tip;
    CPlainHostModule<ILinkModule> m_Link;
    CPlainHostModule<IWindowModule> m_Window;
    CPlainHostModule<IAreaModule> m_Area;
    CPlainHostModule<IFileModule> m_File;
    CHostTimeModule m_Time;
    CPlainHostModule<ITeamModule> m_Team;
    CPlainHostModule<IPlayerValueModule> m_PlayerValue;
    CPlainHostModule<IDisplayModule> m_Display;
    CPlainHostModule<IRecordModule> m_Record;
    CPlainHostModule<ICursorModule> m_Cursor;

    void* m_pLibrary = nullptr;
    IQuestor* m_pQuestor = nullptr;
    IEventListener* m_pListener = nullptr;
    IUpdateAble* m_pUpdate = nullptr;
    int m_nQuestorId = -1;
    std::string m_strQuestorName;
};
