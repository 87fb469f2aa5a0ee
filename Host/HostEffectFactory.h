#pragma once
// The reference host's effects. Every effect the module creates is kept until the host goes, so a
// test can see what became of it; creation and release go into the transcript as
// "effect.create <file> loop=<n>" and "effect.release <file>".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostModule.h"
#include "IEffectFactory.h"

class CTranscript;

class CHostEffect final : public IEffect, public IEffectFunc
{
public:
    // nFinished counts the effects that the module is done with (released or attached).
    CHostEffect(CTranscript& transcript, std::string strFile, int& nFinished)
        : m_Transcript(transcript), m_strFile(std::move(strFile)), m_nFinished(nFinished)
    {
    }
    void Release() override;
    // "effect.invoke <file>".
    void Invoke() override;

    const std::string& File() const { return m_strFile; }
    bool IsReleased() const { return m_bReleased; }
    bool IsAttached() const { return m_bAttached; }
    void SetAttached()
    {
        m_bAttached = true;
        ++m_nFinished;
    }

private:
    CTranscript& m_Transcript;
    std::string m_strFile;
    int& m_nFinished;
    bool m_bReleased = false;
    bool m_bAttached = false;
};

// A marker over an actor: "marker.create <name>", "marker.offset <name> <x>,<y>" and
// "marker.remove <name>" in the transcript. An attached marker goes with its actor when the actor
// leaves the world, as a host frees it then. The host keeps it after its removal or its actor's
// leaving, so that a use shows as "marker.used_after_remove <name> <operation>" or
// "marker.used_after_actor_gone <name> <operation>".
class CHostMarker final : public IMarker
{
public:
    // nFinished counts the markers that the module removed.
    CHostMarker(CTranscript& transcript, std::string strName, int& nFinished)
        : m_Transcript(transcript), m_strName(std::move(strName)), m_nFinished(nFinished)
    {
    }
    void SetOffset(int nX, int nY) override;
    void Remove() override;

    const std::string& Name() const { return m_strName; }
    bool IsRemoved() const { return m_bRemoved; }
    // The marker went with the actor it was attached to.
    bool IsGone() const { return m_bGone; }
    // (actor handle) the marker is attached over that actor.
    void SetCarrier(int nActorHandle) { m_nCarrier = nActorHandle; }
    int Carrier() const { return m_nCarrier; }
    void GoWithActor()
    {
        m_nFinished += m_bGone ? 0 : 1;
        m_bGone = true;
    }
    // Records a use after removal or after the actor went; true when the marker is still there.
    bool CheckAlive(const char* pszOperation);

private:
    CTranscript& m_Transcript;
    std::string m_strName;
    int& m_nFinished;
    bool m_bRemoved = false;
    bool m_bGone = false;
    int m_nCarrier = 0;  // 0 while not attached
};

class CHostEffectFactory final : public THostModule<IEffectFactory>
{
public:
    explicit CHostEffectFactory(CTranscript& transcript) : m_Transcript(transcript) {}
    IEffect* Create(const char* pszFileName, int nReserved1, int nLoop, float fStartTime, int nReserved2,
                    int nScale) override;
    IMarker* CreateMarker(const char* pszName, const void* pRecord, int nMode, int nReserved,
                          std::uint32_t dwColour) override;
    // "effect.play <file> handle=<n>", "effect.stop <n>" (or "effect.stop_unknown <n>") and
    // "effect.move <n> <x>,<y>"; handles count from 1.
    int Play(IEffect* pEffect, int nReserved1, int nReserved2, int nLayer) override;
    void Stop(int nHandle) override;
    void Move(int nHandle, int nX, int nY) override;
    // The handles of effects that play and were not stopped.
    const std::map<int, IEffect*>& Playing() const { return m_Playing; }

    const std::vector<std::unique_ptr<CHostEffect>>& Effects() const { return m_Effects; }
    const std::vector<std::unique_ptr<CHostMarker>>& Markers() const { return m_Markers; }
    // Markers neither removed nor gone with their actor.
    int LiveMarkerCount() const;
    // (actor handle) the actor left the world: the markers attached over it go with it.
    void ActorGone(int nActorHandle);
    // A test can make creation fail.
    void SetFails(bool b) { m_bFails = b; }
    // Frees the effects that were released or attached (an attachment takes the effect over; the
    // model keeps it by its handle) and play no more, and the removed markers, once they are half
    // of the lists: the module reaches none of them any longer.
    void ClearRecords();

private:
    CTranscript& m_Transcript;
    std::vector<std::unique_ptr<CHostEffect>> m_Effects;
    std::vector<std::unique_ptr<CHostMarker>> m_Markers;
    bool m_bFails = false;
    std::map<int, IEffect*> m_Playing;
    int m_nNextHandle = 1;
    // Effects and markers that the module finished with since the last ClearRecords.
    int m_nFinished = 0;
};
