#pragma once
// A fixture for the task model without loading the library: a reference host (not loaded) whose
// modules the module-wide pointers point at, tables built with the row builder, a module object
// that is initialised but not started (it posts events and answers the acceptance check), and the
// configuration, task and counter managers constructed directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "HostSystem.h"
#include "Tasks/Counter.h"
#include "Core/HostModules.h"
#include "HostTableNames.h"
#include "Core/Questor.h"
#include "ReferenceHost.h"
#include "ReplyBuilder.h"
#include "RowBuilder.h"
#include "Tasks/Task.h"
#include "Tasks/TaskHooks.h"
#include "Tasks/TaskMgr.h"
#include "Config/TaskResMgr.h"

class CModuleFixture : public ::testing::Test
{
protected:
    // 2013-01-01 00:00:00 in UTC+8, a Tuesday.
    static constexpr std::int32_t kNewYear2013 = 1356969600;
    static constexpr std::int32_t kDay = 86400;

    CModuleFixture()
    {
        host_system::PinLocalZone("Asia/Shanghai");  // UTC+8 all year, no daylight saving time
        ClearTaskHooks();
        CReferenceHost::SetTick(1000000);
        m_Host.Time().SetServerTime(kNewYear2013 + 12 * 3600);
        g_pActorMgr = &m_Host.Actors();
        g_pItemModule = &m_Host.Items();
        g_pNetModule = &m_Host.Net();
        g_pUIModule = &m_Host.UI();
        g_pTableModule = &m_Host.Tables();
        g_pDataTables = &m_Host.DataTables();
        g_pTipModule = &m_Host.Tips();
        g_pEffectFactory = &m_Host.Effects();
        g_pEffectAttach = &m_Host.EffectAttach();
        g_pWindowModule = &m_Host.WindowServices();
        g_pTimeModule = &m_Host.Time();
        g_pPlayerValueModule = &m_Host.PlayerValues();
        m_Host.Actors().Player().SetLevel(50);
        m_Host.InstallConditionModule();
        m_pQuestor = std::make_unique<CQuestor>();
        m_pQuestor->Init(&m_Host.Kernel(), &m_Host.ModuleManager());
        m_Host.ModuleManager().Register("Questor", m_pQuestor.get());
    }

    ~CModuleFixture() override
    {
        m_pTaskMgr.reset();
        m_pCounters.reset();
        m_pResMgr.reset();
        m_pQuestor.reset();
        ClearTaskHooks();
        g_nCycleBonus = 0;
        g_pActorMgr = nullptr;
        g_pItemModule = nullptr;
        g_pNetModule = nullptr;
        g_pUIModule = nullptr;
        g_pTableModule = nullptr;
        g_pDataTables = nullptr;
        g_pTipModule = nullptr;
        g_pEffectFactory = nullptr;
        g_pEffectAttach = nullptr;
        g_pWindowModule = nullptr;
        g_pTimeModule = nullptr;
        g_pPlayerValueModule = nullptr;
        CReferenceHost::UseRealTick();
    }

    static void ClearTaskHooks()
    {
        g_vecTaskFinishedHooks.clear();
        g_vecTaskFailedHooks.clear();
        g_vecTaskAcceptedHooks.clear();
        g_vecTaskAvailableHooks.clear();
        g_vecTaskStateHooks.clear();
        g_vecTaskLimitProgressHooks.clear();
        g_vecTaskGoalProgressHooks.clear();
        g_vecTaskAbandonedHooks.clear();
        g_vecTaskCompleteHooks.clear();
        g_vecTaskSyncHooks.clear();
    }

    // A task row to install; the reference stays valid until Build.
    CTaskConfigBuilder& Row(std::int32_t nTaskId, std::int8_t nKind = 1)
    {
        m_Rows.emplace_back(nTaskId, nKind);
        return m_Rows.back();
    }
    CSubConfigBuilder& SubRow(std::int32_t nSubId, std::int32_t nTaskId)
    {
        m_SubRows.emplace_back(nSubId, nTaskId);
        return m_SubRows.back();
    }
    // A text row whose first text is the name (GBK bytes); the name may be null.
    void TextRow(std::int32_t nTaskId, const char* pszName)
    {
        STaskText text;
        text.nTaskId = nTaskId;
        for (const char*& psz : text.apszTexts)
            psz = m_pTexts->Own("");
        text.apszTexts[0] = pszName != nullptr ? m_pTexts->Own(pszName) : nullptr;
        m_pTexts->AddRow(text, nTaskId);
    }
    void NpcRow(std::int32_t nNpcId, const std::string& strName) { m_NpcRows.push_back(BuildNpcRow(nNpcId, strName)); }

