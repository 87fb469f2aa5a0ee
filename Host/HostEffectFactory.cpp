#include "HostEffectFactory.h"

#include "Transcript.h"

void CHostEffect::Release()
{
    m_Transcript.Add("effect.release " + m_strFile);
    m_bReleased = true;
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
    m_Effects.push_back(std::make_unique<CHostEffect>(m_Transcript, strFile));
    return m_Effects.back().get();
}

void CHostMarker::SetOffset(int nX, int nY)
{
    if (CheckAlive("offset"))
        m_Transcript.Add("marker.offset " + m_strName + " " + std::to_string(nX) + "," + std::to_string(nY));
}

void CHostMarker::Remove()
{
    if (!CheckAlive("remove"))
        return;
    m_Transcript.Add("marker.remove " + m_strName);
    m_bRemoved = true;
}

bool CHostMarker::CheckAlive(const char* pszOperation)
{
    if (!m_bRemoved)
        return true;
    m_Transcript.Add("marker.used_after_remove " + m_strName + " " + pszOperation);
    return false;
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
    m_Markers.push_back(std::make_unique<CHostMarker>(m_Transcript, strName));
    return m_Markers.back().get();
}

int CHostEffectFactory::LiveMarkerCount() const
{
    int n = 0;
    for (const auto& pMarker : m_Markers)
        n += pMarker->IsRemoved() ? 0 : 1;
    return n;
}
