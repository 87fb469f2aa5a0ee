#pragma once
// A small world for tests of the loaded library: the task tables a test fills row by row, a
// reference host that loads the module and starts it over them, and short ways to deliver task
// replies and to read what the module did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "HostSystem.h"
#include "HostTableNames.h"
#include "IQuestor.h"
#include "ReferenceHost.h"
#include "ReplyBuilder.h"
#include "RowBuilder.h"

class CHostWorldTest : public ::testing::Test
{
protected:
    CHostWorldTest()
    {
        host_system::PinLocalZone("Asia/Shanghai");  // UTC+8 all year
        CReferenceHost::SetTick(1000000);
        m_Host.Actors().Player().SetLevel(30);
    }
    ~CHostWorldTest() override { CReferenceHost::UseRealTick(); }

    // A task row to install; the reference stays valid until Start.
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
    // A text row: the name, the target tip and the accept speech (UTF-8, stored as GBK); the other
    // texts are empty.
    void Text(std::int32_t nTaskId, const std::string& strName, const std::string& strTargetTip = "",
              const std::string& strSpeech = "")
    {
        m_pTexts->AddRow(TextRecord(nTaskId, strName, strTargetTip, strSpeech), nTaskId);
    }
    // A text row with the name and the dialog text of the NPC pages (the second text), both UTF-8.
    void DialogText(std::int32_t nTaskId, const std::string& strName, const std::string& strDialog)
    {
        STaskText text = TextRecord(nTaskId, strName, "", "");
        text.apszTexts[1] = m_pTexts->Own(Utf8ToGbk(strDialog));
        m_pTexts->AddRow(text, nTaskId);
    }
    // A sub text row with its target tip and its fourth text.
    void SubText(std::int32_t nSubTextId, const std::string& strTargetTip, const std::string& strFourth = "")
    {
        STaskSubTextRow row;
        row.nSubTextId = nSubTextId;
        row.text = TextRecord(nSubTextId, "", strTargetTip, strFourth);
        m_pSubTexts->AddRow(row, nSubTextId);
    }

    // Installs the tables (the task rows also as data table 18), loads the module (unless the test
    // loaded it already) and starts it; what the start did is cleared away. The tasks stay new until
    // the server's full task state arrives (Sync).
    void Start()
    {
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        for (const CTaskConfigBuilder& row : m_Rows)
            pTasks->AddRow(row.Bytes());
        auto pSubs = std::make_shared<CHostTable>(kSubConfigRowSize);
        for (const CSubConfigBuilder& row : m_SubRows)
            pSubs->AddRow(row.Bytes());
        m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
        m_Host.DataTables().SetTable(18, pTasks);
        m_Host.Tables().SetTable(kTableSubConfig, pSubs);
        m_Host.Tables().SetTable(kTableTaskText, m_pTexts);
        m_Host.Tables().SetTable(kTableSubText, m_pSubTexts);
        m_Host.Tables().SetTable(kTableNpc, m_pNpcs);
        m_Host.Tables().SetTable(kTableRank, m_pRanks);
        m_Host.Tables().SetTable(kTablePicture, m_pPictures);
        if (m_Host.Questor() == nullptr)
        {
            ASSERT_TRUE(m_Host.Load());
        }
        m_Host.Start();
        m_StartSent = m_Host.Net().Sent();
        Clear();
    }
    // Delivers the posted events, then forgets the transcript and the sent messages.
    void Clear()
    {
        m_Host.Pump();
        m_Host.Transcript().Clear();
        m_Host.Net().ClearSent();
    }
    // The server answers the full task state request with an empty state: every task leaves the
    // new state. The record is cleared.
    void Sync()
    {
        Reply(BuildTaskListReply({}, {}));
        Clear();
    }

    IQuestor& Q() { return *m_Host.Questor(); }
    // Delivers a task reply; the handler's result.
    int Reply(const ByteVector& payload) { return m_Host.ServerMessage(30, payload); }
    // The server accepts the task, with the goal values, the state (1 accepted, 2 goals complete),
    // the sub ids and the cycle record.
    void Accept(std::int32_t nTaskId, std::vector<std::int32_t> goals = {}, std::uint8_t nState = 1,
                std::int32_t nSubId = 0, std::int32_t nSubTextId = 0, const STaskCycleFields& cycle = {})
    {
        STaskStateFields state;
        state.nTaskId = nTaskId;
        state.nState = nState;
        state.nSubId = nSubId;
        state.nSubTextId = nSubTextId;
        state.goals = std::move(goals);
        STaskReplyHead head;
        head.nTaskId = nTaskId;
        Reply(BuildAcceptedReply(head, state, cycle));
    }
    std::vector<std::string> Lines(const std::string& strPrefix)
    {
        return m_Host.Transcript().LinesStartingWith(strPrefix);
    }
    // The command bytes of the task requests sent since the last Clear, in order.
    std::vector<int> SentCommands()
    {
        std::vector<int> commands;
        for (const SSentMessage& message : m_Host.Net().Sent())
            if (message.nType == 30 && !message.bytes.empty())
                commands.push_back(message.bytes[0]);
        return commands;
    }

    CReferenceHost m_Host;
    // The messages sent at start-up.
    std::vector<SSentMessage> m_StartSent;
    std::deque<CTaskConfigBuilder> m_Rows;
    std::deque<CSubConfigBuilder> m_SubRows;
    std::shared_ptr<CHostTextTable> m_pTexts = std::make_shared<CHostTextTable>();
    std::shared_ptr<CHostSubTextTable> m_pSubTexts = std::make_shared<CHostSubTextTable>();
    std::shared_ptr<CHostTable> m_pNpcs = std::make_shared<CHostTable>(kNpcRowSize);
    std::shared_ptr<CHostTable> m_pRanks = std::make_shared<CHostTable>(kRankRowSize);
    std::shared_ptr<CHostTable> m_pPictures = std::make_shared<CHostTable>(kPictureRowSize);

private:
    STaskText TextRecord(std::int32_t nTaskId, const std::string& strName, const std::string& strTargetTip,
                         const std::string& strSpeech)
    {
        STaskText text;
        text.nTaskId = nTaskId;
        for (const char*& psz : text.apszTexts)
            psz = m_pTexts->Own("");
        text.apszTexts[0] = m_pTexts->Own(Utf8ToGbk(strName));
        text.apszTexts[2] = m_pTexts->Own(Utf8ToGbk(strTargetTip));
        text.apszTexts[3] = m_pTexts->Own(Utf8ToGbk(strSpeech));
        return text;
    }
};
