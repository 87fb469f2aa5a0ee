/*
 * Keeps a module's identity and forwards its events to the host. Init stores the two host
 * pointers, SetName and SetId fill in the identity, and the stored id then travels as the sender
 * of every forwarded event. Events leave by three routes: the stored manager, the manager asked
 * from the kernel, or the kernel itself for a single target. Release hands the same name and id
 * back to the manager.
 */
#pragma once
// The host framework's implementation of the IModule operations for a module interface. A module
// derives from TModuleHelper<ItsInterface> and implements the rest of its interface, the event
// listener and the per-frame update.
#include <string>

#include "IEventListener.h"
#include "IKernel.h"
#include "IModule.h"
#include "IModuleManager.h"
#include "IUpdateAble.h"

template <class TInterface>
class TModuleHelper : public TInterface, public IEventListener, public IUpdateAble
{
public:
    int Init(IKernel* pKernel, IModuleManager* pManager) override
    {
        m_pKernel = pKernel;
        m_pModuleManager = pManager;
        // An id set before Init is lost here, so SetId has to come after it.
        m_nModuleId = -1;
        return 0;
    }
    // With a manager and an id other than -1, the manager is asked to unload the instance and its
    // result is returned. A module without either deletes itself and returns 0.
    int Release() override
    {
        if (m_pModuleManager != nullptr && m_nModuleId != -1)
            return m_pModuleManager->ReleaseModule(m_strName.c_str(), m_nModuleId);
        // The object is gone after this call, so nothing below it may touch a member.
        Delete();
        return 0;
    }
    void Delete() override { delete this; }
    IModuleManager* GetModuleManager() override { return m_pModuleManager; }
    void SetName(const char* pszName) override { m_strName = pszName != nullptr ? pszName : ""; }
    // The pointer stays valid only until the next SetName or the end of the module.
    const char* GetName() override { return m_strName.c_str(); }
    void SetId(int nId) override { m_nModuleId = nId; }
    int GetId() override { return m_nModuleId; }
    int IsValid() override { return 1; }
    int GetVersion() override { return 256; }
    int PostToOwner(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                    std::intptr_t p4, std::intptr_t p5) override
    {
        if (m_pModuleManager == nullptr)
            return -1;
        return m_pModuleManager->PostEvent(m_nModuleId, nCategory, nId, p1, p2, p3, p4, p5);
    }
    int PostToOwnerShort(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                         std::intptr_t p4) override
    {
        if (m_pModuleManager == nullptr)
            return -1;
        return m_pModuleManager->PostEventShort(m_nModuleId, nCategory, nId, p1, p2, p3, p4);
    }
    // Asks the kernel for its manager on each call, unlike PostToOwner, which uses the one given
    // to Init. Without a kernel or manager the result is -1 and nothing is posted.
    int PostEvent(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                  std::intptr_t p4, std::intptr_t p5) override
    {
        IModuleManager* pManager = m_pKernel != nullptr ? m_pKernel->GetModuleManager() : nullptr;
        if (pManager == nullptr)
            return -1;
        return pManager->PostEvent(m_nModuleId, nCategory, nId, p1, p2, p3, p4, p5);
    }
    int PostEventShort(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                       std::intptr_t p4) override
    {
        IModuleManager* pManager = m_pKernel != nullptr ? m_pKernel->GetModuleManager() : nullptr;
        if (pManager == nullptr)
            return -1;
        return pManager->PostEventShort(m_nModuleId, nCategory, nId, p1, p2, p3, p4);
    }
    int SendEventTo(int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                    std::intptr_t p4, std::intptr_t p5) override
    {
        if (m_pKernel == nullptr)
            return -1;
        return m_pKernel->SendEvent(m_nModuleId, nTarget, nCategory, nId, p1, p2, p3, p4, p5);
    }
    int SendEventToShort(int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                         std::intptr_t p3, std::intptr_t p4) override
    {
        if (m_pKernel == nullptr)
            return -1;
        return m_pKernel->SendEventShort(m_nModuleId, nTarget, nCategory, nId, p1, p2, p3, p4);
    }
    // Ignores its arguments and posts nothing, yet returns 0 and not -1.
    int PostEventEx(int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }

protected:
    TModuleHelper() = default;
    ~TModuleHelper() = default;

    int m_nModuleId = -1;
    std::string m_strName;
    IModuleManager* m_pModuleManager = nullptr;
    IKernel* m_pKernel = nullptr;
};
