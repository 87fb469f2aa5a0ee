#include "Platform.h"
#include "PlatformShared.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
using platform_shared::CopyOut;
using platform_shared::ManualTickFlag;
using platform_shared::ManualTickValue;

// The directory that system libraries are loaded from.
const char* SystemLibraryDirectory()
{
#if defined(__x86_64__)
    return "/usr/lib/x86_64-linux-gnu";
#elif defined(__aarch64__)
    return "/usr/lib/aarch64-linux-gnu";
#else
    return "/usr/lib";
#endif
}

std::string Trim(const std::string& s)
{
    const char* pszSpace = " \t\r\n";
    const std::size_t nFirst = s.find_first_not_of(pszSpace);
    if (nFirst == std::string::npos)
        return {};
    const std::size_t nLast = s.find_last_not_of(pszSpace);
    return s.substr(nFirst, nLast - nFirst + 1);
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// The longest head of a profile line that is kept; the rest of a longer line is skipped.
constexpr std::size_t kProfileLineMax = 4096;

// (file, line) reads the next line whole (its head up to kProfileLineMax bytes, without the line
// end), so that the tail of a long line is never taken for a line of its own; false at the end.
bool ReadProfileLine(FILE* pFile, std::string& strLine)
{
    strLine.clear();
    int c = std::fgetc(pFile);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(pFile))
    {
        if (strLine.size() < kProfileLineMax)
            strLine.push_back(static_cast<char>(c));
    }
    return true;
}
} // namespace

std::uint32_t PlatformGetTickMs()
{
    if (ManualTickFlag().load())
        return ManualTickValue().load();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

void PlatformSetManualTick(int bManual, std::uint32_t dwTickMs)
{
    ManualTickValue().store(dwTickMs);
    ManualTickFlag().store(bManual != 0);
}

bool PlatformLocalTime(std::int64_t tValue, std::tm* pOut)
{
    if (pOut == nullptr)
        return false;
    const time_t t = static_cast<time_t>(tValue);
    return localtime_r(&t, pOut) != nullptr;
}

std::int64_t PlatformMakeTime(std::tm* pTime)
{
    if (pTime == nullptr)
        return -1;
    return static_cast<std::int64_t>(mktime(pTime));
}

std::int64_t PlatformFileSize(const char* pszPath)
{
    if (pszPath == nullptr)
        return -1;
    struct stat st{};
    if (stat(pszPath, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool PlatformDeleteFile(const char* pszPath)
{
    return pszPath != nullptr && unlink(pszPath) == 0;
}

void PlatformYield()
{
    sched_yield();
}

void PlatformReadProfileString(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszOut,
                               std::size_t nOutSize)
{
    CopyOut(pszDefault != nullptr ? pszDefault : "", pszOut, nOutSize);
    const char* pszPath = std::getenv("QUESTOR_PROFILE_PATH");
    if (pszPath == nullptr || *pszPath == '\0' || pszSection == nullptr || pszKey == nullptr)
        return;
    // Only a regular file is read: a device or a pipe named by the setting could block the load or
    // never end.
    const int fd = open(pszPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st{};
    FILE* pFile = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? fdopen(fd, "r") : nullptr;
    if (pFile == nullptr)
    {
        close(fd);
        return;
    }
    std::string strRaw;
    bool bInSection = false;
    while (ReadProfileLine(pFile, strRaw))
    {
        const std::string strLine = Trim(strRaw);
        if (strLine.empty() || strLine[0] == ';')
            continue;
        if (strLine.front() == '[')
        {
            const std::size_t nEnd = strLine.find(']');
            bInSection = nEnd != std::string::npos && EqualsNoCase(Trim(strLine.substr(1, nEnd - 1)), pszSection);
            continue;
        }
        const std::size_t nEq = strLine.find('=');
        if (bInSection && nEq != std::string::npos && EqualsNoCase(Trim(strLine.substr(0, nEq)), pszKey))
        {
            CopyOut(Trim(strLine.substr(nEq + 1)), pszOut, nOutSize);
            break;
        }
    }
    std::fclose(pFile);
}

void* PlatformLoadSystemLibrary(const char* pszFileName)
{
    if (pszFileName == nullptr || *pszFileName == '\0' || std::strchr(pszFileName, '/') != nullptr ||
        std::strchr(pszFileName, '\\') != nullptr || std::strcmp(pszFileName, "..") == 0)
        return nullptr;
    const std::string strPath = std::string(SystemLibraryDirectory()) + "/" + pszFileName;
    return dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* PlatformGetProcAddress(void* pLibrary, const char* pszName)
{
    if (pLibrary == nullptr || pszName == nullptr)
        return nullptr;
    return dlsym(pLibrary, pszName);
}