    // Installs the tables and creates the managers: the task manager, then the counter manager
    // (or none), then the tasks.
    void Build(bool bWithCounters = true)
    {
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        for (const CTaskConfigBuilder& row : m_Rows)
            pTasks->AddRow(row.Bytes());
        m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
        auto pSubs = std::make_shared<CHostTable>(kSubConfigRowSize);
        for (const CSubConfigBuilder& row : m_SubRows)
            pSubs->AddRow(row.Bytes());
        m_Host.Tables().SetTable(kTableSubConfig, pSubs);
        auto pNpcs = std::make_shared<CHostTable>(kNpcRowSize);
        for (const auto& row : m_NpcRows)
            pNpcs->AddRow(row);
        m_Host.Tables().SetTable(kTableNpc, pNpcs);
        m_Host.Tables().SetTable(kTableTaskText, m_pTexts);

        m_pResMgr = std::make_unique<CTaskResMgr>();
        m_pResMgr->Load();
        m_pTaskMgr = std::make_unique<CTaskMgr>();
        if (bWithCounters)
            m_pCounters = std::make_unique<CCounterMgr>();
        m_pTaskMgr->SetResMgr(m_pResMgr.get());
        m_pTaskMgr->Init();
    }

    CTaskMgr& Mgr() { return *m_pTaskMgr; }
    // The task of an id (the test fails at once when it is missing).
    CTask& Task(std::int32_t nTaskId)
    {
        CTask* pTask = m_pTaskMgr->FindTask(nTaskId);
        if (pTask == nullptr)
        {
            ADD_FAILURE() << "no task " << nTaskId;
            static CTask s_Missing(-12345);
            return s_Missing;
        }
        return *pTask;
    }

    // The accept reply body: the state record, then the cycle record.
    static ByteVector AcceptBody(const STaskStateFields& state, const STaskCycleFields& cycle = {})
    {
        ByteVector body = BuildTaskStateRec(state);
        const ByteVector cycleRec = BuildTaskCycleRec(cycle);
        body.insert(body.end(), cycleRec.begin(), cycleRec.end());
        return body;
    }
    static STaskStateFields State(std::int32_t nTaskId, std::uint8_t nState = 1)
    {
        STaskStateFields state;
        state.nTaskId = nTaskId;
        state.nState = nState;
        return state;
    }
    // Accepts a task as the server's accept reply would.
    void Accept(std::int32_t nTaskId, const STaskStateFields& state, const STaskCycleFields& cycle = {})
    {
        const ByteVector body = AcceptBody(state, cycle);
        Task(nTaskId).OnAccepted(body.data(), static_cast<int>(body.size()));
    }
    void Accept(std::int32_t nTaskId) { Accept(nTaskId, State(nTaskId)); }
    // The full-state body with the state records given, then SyncFromServer of record i.
    void Sync(std::int32_t nTaskId, const STaskListFields& list, int nIndex = 0)
    {
        const ByteVector body = BuildTaskListBody(list);
        Task(nTaskId).SyncFromServer(body.data(), static_cast<int>(body.size()), nIndex);
    }

    // The transcript lines that start with the prefix.
    std::vector<std::string> Lines(const std::string& strPrefix)
    {
        return m_Host.Transcript().LinesStartingWith(strPrefix);
    }
    // The transcript line of an event posted with four parameters, and with five.
    std::string PostShort(int nCategory, int nId, int p1 = 0, int p2 = 0) const
    {
        return "post (" + std::to_string(nCategory) + "," + std::to_string(nId) + ") " + std::to_string(p1) + "," +
               std::to_string(p2) + ",0,0 sender=" + std::to_string(m_pQuestor->GetId());
    }
    std::string PostLong(int nCategory, int nId) const
    {
        return "post (" + std::to_string(nCategory) + "," + std::to_string(nId) + ") 0,0,0,0,0 sender=" +
               std::to_string(m_pQuestor->GetId());
    }

    CReferenceHost m_Host;
    std::unique_ptr<CQuestor> m_pQuestor;
    std::shared_ptr<CHostTextTable> m_pTexts = std::make_shared<CHostTextTable>();
    std::deque<CTaskConfigBuilder> m_Rows;
    std::deque<CSubConfigBuilder> m_SubRows;
    std::vector<std::vector<std::uint8_t>> m_NpcRows;
    std::unique_ptr<CTaskResMgr> m_pResMgr;
    std::unique_ptr<CTaskMgr> m_pTaskMgr;
    std::unique_ptr<CCounterMgr> m_pCounters;
};
