// questor-load-probe DIR LIBRARY: loads the module library with DIR as the working directory, the way
// a host process does, and says whether a library named MAPI32.dll in DIR got mapped into the process.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "HostSystem.h"

int main(int argc, char** argv)
{
    std::error_code ec;
    if (argc < 3)
        return 2;
    std::filesystem::current_path(argv[1], ec);
    if (ec)
        return 2;
    std::string strError;
    if (host_system::OpenLibrary(argv[2], &strError) == nullptr)
    {
        std::fprintf(stderr, "%s\n", strError.c_str());
        return 3;
    }
    const bool bMapi = host_system::IsLibraryMappedFrom("MAPI32.dll", argv[1]);
    std::printf("%s\n", bMapi ? "mapi-loaded" : "mapi-not-loaded");
    return bMapi ? 1 : 0;
}
