#include "HostActorMgr.h"

IAttachPoint* CHostActorModel::GetAttachPoint(int nKind, int, int, int)
{
    if (!m_bHasAttachPoints)
        return nullptr;
    std::unique_ptr<CHostAttachPoint>& pPoint = m_Points[nKind];
    if (pPoint == nullptr)
        pPoint = std::make_unique<CHostAttachPoint>(nKind);
    return pPoint.get();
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
