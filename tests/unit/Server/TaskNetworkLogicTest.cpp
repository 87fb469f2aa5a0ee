// The network logic's requests that the windows send (NPC talk, activity information), the senders
// without a network module, the accept-record check of a task and the team-leader test.
#include <gtest/gtest.h>

#include <vector>

#include "ModuleFixture.h"
#include "Core/QuestorTaskFunctions.h"
#include "Server/TaskNetworkLogic.h"

namespace
{
class TaskNetworkLogicTest : public CModuleFixture
{
protected:
    TaskNetworkLogicTest() { g_pTeamModule = &m_Host.Team(); }
    ~TaskNetworkLogicTest() override { g_pTeamModule = nullptr; }

    const std::vector<SSentMessage>& Sent() { return m_Host.Net().Sent(); }
};
} // namespace

TEST_F(TaskNetworkLogicTest, NpcTalkAndActivityInformationRequests)
{
    CTaskNetworkLogic logic;
    logic.SetNetModule(&m_Host.Net());
    logic.SendNpcTalk(0x01020304);
    logic.SendActivityInfoRequest();
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].nType, 30);
    EXPECT_EQ(Sent()[0].bytes, (ByteVector{
                                   17,                      // command 17: NPC talk
                                   0x04, 0x03, 0x02, 0x01,  // NPC id 0x01020304
                               }));
    EXPECT_EQ(Sent()[1].nType, 15);
    ByteVector activity(15210, 0);  // the whole cleared frame
    activity[0] = 31;               // command 31: activity information
    activity[1] = 1;                // sub-command 1: the request
    EXPECT_EQ(Sent()[1].bytes, activity);
}

TEST_F(TaskNetworkLogicTest, WithoutTheNetworkModuleNothingIsSent)
{
    Row(1);
    Build();
    CTaskNetworkLogic logic;
    logic.SendAcceptTask(1);
    logic.SendNpcTalk(2);
    logic.SendAbandonTask(1);
    logic.SendFullStateRequest();
    logic.SendActivityInfoRequest();
    logic.SendAutoSubmit(1);
    EXPECT_FALSE(logic.SendSubmitTask(1, {}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
}

TEST_F(TaskNetworkLogicTest, AnAcceptRecordNeedsTheCounterAndTheSubRowItNames)
{
    Row(1).Counter(3, 5);  // counts at acceptance, per task
    Row(2, 12);
    SubRow(7, 2);
    Build(false);  // no counter manager: the counter of task 1 is missing
    const ByteVector plain = AcceptBody(State(1));
    EXPECT_FALSE(Task(1).CanTakeAcceptRecord(plain.data(), static_cast<int>(plain.size())));
    STaskStateFields state = State(2);
    state.nSubId = 7;
    ByteVector sub = AcceptBody(state);
    EXPECT_TRUE(Task(2).CanTakeAcceptRecord(sub.data(), static_cast<int>(sub.size())));
    state.nSubId = 8;
    sub = AcceptBody(state);
    EXPECT_FALSE(Task(2).CanTakeAcceptRecord(sub.data(), static_cast<int>(sub.size())));
    EXPECT_TRUE(Task(2).CanTakeAcceptRecord(nullptr, 0));  // no sub id: nothing to look up
}

TEST_F(TaskNetworkLogicTest, OnlyTheLeadersWholeNameMakesThePlayerTheLeader)
{
    CHostActor& player = m_Host.Actors().Player();
    player.SetHandle(5);
    player.SetName("Ann");
    EXPECT_FALSE(PlayerLeadsTeam());  // no team
    m_Host.Team().SetTeam({5, 6, 7});
    EXPECT_FALSE(PlayerLeadsTeam());  // a team without a leader name
    m_Host.Team().Team().SetLeaderName("Anne");
    EXPECT_FALSE(PlayerLeadsTeam());  // the player's name is only the start of the leader's
    m_Host.Team().Team().SetLeaderName("An");
    EXPECT_FALSE(PlayerLeadsTeam());
    m_Host.Team().Team().SetLeaderName("Ann");
    EXPECT_TRUE(PlayerLeadsTeam());
    m_Host.Team().SetTeam({6, 7});
    EXPECT_FALSE(PlayerLeadsTeam());  // the team does not have the player
}
