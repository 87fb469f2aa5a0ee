/*
 * Keeps the modules and event subscriptions in plain lists and routes events between them, writing
 * a transcript line for creations, releases, posts, sends and log calls. A posted event waits in
 * the module manager's queue until Pump takes it out and Deliver hands it to the listeners
 * subscribed to its category and id. A sent event skips the queue: the kernel finds one listener
 * by module id and calls it before returning. Both routes read the event manager's subscription
 * list, which a module's release also clears of that module's entries. The transcript line is
 * written before the action, so whatever a listener reports comes after it.
 */
#include "HostKernel.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Transcript.h"

namespace
{
std::string FormatV(const char* pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        return {};
    char sz[4096];
    // The size limit cuts longer text to 4095 characters and the terminating null, so a long log
    // line is shortened in the transcript.
    std::vsnprintf(sz, sizeof(sz), pszFormat, args);
    return sz;
}
} // namespace

namespace
{
// The parameters that the event vocabulary gives a pointer (bit 0 for p1): a server-style message
// (2700, any type) carries its payload in p1 and p2, the accept action (3100, 2) the host's row in
// p4. An address is known by its slot, never by its size: a 32-bit address, or one of a heap low in
// a 64-bit address space, is as small as an id.
struct SPointerSlots
{
    int nCategory;
    int nId;  // -1: every id of the category
    unsigned nSlots;
};
// Bit n stands for parameter n+1: 0x3 sets bits 0 and 1 and marks p1 and p2, 0x8 sets bit 3 and
// marks p4.
constexpr SPointerSlots kPointerSlots[] = {{2700, -1, 0x3u}, {3100, 2, 0x8u}};

unsigned PointerSlotsOf(int nCategory, int nId)
{
    // The first matching row decides, so a row for one id of a category would have to stand before
    // that category's -1 row.
    for (const SPointerSlots& slots : kPointerSlots)
        if (slots.nCategory == nCategory && (slots.nId == -1 || slots.nId == nId))
            return slots.nSlots;
    return 0;
}
} // namespace

std::string DescribeParam(std::intptr_t p, bool bPointer)
{
    // An address differs from run to run: it is shown as such, a null one as 0.
    if (bPointer && p != 0)
        return "<address>";
    return std::to_string(static_cast<long long>(p));
}

std::string DescribeEvent(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                          std::intptr_t p4)
{
    const unsigned nSlots = PointerSlotsOf(nCategory, nId);
    // Event (3100, 2) with parameters 5, 0, 0 and a non-null row has mask 0x8 and reads "(3100,2)
    // 5,0,0,<address>"; with id 3 no row matches and p4 would be printed as a number.
    return "(" + std::to_string(nCategory) + "," + std::to_string(nId) + ") " + DescribeParam(p1, (nSlots & 0x1u) != 0) +
           "," + DescribeParam(p2, (nSlots & 0x2u) != 0) + "," + DescribeParam(p3, (nSlots & 0x4u) != 0) + "," +
           DescribeParam(p4, (nSlots & 0x8u) != 0);
}

int CHostEventManager::Subscribe(int nCategory, int nId, int nModuleId, IEventListener* pListener)
{
    // Duplicates are kept: a listener subscribed twice to the same pair is called twice for one
    // delivered event.
    m_Subscriptions.push_back({nCategory, nId, nModuleId, pListener});
    return 0;
}

int CHostEventManager::Unsubscribe(int nCategory, int nId, int nModuleId)
{
    for (auto it = m_Subscriptions.begin(); it != m_Subscriptions.end(); ++it)
    {
        if (it->nCategory == nCategory && it->nId == nId && it->nModuleId == nModuleId)
        {
            // Only the first match goes, so a double subscription needs two calls. The erase
            // invalidates the iterator, hence the break.
            m_Subscriptions.erase(it);
            break;
        }
    }
    return 0;
}

// The result is a list of its own, so a listener that subscribes or unsubscribes during Deliver
// does not disturb the loop there; the change counts from the next event.
std::vector<IEventListener*> CHostEventManager::ListenersOf(int nCategory, int nId) const
{
    std::vector<IEventListener*> result;
    for (const SSubscription& s : m_Subscriptions)
        if (s.nCategory == nCategory && s.nId == nId)
            result.push_back(s.pListener);
    return result;
}

