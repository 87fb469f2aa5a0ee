#pragma once
// What the reference host, questor-run and the tests do differently on the two systems, behind one
// interface with one implementation a system (HostSystemPosix.cpp, HostSystemWin32.cpp): loading the
// module library, the GBK text conversion, binary standard output, the environment and the local
// zone of a test, and running a helper program.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace host_system
{
// (path, out error or null) loads a library, or null with the system's reason.
void* OpenLibrary(const std::string& strPath, std::string* pError);
// An entry point of a loaded library, or null.
void* LibrarySymbol(void* pLibrary, const char* pszName);
void CloseLibrary(void* pLibrary);
// True while the library of the path is loaded in this process (without loading it).
bool IsLibraryLoaded(const std::string& strPath);
// True when a library of the file name in the directory is mapped into this process.
bool IsLibraryMappedFrom(const std::string& strFileName, const std::string& strDirectory);
// A library every installation of the system has in its library directory, and one of its entry points.
const char* SystemLibraryName();
const char* SystemLibrarySymbol();

// GBK (code page 936) bytes to UTF-8; bytes that do not convert are written as \xNN.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 to GBK; characters without a GBK form become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// The stream writes its bytes as they are: a line ends in a line feed on every system.
void UseBinaryOutput(std::FILE* pStream);

void SetEnvironmentValue(const char* pszName, const char* pszValue);
void UnsetEnvironmentValue(const char* pszName);
int ProcessId();

// The local zone (a zone name such as "Europe/Berlin") of the dates a test makes and the module
// reads. Where the process can switch its zone, PinLocalZone and UseLocalZone switch it and
// UseLocalZone answers true; where the zone is the one the process started with (TZ in its
// environment), they switch nothing and UseLocalZone answers whether that is the zone asked for, so
// each zone's cases run in a process of that zone. ClearLocalZone returns to the system's zone.
void PinLocalZone(const char* pszZone);
bool UseLocalZone(const char* pszZone);
void ClearLocalZone();

// (program and arguments, file for its standard output) runs the program and waits; its exit code,
// or -1 when it could not run or did not exit.
int RunProgram(const std::vector<std::string>& args, const std::string& strOutputFile);
// (directory) paths in the directory, made for the purpose, that exist but are not regular files
// (a directory, a device, a pipe nobody writes to).
std::vector<std::string> NonRegularFiles(const std::string& strDirectory);
} // namespace host_system
