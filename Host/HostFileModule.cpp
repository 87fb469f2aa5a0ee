#include "HostFileModule.h"

#include <filesystem>
#include <system_error>

#include "Transcript.h"

bool CHostFileModule::Exists(const char* pszPath, int)
{
    if (pszPath == nullptr)
        return false;
    bool bExists = false;
    const auto it = m_PathMap.find(pszPath);
    if (it != m_PathMap.end())
    {
        std::error_code error;
        bExists = std::filesystem::is_regular_file(it->second, error);
    }
    m_Transcript.Add(std::string("file.exists ") + pszPath + (bExists ? " -> yes" : " -> no"));
    return bExists;
}
