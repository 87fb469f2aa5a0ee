// The module object's per-frame update, run through a started CQuestor without loading the library:
// timed effects and animations by their delays and durations, the follow check of every 30th
// update, the animated task image, and the bag check of the beginner guidance.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/HostModules.h"
#include "HostTableNames.h"
#include "HostWidget.h"
#include "Core/Questor.h"
#include "ReferenceHost.h"
#include "ReplyBuilder.h"
#include "ResourceLibrary.h"
#include "RowBuilder.h"
#include "Tasks/Task.h"
#include "Config/TaskConfig.h"
#include "Tasks/TaskMgr.h"

namespace
{
constexpr int kPracticeTask = 7;
constexpr int kTemplate = 4100;

class QuestorUpdateTest : public ::testing::Test
{
protected:
    QuestorUpdateTest()
    {
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        pTasks->AddRow(CTaskConfigBuilder(kPracticeTask, TK_PRACTICE).Goal(0, 1, 1000100, 0, 1).Bytes());
        m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
        m_Host.DataTables().SetTable(18, pTasks);
        m_pQuestor->Init(&m_Host.Kernel(), &m_Host.ModuleManager());
        m_Host.ModuleManager().Register("Questor", m_pQuestor.get());
        m_pQuestor->OnInit(nullptr);
        m_Host.Transcript().Clear();
    }
    ~QuestorUpdateTest() override
    {
        if (m_pQuestor != nullptr)
            m_pQuestor->OnShutdown(nullptr);
    }

    CQuestor& Q() { return *m_pQuestor; }
    // An actor in view of type 5 (an NPC) made from the template.
    CHostActor& Npc(int nHandle, int nTemplate = kTemplate)
    {
        CHostActor& actor = m_Host.Actors().AddActor(nHandle);
        actor.SetType(5);
        actor.SetTemplateId(nTemplate);
        return actor;
    }
    std::size_t Count(const std::string& strPrefix)
    {
        return m_Host.Transcript().LinesStartingWith(strPrefix).size();
    }

    CReferenceHost m_Host;
    std::unique_ptr<CQuestor> m_pQuestor = std::make_unique<CQuestor>();
};

// Per update, in order: whether the effect was created, whether it came off its actor, whether the
// entry is still queued afterwards.
struct SEffectCase
{
    const char* pszName;
    int nDelay;
    int nDuration;
    std::vector<int> frames;
    int nCreatedAt;   // 1-based update, 0 never
    int nRemovedAt;
    int nErasedAt;
    bool bActorInView = true;
};

struct SActionCase
{
    const char* pszName;
    int nDelay;
    int nDuration;
    int nAnimation;
    int nFrameMs;
    int nStartedAt;  // the update that plays the animation, 0 never
    int nEndedAt;    // the update that plays animation 1 and erases the entry
    bool bActorStays = true;
};

// The first 1-based update after which the count of lines with the prefix grew, 0 when it never did.
struct SFrameWatch
{
    std::string strPrefix;
    std::size_t nBefore = 0;
    int nAt = 0;
};
} // namespace

