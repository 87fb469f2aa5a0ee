#pragma once
// The host's module manager: finds, creates and releases host modules and posts events to every
// subscribed listener.
#include <cstdint>

class IModule;

class IModuleManager
{
public:
    // (module name) the loaded module of that name, or null.
    virtual IModule* FindModule(const char* pszName) = 0;
    // (module type name) a new instance of that host module, or null.
    virtual IModule* CreateModule(const char* pszTypeName) = 0;
    // (module name, module id) unloads that module instance; the result is passed back by IModule::Release.
    virtual int ReleaseModule(const char* pszName, int nModuleId) = 0;
    // (sender id, category, id, p1..p5) delivers the event to every listener of (category, id), the sender included.
    virtual int PostEvent(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                          std::intptr_t p3, std::intptr_t p4, std::intptr_t p5) = 0;
    // (sender id, category, id, p1..p4) the same with four parameters.
    virtual int PostEventShort(int nSender, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                               std::intptr_t p3, std::intptr_t p4) = 0;

protected:
    ~IModuleManager() = default;
};
