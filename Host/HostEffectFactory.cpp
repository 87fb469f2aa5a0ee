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
