#include "Platform.h"
#include "PlatformShared.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Local time goes through the Win32 time-zone API (the zone of the system, with the rule of each
// year), not the C runtime: the runtime reads only POSIX-style TZ strings and converts no time before
// 1970, which a 32-bit time value can hold.

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

namespace
{
using platform_shared::CopyOut;
using platform_shared::ManualTickFlag;
using platform_shared::ManualTickValue;

constexpr std::int64_t kTicksPerSecond = 10000000;            // FILETIME counts 100 ns
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;  // FILETIME's epoch to the time value's
constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar (month 1..12).
std::int64_t DaysFromCivil(std::int64_t nYear, int nMonth, int nDay)
{
    nYear -= nMonth <= 2 ? 1 : 0;
    const std::int64_t nEra = FloorDiv(nYear, 400);
    const std::int64_t nYearOfEra = nYear - nEra * 400;
    const std::int64_t nDayOfYear = (153 * (nMonth + (nMonth > 2 ? -3 : 9)) + 2) / 5 + nDay - 1;
    const std::int64_t nDayOfEra = nYearOfEra * 365 + nYearOfEra / 4 - nYearOfEra / 100 + nDayOfYear;
    return nEra * 146097 + nDayOfEra - 719468;
}

bool ToFileTime(std::int64_t tValue, FILETIME* pOut)
{
    if (tValue < -kSecondsFrom1601To1970 || tValue > INT64_MAX / kTicksPerSecond - kSecondsFrom1601To1970)
        return false;
    const auto nTicks = static_cast<std::uint64_t>((tValue + kSecondsFrom1601To1970) * kTicksPerSecond);
    pOut->dwLowDateTime = static_cast<DWORD>(nTicks & 0xFFFFFFFFu);
    pOut->dwHighDateTime = static_cast<DWORD>(nTicks >> 32);
    return true;
}

std::int64_t SecondsOf(const SYSTEMTIME& st)
{
    return DaysFromCivil(st.wYear, st.wMonth, st.wDay) * kSecondsPerDay + st.wHour * 3600 + st.wMinute * 60 +
           st.wSecond;
}

// (time value, out tm, out offset of local time from UTC in seconds) the local time in the system's
// zone under the rule of that year; false when the value is out of the system's range.
bool ToLocal(std::int64_t tValue, std::tm* pOut, std::int64_t* pOffset)
{
    FILETIME ft{};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (!ToFileTime(tValue, &ft) || !FileTimeToSystemTime(&ft, &utc))
        return false;
    TIME_ZONE_INFORMATION zone{};
    if (!GetTimeZoneInformationForYear(utc.wYear, nullptr, &zone) &&
        GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID)
        return false;
    if (!SystemTimeToTzSpecificLocalTime(&zone, &utc, &local))
        return false;
    const std::int64_t nOffset = SecondsOf(local) - SecondsOf(utc);
    *pOffset = nOffset;
    if (pOut != nullptr)
    {
        *pOut = std::tm{};
        pOut->tm_year = local.wYear - 1900;
        pOut->tm_mon = local.wMonth - 1;
        pOut->tm_mday = local.wDay;
        pOut->tm_hour = local.wHour;
        pOut->tm_min = local.wMinute;
        pOut->tm_sec = local.wSecond;
        pOut->tm_wday = local.wDayOfWeek;
        pOut->tm_yday = static_cast<int>(DaysFromCivil(local.wYear, local.wMonth, local.wDay) -
                                         DaysFromCivil(local.wYear, 1, 1));
        const bool bHasSummerTime = zone.DaylightDate.wMonth != 0 && zone.DaylightBias != 0;
        pOut->tm_isdst = bHasSummerTime && -nOffset / 60 == zone.Bias + zone.DaylightBias ? 1 : 0;
    }
    return true;
}

// The offset of local time from UTC at a time value, or false.
bool OffsetAt(std::int64_t tValue, std::int64_t* pOffset)
{
    return ToLocal(tValue, nullptr, pOffset);
}

// (path, out size or null) true for a regular file on a disk: neither a directory nor a device nor
// a pipe, whatever the name.
bool IsRegularFile(const char* pszPath, std::int64_t* pSize)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (pszPath == nullptr || !GetFileAttributesExA(pszPath, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return false;
    const HANDLE hFile = CreateFileA(pszPath, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const bool bDisk = GetFileType(hFile) == FILE_TYPE_DISK;
    CloseHandle(hFile);
    if (pSize != nullptr)
        *pSize = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    return bDisk;
}

DWORD BufferSize(std::size_t nOutSize)
{
    return nOutSize > MAXDWORD ? MAXDWORD : static_cast<DWORD>(nOutSize);
}
} // namespace

std::uint32_t PlatformGetTickMs()
{
    if (ManualTickFlag().load())
        return ManualTickValue().load();
    return static_cast<std::uint32_t>(GetTickCount());
}

void PlatformSetManualTick(int bManual, std::uint32_t dwTickMs)
{
    ManualTickValue().store(dwTickMs);
    ManualTickFlag().store(bManual != 0);
}

bool PlatformLocalTime(std::int64_t tValue, std::tm* pOut)
{
    std::int64_t nOffset = 0;
    return pOut != nullptr && ToLocal(tValue, pOut, &nOffset);
}

std::int64_t PlatformMakeTime(std::tm* pTime)
{
    if (pTime == nullptr)
        return -1;
    // The fields are normalised as mktime does (a month past December is in the next year, a day
    // past the month's end in the next month, and so on), counted as seconds of local time.
    const std::int64_t nMonths = static_cast<std::int64_t>(pTime->tm_mon);
    const std::int64_t nYear = 1900 + static_cast<std::int64_t>(pTime->tm_year) + FloorDiv(nMonths, 12);
    const int nMonth = static_cast<int>(nMonths - FloorDiv(nMonths, 12) * 12) + 1;
    const std::int64_t nLocal = (DaysFromCivil(nYear, nMonth, 1) + pTime->tm_mday - 1) * kSecondsPerDay +
                                static_cast<std::int64_t>(pTime->tm_hour) * 3600 +
                                static_cast<std::int64_t>(pTime->tm_min) * 60 + pTime->tm_sec;
    // The offsets in force a day before and a day after: a local time is valid under an offset that
    // holds at the time value it gives. Of two valid ones (the hour repeated when summer time ends)
    // tm_isdst picks; a local time that summer time skips is taken under the offset before the skip.
    std::int64_t nOffsetBefore = 0;
    std::int64_t nOffsetAfter = 0;
    if (!OffsetAt(nLocal - kSecondsPerDay, &nOffsetBefore) || !OffsetAt(nLocal + kSecondsPerDay, &nOffsetAfter))
        return -1;
    std::int64_t tValue = nLocal - nOffsetBefore;
    std::int64_t nCheck = 0;
    const bool bBeforeValid = OffsetAt(nLocal - nOffsetBefore, &nCheck) && nCheck == nOffsetBefore;
    const bool bAfterValid = OffsetAt(nLocal - nOffsetAfter, &nCheck) && nCheck == nOffsetAfter;
    if (bAfterValid && (!bBeforeValid || nOffsetBefore == nOffsetAfter ||
                        (pTime->tm_isdst >= 0 && (nOffsetAfter > nOffsetBefore) == (pTime->tm_isdst > 0))))
        tValue = nLocal - nOffsetAfter;
    std::int64_t nOffset = 0;
    if (!ToLocal(tValue, pTime, &nOffset))
        return -1;
    return tValue;
}

std::int64_t PlatformFileSize(const char* pszPath)
{
    std::int64_t nSize = -1;
    return IsRegularFile(pszPath, &nSize) ? nSize : -1;
}

bool PlatformDeleteFile(const char* pszPath)
{
    return pszPath != nullptr && DeleteFileA(pszPath) != 0;
}

void PlatformYield()
{
    SwitchToThread();
}

void PlatformReadProfileString(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszOut,
                               std::size_t nOutSize)
{
    const char* pszFallback = pszDefault != nullptr ? pszDefault : "";
    CopyOut(pszFallback, pszOut, nOutSize);
    if (pszSection == nullptr || pszKey == nullptr || pszOut == nullptr || nOutSize == 0)
        return;
    const char* pszPath = std::getenv("QUESTOR_PROFILE_PATH");
    if (pszPath == nullptr || *pszPath == '\0')
    {
        GetProfileStringA(pszSection, pszKey, pszFallback, pszOut, BufferSize(nOutSize));
        return;
    }
    // A private profile by a bare or relative name would be looked for in the Windows directory: the
    // setting is made a full path first, and read only when it names a regular file.
    char szFull[MAX_PATH];
    const DWORD nFull = GetFullPathNameA(pszPath, MAX_PATH, szFull, nullptr);
    if (nFull == 0 || nFull >= MAX_PATH || !IsRegularFile(szFull, nullptr))
        return;
    GetPrivateProfileStringA(pszSection, pszKey, pszFallback, pszOut, BufferSize(nOutSize), szFull);
}

void* PlatformLoadSystemLibrary(const char* pszFileName)
{
    // A bare file name only: no directory, no drive ("C:name" is relative to that drive's directory).
    if (pszFileName == nullptr || *pszFileName == '\0' || std::strpbrk(pszFileName, "/\\:") != nullptr ||
        std::strcmp(pszFileName, "..") == 0 || std::strcmp(pszFileName, ".") == 0)
        return nullptr;
    char szDirectory[MAX_PATH];
    const UINT nDirectory = GetSystemDirectoryA(szDirectory, MAX_PATH);
    if (nDirectory == 0 || nDirectory >= MAX_PATH)
        return nullptr;
    const std::string strPath = std::string(szDirectory) + "\\" + pszFileName;
    // The full path, and the library's own imports from the system directory too; a system without
    // the search flags takes the full path with the library's directory first for its imports.
    HMODULE hLibrary = LoadLibraryExA(strPath.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (hLibrary == nullptr && GetLastError() == ERROR_INVALID_PARAMETER)
        hLibrary = LoadLibraryExA(strPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return reinterpret_cast<void*>(hLibrary);
}

void* PlatformGetProcAddress(void* pLibrary, const char* pszName)
{
    if (pLibrary == nullptr || pszName == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(pLibrary), pszName));
}
