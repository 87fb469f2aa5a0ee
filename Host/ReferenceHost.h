#pragma once
// The reference host: every host service the task module uses, implemented in memory. It loads the
// module library the way a host does (dlopen, CreateQuestor), assigns its id, subscribes it, raises
// the start and stop events, queues posted events until Pump(), records every action of the module
// in one transcript, and unloads the library when it goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HostActivity.h"
#include "HostActorMgr.h"
#include "HostActorSystem.h"
#include "HostActorTemplateModule.h"
#include "HostAreaModule.h"
#include "HostAutoNaviModule.h"
#include "HostChatModule.h"
#include "HostConditionModule.h"
#include "HostCursorModule.h"
#include "HostDisplayModule.h"
#include "HostEffectAttach.h"
#include "HostEffectFactory.h"
#include "HostFileModule.h"
#include "HostGoalTargetModule.h"
#include "HostItemModule.h"
#include "HostKernel.h"
#include "HostLinkModule.h"
#include "HostModule.h"
#include "HostNetModule.h"
#include "HostNpcDialogModule.h"
#include "HostPlayerValueModule.h"
#include "HostRecordModule.h"
#include "HostResourceModule.h"
#include "HostTables.h"
#include "HostTeamModule.h"
#include "HostTimeModule.h"
#include "HostTipModule.h"
#include "HostUIModule.h"
#include "HostWindowModule.h"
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

    // Whether the library is mapped in the process (without loading it). A host unloads its
    // library when it goes; it stays mapped only while something else holds it.
    static bool IsLibraryLoaded(const std::string& strLibraryPath = DefaultLibraryPath());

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
    // One frame of the module's update (whole milliseconds); what IUpdateAble::Update returns, or -1
    // without a module.
    int Update(int nElapsedMs);
    // Raises a host event to the module at once; returns OnEvent's result.
    int Raise(int nCategory, int nId, std::intptr_t p1 = 0, std::intptr_t p2 = 0, std::intptr_t p3 = 0,
              std::intptr_t p4 = 0);
    // Delivers a server message as the event (2700, type) with the payload and its length (p1 as given).
    int ServerMessage(int nType, const std::vector<std::uint8_t>& payload, std::intptr_t p1 = 0);

    IQuestor* Questor() const { return m_pQuestor; }
    IEventListener* Listener() const { return m_pListener; }
    int QuestorId() const { return m_nQuestorId; }

    CTranscript& Transcript() { return m_Transcript; }
    // Forgets everything the host recorded of the module's actions: the transcript (tips, chat,
    // files and the rest are lines of it), the sent messages, the fired events, message boxes and
    // window commands, the played animations, the item commands, the table and navigation requests,
    // the goal targets, and the effects and markers the module is done with. What the module set
    // up (windows, hooks, script functions, actors, files, live effects) stays.
    void ClearRecords();
    CHostKernel& Kernel() { return m_Kernel; }
    CHostModuleManager& ModuleManager() { return m_Manager; }
    CHostEventManager& EventManager() { return m_Events; }
    CHostNetModule& Net() { return m_Net; }
    CHostUIModule& UI() { return m_UI; }
    CHostTimeModule& Time() { return m_Time; }
    CHostFileModule& File() { return m_File; }
    CHostTableModule& Tables() { return m_Table; }
    CHostDataTableModule& DataTables() { return m_DataTables; }
    CHostActorMgr& Actors() { return m_ActorMgr; }
    // The module manager that owns the actor module and creates the actors that the module shows.
    CHostActorSystem& ActorSystem() { return m_ActorSystem; }
    // The actor templates, which the module creates by name.
    CHostActorTemplateModule& ActorTemplates() { return m_ActorTemplates; }
    CHostResourceModule& Resources() { return m_Resource; }
    CHostItemModule& Items() { return m_Item; }
    CHostPlayerValueModule& PlayerValues() { return m_PlayerValue; }
    CHostTipModule& Tips() { return m_Tip; }
    CHostEffectFactory& Effects() { return m_EffectFactory; }
    CHostEffectAttach& EffectAttach() { return m_EffectAttach; }
    CHostWindowModule& WindowServices() { return m_Window; }
    CHostLinkModule& Links() { return m_Link; }
    CHostRecordModule& Records() { return m_Record; }
    CHostCursorModule& Cursor() { return m_Cursor; }
    // The module behind acceptance condition type 5, which the module looks up by name at each use.
    // A host has it only once it is installed (it then takes the next module id).
    void InstallConditionModule();
    CHostConditionModule& Condition() { return m_Condition; }
    CHostNpcDialogModule& NpcDialog() { return m_NpcDialog; }
    CHostChatModule& Chat() { return m_Chat; }
    CHostAreaModule& Areas() { return m_Area; }
    CHostDisplayModule& Display() { return m_Display; }
    CHostTeamModule& Team() { return m_Team; }
    // The auto navigation, which the module looks up by name when a navigation starts; a host has
    // it only once it is installed (it then takes the next module id).
    void InstallAutoNaviModule();
    // The goal-target module, which the module looks up by name until it finds it; a host has it
    // only once it is installed (it then takes the next module id).
    void InstallGoalTargetModule();
    CHostGoalTargetModule& GoalTargets() { return m_GoalTarget; }
    CHostAutoNaviModule& AutoNavi() { return m_AutoNavi; }
    // The switch and the start-time modules of the activity calendar's dynamic activities, which the
    // module looks up by name at start-up; a host has them only once they are installed (they then
    // take the next three module ids).
    void InstallActivityModules();
    CHostSwitchModule& ActivitySwitch() { return m_ActivitySwitch; }
    CHostDailyStartModule& DailyStart() { return m_DailyStart; }
    CHostWeeklyStartModule& WeeklyStart() { return m_WeeklyStart; }
    // The activity icons, which the module creates by type name.
    CHostIconFactory& ActivityIcons() { return m_ActivityIcons; }

    // The millisecond tick the module reads (the platform layer's tick, pinned).
    static void SetTick(std::uint32_t dwTickMs);
    static void UseRealTick();

