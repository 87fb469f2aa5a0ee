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
    const std::string strFile = pHostEffect != nullptr ? pHostEffect->File() : "(unknown)";
    const std::string strPoint = pHostPoint != nullptr ? std::to_string(pHostPoint->Kind()) : "(none)";
    if (m_bFails || pHostEffect == nullptr || pHostPoint == nullptr)
    {
        m_Transcript.Add("effect.attach_failed " + strFile + " point=" + strPoint);
        return -1;
    }
    pHostEffect->SetAttached();
    const int nHandle = m_nNextHandle++;
    m_Transcript.Add("effect.attach " + strFile + " point=" + strPoint + " handle=" + std::to_string(nHandle));
    return nHandle;
}
