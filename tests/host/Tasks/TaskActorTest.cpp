// The task actors through the loaded library: an actor of an accepted task's row is shown by the
// host's actor system when its delay has passed and the player is near on its map, hidden while
// the player is away, and at the end of its time plays animation 15, fades out and goes; the
// server's message 19 clears them all. The events reach the host during the module's call, and
// the host may answer them with more task work at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteReader.h"
#include "TaskWorld.h"

namespace
{
constexpr int kTemplate = 4100;
constexpr int kTemplateWithText = 4200;
constexpr int kMapId = 2345;     // the current map 12345 is map 2345 of the rows
constexpr int kFirstHandle = CHostActorMgr::kFirstLocalHandle;

class TaskActorTest : public CTaskWorldTest
{
protected:
    TaskActorTest()
    {
        m_Host.Actors().SetCurrentMapId(12345);
        m_Host.Actors().Player().SetPosition(1000, 1500);  // 500 from the actors' place
        m_Host.ActorTemplates().SetTemplate(kTemplate);
        m_Host.ActorTemplates().SetTemplate(kTemplateWithText, "Bye");
    }
    // A task whose accept row shows an NPC (kind code 1) at (1000, 1000) after the delay for the
    // duration (seconds); a flag of 0 leaves it unlisted.
    void ActorTask(std::int32_t nTaskId, int nDelay, int nDuration, int nTemplate = kTemplate, std::uint8_t nFlag = 1,
                   int nMapId = kMapId)
    {
        Row(nTaskId).AcceptActor(nDelay, 1, nTemplate, nMapId, 1000, 1000, nDuration, nFlag);
    }
    // Frames of 500 ms.
    void Frames(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_Host.Update(500);
    }
    std::vector<std::string> ActorLines() { return Record({"actor.", "send (2700"}); }
    std::string Send(int nId) const
    {
        return "send (2700," + std::to_string(nId) + ") ";
    }
};
} // namespace

TEST_F(TaskActorTest, AnActorsWholeLife)
{
    ActorTask(100, 2, 10);
    Start();
    Accept(100);
    const int nHandle = kFirstHandle;
    const std::string strActor = std::to_string(nHandle);
    Frames(4);  // the timer reaches 0: still waiting
    EXPECT_EQ(m_Host.ActorSystem().AppearCount(), 0);
    Clear();
    Frames(1);
    const std::vector<std::string> shown = ActorLines();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].rfind(Send(16), 0), 0u);
    EXPECT_NE(shown[0].find(" target=" + std::to_string(CHostActorSystem::kModuleId)), std::string::npos);
    EXPECT_EQ(shown[1], "actor.appear " + strActor + " kind=5 template=4100 at 1000,1000");
    EXPECT_EQ(shown[2], "actor.target " + strActor + " target=1");
    EXPECT_EQ(shown[3], "actor.visible " + strActor + " 1");
    // The appearance payload: zero but for its fields.
    const std::vector<std::uint8_t>& bytes = m_Host.ActorSystem().LastPayload();
    ASSERT_EQ(bytes.size(), CHostActorSystem::kPayloadKept);
    const CByteReader payload(bytes.data(), bytes.size());
    EXPECT_EQ(payload.I32(0), nHandle);  // handle
    EXPECT_EQ(payload.I32(4), 1000);     // x
    EXPECT_EQ(payload.I32(8), 1000);     // y
    EXPECT_EQ(payload.U8(12), 65);
    EXPECT_EQ(payload.U8(13), 5);        // an NPC
    EXPECT_EQ(payload.I32(14), kTemplate);
    EXPECT_EQ(payload.I16(18), 1);
    EXPECT_EQ(payload.U8(20), 100);
    EXPECT_EQ(payload.U8(21), 100);
    EXPECT_EQ(payload.U8(637), 1);
    int nOthers = 0;
    for (std::size_t i = 22; i < 637; ++i)
        nOthers += bytes[i];
    EXPECT_EQ(nOthers, 0);
    EXPECT_EQ(Q().IsTaskActor(nHandle), 1);
    EXPECT_EQ(Q().IsTaskActor(0), 0);

    // Leaving the 800-unit circle hides it; coming back shows it again with a new appearance.
    Clear();
    m_Host.Actors().Player().SetPosition(1000, 1801);
    Frames(1);
    EXPECT_EQ(ActorLines().size(), 2u);
    EXPECT_TRUE(m_Host.Transcript().Contains("actor.disappear " + strActor + " at 1000,1000"));
    m_Host.Actors().Player().SetPosition(1000, 1800);
    Frames(1);
    EXPECT_EQ(m_Host.ActorSystem().AppearCount(), 2);

    // Timer 1500 now; at 10000 the end animation plays once and the fade starts opaque.
    Clear();
    Frames(17);
    EXPECT_EQ(ActorLines(), (std::vector<std::string>{"actor.play " + strActor + " animation=15",
                                                      "actor.colour " + strActor + " channel=1 colour=0xFFFFFFFF"}));
    Clear();
    Frames(5);  // 2500 ms past the duration: alpha 2500 x 256 / 5000
    EXPECT_EQ(ActorLines().back(), "actor.colour " + strActor + " channel=1 colour=0x80FFFFFF");
    EXPECT_EQ(Lines("actor.play").size(), 0u);
    // Wherever the player goes now, it fades out and goes for good.
    m_Host.Actors().Player().SetPosition(9000, 9000);
    Clear();
    Frames(5);
    const std::vector<std::string> gone = ActorLines();
    ASSERT_GE(gone.size(), 3u);
    EXPECT_EQ(gone[gone.size() - 3], "actor.visible " + strActor + " 0");
    EXPECT_EQ(gone[gone.size() - 2].rfind(Send(17), 0), 0u);
    EXPECT_EQ(gone.back(), "actor.disappear " + strActor + " at 1000,1000");
    EXPECT_EQ(Q().IsTaskActor(nHandle), 0);
    Clear();
    Frames(4);
    EXPECT_TRUE(ActorLines().empty());
}

