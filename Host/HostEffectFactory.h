#pragma once
// The reference host's effects. Every effect the module creates is kept until the host goes, so a
// test can see what became of it; creation and release go into the transcript as
// "effect.create <file> loop=<n>" and "effect.release <file>".
#include <memory>
#include <string>
#include <vector>

#include "HostModule.h"
#include "IEffectFactory.h"

class CTranscript;

class CHostEffect final : public IEffect
{
public:
    CHostEffect(CTranscript& transcript, std::string strFile) : m_Transcript(transcript), m_strFile(std::move(strFile)) {}
    void Release() override;

    const std::string& File() const { return m_strFile; }
    bool IsReleased() const { return m_bReleased; }
    bool IsAttached() const { return m_bAttached; }
    void SetAttached() { m_bAttached = true; }

private:
    CTranscript& m_Transcript;
    std::string m_strFile;
    bool m_bReleased = false;
    bool m_bAttached = false;
};

class CHostEffectFactory final : public THostModule<IEffectFactory>
{
public:
    explicit CHostEffectFactory(CTranscript& transcript) : m_Transcript(transcript) {}
    IEffect* Create(const char* pszFileName, int nReserved1, int nLoop, float fStartTime, int nReserved2,
                    int nScale) override;

    const std::vector<std::unique_ptr<CHostEffect>>& Effects() const { return m_Effects; }
    // A test can make creation fail.
    void SetFails(bool b) { m_bFails = b; }

private:
    CTranscript& m_Transcript;
    std::vector<std::unique_ptr<CHostEffect>> m_Effects;
    bool m_bFails = false;
};
