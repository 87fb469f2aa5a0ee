/*
 * Creates effects and markers, plays, moves and stops effects, and writes these operations into
 * the transcript. The factory owns the objects and the module gets plain pointers; a release or
 * removal only sets a flag, so later use can still be seen. Those calls also raise a counter
 * shared between the factory and its objects, and ClearRecords reads it to decide when a sweep of
 * both lists is worthwhile.
 */
#include "HostEffectFactory.h"

#include "Transcript.h"

// Nothing is deleted here: the object stays in the factory's list until ClearRecords sweeps it.
void CHostEffect::Release()
{
    m_Transcript.Add("effect.release " + m_strFile);
    m_bReleased = true;
    ++m_nFinished;
}

void CHostEffect::Invoke()
{
    m_Transcript.Add("effect.invoke " + m_strFile);
}

IEffect* CHostEffectFactory::Create(const char* pszFileName, int, int nLoop, float, int, int)
{
    const std::string strFile = pszFileName != nullptr ? pszFileName : "";
    if (m_bFails)
    {
        m_Transcript.Add("effect.create_failed " + strFile);
        return nullptr;
    }
    m_Transcript.Add("effect.create " + strFile + " loop=" + std::to_string(nLoop));
    // The list holds pointers, so the address handed out stays valid when the vector grows.
    m_Effects.push_back(std::make_unique<CHostEffect>(m_Transcript, strFile, m_nFinished));
    return m_Effects.back().get();
}

void CHostMarker::SetOffset(int nX, int nY)
{
    if (CheckAlive("offset"))
        m_Transcript.Add("marker.offset " + m_strName + " " + std::to_string(nX) + "," + std::to_string(nY));
}

void CHostMarker::Remove()
{
    // Returning early for a removed or gone marker keeps it from being counted as finished a
    // second time.
    if (!CheckAlive("remove"))
        return;
    m_Transcript.Add("marker.remove " + m_strName);
    m_bRemoved = true;
    ++m_nFinished;
}

// Removal takes precedence over the actor's leaving, so a marker with both flags gives one line,
// the used_after_remove one.
bool CHostMarker::CheckAlive(const char* pszOperation)
{
    if (m_bRemoved)
        m_Transcript.Add("marker.used_after_remove " + m_strName + " " + pszOperation);
    else if (m_bGone)
        m_Transcript.Add("marker.used_after_actor_gone " + m_strName + " " + pszOperation);
    return !m_bRemoved && !m_bGone;
}

IMarker* CHostEffectFactory::CreateMarker(const char* pszName, const void*, int, int, std::uint32_t)
{
    const std::string strName = pszName != nullptr ? pszName : "";
    if (m_bFails)
    {
        m_Transcript.Add("marker.create_failed " + strName);
        return nullptr;
    }
    m_Transcript.Add("marker.create " + strName);
    m_Markers.push_back(std::make_unique<CHostMarker>(m_Transcript, strName, m_nFinished));
    return m_Markers.back().get();
}

int CHostEffectFactory::LiveMarkerCount() const
{
    int n = 0;
    for (const auto& pMarker : m_Markers)
        n += pMarker->IsRemoved() || pMarker->IsGone() ? 0 : 1;
    return n;
}

void CHostEffectFactory::ActorGone(int nActorHandle)
{
    // Removed markers are skipped because Remove has already counted them; GoWithActor itself
    // counts a marker only once.
    for (const auto& pMarker : m_Markers)
        if (pMarker->Carrier() == nActorHandle && !pMarker->IsRemoved())
            pMarker->GoWithActor();
}

int CHostEffectFactory::Play(IEffect* pEffect, int, int, int)
{
    if (pEffect == nullptr)
        return -1;
    // These play handles come from the factory's own counter, separate from the one that numbers
    // attachments.
    const int nHandle = m_nNextHandle++;
    // While this entry exists, ClearRecords keeps the effect even if it has been released.
    m_Playing[nHandle] = pEffect;
    const auto* pHostEffect = dynamic_cast<const CHostEffect*>(pEffect);
    m_Transcript.Add("effect.play " + (pHostEffect != nullptr ? pHostEffect->File() : std::string("?")) +
                     " handle=" + std::to_string(nHandle));
    return nHandle;
}

void CHostEffectFactory::Stop(int nHandle)
{
    const auto it = m_Playing.find(nHandle);
    if (it == m_Playing.end())
    {
        m_Transcript.Add("effect.stop_unknown " + std::to_string(nHandle));
        return;
    }
    m_Playing.erase(it);
    ++m_nFinished;  // a released effect may wait for its stop
    m_Transcript.Add("effect.stop " + std::to_string(nHandle));
}

void CHostEffectFactory::Move(int nHandle, int nX, int nY)
{
    m_Transcript.Add("effect.move " + std::to_string(nHandle) + " " + std::to_string(nX) + "," + std::to_string(nY));
}

void CHostEffectFactory::ClearRecords()
{
    // The lists are walked once as many have finished as half of them: the live ones can be many
    // (markers over every NPC in view), and a walk per finished one would cost a walk per input.
    const std::size_t nSize = m_Effects.size() + m_Markers.size();
    // With 10 records, 4 finished ones return here and the fifth lets the walk run.
    if (m_nFinished == 0 || static_cast<std::size_t>(m_nFinished) < nSize / 2)
        return;
    // A released effect that still plays survives this walk although the count restarts at 0,
    // which is why Stop raises the count again.
    m_nFinished = 0;
    std::erase_if(m_Effects, [this](const std::unique_ptr<CHostEffect>& p) {
        if (!p->IsReleased() && !p->IsAttached())
            return false;
        for (const auto& [nHandle, pEffect] : m_Playing)
            if (pEffect == p.get())
                return false;
        return true;
    });
    // A marker that went with its actor goes too: the module is told when an actor leaves the view,
    // and holds none of its markers after that.
    std::erase_if(m_Markers, [](const std::unique_ptr<CHostMarker>& p) { return p->IsRemoved() || p->IsGone(); });
}
