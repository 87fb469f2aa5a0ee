#pragma once
// The reference host's kernel, module manager, event manager and log channels. Posted events are
// queued and delivered in order by Pump(), as a host's message pump would after the current call
// into the module returns; sent events are delivered at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kernel/IAssertLogger.h"
#include "kernel/IEventListener.h"
#include "kernel/IEventManager.h"
#include "kernel/IKernel.h"
#include "kernel/ILogger.h"
#include "kernel/IModule.h"
#include "kernel/IModuleManager.h"

class CTranscript;

class CHostEventManager final : public IEventManager
{
public:
    struct SSubscription
    {
        int nCategory;
        int nId;
        int nModuleId;
        IEventListener* pListener;
    };

    int Subscribe(int nCategory, int nId, int nModuleId, IEventListener* pListener) override;
    int Unsubscribe(int nCategory, int nId, int nModuleId) override;

    const std::vector<SSubscription>& Subscriptions() const { return m_Subscriptions; }
    // Listeners of (category, id), in subscription order.
    std::vector<IEventListener*> ListenersOf(int nCategory, int nId) const;
    // The listener a module subscribed with, or null.
    IEventListener* ListenerOfModule(int nModuleId) const;

private:
    std::vector<SSubscription> m_Subscriptions;
};

class CHostModuleManager final : public IModuleManager
{
public:
    CHostModuleManager(CTranscript& transcript, CHostEventManager& events)
        : m_Transcript(transcript), m_Events(events)
    {
    }
    IModule* FindModule(const char* pszName) override;
    IModule* CreateModule(const char* pszTypeName) override;
    int ReleaseModule(const char* pszName, int nModuleId) override;
    int PostEvent(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                  std::intptr_t p4, std::intptr_t p5) override;
    int PostEventShort(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                       std::intptr_t p4) override;

    // (type name, instance) CreateModule of that name answers the instance (the host keeps owning it).
    void AddModuleType(const char* pszTypeName, IModule* pInstance);
    // (type name, factory) CreateModule of that name answers a new instance from the factory (null
    // when it makes none), registered under the type name with the next id; the factory's owner
    // keeps the instance, and ReleaseModule unregisters it and calls its Delete.
    void AddModuleFactory(const char* pszTypeName, std::function<IModule*()> create);
    // Registers a module under a name and gives it the next id; returns the id.
    int Register(const char* pszName, IModule* pModule);
    // Forgets a module (the test removes a host module before start-up).
    void Unregister(const char* pszName);
    IModule* ModuleById(int nId) const;
    // Delivers queued events until the queue is empty; returns how many were delivered.
    int Pump();
    std::size_t QueuedCount() const { return m_Queue.size(); }
    // The posted events not delivered yet, oldest first.
    const std::deque<SModuleEvent>& Queued() const { return m_Queue; }
    // How often FindModule was asked for that name (found or not).
    int LookupCount(const std::string& strName) const;
    // Delivers one event to every listener of its pair; the result of the last listener.
    int Deliver(const SModuleEvent& event);

private:
    struct SEntry
    {
        std::string strName;
        int nId;
        IModule* pModule;
    };

    CTranscript& m_Transcript;
    CHostEventManager& m_Events;
    std::vector<SEntry> m_Modules;
    std::vector<SEntry> m_Types;
    std::vector<std::pair<std::string, std::function<IModule*()>>> m_Factories;
    std::deque<SModuleEvent> m_Queue;
    std::map<std::string, int> m_Lookups;
    int m_nNextId = 1;
};

class CHostLogger final : public ILogger
{
public:
    explicit CHostLogger(CTranscript& transcript) : m_Transcript(transcript) {}
    void Log(int nLevel, const char* pszFile, int nLine, const char* pszFormat, ...) override
        QUESTOR_PRINTF_FORMAT(5, 6);

private:
    CTranscript& m_Transcript;
};

class CHostAssertLogger final : public IAssertLogger
{
public:
    explicit CHostAssertLogger(CTranscript& transcript) : m_Transcript(transcript) {}
    void Write(const char* pszChannel, const char* pszFormat, ...) override QUESTOR_PRINTF_FORMAT(3, 4);

private:
    CTranscript& m_Transcript;
};

class CHostKernel final : public IKernel
{
public:
    CHostKernel(CTranscript& transcript, CHostModuleManager& manager, CHostEventManager& events)
        : m_Transcript(transcript), m_Manager(manager), m_Events(events), m_Logger(transcript),
          m_AssertLogger(transcript)
    {
    }
    IModuleManager* GetModuleManager() override { return m_bHasManager ? &m_Manager : nullptr; }
    int SendEvent(int nSender, int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                  std::intptr_t p3, std::intptr_t p4, std::intptr_t p5) override;
    int SendEventShort(int nSender, int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                       std::intptr_t p3, std::intptr_t p4) override;
    ILogger* GetLogger() override { return m_bHasLogger ? &m_Logger : nullptr; }
    IAssertLogger* GetAssertLogger() override { return m_bHasLogger ? &m_AssertLogger : nullptr; }

    // (module id, listener) the listener that the events sent to that module id reach when no
    // subscription of the id names one (a host module that subscribes nothing of its own).
    void SetModuleListener(int nModuleId, IEventListener* pListener)
    {
        m_ModuleListeners.push_back({nModuleId, pListener});
    }
    // A test can take the module manager or the log channels away.
    void SetHasManager(bool b) { m_bHasManager = b; }
    void SetHasLoggers(bool b) { m_bHasLogger = b; }

private:
    CTranscript& m_Transcript;
    CHostModuleManager& m_Manager;
    CHostEventManager& m_Events;
    CHostLogger m_Logger;
    CHostAssertLogger m_AssertLogger;
    bool m_bHasManager = true;
    bool m_bHasLogger = true;
    struct SModuleListener
    {
        int nModuleId;
        IEventListener* pListener;
    };
    std::vector<SModuleListener> m_ModuleListeners;

    // The listener of the events sent to a module id, or null.
    IEventListener* TargetListener(int nTarget) const;
};

// A parameter for the transcript: the number, or "<address>" for a non-null pointer.
std::string DescribeParam(std::intptr_t p, bool bPointer);
// "(cat,id) p1,p2,p3,p4" for the transcript; the parameters that carry pointers by the event
// vocabulary (the payload of a server-style message, the row of the accept action) as addresses.
std::string DescribeEvent(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                          std::intptr_t p4);
