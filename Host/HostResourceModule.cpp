#include "HostResourceModule.h"

#include "Transcript.h"

CHostResourceModule::CHostResourceModule(CTranscript& transcript) : m_Transcript(transcript)
{
    SetImageReport(this, this);
}

CHostResourceModule::~CHostResourceModule()
{
    SetImageReport(this, nullptr);
}

int CHostResourceModule::FrameCountOf(const std::string& strPath)
{
    const auto it = m_Frames.find(strPath);
    return it != m_Frames.end() ? it->second : m_nDefaultFrames;
}

void CHostResourceModule::OnImageLine(const std::string& strLine)
{
    m_Transcript.Add(strLine);
}
