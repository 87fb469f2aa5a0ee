#pragma once
// The reference host's actor system: the module manager that owns the actor module, and a host
// module itself (the task module addresses its show and hide events to this module's id). It
// receives the NPC appearance and disappearance events (2700, 16) and (2700, 17) and creates or
// removes the actor in the actor manager at once: "actor.appear <handle> kind=<k> template=<t>
// at <x>,<y>" and "actor.disappear <handle> at <x>,<y>" in the transcript. Every other manager
// operation goes on to the kernel's module manager.
#include <cstdint>
#include <functional>
#include <vector>

#include "HostModule.h"
#include "kernel/IEventListener.h"
#include "kernel/IModule.h"
#include "kernel/IModuleManager.h"

class CHostActorMgr;
class CTranscript;

class CHostActorSystem final : public THostModule<IModule>, public IModuleManager, public IEventListener
{
public:
    // Its module id, outside the ids of the registered modules (which stay as they were).
    static constexpr int kModuleId = 1000;

    CHostActorSystem(CTranscript& transcript, CHostActorMgr& actors, IModuleManager& kernelManager);

    // IModule's posting operations and the manager's share names; both stay callable.
    using THostModule<IModule>::PostEvent;
    using THostModule<IModule>::PostEventShort;

    IModule* FindModule(const char* pszName) override { return m_KernelManager.FindModule(pszName); }
    IModule* CreateModule(const char* pszTypeName) override { return m_KernelManager.CreateModule(pszTypeName); }
    int ReleaseModule(const char* pszName, int nModuleId) override
    {
        return m_KernelManager.ReleaseModule(pszName, nModuleId);
    }
    int PostEvent(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                  std::intptr_t p4, std::intptr_t p5) override
    {
        return m_KernelManager.PostEvent(nSender, nCategory, nId, p1, p2, p3, p4, p5);
    }
    int PostEventShort(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                       std::intptr_t p4) override
    {
        return m_KernelManager.PostEventShort(nSender, nCategory, nId, p1, p2, p3, p4);
    }

    int SubscribeEvents(IEventManager* pManager) override;
    int UnsubscribeEvents(IEventManager* pManager) override;
    int OnEvent(SModuleEvent* pEvent) override;

    // Appearances and disappearances received.
    int AppearCount() const { return m_nAppearances; }
    int DisappearCount() const { return m_nDisappearances; }
    // The first kPayloadKept bytes of the last payload received.
    static constexpr std::size_t kPayloadKept = 638;
    const std::vector<std::uint8_t>& LastPayload() const { return m_LastPayload; }
    // (action) runs at the end of every appearance, while the module's call is still going on.
    void SetOnAppear(std::function<void()> action) { m_OnAppear = std::move(action); }

private:
    CTranscript& m_Transcript;
    CHostActorMgr& m_Actors;
    IModuleManager& m_KernelManager;
    int m_nAppearances = 0;
    int m_nDisappearances = 0;
    std::vector<std::uint8_t> m_LastPayload;
    std::function<void()> m_OnAppear;
};
