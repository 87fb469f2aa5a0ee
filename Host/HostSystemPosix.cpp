/*
 * Implements the host_system interface with the dynamic loader, iconv, the process environment and
 * the shell. Libraries travel as opaque handles: OpenLibrary yields one, LibrarySymbol reads it
 * and CloseLibrary releases it. Both text conversions share Convert and differ in the code pages
 * and in how they mark bytes that do not convert. The zone functions change TZ for the whole
 * process, so a zone set by one caller stays in force for the others until it is changed or
 * cleared.
 */
#include "HostSystem.h"

#include <dlfcn.h>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace
{
std::string Convert(std::string_view in, const char* pszTo, const char* pszFrom, bool bHexOnError)
{
    iconv_t cd = iconv_open(pszTo, pszFrom);
    // Without a converter for the pair of code pages, the text comes back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    std::string buf(4 * in.size() + 16, '\0');
    char* pIn = const_cast<char*>(in.data());
    std::size_t nIn = in.size();
    // A pass that fills the buffer stops with E2BIG; its output is already appended, so the next
    // pass goes on from the advanced input pointer.
    while (nIn > 0)
    {
        char* pOut = buf.data();
        std::size_t nOut = buf.size();
        const std::size_t r = iconv(cd, &pIn, &nIn, &pOut, &nOut);
        out.append(buf.data(), static_cast<std::size_t>(pOut - buf.data()));
        if (r == static_cast<std::size_t>(-1) && nIn > 0 && errno != E2BIG)
        {
            // With hex marking, the GBK bytes 41 FF 42 become A\xFFB: only the offending byte is
            // replaced and conversion resumes right behind it.
            if (bHexOnError)
            {
                char sz[8];
                std::snprintf(sz, sizeof(sz), "\\x%02X", static_cast<unsigned char>(*pIn));
                out += sz;
            }
            else
            {
                out += '?';
            }
            ++pIn;
            --nIn;
            // Puts the converter back into its initial state before it reads on from the skipped
            // position.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

// Single quotes keep the shell from expanding anything; a quote inside closes the string, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (const char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
} // namespace

namespace host_system
{
void* OpenLibrary(const std::string& strPath, std::string* pError)
{
    void* pLibrary = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (pLibrary == nullptr && pError != nullptr)
    {
        const char* pszError = dlerror();
        *pError = pszError != nullptr ? pszError : strPath;
    }
    return pLibrary;
}

void* LibrarySymbol(void* pLibrary, const char* pszName)
{
    // A null handle must not reach dlsym, where it can mean a search of the global scope.
    return pLibrary != nullptr ? dlsym(pLibrary, pszName) : nullptr;
}

void CloseLibrary(void* pLibrary)
{
    if (pLibrary != nullptr)
        dlclose(pLibrary);
}

bool IsLibraryLoaded(const std::string& strPath)
{
    void* pLibrary = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (pLibrary == nullptr)
        return false;
    // RTLD_NOLOAD still takes a reference when it finds the library, so it is given back here.
    dlclose(pLibrary);
    return true;
}

bool IsLibraryMappedFrom(const std::string& strFileName, const std::string& strDirectory)
{
    const std::string strSuffix = strDirectory + "/" + strFileName;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    // A mapping's path ends its line, so comparing the line's end is enough.
    while (std::getline(maps, line))
        if (line.size() >= strSuffix.size() && line.compare(line.size() - strSuffix.size(), strSuffix.size(), strSuffix) == 0)
            return true;
    return false;
}

const char* SystemLibraryName()
{
    return "libc.so.6";
}

const char* SystemLibrarySymbol()
{
    return "strlen";
}

std::string GbkToUtf8(std::string_view gbk)
{
    return Convert(gbk, "UTF-8", "GBK", true);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    return Convert(utf8, "GBK", "UTF-8", false);
}

void UseBinaryOutput(std::FILE*) {}

void SetEnvironmentValue(const char* pszName, const char* pszValue)
{
    setenv(pszName, pszValue, 1);
}

void UnsetEnvironmentValue(const char* pszName)
{
    unsetenv(pszName);
}

int ProcessId()
{
    return static_cast<int>(getpid());
}

void PinLocalZone(const char* pszZone)
{
    setenv("TZ", pszZone, 1);
    // Makes the C library reread TZ for later local time conversions.
    tzset();
}

bool UseLocalZone(const char* pszZone)
{
    PinLocalZone(pszZone);
    return true;
}

void ClearLocalZone()
{
    unsetenv("TZ");
    tzset();
}

int RunProgram(const std::vector<std::string>& args, const std::string& strOutputFile)
{
    std::string strCommand;
    for (const std::string& arg : args)
        strCommand += Quoted(arg) + " ";
    strCommand += "> " + Quoted(strOutputFile);
    const int nStatus = std::system(strCommand.c_str());
    // std::system gives a wait status, not an exit code; a run ended by a signal gives -1.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

std::vector<std::string> NonRegularFiles(const std::string& strDirectory)
{
    const std::string strFifo = strDirectory + "/pipe";
    // If the pipe cannot be made, for instance because the name exists, it is left out of the
    // list.
    if (mkfifo(strFifo.c_str(), 0600) != 0)
        return {"/dev/zero", strDirectory};
    return {"/dev/zero", strFifo, strDirectory};
}
} // namespace host_system
