/*
 * Ties effects and markers to attach points and records the outcome in the transcript. Both calls
 * turn the interface pointers into host types, answer -1 on a bad argument or a failure a test
 * asked for, and otherwise take the next number from one shared counter. An attached effect is
 * entered on the point's model, while a marker remembers the actor it hangs over, so that the
 * effect factory can find it when that actor leaves.
 */
#include "HostEffectAttach.h"

#include <string>

#include "HostActorMgr.h"
#include "HostEffectFactory.h"
#include "Transcript.h"

int CHostEffectAttach::Attach(IEffect* pEffect, IAttachPoint* pPoint)
{
    auto* pHostEffect = dynamic_cast<CHostEffect*>(pEffect);
    // Every attach point the module can hold came from this host's models.
    const auto* pHostPoint = static_cast<const CHostAttachPoint*>(pPoint);
    // The names are worked out before the checks, because the failure line needs them too.
    const std::string strFile = pHostEffect != nullptr ? pHostEffect->File() : "(unknown)";
    const std::string strPoint = pHostPoint != nullptr ? std::to_string(pHostPoint->Kind()) : "(none)";
    if (m_bFails || pHostEffect == nullptr || pHostPoint == nullptr)
    {
        m_Transcript.Add("effect.attach_failed " + strFile + " point=" + strPoint);
        return -1;
    }
    pHostEffect->SetAttached();
    const int nHandle = m_nNextHandle++;
    // The effect is on the point's model from now on, under its handle.
    if (CHostActorModel* pModel = pHostPoint->Model())
        pModel->AddEffect(nHandle, strFile);
    m_Transcript.Add("effect.attach " + strFile + " point=" + strPoint + " handle=" + std::to_string(nHandle));
    return nHandle;
}

int CHostEffectAttach::AttachMarker(IMarker* pMarker, IAttachPoint* pPoint, int, int, int, int)
{
    auto* pHostMarker = dynamic_cast<CHostMarker*>(pMarker);
    const auto* pHostPoint = static_cast<const CHostAttachPoint*>(pPoint);
    const std::string strName = pHostMarker != nullptr ? pHostMarker->Name() : "(unknown)";
    const std::string strPoint = pHostPoint != nullptr ? std::to_string(pHostPoint->Kind()) : "(none)";
    // A marker already removed or gone gets only its used_after line, without a
    // marker.attach_failed line.
    if (pHostMarker != nullptr && !pHostMarker->CheckAlive("attach"))
        return -1;
    if (m_bFails || pHostMarker == nullptr || pHostPoint == nullptr ||
        (!m_strFailingMarker.empty() && strName == m_strFailingMarker))
    {
        m_Transcript.Add("marker.attach_failed " + strName + " point=" + strPoint);
        return -1;
    }
    // Failures return before this and use up no number: after an effect with handle 1 and a failed
    // call, the next marker gets 2.
    const int nHandle = m_nNextHandle++;
    if (const CHostActorModel* pModel = pHostPoint->Model())
        pHostMarker->SetCarrier(pModel->ActorHandle());
    m_Transcript.Add("marker.attach " + strName + " point=" + strPoint + " handle=" + std::to_string(nHandle));
    return nHandle;
}
