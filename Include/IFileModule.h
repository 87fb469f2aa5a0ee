#pragma once
// The host's file access.
#include "kernel/IModule.h"

class IFileModule : public IModule
{
public:
    // (path, access mode; the module passes 3) true when the file exists and allows that access.
    virtual bool Exists(const char* pszPath, int nMode) = 0;

protected:
    ~IFileModule() = default;
};
