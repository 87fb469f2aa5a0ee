// The reference host's records of what the module did: ClearRecords forgets them all and keeps what
// the module set up, so that a long run (the fuzz host) stays as fast and as small as its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskWorld.h"

namespace
{
class HostRecordsTest : public CTaskWorldTest
{
protected:
    // Task 100: kill three of target 480; a picture on accept.
    void AddWolfTask()
    {
        Row(100).Goal(0, 2, 480, 0, 3);
        Text(100, "狼", "", "去吧");
        Picture(100, "acc.png", "done.png");
    }
    // The goals of task 100 complete: the module attaches its effect to the player.
    void CompleteGoals()
    {
        STaskReplyHead head;
        head.nTaskId = 100;
        STaskProgressFields progress;
        progress.nSubType = 2;
        progress.nValue = 3;
        Reply(BuildProgressReply(head, progress));
    }
};
} // namespace

TEST_F(HostRecordsTest, ClearingForgetsEveryRecordAndKeepsWhatTheModuleSetUp)
{
    AddWolfTask();
    Start();
    Sync();
    const std::size_t nHooks = m_Host.UI().Hooks().size();
    const std::size_t nFunctions = m_Host.UI().ScriptFunctions().size();
    m_Host.Raise(3100, 2, 4, 0, 100);  // the windows: accept task 100
    Accept(100);
    CompleteGoals();
    m_Host.Pump();
    ASSERT_FALSE(m_Host.Net().Sent().empty());
    ASSERT_FALSE(m_Host.UI().FiredEvents().empty());
    ASSERT_FALSE(m_Host.UI().Window("TaskPictureWindow")->Commands().empty());
    ASSERT_EQ(m_Host.Effects().Effects().size(), 1u);  // attached to the player, the host's now
    ASSERT_TRUE(m_Host.Effects().Effects()[0]->IsAttached());

    m_Host.ClearRecords();
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
    EXPECT_TRUE(m_Host.Net().Sent().empty());
    EXPECT_TRUE(m_Host.UI().FiredEvents().empty());
    EXPECT_TRUE(m_Host.UI().MessageBoxes().empty());
    EXPECT_TRUE(m_Host.UI().Window("TaskPictureWindow")->Commands().empty());
    EXPECT_TRUE(m_Host.Effects().Effects().empty());
    EXPECT_TRUE(m_Host.Tables().Requests().empty());
    EXPECT_EQ(m_Host.UI().Hooks().size(), nHooks);
    EXPECT_EQ(m_Host.UI().ScriptFunctions().size(), nFunctions);

    // The module goes on as before: the task is on the log and a new step is recorded afresh.
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_IsTaskOnLog", {100}), std::vector<std::string>{"1"});
    STaskReplyHead head;
    head.nTaskId = 100;
    Reply(BuildRemovedReply(head));
    EXPECT_EQ(Record({"ui.event 152"}), std::vector<std::string>{UIEvent(152, "OnTaskRemove", "100")});
}

TEST_F(HostRecordsTest, AnEffectStillPlayingOrInTheModulesHandsIsKept)
{
    CHostEffectFactory& effects = m_Host.Effects();
    IEffect* pHeld = effects.Create("held.eff", 0, 1, 0.0f, 0, 100);
    IEffect* pPlaying = effects.Create("playing.eff", 0, 1, 0.0f, 0, 100);
    const int nHandle = effects.Play(pPlaying, 0, 0, 0);
    pPlaying->Release();
    IMarker* pRemoved = effects.CreateMarker("removed", nullptr, 0, 0, 0);
    effects.CreateMarker("shown", nullptr, 0, 0, 0);
    effects.CreateMarker("carried", nullptr, 0, 0, 0);
    effects.Markers().back()->SetCarrier(7);
    pRemoved->Remove();
    effects.ActorGone(7);

    m_Host.ClearRecords();
    ASSERT_EQ(effects.Effects().size(), 2u);
    EXPECT_EQ(effects.Effects()[0].get(), pHeld);
    ASSERT_EQ(effects.Markers().size(), 1u);
    EXPECT_EQ(effects.Markers()[0]->Name(), "shown");

    // Once its play is stopped, the released effect goes at the next clearing.
    effects.Stop(nHandle);
    m_Host.ClearRecords();
    ASSERT_EQ(effects.Effects().size(), 1u);
    EXPECT_EQ(effects.Effects()[0].get(), pHeld);
}
