#pragma once
// The task module's interface: the IModule operations, then the task queries and services that the
// host and other modules use, then the virtual destructor.
#include "kernel/IModule.h"

class IQuestor : public IModule
{
public:
    // (task id) CanAcceptTask with the level check and no extra done id.
    virtual int CanAcceptTaskNow(int nTaskId) = 0;
    // (task id, level check flag, extra done id or -1) 1 when the player may accept the task, else 0.
    virtual int CanAcceptTask(int nTaskId, int nLevelCheck, int nExtraDoneId) = 0;

    virtual ~IQuestor() = default;
};

// The library's one export: (kernel, owning module manager, module name) creates and initialises the
// module object; null when that fails.
extern "C" __attribute__((visibility("default"))) IQuestor* CreateQuestor(IKernel* pKernel, IModuleManager* pManager,
                                                                         const char* pszName);
using PFN_CreateQuestor = IQuestor* (*)(IKernel*, IModuleManager*, const char*);