TEST_F(QuestorUpdateTest, TimedEffectsStartAfterTheirDelayAndEndAfterTheirDuration)
{
    const SEffectCase cases[] = {
        {"no delay, 2000 ms", 0, 2000, {500, 500, 500, 500, 500, 500}, 1, 5, 5},
        {"1000 ms delay", 1000, 500, {400, 400, 400, 400, 400, 400}, 3, 5, 5},
        {"no duration: started and erased at once", 0, 0, {16, 16}, 1, 0, 1},
        {"frames of 0 ms start it once", 0, 1000, {0, 0, 0, 500, 500, 0}, 1, 6, 6},
        {"actor not in view", 0, 1000, {500, 500, 500}, 0, 0, 3, false},
    };
    int nHandle = 10;
    for (const SEffectCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ++nHandle;
        if (c.bActorInView)
            Npc(nHandle);
        Q().AddTimedEffect(1200345, nHandle, c.nDelay, c.nDuration);
        int nCreatedAt = 0;
        int nRemovedAt = 0;
        int nErasedAt = 0;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
        {
            const int nUpdate = static_cast<int>(i) + 1;
            const std::size_t nCreated = Count("effect.create");
            const std::size_t nRemoved = Count("effect.remove");
            Q().Update(c.frames[i]);
            if (Count("effect.create") > nCreated)
            {
                EXPECT_EQ(nCreatedAt, 0) << "created twice";
                nCreatedAt = nUpdate;
            }
            if (Count("effect.remove") > nRemoved)
                nRemovedAt = nUpdate;
            if (nErasedAt == 0 && Q().GetTimedEffects().empty())
                nErasedAt = nUpdate;
        }
        EXPECT_EQ(nCreatedAt, c.nCreatedAt);
        EXPECT_EQ(nRemovedAt, c.nRemovedAt);
        EXPECT_EQ(nErasedAt, c.nErasedAt);
    }
    // The file name holds the effect id's two parts; a lasting effect loops, a one-time one does not.
    EXPECT_TRUE(m_Host.Transcript().Contains("effect.create Effect/Task/12/00345.eff loop=1"));
    EXPECT_TRUE(m_Host.Transcript().Contains("effect.create Effect/Task/12/00345.eff loop=-1"));
}

TEST_F(QuestorUpdateTest, EntriesExpiringInOneUpdateAreAllErasedInThatUpdate)
{
    Npc(21);
    Npc(22);
    Npc(23);
    Q().AddTimedEffect(5, 21, 0, 1000);
    Q().AddTimedEffect(5, 22, 0, 1000);
    Q().AddTimedEffect(5, 23, 0, 3000);
    Q().Update(500);
    Q().Update(500);
    EXPECT_EQ(Q().GetTimedEffects().size(), 3u);
    EXPECT_EQ(Q().HasPendingTimer(21), 1);
    Q().Update(500);
    // The two that ended are off their actors and gone; the one after them ran in the same pass.
    EXPECT_EQ(Count("effect.remove"), 2u);
    ASSERT_EQ(Q().GetTimedEffects().size(), 1u);
    EXPECT_EQ(Q().GetTimedEffects().front().nActorHandle, 23);
    EXPECT_EQ(Q().GetTimedEffects().front().nElapsed, 1500);
    EXPECT_EQ(Q().HasPendingTimer(21), 0);
    EXPECT_EQ(Q().HasPendingTimer(23), 1);
}

TEST_F(QuestorUpdateTest, TimedAnimationsPlayAfterTheirDelayAndEndWithAnimationOne)
{
    const SActionCase cases[] = {
        {"no delay: starts in the first update", 0, 1000, 3, 500, 1, 3},
        {"delay: starts in the update after the one that ran it out", 500, 500, 1, 250, 3, 5},
        {"an actor that leaves still counts its time", 0, 1000, 2, 500, 1, 3, false},
    };
    int nHandle = 30;
    for (const SActionCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ++nHandle;
        CHostActor& actor = Npc(nHandle, kTemplate + nHandle);
        Q().AddTimedAction(kTemplate + nHandle, c.nDelay, c.nAnimation, c.nDuration);
        ASSERT_EQ(Q().GetTimedActions().size(), 1u);
        const std::string strPlay = "actor.play " + std::to_string(nHandle);
        int nStartedAt = 0;
        int nEndedAt = 0;
        for (int nUpdate = 1; nUpdate <= 6 && nEndedAt == 0; ++nUpdate)
        {
            if (!c.bActorStays && nUpdate == 2)
                m_Host.Actors().RemoveActor(nHandle);
            const std::size_t nPlayed = Count(strPlay);
            Q().Update(c.nFrameMs);
            if (nStartedAt == 0 && Count(strPlay) > nPlayed)
                nStartedAt = nUpdate;
            if (Q().GetTimedActions().empty())
                nEndedAt = nUpdate;
        }
        EXPECT_EQ(nStartedAt, c.nStartedAt);
        EXPECT_EQ(nEndedAt, c.nEndedAt);
        if (c.bActorStays)
        {
            // The animation number is 1-based; the end plays the animation whose id is 1.
            const std::vector<int> played = {CHostActorAnimator::kFirstAnimationId + c.nAnimation - 1, 1};
            EXPECT_EQ(actor.Animator().Played(), played);
        }
    }
    // Only NPCs of the template take the animation.
    m_Host.Actors().AddActor(40).SetTemplateId(kTemplate + 99);
    Q().AddTimedAction(kTemplate + 99, 0, 1, 100);
    EXPECT_TRUE(Q().GetTimedActions().empty());
}

