// The task model inside the loaded library: the acceptance check answered through IQuestor, the
// tasks kept across a stop, the task manager's frame work and the refresh events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "HostSystem.h"
#include "HostTableNames.h"
#include "ReferenceHost.h"
#include "RowBuilder.h"

namespace
{
class TaskModelTest : public ::testing::Test
{
protected:
    TaskModelTest()
    {
        host_system::PinLocalZone("Asia/Shanghai");
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        pTasks->AddRow(CTaskConfigBuilder(1, 1).MinLevel(10).Bytes());
        pTasks->AddRow(CTaskConfigBuilder(2, 5).Trigger(77, 2).Bytes());
        m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
        m_Host.Actors().Player().SetLevel(10);
    }
    CReferenceHost m_Host;
};
} // namespace

TEST_F(TaskModelTest, TheAcceptanceCheckAnswersWhileStarted)
{
    ASSERT_TRUE(m_Host.Load());
    EXPECT_EQ(m_Host.Questor()->CanAcceptTaskNow(1), 0);  // before the start: no configuration
    m_Host.Start();
    EXPECT_EQ(m_Host.Questor()->CanAcceptTaskNow(1), 1);
    EXPECT_EQ(m_Host.Questor()->CanAcceptTask(1, 1, -1), 1);
    m_Host.Actors().Player().SetLevel(9);
    EXPECT_EQ(m_Host.Questor()->CanAcceptTaskNow(1), 0);
    EXPECT_EQ(m_Host.Questor()->CanAcceptTask(1, 0, -1), 1);  // without the level check
    EXPECT_EQ(m_Host.Questor()->CanAcceptTaskNow(2), 0);
    m_Host.PlayerValues().SetValue(77, 2);
    EXPECT_EQ(m_Host.Questor()->CanAcceptTaskNow(2), 1);
    m_Host.Stop();
    EXPECT_EQ(m_Host.Questor()->CanAcceptTaskNow(2), 0);
    m_Host.Start();  // the tasks built at the first start are still there
    EXPECT_EQ(m_Host.Questor()->CanAcceptTaskNow(2), 1);
}

TEST_F(TaskModelTest, TheFrameWorkRunsTheDayCheckOnceADay)
{
    ASSERT_TRUE(m_Host.Load());
    m_Host.Start();
    m_Host.Stop();
    m_Host.Start();
    m_Host.Transcript().Clear();
    for (int i = 0; i < 100; ++i)
        m_Host.Update(16);
    // The practice task (kind 5) gets its new-day state and the event, once.
    EXPECT_EQ(m_Host.Transcript().LinesStartingWith("post (2900,21) 0,0,0,0,0 sender=" +
                                                    std::to_string(m_Host.QuestorId())).size(),
              1u);
    m_Host.Time().SetServerTime(m_Host.Time().ServerTime() + 86400);
    for (int i = 0; i < 20; ++i)
        m_Host.Update(16);
    EXPECT_EQ(m_Host.Transcript().LinesStartingWith("post (2900,21)").size(), 2u);
    m_Host.Stop();
    m_Host.Time().SetServerTime(m_Host.Time().ServerTime() + 86400);
    for (int i = 0; i < 20; ++i)
        m_Host.Update(16);
    EXPECT_EQ(m_Host.Transcript().LinesStartingWith("post (2900,21)").size(), 2u);  // stopped: no frame work
}
