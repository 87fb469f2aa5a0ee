// The smallest host of the task module: a kernel, a module manager and an event manager of its
// own, written against the installed headers only. It loads the module library, creates the module,
// raises the start and stop events, releases it and unloads the library. None of the host modules
// the module looks up exist here: the module reports them missing and goes on.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "IQuestor.h"
#include "kernel/IEventListener.h"
#include "kernel/IEventManager.h"
#include "kernel/IKernel.h"
#include "kernel/IModuleManager.h"
#include "kernel/SModuleEvent.h"

#ifndef QUESTOR_MODULE
// The name has no slash, so dlopen looks for it along the loader's search path, not in the current
// directory. A path in the first argument replaces it.
#define QUESTOR_MODULE "libQuestor.so"
#endif

namespace
{
class CEventManager final : public IEventManager
{
public:
    // Duplicates are kept: a listener that subscribes twice with the same values is called twice
    // per event. The listener is not owned and has to stay alive until it unsubscribes.
    int Subscribe(int nCategory, int nId, int nModuleId, IEventListener* pListener) override
    {
        m_Subscriptions.push_back({nCategory, nId, nModuleId, pListener});
        return 0;
    }
    // The three values must match exactly. A 0 is no wildcard here as it is in Deliver, so it
    // removes only subscriptions made with 0. Finding nothing also returns 0.
    int Unsubscribe(int nCategory, int nId, int nModuleId) override
    {
        std::erase_if(m_Subscriptions, [&](const SSubscription& s) {
            return s.nCategory == nCategory && s.nId == nId && s.nModuleId == nModuleId;
        });
        return 0;
    }
    // Delivers an event to every listener subscribed to it (0 in a subscription matches any value).
    void Deliver(SModuleEvent& event)
    {
        // Listeners may subscribe or unsubscribe inside OnEvent, which would invalidate iterators
        // into the member, so the loop runs over a copy. A subscription added meanwhile first sees
        // the next event.
        const std::vector<SSubscription> subscriptions = m_Subscriptions;
        for (const SSubscription& s : subscriptions)
            if ((s.nCategory == 0 || s.nCategory == event.nCategory) && (s.nId == 0 || s.nId == event.nId))
                s.pListener->OnEvent(&event);
    }
    std::size_t Count() const { return m_Subscriptions.size(); }

private:
    struct SSubscription
    {
        int nCategory;
        int nId;
        int nModuleId;
        IEventListener* pListener;
    };
    std::vector<SSubscription> m_Subscriptions;
};

// Knows one module, the task module; posted events wait until Pump().
class CModuleManager final : public IModuleManager
{
public:
    explicit CModuleManager(CEventManager& events) : m_Events(events) {}
    void SetModule(IModule* pModule, int nId)
    {
        m_pModule = pModule;
        m_nId = nId;
    }
    IModule* FindModule(const char* pszName) override
    {
        return m_pModule != nullptr && pszName != nullptr && std::strcmp(pszName, m_pModule->GetName()) == 0 ? m_pModule
                                                                                                              : nullptr;
    }
    IModule* CreateModule(const char*) override { return nullptr; }
    // Refuses with -1 unless a module is set and both its id and its name match, so a second
    // release also gets -1.
    int ReleaseModule(const char* pszName, int nModuleId) override
    {
        if (m_pModule == nullptr || nModuleId != m_nId || FindModule(pszName) == nullptr)
            return -1;
        IModule* pModule = m_pModule;
        // Cleared before Delete, so that a FindModule call made while the module is being
        // destroyed returns null instead of a dying object.
        m_pModule = nullptr;
        pModule->Delete();
        return 0;
    }
    // Only queues the event; no listener runs inside this call. That lets a module post from its
    // own OnEvent without being re-entered.
    int PostEvent(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                  std::intptr_t p4, std::intptr_t p5) override
    {
        m_Queue.push_back({nSender, nCategory, nId, p1, p2, p3, p4, p5});
        return 0;
    }
    int PostEventShort(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                       std::intptr_t p4) override
    {
        return PostEvent(nSender, nCategory, nId, p1, p2, p3, p4, 0);
    }
    // Runs until the queue is empty, so events that listeners post during delivery go out in the
    // same call and count in the result.
    int Pump()
    {
        int n = 0;
        while (!m_Queue.empty())
        {
            // Copied because pop_front destroys the queued element. It leaves the queue before
            // delivery, so a nested Pump would not deliver it again.
            SModuleEvent event = m_Queue.front();
            m_Queue.pop_front();
            m_Events.Deliver(event);
            ++n;
        }
        return n;
    }

private:
    // Held by reference: the event manager has to outlive this object, which the declaration order
    // in main ensures.
    CEventManager& m_Events;
    IModule* m_pModule = nullptr;
    int m_nId = -1;
    std::deque<SModuleEvent> m_Queue;
};

// Sent events are dropped and reported as 0, unlike posted ones, which the module manager queues.
// Both logger getters return null, so a module running here has to cope without loggers.
class CKernel final : public IKernel
{
public:
    explicit CKernel(CModuleManager& manager) : m_Manager(manager) {}
    IModuleManager* GetModuleManager() override { return &m_Manager; }
    int SendEvent(int, int, int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                  std::intptr_t) override
    {
        return 0;
    }
    int SendEventShort(int, int, int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override
    {
        return 0;
    }
    ILogger* GetLogger() override { return nullptr; }
    IAssertLogger* GetAssertLogger() override { return nullptr; }

private:
    CModuleManager& m_Manager;
};

int Fail(const char* pszWhat)
{
    // dlerror returns the latest loader error and clears it, so it is called once and kept. With
    // no error pending it is null and only pszWhat is printed.
    const char* pszError = dlerror();
    std::fprintf(stderr, "minimal host: %s%s%s\n", pszWhat, pszError != nullptr ? ": " : "",
                 pszError != nullptr ? pszError : "");
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    const char* pszModule = argc > 1 ? argv[1] : QUESTOR_MODULE;
    // RTLD_NOW resolves every symbol here, so an unresolved one fails the load rather than a later
    // call. RTLD_LOCAL keeps the module's symbols from resolving references in libraries loaded
    // afterwards.
    void* pLibrary = dlopen(pszModule, RTLD_NOW | RTLD_LOCAL);
    if (pLibrary == nullptr)
        return Fail("cannot load the module");
    auto pfnCreate = reinterpret_cast<PFN_CreateQuestor>(dlsym(pLibrary, "CreateQuestor"));
    if (pfnCreate == nullptr)
        return Fail("no CreateQuestor");

    // Declared outside the block so that it survives it. The block destroys the kernel and both
    // managers before dlclose unmaps the library's code.
    int nExit = 0;
    {
        CEventManager events;
        CModuleManager manager(events);
        CKernel kernel(manager);
        IQuestor* pQuestor = pfnCreate(&kernel, &manager, "Questor");
        // A cross-cast from one interface of the object to another. It yields null for a null
        // pQuestor too, and the check below covers both cases.
        auto* pListener = dynamic_cast<IEventListener*>(pQuestor);
        if (pQuestor == nullptr || pListener == nullptr)
            return Fail("the module was not created");
        constexpr int kModuleId = 1;
        // The module and the manager get the same id, because ReleaseModule refuses any other.
        pQuestor->SetId(kModuleId);
        manager.SetModule(pQuestor, kModuleId);
        pListener->SubscribeEvents(&events);
        std::printf("module %s created, %zu event subscriptions\n", pQuestor->GetName(), events.Count());

        // The fields follow the order PostEvent fills in: sender 0, category 2, id 1. The event
        // goes straight to OnEvent, so it arrives whatever the module subscribed to; Pump then
        // delivers what the module posted in response.
        SModuleEvent start{0, 2, 1, 0, 0, 0, 0, 0};
        pListener->OnEvent(&start);
        std::printf("started, %d posted events delivered\n", manager.Pump());
        SModuleEvent stop{0, 2, 4, 0, 0, 0, 0, 0};
        pListener->OnEvent(&stop);
        manager.Pump();
        std::printf("stopped\n");
        // Done while the module still exists, so the event manager is not left with a pointer to a
        // released listener.
        pListener->UnsubscribeEvents(&events);
        nExit = pQuestor->Release() == 0 ? 0 : 1;
        std::printf("released\n");
    }
    if (dlclose(pLibrary) != 0)
        return Fail("cannot unload the module");
    return nExit;
}