TEST_F(QuestorUpdateTest, FollowingEndsEveryThirtiethUpdateNearTheLeader)
{
    // A practice task on the log, the player following inside a team whose leader is in view.
    const ByteVector state = BuildTaskStateRec({.nTaskId = kPracticeTask});
    ByteVector body = state;
    const ByteVector cycle = BuildTaskCycleRec({});
    body.insert(body.end(), cycle.begin(), cycle.end());
    Q().GetTaskMgr()->FindTask(kPracticeTask)->OnAccepted(body.data(), static_cast<int>(body.size()));
    ASSERT_EQ(Q().HasPracticeTask(), 1);
    constexpr std::int64_t kLeaderId = 0x1234567890LL;
    CHostTeam& team = m_Host.Team().Team();
    team.AddMember(1, "self", false, 0);
    team.AddMember(7, "lead", true, 77);
    team.SetLeaderId(kLeaderId);
    m_Host.Team().SetInTeam(true);
    m_Host.Actors().Player().SetPosition(100, 100);
    CHostActor& leader = m_Host.Actors().AddActor(7, kLeaderId);
    leader.SetType(5);

    // The update counter is process-wide: the first check that ends following sets the pace.
    CHostActor& player = m_Host.Actors().Player();
    player.Animator().EnterState(18);
    leader.SetPosition(100, 600);  // 500 away
    for (int i = 0; i < 30 && player.Animator().IsInState(18); ++i)
        Q().Update(16);
    ASSERT_FALSE(player.Animator().IsInState(18));
    struct SCase
    {
        int nLeaderY;
        bool bEnds;
    };
    for (const SCase& c : {SCase{601, false}, SCase{600, true}})
    {
        SCOPED_TRACE(c.nLeaderY - 100);
        player.Animator().EnterState(18);
        leader.SetPosition(100, c.nLeaderY);
        for (int i = 0; i < 29; ++i)
            Q().Update(16);
        EXPECT_TRUE(player.Animator().IsInState(18));
        Q().Update(16);
        EXPECT_EQ(player.Animator().IsInState(18), !c.bEnds);
    }
    EXPECT_EQ(Count("actor.leave_state 1 state=18"), 2u);
    ASSERT_FALSE(m_Host.UI().FiredEvents().empty());
    EXPECT_EQ(m_Host.UI().FiredEvents().back().nId, 182);
    EXPECT_EQ(m_Host.UI().FiredEvents().back().strArgs, "0");
}

