#pragma once
// The reference host's effect attachment: "effect.attach <file> point=<kind> handle=<n>" in the
// transcript; a test can make attaching fail.
#include "HostModule.h"
#include "IEffectAttach.h"

class CTranscript;

class CHostEffectAttach final : public THostModule<IEffectAttach>
{
public:
    explicit CHostEffectAttach(CTranscript& transcript) : m_Transcript(transcript) {}
    int Attach(IEffect* pEffect, IAttachPoint* pPoint) override;

    void SetFails(bool b) { m_bFails = b; }

private:
    CTranscript& m_Transcript;
    bool m_bFails = false;
    int m_nNextHandle = 1;
};