TEST_F(TaskActorTest, AnActorWhoseTemplateHasATextShowsItInsteadOfFading)
{
    ActorTask(100, 0, 1, kTemplateWithText);
    Start();
    Accept(100);
    Frames(1);
    ASSERT_EQ(m_Host.ActorSystem().AppearCount(), 1);
    Clear();
    Frames(12);
    const std::string strActor = std::to_string(kFirstHandle);
    EXPECT_TRUE(Lines("actor.colour").empty());
    const std::vector<std::string> lines = ActorLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "actor.play " + strActor + " animation=15");
    EXPECT_EQ(lines[1], "actor.text " + strActor + " Bye");
    EXPECT_EQ(lines[2], "actor.visible " + strActor + " 0");
    EXPECT_EQ(lines[3].rfind(Send(17), 0), 0u);
    EXPECT_EQ(lines[4], "actor.disappear " + strActor + " at 1000,1000");
}

TEST_F(TaskActorTest, ActorsNotShownInTheirTimeGoUnseenAndUnlistedOnesAreNotReported)
{
    ActorTask(100, 0, 2, kTemplate, 1, kMapId + 1);  // on another map
    ActorTask(101, 0, 2, kTemplate, 0);               // unlisted
    Start();
    Accept(100);
    Accept(101);
    Frames(1);
    EXPECT_EQ(m_Host.ActorSystem().AppearCount(), 1);  // the one on this map
    EXPECT_EQ(Q().IsTaskActor(kFirstHandle), 1);       // waiting, and listed
    EXPECT_EQ(Q().IsTaskActor(kFirstHandle + 1), 0);   // shown, but unlisted
    EXPECT_TRUE(m_Host.Actors().HasActor(kFirstHandle + 1));
    // The first one's time runs out before the player ever came to its map: it goes unseen.
    Frames(4);
    EXPECT_EQ(Q().IsTaskActor(kFirstHandle), 0);
    m_Host.Actors().SetCurrentMapId(kMapId + 1);
    Frames(20);
    EXPECT_EQ(m_Host.ActorSystem().AppearCount(), 1);
}

TEST_F(TaskActorTest, MessageNineteenClearsEveryActorWithoutHidingIt)
{
    ActorTask(100, 0, 5);
    ActorTask(101, 3, 5);
    Start();
    Accept(100);
    Accept(101);
    Frames(1);
    ASSERT_EQ(m_Host.ActorSystem().AppearCount(), 1);
    Clear();
    // Without its payload the message is nothing: the actors stay.
    m_Host.ServerMessage(19, {});
    EXPECT_EQ(Q().IsTaskActor(kFirstHandle), 1);
    m_Host.ServerMessage(19, {0});
    Frames(30);
    EXPECT_TRUE(ActorLines().empty());
    EXPECT_EQ(Q().IsTaskActor(kFirstHandle), 0);
}

TEST_F(TaskActorTest, EventsAnsweredAtOnceMayAddOrClearActorsDuringTheUpdate)
{
    ActorTask(100, 0, 5);
    ActorTask(101, 0, 5);
    ActorTask(102, 0, 5);
    Start();
    Accept(100);
    // The host accepts another task while it creates the first actor: that actor is added during the
    // update, and gets its first step of 0 ms (not the frame's time) once the walk is done.
    int nAppearances = 0;
    m_Host.ActorSystem().SetOnAppear([&] {
        if (++nAppearances == 1)
            Accept(101);
    });
    Frames(1);
    EXPECT_EQ(m_Host.ActorSystem().AppearCount(), 1);
    Frames(1);
    EXPECT_EQ(m_Host.ActorSystem().AppearCount(), 2);
    EXPECT_EQ(Q().IsTaskActor(kFirstHandle + 1), 1);

    // The server clears the actors while the host creates one of them: the walk ends there.
    m_Host.ActorSystem().SetOnAppear([&] { m_Host.ServerMessage(19, {0}); });
    Accept(102);
    Frames(1);
    EXPECT_EQ(Q().IsTaskActor(kFirstHandle), 0);
    EXPECT_EQ(Q().IsTaskActor(kFirstHandle + 2), 0);
    m_Host.ActorSystem().SetOnAppear(nullptr);
    Clear();
    Frames(20);
    EXPECT_TRUE(ActorLines().empty());
}
