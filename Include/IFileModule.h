#pragma once
// The host's file access.
#include "kernel/IModule.h"

// An open file of the host's file module.
class IFile
{
public:
    // (buffer, size) reads up to size bytes from the current position; the number of bytes read
    // (fewer at the end of the file, 0 on a bad argument).
    virtual int Read(void* pBuffer, int nSize) = 0;
    // (buffer, size) writes size bytes at the current position; the number of bytes written.
    virtual int Write(const void* pBuffer, int nSize) = 0;
    // closes the file and frees it; the pointer is invalid afterwards.
    virtual void Close() = 0;

protected:
    ~IFile() = default;
};

class IFileModule : public IModule
{
public:
    // (path, access mode; the module passes 3) true when the file exists and allows that access.
    virtual bool Exists(const char* pszPath, int nMode) = 0;
    // (path, 1 to read or 2 to write it anew) the open file, or null; the caller closes it.
    virtual IFile* Open(const char* pszPath, int nMode) = 0;

protected:
    ~IFileModule() = default;
};
