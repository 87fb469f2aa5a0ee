#pragma once
// The few constructs that differ between compilers and between the two library formats, each behind
// one macro, so that the host framework headers and the module build with GCC, clang, MinGW-w64 and
// a studio's own compiler alike.

// QUESTOR_PRINTF_FORMAT(format, first): the function takes a printf format as its argument number
// `format` and the values from argument `first` on (0 for a va_list); the compiler checks the calls.
// QUESTOR_ALWAYS_INLINE: the function is always inlined into its callers (a hot path).
#if defined(__GNUC__)
#define QUESTOR_PRINTF_FORMAT(nFormat, nFirst) __attribute__((format(printf, nFormat, nFirst)))
#define QUESTOR_ALWAYS_INLINE [[gnu::always_inline]]
#elif defined(_MSC_VER)
#define QUESTOR_PRINTF_FORMAT(nFormat, nFirst)
#define QUESTOR_ALWAYS_INLINE __forceinline
#else
#define QUESTOR_PRINTF_FORMAT(nFormat, nFirst)
#define QUESTOR_ALWAYS_INLINE
#endif

// QUESTOR_CALL_WITH_OWN_FORMAT(call): a call whose format is one of the module's own constant texts
// read at run time; the compiler's warning about a format that is not a literal is off for it.
#if defined(__GNUC__)
#define QUESTOR_CALL_WITH_OWN_FORMAT(call)                                                                 \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wformat-security\"") call;          \
    _Pragma("GCC diagnostic pop")
#else
#define QUESTOR_CALL_WITH_OWN_FORMAT(call) call;
#endif

// The library boundary. QUESTOR_CDECL: the calling convention of the module's export, __cdecl on
// Windows (the default of other systems). QUESTOR_EXPORT / QUESTOR_IMPORT: a function a shared
// library exports / a function imported from one. On Windows the module itself exports through its
// .def file, so its export is plain there.
#if defined(_WIN32)
#define QUESTOR_CDECL __cdecl
#define QUESTOR_EXPORT __declspec(dllexport)
#define QUESTOR_IMPORT __declspec(dllimport)
#define QUESTOR_MODULE_EXPORT
#else
#define QUESTOR_CDECL
#define QUESTOR_EXPORT __attribute__((visibility("default")))
#define QUESTOR_IMPORT
#define QUESTOR_MODULE_EXPORT __attribute__((visibility("default")))
#endif
