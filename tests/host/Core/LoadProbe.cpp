// questor-load-probe DIR: loads the module library with DIR as the working directory, the way a
// host process does, and says whether a library named MAPI32.dll got mapped into the process.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || chdir(argv[1]) != 0)
        return 2;
    if (dlopen(argv[2], RTLD_NOW | RTLD_LOCAL) == nullptr)
    {
        std::fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    std::ifstream maps("/proc/self/maps");
    std::string line;
    bool bMapi = false;
    while (std::getline(maps, line))
        bMapi = bMapi || line.find("MAPI32.dll") != std::string::npos;
    std::printf("%s\n", bMapi ? "mapi-loaded" : "mapi-not-loaded");
    return bMapi ? 1 : 0;
}