TEST_F(QuestorUpdateTest, TheTaskImagePlaysOnceAtOneFramePerHundredMillisecondsAndHoldsItsLastFrame)
{
    m_Host.Resources().SetFrameCount("img", 24);
    CHostWidget widget;
    widget.SetRect(40, 60, 100, 100);
    std::int32_t nOverlay = 68;
    Q().LoadTaskImage("img");
    EXPECT_EQ(Q().GetImageFrame(), 0);
    // 16 ms frames: the frame advances on every seventh update (100 - 6 x 16 = 4 ms are left).
    for (int i = 0; i < 6; ++i)
        Q().Update(16);
    EXPECT_EQ(Q().GetImageFrame(), 0);
    Q().Update(16);
    EXPECT_EQ(Q().GetImageFrame(), 1);
    for (int i = 0; i < 7; ++i)
        Q().Update(16);
    EXPECT_EQ(Q().GetImageFrame(), 2);
    EXPECT_EQ(Q().DrawTaskImage(&nOverlay, &widget), 0);
    EXPECT_TRUE(m_Host.Transcript().Contains("image.draw_frame img 40,60 frame=2 flags=0 colour=-1"));
    // Past the last frame it holds that frame.
    for (int i = 0; i < 400; ++i)
        Q().Update(16);
    Q().DrawTaskImage(&nOverlay, &widget);
    EXPECT_TRUE(m_Host.Transcript().Contains("image.draw_frame img 40,60 frame=23"));
    EXPECT_FALSE(m_Host.Transcript().Contains("frame=24"));
    // Another overlay or no widget draws nothing; the script function stops the image.
    m_Host.Transcript().Clear();
    std::int32_t nOtherOverlay = 40;
    Q().DrawTaskImage(&nOtherOverlay, &widget);
    Q().DrawTaskImage(&nOverlay, nullptr);
    CQuestor::LuaStopTaskImage(nullptr);
    Q().DrawTaskImage(&nOverlay, &widget);
    EXPECT_EQ(Count("image.draw_frame"), 0u);
}

TEST_F(QuestorUpdateTest, ImagesAreReleasedWhenReplacedAndWithTheModule)
{
    CHostWidget widget;
    std::int32_t nOverlay = 68;
    // The task windows' own images stay alive with the module.
    const int nWindowImages = LiveImageCount();
    // Stopped before any image was loaded: nothing is drawn.
    CQuestor::LuaStopTaskImage(nullptr);
    Q().DrawTaskImage(&nOverlay, &widget);
    // An image without frames draws nothing and never advances.
    m_Host.Resources().SetFrameCount("empty", 0);
    Q().LoadTaskImage("empty");
    Q().Update(500);
    Q().DrawTaskImage(&nOverlay, &widget);
    EXPECT_EQ(Count("image.draw_frame"), 0u);
    EXPECT_EQ(Q().GetImageFrame(), 0);

    Q().LoadTaskImage("second");
    EXPECT_TRUE(m_Host.Transcript().Contains("image.release empty"));
    EXPECT_EQ(LiveImageCount(), nWindowImages + 1);
    m_pQuestor->OnShutdown(nullptr);
    m_pQuestor.reset();
    EXPECT_TRUE(m_Host.Transcript().Contains("image.release second"));
    EXPECT_EQ(LiveImageCount(), 0);
}

TEST_F(QuestorUpdateTest, TheBagCheckSendsTheGuidanceCheckForAMatchingSlot)
{
    struct SCase
    {
        int nGuide;
        int nContainer;
        int nState;
        bool bSends;
    };
    const SCase cases[] = {
        {3, 8, 0, true},  {3, 9, 0, false}, {4, 8, 0, false},
        {4, 8, 2, true},  {5, 9, 0, true},  {6, 8, 2, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nGuide) + " in bag " + std::to_string(c.nContainer));
        CHostItemModule items;
        CHostItem& item = items.Container(c.nContainer).PutNew(2, 1000100);
        item.SetStateValue(c.nState);
        items.Container(c.nContainer == 8 ? 9 : 8).SetSize(4);
        g_pItemModule = &items;
        m_Host.Transcript().Clear();
        Q().CheckBagForGuidance(c.nGuide);
        const std::string strSend = "send (2900,9) " + std::to_string(c.nGuide) + ",1,0,0";
        EXPECT_EQ(m_Host.Transcript().Find(strSend) >= 0, c.bSends);
        g_pItemModule = &m_Host.Items();
    }
}
