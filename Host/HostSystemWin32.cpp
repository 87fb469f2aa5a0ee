/*
 * Implements the host_system interface with the Win32 API and the C runtime. Library paths go
 * through FullPath both when loading and when asking whether a library is loaded, so the two name
 * the same file. Text is converted by way of UTF-16, with WideToMultiByte as the shared second
 * half. RunProgram builds one quoted command line, lends the child an output file as its standard
 * output and waits for it to end. The time zone is only compared, not switched.
 */
#include "HostSystem.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>

namespace
{
constexpr UINT kCodePageGbk = 936;

// A path the loader takes as it stands: a path rooted without a drive gets the current one.
std::string FullPath(const std::string& strPath)
{
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(strPath, ec);
    // When the absolute path cannot be formed, the caller's path is used unchanged.
    return ec ? strPath : path.string();
}

std::string WideToMultiByte(UINT nCodePage, const std::wstring& wide)
{
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    if (wide.empty())
        return {};
    // The first call only measures and the second fills a string of that size. The last two
    // arguments must be null for UTF-8; for GBK, null selects the system's default replacement
    // character.
    const int nSize = WideCharToMultiByte(nCodePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string out(static_cast<std::size_t>(nSize > 0 ? nSize : 0), '\0');
    if (nSize > 0)
        WideCharToMultiByte(nCodePage, 0, wide.data(), static_cast<int>(wide.size()), out.data(), nSize, nullptr,
                            nullptr);
    return out;
}

// One argument of a command line, quoted so that the program's runtime reads it back unchanged.
std::string QuotedArgument(const std::string& s)
{
    std::string out = "\"";
    std::size_t nBackslashes = 0;
    for (const char c : s)
    {
        if (c == '\\')
        {
            ++nBackslashes;
            continue;
        }
        // Backslashes are special only before a quote, so they are held back until the next
        // character is known. One backslash and a quote come out as three backslashes and a quote:
        // two for the backslash, one to escape the quote. Before other characters they stay as
        // they are.
        out.append(c == '"' ? 2 * nBackslashes + 1 : nBackslashes, '\\');
        nBackslashes = 0;
        out += c;
    }
    out.append(2 * nBackslashes, '\\');
    return out + "\"";
}
} // namespace

namespace host_system
{
void* OpenLibrary(const std::string& strPath, std::string* pError)
{
    HMODULE hLibrary = LoadLibraryA(FullPath(strPath).c_str());
    if (hLibrary == nullptr && pError != nullptr)
        *pError = strPath + " (error " + std::to_string(GetLastError()) + ")";
    return reinterpret_cast<void*>(hLibrary);
}

void* LibrarySymbol(void* pLibrary, const char* pszName)
{
    if (pLibrary == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(pLibrary), pszName));
}

void CloseLibrary(void* pLibrary)
{
    if (pLibrary != nullptr)
        FreeLibrary(static_cast<HMODULE>(pLibrary));
}

bool IsLibraryLoaded(const std::string& strPath)
{
    // GetModuleHandleA takes no reference, so there is nothing to release.
    return GetModuleHandleA(FullPath(strPath).c_str()) != nullptr;
}

bool IsLibraryMappedFrom(const std::string& strFileName, const std::string& strDirectory)
{
    return GetModuleHandleA(FullPath(strDirectory + "\\" + strFileName).c_str()) != nullptr;
}

const char* SystemLibraryName()
{
    return "kernel32.dll";
}

const char* SystemLibrarySymbol()
{
    return "GetTickCount";
}

std::string GbkToUtf8(std::string_view gbk)
{
    // Character by character, so that a byte that is no GBK character is shown and the rest still
    // converts: one byte below 0x80, or a lead byte 0x81..0xFE with a trail byte 0x40..0xFE (not 0x7F).
    std::string out;
    std::size_t i = 0;
    while (i < gbk.size())
    {
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80)
        {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A lead byte at the very end gets trail 0, which fails the range test below and is shown
        // as hex.
        const auto t = i + 1 < gbk.size() ? static_cast<unsigned char>(gbk[i + 1]) : 0;
        wchar_t wide[2];
        // MB_ERR_INVALID_CHARS makes a pair in range but without a character return 0 instead of a
        // substitute.
        const int nWide = c >= 0x81 && c <= 0xFE && t >= 0x40 && t <= 0xFE && t != 0x7F
                              ? MultiByteToWideChar(kCodePageGbk, MB_ERR_INVALID_CHARS, gbk.data() + i, 2, wide, 2)
                              : 0;
        if (nWide > 0)
        {
            out += WideToMultiByte(CP_UTF8, std::wstring(wide, static_cast<std::size_t>(nWide)));
            i += 2;
            continue;
        }
        char sz[8];
        std::snprintf(sz, sizeof(sz), "\\x%02X", c);
        out += sz;
        // Only one byte is skipped, so the bytes 81 20 give \x81 and then a space, the second byte
        // being read anew.
        ++i;
    }
    return out;
}

std::string Utf8ToGbk(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int nWide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(nWide > 0 ? nWide : 0), L'\0');
    if (nWide > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), nWide);
    return WideToMultiByte(kCodePageGbk, wide);
}

void UseBinaryOutput(std::FILE* pStream)
{
    // Output still buffered is written under the old mode before the switch.
    std::fflush(pStream);
    _setmode(_fileno(pStream), _O_BINARY);
}

void SetEnvironmentValue(const char* pszName, const char* pszValue)
{
    _putenv_s(pszName, pszValue);
}

void UnsetEnvironmentValue(const char* pszName)
{
    // An empty value makes the runtime remove the variable.
    _putenv_s(pszName, "");
}

int ProcessId()
{
    return static_cast<int>(GetCurrentProcessId());
}

void PinLocalZone(const char*) {}

bool UseLocalZone(const char* pszZone)
{
    const char* pszStarted = std::getenv("TZ");
    // The names are compared as exact text, and an unset TZ matches no zone.
    return pszStarted != nullptr && pszZone != nullptr && std::string(pszStarted) == pszZone;
}

void ClearLocalZone() {}

int RunProgram(const std::vector<std::string>& args, const std::string& strOutputFile)
{
    if (args.empty())
        return -1;
    std::string strCommandLine;
    for (const std::string& arg : args)
        strCommandLine += (strCommandLine.empty() ? "" : " ") + QuotedArgument(arg);
    // TRUE makes the file handle inheritable; the child receives it only because CreateProcessA is
    // also told to inherit handles.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE hOutput = CreateFileA(strOutputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hOutput == INVALID_HANDLE_VALUE)
        return -1;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    // With this flag all three standard handles come from the structure, so input and error output
    // are passed on explicitly.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = hOutput;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const std::string strProgram = FullPath(args[0]);
    // The program is named by its full path, so no search path is used. The command line must be a
    // writable buffer, hence data() on a non-const string.
    const BOOL bStarted = CreateProcessA(strProgram.c_str(), strCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                         nullptr, &startup, &process);
    // The child holds its own copy of the handle; this one is closed whether or not the start
    // succeeded.
    CloseHandle(hOutput);
    if (!bStarted)
        return -1;
    // The exit code is final only after the process has ended; before that the query reports it as
    // still active.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD nExitCode = 0;
    const bool bExited = GetExitCodeProcess(process.hProcess, &nExitCode) != 0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return bExited ? static_cast<int>(nExitCode) : -1;
}

std::vector<std::string> NonRegularFiles(const std::string& strDirectory)
{
    return {"NUL", strDirectory};
}
} // namespace host_system
