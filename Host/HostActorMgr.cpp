/*
 * Keeps the player and the actors in view, and turns what is done to them into transcript lines.
 * An actor, its model and its animator each hold a transcript pointer and the actor's handle; with
 * a null pointer the state still changes but no line is written. The manager owns the actors in a
 * map keyed by handle, and lookup by index goes through m_Order, a list of raw pointers that is
 * rebuilt after the map changes.
 */
#include "HostActorMgr.h"

#include <cstdio>

#include "Transcript.h"

namespace
{
std::string ActorLine(const char* pszWhat, int nHandle)
{
    return std::string(pszWhat) + " " + std::to_string(nHandle);
}
} // namespace

IAttachPoint* CHostActorModel::GetAttachPoint(int nKind, int, int, int)
{
    if (!m_bHasAttachPoints)
        return nullptr;
    // The first request for a kind inserts an empty entry that is filled below, so later requests
    // get the same object. Points already made stay in the map while attach points are switched
    // off.
    std::unique_ptr<CHostAttachPoint>& pPoint = m_Points[nKind];
    if (pPoint == nullptr)
        pPoint = std::make_unique<CHostAttachPoint>(nKind, this);
    return pPoint.get();
}

void CHostActorModel::RemoveEffect(int nHandle)
{
    const auto it = m_Effects.find(nHandle);
    if (it == m_Effects.end())
        return;
    // The line has to be written before the erase, because the file name is read from the entry.
    if (m_pTranscript != nullptr)
        m_pTranscript->Add("effect.remove " + it->second + " handle=" + std::to_string(nHandle));
    m_Effects.erase(it);
}

void CHostActorModel::SetColour(int nChannel, std::uint32_t dwColour)
{
    // One colour is kept for all channels; the channel appears only in the line.
    m_dwColour = dwColour;
    char szColour[16];
    std::snprintf(szColour, sizeof(szColour), "0x%08X", static_cast<unsigned>(dwColour));
    if (m_pTranscript != nullptr)
        m_pTranscript->Add(ActorLine("actor.colour", m_nActorHandle) + " channel=" + std::to_string(nChannel) +
                           " colour=" + szColour);
}

int CHostActorAnimator::GetAnimation(int nIndex)
{
    // Without ids of its own, index 3 gives 1003 and there is no upper limit. Once ids are set, an
    // index past the list gives -1, so an empty list answers -1 throughout.
    if (!m_bOwnIds)
        return nIndex >= 0 ? kFirstAnimationId + nIndex : -1;
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_Animations.size() ? m_Animations[static_cast<std::size_t>(nIndex)]
                                                                                  : -1;
}

void CHostActorAnimator::Play(int nAnimation, int, int)
{
    m_Played.push_back(nAnimation);
    if (m_pTranscript != nullptr)
        m_pTranscript->Add(ActorLine("actor.play", m_nActorHandle) + " animation=" + std::to_string(nAnimation));
}

void CHostActorAnimator::LeaveState(int nState)
{
    // Leaving a state the actor is not in changes nothing, yet the line is still written.
    m_States.erase(nState);
    if (m_pTranscript != nullptr)
        m_pTranscript->Add(ActorLine("actor.leave_state", m_nActorHandle) + " state=" + std::to_string(nState));
}

void CHostActor::AttachTranscript(CTranscript* pTranscript)
{
    // The model and animator keep copies of the handle, which is why SetHandle runs this again
    // after a change.
    m_pTranscript = pTranscript;
    m_Model.SetReport(pTranscript, m_nHandle);
    m_Animator.SetReport(pTranscript, m_nHandle);
}

void CHostActor::SetTargetActor(IActor* pTarget)
{
    // Keeps the handle instead of the pointer, so nothing dangles when the target is destroyed; 0
    // means no target.
    m_nTargetHandle = pTarget != nullptr ? pTarget->GetHandle() : 0;
    if (m_pTranscript != nullptr)
        m_pTranscript->Add(ActorLine("actor.target", m_nHandle) + " target=" + std::to_string(m_nTargetHandle));
}

void CHostActor::SetVisible(bool bVisible)
{
    m_bVisible = bVisible;
    if (m_pTranscript != nullptr)
        m_pTranscript->Add(ActorLine("actor.visible", m_nHandle) + (bVisible ? " 1" : " 0"));
}

int CHostActor::GetAttribute(int nAttributeId, int)
{
    const auto it = m_Attributes.find(nAttributeId);
    return it != m_Attributes.end() ? it->second : 0;
}