IEventListener* CHostEventManager::ListenerOfModule(int nModuleId) const
{
    for (const SSubscription& s : m_Subscriptions)
        if (s.nModuleId == nModuleId)
            return s.pListener;
    return nullptr;
}

IModule* CHostModuleManager::FindModule(const char* pszName)
{
    if (pszName == nullptr)
        return nullptr;
    // Counted before the search, so names that are not found are counted too.
    ++m_Lookups[pszName];
    for (const SEntry& e : m_Modules)
        if (e.strName == pszName)
            return e.pModule;
    return nullptr;
}

int CHostModuleManager::LookupCount(const std::string& strName) const
{
    const auto it = m_Lookups.find(strName);
    return it != m_Lookups.end() ? it->second : 0;
}

IModule* CHostModuleManager::CreateModule(const char* pszTypeName)
{
    m_Transcript.Add(std::string("module.create ") + (pszTypeName != nullptr ? pszTypeName : "(null)"));
    if (pszTypeName == nullptr)
        return nullptr;
    // Fixed instances come before factories. They are answered as they are, without being
    // registered or given an id here.
    for (const SEntry& e : m_Types)
        if (e.strName == pszTypeName)
            return e.pModule;
    for (const auto& [strName, create] : m_Factories)
    {
        if (strName != pszTypeName)
            continue;
        IModule* pModule = create();
        // Register calls SetId on the module, so a null from the factory must not reach it.
        if (pModule != nullptr)
            Register(pszTypeName, pModule);
        return pModule;
    }
    return nullptr;
}

void CHostModuleManager::AddModuleFactory(const char* pszTypeName, std::function<IModule*()> create)
{
    m_Factories.emplace_back(pszTypeName, std::move(create));
}

void CHostModuleManager::AddModuleType(const char* pszTypeName, IModule* pInstance)
{
    m_Types.push_back({pszTypeName, -1, pInstance});
}

// Name and id must both match, otherwise nothing changes and the result is -1. Events the module
// has already posted stay in the queue.
int CHostModuleManager::ReleaseModule(const char* pszName, int nModuleId)
{
    m_Transcript.Add(std::string("module.release ") + (pszName != nullptr ? pszName : "(null)") + " id=" +
                     std::to_string(nModuleId));
    for (auto it = m_Modules.begin(); it != m_Modules.end(); ++it)
    {
        if (it->nId == nModuleId && pszName != nullptr && it->strName == pszName)
        {
            // Taken out first, because the erase ends the iterator's validity.
            IModule* pModule = it->pModule;
            m_Modules.erase(it);
            // Drop the module's subscriptions before it goes.
            std::vector<CHostEventManager::SSubscription> subs = m_Events.Subscriptions();
            // The loop walks a copy since Unsubscribe erases from the live list. A duplicate
            // subscription appears twice in the copy, so both entries are removed.
            for (const auto& s : subs)
                if (s.nModuleId == nModuleId)
                    m_Events.Unsubscribe(s.nCategory, s.nId, s.nModuleId);
            // Delete comes last, when neither FindModule nor the subscriptions lead to the module
            // any more.
            pModule->Delete();
            return 0;
        }
    }
    return -1;
}

int CHostModuleManager::PostEvent(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                                  std::intptr_t p3, std::intptr_t p4, std::intptr_t p5)
{
    m_Transcript.Add("post " + DescribeEvent(nCategory, nId, p1, p2, p3, p4) + "," + DescribeParam(p5, false) +
                     " sender=" + std::to_string(nSender));
    m_Queue.push_back({nSender, nCategory, nId, p1, p2, p3, p4, p5});
    return 0;
}

int CHostModuleManager::PostEventShort(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                                       std::intptr_t p3, std::intptr_t p4)
{
    m_Transcript.Add("post " + DescribeEvent(nCategory, nId, p1, p2, p3, p4) + " sender=" + std::to_string(nSender));
    // The fifth parameter is queued as 0, while the transcript line leaves it out; that tells a
    // short post from a full one with p5 = 0.
    m_Queue.push_back({nSender, nCategory, nId, p1, p2, p3, p4, 0});
    return 0;
}

