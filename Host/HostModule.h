/*
 * Gives a host module its identity and its way to post and send events, so that a class built on
 * it writes only its interface's own operations. Posts go through the manager and sends through
 * the kernel, both received in Init and not owned, with the module's id as the sender. Without
 * those pointers, the calls return -1.
 */
#pragma once
// THostModule: the IModule operations of a reference-host module. The host's own modules are
// plain objects owned by the reference host; Release and Delete only detach them.
#include <cstdint>
#include <string>

#include "kernel/IKernel.h"
#include "kernel/IModule.h"
#include "kernel/IModuleManager.h"

template <class TInterface>
class THostModule : public TInterface
{
public:
    // An interface may add operations of the same name (the data tables' name look-up by id).
    using TInterface::GetName;

    int Init(IKernel* pKernel, IModuleManager* pManager) override
    {
        m_pKernel = pKernel;
        m_pManager = pManager;
        // Register assigns the id through SetId, so an Init after it wipes the id and events go
        // out with sender -1.
        m_nId = -1;
        return 0;
    }
    int Release() override { return 0; }
    // ReleaseModule calls this last. The empty body leaves the object usable by its owner, with
    // name and id unchanged.
    void Delete() override {}
    IModuleManager* GetModuleManager() override { return m_pManager; }
    // A null name becomes empty, as std::string cannot be assigned from a null pointer.
    void SetName(const char* pszName) override { m_strName = pszName != nullptr ? pszName : ""; }
    // The pointer holds until the next SetName or the module's end.
    const char* GetName() override { return m_strName.c_str(); }
    void SetId(int nId) override { m_nId = nId; }
    int GetId() override { return m_nId; }
    int IsValid() override { return 1; }
    int GetVersion() override { return 256; }
    int PostToOwner(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4,
                    std::intptr_t p5) override
    {
        return m_pManager != nullptr ? m_pManager->PostEvent(m_nId, nCategory, nId, p1, p2, p3, p4, p5) : -1;
    }
    int PostToOwnerShort(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                         std::intptr_t p4) override
    {
        return m_pManager != nullptr ? m_pManager->PostEventShort(m_nId, nCategory, nId, p1, p2, p3, p4) : -1;
    }
    int PostEvent(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4,
                  std::intptr_t p5) override
    {
        return PostToOwner(nCategory, nId, p1, p2, p3, p4, p5);
    }
    int PostEventShort(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                       std::intptr_t p4) override
    {
        return PostToOwnerShort(nCategory, nId, p1, p2, p3, p4);
    }
    int SendEventTo(int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                    std::intptr_t p4, std::intptr_t p5) override
    {
        // Passes back the kernel's result, so -1 may come from a listener as well as from a
        // missing kernel.
        return m_pKernel != nullptr ? m_pKernel->SendEvent(m_nId, nTarget, nCategory, nId, p1, p2, p3, p4, p5) : -1;
    }
    int SendEventToShort(int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                         std::intptr_t p4) override
    {
        return m_pKernel != nullptr ? m_pKernel->SendEventShort(m_nId, nTarget, nCategory, nId, p1, p2, p3, p4) : -1;
    }
    int PostEventEx(int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }

protected:
    THostModule() = default;
    // Protected, so outside code cannot delete a module through a THostModule pointer.
    ~THostModule() = default;

    IKernel* m_pKernel = nullptr;
    IModuleManager* m_pManager = nullptr;
    std::string m_strName;
    int m_nId = -1;
};

// A host module that offers nothing beyond IModule yet.
template <class TInterface>
class CPlainHostModule final : public THostModule<TInterface>
{
};
