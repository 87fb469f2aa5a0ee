/*
 * Turns the two network events into transcript lines and into actors added to or removed from the
 * actor manager. OnEvent does the work: it copies the payload, reads the handle, then branches on
 * the event id.
 */
#include "HostActorSystem.h"

#include <string>

#include "ByteReader.h"
#include "HostActorMgr.h"
#include "Transcript.h"

namespace
{
constexpr int kNetMessage = 2700;
constexpr int kAppear = 16;
constexpr int kDisappear = 17;

std::string Position(const CByteReader& payload)
{
    return std::to_string(payload.I32(4)) + "," + std::to_string(payload.I32(8));
}
} // namespace

CHostActorSystem::CHostActorSystem(CTranscript& transcript, CHostActorMgr& actors, IModuleManager& kernelManager)
    : m_Transcript(transcript), m_Actors(actors), m_KernelManager(kernelManager)
{
}

// The events reach the actor system addressed to its id (IKernel::SendEvent); it subscribes none.
int CHostActorSystem::SubscribeEvents(IEventManager* pManager)
{
    return pManager != nullptr ? 0 : -1;
}

int CHostActorSystem::UnsubscribeEvents(IEventManager* pManager)
{
    return pManager != nullptr ? 0 : -1;
}

int CHostActorSystem::OnEvent(SModuleEvent* pEvent)
{
    if (pEvent == nullptr || pEvent->nCategory != kNetMessage || pEvent->p1 == 0)
        return 0;
    // The payload is at least the part that the actor system reads and keeps.
    const CByteReader payload(reinterpret_cast<const void*>(pEvent->p1), kPayloadKept);
    // Happens before the id is checked, so a 2700 event with another id also replaces the last
    // payload.
    m_LastPayload.assign(payload.Data(), payload.Data() + payload.Size());
    const int nHandle = payload.I32(0);
    if (pEvent->nId == kAppear)
    {
        ++m_nAppearances;
        m_Transcript.Add("actor.appear " + std::to_string(nHandle) + " kind=" + std::to_string(payload.U8(13)) +
                         " template=" + std::to_string(payload.I32(14)) + " at " + Position(payload));
        // A handle already in view reuses its actor, whose id goes back to 0 and whose type,
        // template and position are overwritten.
        CHostActor& actor = m_Actors.AddActor(nHandle);
        actor.SetType(payload.U8(13));
        actor.SetTemplateId(payload.I32(14));
        actor.SetPosition(payload.I32(4), payload.I32(8));
        // Runs last, so the action finds the actor complete.
        if (m_OnAppear)
            m_OnAppear();
    }
    else if (pEvent->nId == kDisappear)
    {
        // Counts events, not removed actors: a handle that is not in view is still counted and
        // logged.
        ++m_nDisappearances;
        m_Transcript.Add("actor.disappear " + std::to_string(nHandle) + " at " + Position(payload));
        m_Actors.RemoveActor(nHandle);
    }
    return 0;
}