int CHostModuleManager::Register(const char* pszName, IModule* pModule)
{
    // Ids count up from 1 and are not handed out again after a release.
    const int nId = m_nNextId++;
    m_Modules.push_back({pszName, nId, pModule});
    pModule->SetId(nId);
    return nId;
}

// Removes only the first entry of that name; the module's subscriptions stay and its Delete is not
// called.
void CHostModuleManager::Unregister(const char* pszName)
{
    for (auto it = m_Modules.begin(); it != m_Modules.end(); ++it)
    {
        if (it->strName == pszName)
        {
            m_Modules.erase(it);
            return;
        }
    }
}

IModule* CHostModuleManager::ModuleById(int nId) const
{
    for (const SEntry& e : m_Modules)
        if (e.nId == nId)
            return e.pModule;
    return nullptr;
}

int CHostModuleManager::Deliver(const SModuleEvent& event)
{
    int nResult = 0;
    for (IEventListener* pListener : m_Events.ListenersOf(event.nCategory, event.nId))
    {
        // OnEvent gets a non-const pointer, so each listener receives a fresh copy and cannot
        // change what the next one sees.
        SModuleEvent copy = event;
        nResult = pListener->OnEvent(&copy);
    }
    return nResult;
}

int CHostModuleManager::Pump()
{
    int nCount = 0;
    while (!m_Queue.empty())
    {
        // Copied and popped before delivery, because a listener may post more events. Those join
        // the end of the queue and are delivered by this same call, so the loop ends only once
        // listeners stop posting.
        const SModuleEvent event = m_Queue.front();
        m_Queue.pop_front();
        Deliver(event);
        // Events that no listener subscribed to count as well.
        ++nCount;
    }
    return nCount;
}

void CHostLogger::Log(int nLevel, const char* pszFile, int nLine, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const std::string strText = FormatV(pszFormat, args);
    va_end(args);
    m_Transcript.Add("log level=" + std::to_string(nLevel) + " " + (pszFile != nullptr ? pszFile : "") + ":" +
                     std::to_string(nLine) + " " + strText);
}

void CHostAssertLogger::Write(const char* pszChannel, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const std::string strText = FormatV(pszFormat, args);
    va_end(args);
    m_Transcript.Add(std::string("assert ") + (pszChannel != nullptr ? pszChannel : "") + " " + strText);
}

// A subscription wins over an entry from SetModuleListener, whatever event it was made for. Among
// several entries for one id the earliest is used.
IEventListener* CHostKernel::TargetListener(int nTarget) const
{
    if (IEventListener* pListener = m_Events.ListenerOfModule(nTarget))
        return pListener;
    for (const SModuleListener& entry : m_ModuleListeners)
        if (entry.nModuleId == nTarget)
            return entry.pListener;
    return nullptr;
}

int CHostKernel::SendEvent(int nSender, int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                           std::intptr_t p3, std::intptr_t p4, std::intptr_t p5)
{
    m_Transcript.Add("send " + DescribeEvent(nCategory, nId, p1, p2, p3, p4) + "," + DescribeParam(p5, false) +
                     " sender=" + std::to_string(nSender) + " target=" + std::to_string(nTarget));
    IEventListener* pListener = TargetListener(nTarget);
    // An event without a receiver is still in the transcript; its result of 0 looks the same as a
    // listener answering 0.
    if (pListener == nullptr)
        return 0;
    // The event lives on the stack, so the listener may use the pointer only during the call.
    SModuleEvent event{nSender, nCategory, nId, p1, p2, p3, p4, p5};
    return pListener->OnEvent(&event);
}

int CHostKernel::SendEventShort(int nSender, int nTarget, int nCategory, int nId, std::intptr_t p1,
                                std::intptr_t p2, std::intptr_t p3, std::intptr_t p4)
{
    m_Transcript.Add("send " + DescribeEvent(nCategory, nId, p1, p2, p3, p4) + " sender=" + std::to_string(nSender) +
                     " target=" + std::to_string(nTarget));
    IEventListener* pListener = TargetListener(nTarget);
    if (pListener == nullptr)
        return 0;
    SModuleEvent event{nSender, nCategory, nId, p1, p2, p3, p4, 0};
    return pListener->OnEvent(&event);
}
