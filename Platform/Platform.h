#pragma once
// The few operating-system services the module uses: the millisecond tick, local-time conversion,
// file size and deletion, the profile file, and loading a system library. They live in a small
// shared library of their own so that a host (and the tests) can drive the tick the module sees.
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "CompilerSupport.h"

// Exported when the platform library is built, imported by the module and the host.
#if defined(QuestorPlatform_EXPORTS)
#define QUESTOR_PLATFORM_API extern "C" QUESTOR_EXPORT
#else
#define QUESTOR_PLATFORM_API extern "C" QUESTOR_IMPORT
#endif

// Milliseconds since an arbitrary start; wraps around like a 32-bit system tick.
QUESTOR_PLATFORM_API std::uint32_t PlatformGetTickMs();
// Pins the tick to a value (bManual != 0) or returns it to the real clock (bManual == 0).
QUESTOR_PLATFORM_API void PlatformSetManualTick(int bManual, std::uint32_t dwTickMs);

// Local calendar time of a time value; false when it cannot be converted.
QUESTOR_PLATFORM_API bool PlatformLocalTime(std::int64_t tValue, std::tm* pOut);
// Time value of a local calendar time (mktime normalisation); -1 when it cannot be represented.
QUESTOR_PLATFORM_API std::int64_t PlatformMakeTime(std::tm* pTime);

// Size of a file in bytes, -1 when it does not exist or is not a regular file.
QUESTOR_PLATFORM_API std::int64_t PlatformFileSize(const char* pszPath);
// Deletes a file; true on success.
QUESTOR_PLATFORM_API bool PlatformDeleteFile(const char* pszPath);

// Gives up the rest of this thread's time slice.
QUESTOR_PLATFORM_API void PlatformYield();

// Reads "key=value" from "[section]" of the profile file into pszOut (always terminated); the
// default when the file, section or key is missing. The file's location is a setting: the
// environment variable QUESTOR_PROFILE_PATH; without it no profile is read.
QUESTOR_PLATFORM_API void PlatformReadProfileString(const char* pszSection, const char* pszKey,
                                                    const char* pszDefault, char* pszOut, std::size_t nOutSize);

// Loads a library by its bare file name from the system's library directory only (never from the
// working directory or a relative path); null when the name holds a path or the load fails.
QUESTOR_PLATFORM_API void* PlatformLoadSystemLibrary(const char* pszFileName);
// Resolves an entry point of a loaded library, or null.
QUESTOR_PLATFORM_API void* PlatformGetProcAddress(void* pLibrary, const char* pszName);