private:
    void RegisterHostModules();

    CTranscript m_Transcript;
    CHostEventManager m_Events;
    CHostModuleManager m_Manager;
    CHostKernel m_Kernel;

    CHostChatModule m_Chat{m_Transcript};
    CHostNpcDialogModule m_NpcDialog{m_Transcript};
    CHostNetModule m_Net;
    CHostUIModule m_UI;
    CHostItemModule m_Item{m_Transcript};
    CHostTableModule m_Table;
    CHostActorMgr m_ActorMgr{m_Transcript};
    CHostActorSystem m_ActorSystem{m_Transcript, m_ActorMgr, m_Manager};
    CHostActorTemplateModule m_ActorTemplates;
    CPlainHostModule<IModule> m_Spare;
    CHostEffectAttach m_EffectAttach{m_Transcript};
    CHostEffectFactory m_EffectFactory{m_Transcript};
    CHostResourceModule m_Resource{m_Transcript};
    CHostDataTableModule m_DataTables;
    CHostTipModule m_Tip{m_Transcript};
    CHostLinkModule m_Link;
    CHostWindowModule m_Window{m_Transcript};
    CHostAreaModule m_Area;
    CHostFileModule m_File{m_Transcript};
    CHostTimeModule m_Time;
    CHostTeamModule m_Team;
    CHostPlayerValueModule m_PlayerValue;
    CHostDisplayModule m_Display;
    CHostRecordModule m_Record;
    CHostCursorModule m_Cursor;
    CHostConditionModule m_Condition;
    bool m_bConditionInstalled = false;
    CHostAutoNaviModule m_AutoNavi;
    bool m_bAutoNaviInstalled = false;
    CHostGoalTargetModule m_GoalTarget{m_Transcript};
    bool m_bGoalTargetInstalled = false;
    CHostSwitchModule m_ActivitySwitch;
    CHostDailyStartModule m_DailyStart;
    CHostWeeklyStartModule m_WeeklyStart;
    bool m_bActivityModulesInstalled = false;
    CHostIconFactory m_ActivityIcons{m_Transcript};

    void* m_pLibrary = nullptr;
    IQuestor* m_pQuestor = nullptr;
    IEventListener* m_pListener = nullptr;
    IUpdateAble* m_pUpdate = nullptr;
    int m_nQuestorId = -1;
    std::string m_strQuestorName;
};
