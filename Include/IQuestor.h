#pragma once
// The task module's interface: the IModule operations, then the task queries and services that the
// host and other modules use, then the virtual destructor.
#include "kernel/IModule.h"

class IQuestor : public IModule
{
public:
    virtual ~IQuestor() = default;
};

// The library's one export: (kernel, owning module manager, module name) creates and initialises the
// module object; null when that fails.
extern "C" __attribute__((visibility("default"))) IQuestor* CreateQuestor(IKernel* pKernel, IModuleManager* pManager,
                                                                         const char* pszName);
using PFN_CreateQuestor = IQuestor* (*)(IKernel*, IModuleManager*, const char*);
