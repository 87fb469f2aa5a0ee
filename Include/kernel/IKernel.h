#pragma once
// The host kernel handed to CreateQuestor.
#include <cstdint>

class IModuleManager;
class ILogger;
class IAssertLogger;

class IKernel
{
public:
    // the kernel's module manager.
    virtual IModuleManager* GetModuleManager() = 0;
    // (sender id, target id, category, id, p1..p5) delivers one event at once to the target module.
    virtual int SendEvent(int nSender, int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                          std::intptr_t p3, std::intptr_t p4, std::intptr_t p5) = 0;
    // (sender id, target id, category, id, p1..p4) the same with four parameters.
    virtual int SendEventShort(int nSender, int nTarget, int nCategory, int nId, std::intptr_t p1,
                               std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) = 0;
    // the log channel, or null.
    virtual ILogger* GetLogger() = 0;
    // the assertion channel, or null.
    virtual IAssertLogger* GetAssertLogger() = 0;

protected:
    ~IKernel() = default;
};