const STaskConditionRecord* CHostActor::GetTaskConditionRecord(STaskConditionRecord* pOut)
{
    if (!m_bHasRecord || pOut == nullptr)
        return nullptr;
    *pOut = m_Record;
    return pOut;
}

void CHostActor::SetConditionRecordByte(int i, std::uint8_t v)
{
    if (i >= 0 && static_cast<std::size_t>(i) < sizeof(m_Record.bytes))
        m_Record.bytes[i] = v;
}

CHostActorMgr::CHostActorMgr(CTranscript& transcript) : m_Transcript(transcript)
{
    m_Player.AttachTranscript(&m_Transcript);
}

IActor* CHostActorMgr::FindActor(int nIdLow, int nIdHigh)
{
    // Both halves go through uint32 so that a negative low half is not sign-extended over the high
    // one: low -1 and high 1 give 0x1FFFFFFFF.
    const std::int64_t nId = static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(nIdHigh)) << 32 |
                                                       static_cast<std::uint32_t>(nIdLow));
    // Among actors with the same id the lowest handle wins. The player is not searched.
    for (auto& [nHandle, actor] : m_Actors)
        if (actor.nId == nId)
            return actor.pActor.get();
    return nullptr;
}

IActor* CHostActorMgr::GetActor(int nHandle)
{
    // The player comes first, so it hides an actor in view that has the same handle.
    if (m_bHasPlayer && nHandle == m_Player.GetHandle())
        return &m_Player;
    const auto it = m_Actors.find(nHandle);
    return it != m_Actors.end() ? it->second.pActor.get() : nullptr;
}

CHostActor& CHostActorMgr::AddActor(int nHandle, std::int64_t nActorId)
{
    // A known handle keeps its actor and state; only the id is overwritten, and with the default
    // argument it becomes 0.
    SActorInView& actor = m_Actors[nHandle];
    if (actor.pActor == nullptr)
    {
        actor.pActor = std::make_unique<CHostActor>();
        actor.pActor->AttachTranscript(&m_Transcript);
        actor.pActor->SetHandle(nHandle);
        m_bOrderStale = true;
    }
    actor.nId = nActorId;
    actor.pActor->SetUniqueId(nActorId);
    return *actor.pActor;
}

void CHostActorMgr::RemoveActor(int nHandle)
{
    // The erase destroys the actor, so the callback gets only a handle, and pointers handed out
    // earlier are no longer valid.
    if (m_Actors.erase(nHandle) == 0)
        return;
    // Set before the callback, so that a GetActorAt made from it rebuilds the list instead of
    // returning the destroyed actor.
    m_bOrderStale = true;
    if (m_OnActorGone)
        m_OnActorGone(nHandle);
}

void CHostActorMgr::ClearActors()
{
    // Goes through RemoveActor so that the callback hears of each actor, and takes begin() afresh
    // because the erase invalidates the old iterator.
    while (!m_Actors.empty())
        RemoveActor(m_Actors.begin()->first);
}

void CHostActorMgr::ClearRecords()
{
    m_Player.Animator().ClearPlayed();
    for (auto& [nHandle, actor] : m_Actors)
        actor.pActor->Animator().ClearPlayed();
}

int CHostActorMgr::GetActorCount(int, int, int)
{
    // Kind, range and flags do not filter; the count matches the indexes that GetActorAt accepts.
    return static_cast<int>(m_Actors.size());
}

IActor* CHostActorMgr::GetActorAt(int nIndex)
{
    if (m_bOrderStale)
    {
        m_Order.clear();
        for (auto& [nHandle, actor] : m_Actors)
            m_Order.push_back(actor.pActor.get());
        m_bOrderStale = false;
    }
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_Order.size() ? m_Order[static_cast<std::size_t>(nIndex)]
                                                                              : nullptr;
}

void CHostActorMgr::FollowActor(int nActorKey, int nMode, int nFlags)
{
    m_Transcript.Add("actor.follow key=" + std::to_string(nActorKey) + " " + std::to_string(nMode) + "," +
                     std::to_string(nFlags));
}

void CHostActorMgr::SetActorText(IActor* pActor, const char* pszText)
{
    m_Transcript.Add(ActorLine("actor.text", pActor != nullptr ? pActor->GetHandle() : 0) + " " +
                     (pszText != nullptr ? pszText : "(null)"));
}
