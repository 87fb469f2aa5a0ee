#pragma once
// The reference host's effect attachment: "effect.attach <file> point=<kind> handle=<n>" in the
// transcript; a test can make attaching fail.
#include <string>
#include <utility>

#include "HostModule.h"
#include "IEffectAttach.h"

class CTranscript;

class CHostEffectAttach final : public THostModule<IEffectAttach>
{
public:
    explicit CHostEffectAttach(CTranscript& transcript) : m_Transcript(transcript) {}
    int Attach(IEffect* pEffect, IAttachPoint* pPoint) override;
    // "marker.attach <name> point=<kind> handle=<n>", or "marker.attach_failed <name> point=<kind>".
    int AttachMarker(IMarker* pMarker, IAttachPoint* pPoint, int nLayer, int nArg1, int nArg2, int nArg3) override;

    void SetFails(bool b) { m_bFails = b; }
    // Attaching a marker of this name fails (empty: none).
    void SetFailingMarker(std::string strName) { m_strFailingMarker = std::move(strName); }

private:
    CTranscript& m_Transcript;
    bool m_bFails = false;
    std::string m_strFailingMarker;
    int m_nNextHandle = 1;
};
