// The host framework's frame call through the loaded library: the host hands the module whole
// milliseconds and gets 0 back, and every timer of the update counts those milliseconds exactly
// (timed effects and animations, task actors, chapter screens), however short the frames. A negative
// frame time moves no timer; a huge one ends what it outlasts without wrapping any timer.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "TaskWorld.h"
#include "kernel/IUpdateAble.h"

namespace
{
constexpr int kTemplate = 4100;
constexpr int kNpc = 21;
constexpr int kMapId = 2345;
constexpr int kActorHandle = CHostActorMgr::kFirstLocalHandle;
constexpr int kHuge = std::numeric_limits<std::int32_t>::max();

class FrameCallTest : public CTaskWorldTest
{
protected:
    FrameCallTest()
    {
        m_Host.Actors().SetCurrentMapId(kMapId);
        m_Host.Actors().Player().SetPosition(1000, 1000);
        m_Host.ActorTemplates().SetTemplate(kTemplate);
        CHostActor& npc = m_Host.Actors().AddActor(kNpc);
        npc.SetType(5);
        npc.SetTemplateId(kTemplate);
    }
    // Task 10 (it opens chapter 1 for 5000 ms): on accept an effect on the player for 1 s, the
    // template's NPCs' first animation for 1 s, and a task actor after a delay of 1 s for 2 s.
    void StartWithTask10()
    {
        Row(10)
            .AcceptEffect(0, 0, 1, 1200345, 2, 0)
            .AcceptAnim(0, 1, 1, kTemplate)
            .AcceptActor(1, 1, kTemplate, kMapId, 1000, 1000, 2, 1);
        Start();
        Accept(10);
        Clear();
    }
    // The frame call as the host framework makes it, through the module's IUpdateAble interface.
    int Frame(int nElapsedMs)
    {
        IUpdateAble* pUpdate = dynamic_cast<IUpdateAble*>(m_Host.Questor());
        return pUpdate != nullptr ? pUpdate->Update(nElapsedMs) : -1;
    }
    // How many transcript lines are the line.
    std::size_t Count(const std::string& strLine)
    {
        std::size_t n = 0;
        for (const std::string& strHad : m_Host.Transcript().Lines())
            n += strHad == strLine ? 1 : 0;
        return n;
    }
};

const std::string kEffectOff = "effect.remove Effect/Task/12/00345.eff handle=1";
const std::string kAnimationEnds = "actor.play 21 animation=1";
const std::string kActorShown = "actor.appear 90001 kind=5 template=4100 at 1000,1000";
const std::string kActorEnds = "actor.play 90001 animation=15";
const std::string kScreenCloses = "ui.event 159 OnCloseTaskChptrFinScr \"\"";

// The 1-based frame in which the transcript line first appeared, 0 when it did not.
struct SWatch
{
    std::string strLine;
    int nExpectedAt;
    int nAt = 0;
};
} // namespace

TEST_F(FrameCallTest, ShortFramesKeepEveryTimerInRealTime)
{
    StartWithTask10();
    SWatch watches[] = {
        // Both started in frame 1 without counting its time; in frame 335 their 1000 ms are over
        // (334 frames of 3 ms, 1002 ms).
        {kEffectOff, 335},
        {kAnimationEnds, 335},
        // The actor's timer passes 0 in frame 334 (1002 ms), its duration in frame 1000 (3000 ms).
        {kActorShown, 334},
        {kActorEnds, 1000},
        // The first frame after the show starts the opening's clock; 5001 ms later it closes.
        {kScreenCloses, 1668},
    };
    for (int nFrame = 1; nFrame <= 1700; ++nFrame)
    {
        ASSERT_EQ(Frame(3), 0);
        for (SWatch& watch : watches)
            if (watch.nAt == 0 && Count(watch.strLine) != 0)
                watch.nAt = nFrame;
    }
    for (const SWatch& watch : watches)
        EXPECT_EQ(watch.nAt, watch.nExpectedAt) << watch.strLine;
}

TEST_F(FrameCallTest, NegativeFramesMoveNoTimerAndAHugeFrameEndsWhatItOutlasts)
{
    StartWithTask10();
    // The stamp screen joins the opening; both count the shared clock.
    EXPECT_TRUE(m_Host.UI().CallScriptFunction("lua_TestChapterStamp", {}).empty());
    ASSERT_EQ(Frame(500), 0);  // starts the effect, the animation and the screens' clock
    ASSERT_EQ(Frame(-5000), 0);
    ASSERT_EQ(Frame(std::numeric_limits<std::int32_t>::min()), 0);
    EXPECT_EQ(Q().HasPendingTimer(1), 1);
    EXPECT_EQ(Q().HasPendingTimer(kNpc), 1);
    EXPECT_EQ(Q().IsTaskActor(kActorHandle), 1);
    EXPECT_EQ(Q().IsChapterScreenShown(), 1);
    EXPECT_EQ(Count(kActorShown), 0u);

    // One frame longer than every timer: the animation ends, both screens close (their shared clock
    // counts the frame twice), the actor's time runs out unseen, and the effect comes off its actor
    // in the frame that follows.
    ASSERT_EQ(Frame(kHuge), 0);
    ASSERT_EQ(Frame(1), 0);
    EXPECT_EQ(Count(kEffectOff), 1u);
    EXPECT_EQ(Count(kAnimationEnds), 1u);
    EXPECT_EQ(Q().HasPendingTimer(1), 0);
    EXPECT_EQ(Q().HasPendingTimer(kNpc), 0);
    EXPECT_EQ(Count(kScreenCloses), 2u);
    EXPECT_EQ(Q().IsChapterScreenShown(), 0);
    EXPECT_EQ(Q().IsTaskActor(kActorHandle), 0);
    EXPECT_EQ(Count(kActorShown), 0u);
}
