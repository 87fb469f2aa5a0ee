#pragma once
// The host framework's interface of a loadable module. Every host module implements it, and so does
// this module (through TModuleHelper).
#include <cstdint>

class IKernel;
class IModuleManager;

class IModule
{
public:
    // (kernel, owning manager) keeps both and resets the id to -1; negative on failure.
    virtual int Init(IKernel* pKernel, IModuleManager* pManager) = 0;
    // asks the owning manager to unload this module, or deletes it when it was never registered.
    virtual int Release() = 0;
    // destroys and frees the object.
    virtual void Delete() = 0;
    // the owning module manager.
    virtual IModuleManager* GetModuleManager() = 0;
    // (name) sets the module name.
    virtual void SetName(const char* pszName) = 0;
    // the module name.
    virtual const char* GetName() = 0;
    // (id) sets the module id.
    virtual void SetId(int nId) = 0;
    // the module id, -1 until the host sets it.
    virtual int GetId() = 0;
    // 1 for a usable module.
    virtual int IsValid() = 0;
    // the interface version.
    virtual int GetVersion() = 0;
    // (category, id, p1..p5) posts through the owning manager; -1 without one.
    virtual int PostToOwner(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                            std::intptr_t p4, std::intptr_t p5) = 0;
    // (category, id, p1..p4) the same with four parameters.
    virtual int PostToOwnerShort(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                                 std::intptr_t p4) = 0;
    // (category, id, p1..p5) posts through the kernel's manager; -1 without kernel or manager.
    virtual int PostEvent(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                          std::intptr_t p4, std::intptr_t p5) = 0;
    // (category, id, p1..p4) the same with four parameters.
    virtual int PostEventShort(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                               std::intptr_t p4) = 0;
    // (target id, category, id, p1..p5) sends at once through the kernel; -1 without a kernel.
    virtual int SendEventTo(int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                            std::intptr_t p3, std::intptr_t p4, std::intptr_t p5) = 0;
    // (target id, category, id, p1..p4) the same with four parameters.
    virtual int SendEventToShort(int nTarget, int nCategory, int nId, std::intptr_t p1, std::intptr_t p2,
                                 std::intptr_t p3, std::intptr_t p4) = 0;
    // six arguments; does nothing and returns 0.
    virtual int PostEventEx(int nCategory, int nId, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                            std::intptr_t p4) = 0;

protected:
    ~IModule() = default;
};
