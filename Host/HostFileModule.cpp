/*
 * Serves files to the module from memory, with mapped disk files as a fallback for reading. Open
 * gives out a CHostFile that the module object owns; a reader walks its own copy of the contents,
 * and a writer gathers bytes that become visible under the path only on close. Close hands the
 * bytes back through OnClose, which stores them and then destroys the file object, so its pointer
 * must not be used afterwards.
 */
#include "HostFileModule.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Transcript.h"

int CHostFile::Read(void* pBuffer, int nSize)
{
    if (pBuffer == nullptr || nSize <= 0 || m_nMode != CHostFileModule::kModeRead)
        return 0;
    // The position grows only by what was copied, so it cannot pass the size and this subtraction
    // cannot wrap. With 10 bytes and position 8, a read of 4 returns 2 and the next one returns 0.
    const std::size_t nLeft = m_Bytes.size() - m_nPosition;
    const std::size_t n = std::min(nLeft, static_cast<std::size_t>(nSize));
    if (n > 0)
        std::memcpy(pBuffer, m_Bytes.data() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<int>(n);
}

int CHostFile::Write(const void* pBuffer, int nSize)
{
    if (pBuffer == nullptr || nSize <= 0 || m_nMode != CHostFileModule::kModeWrite)
        return 0;
    const auto* p = static_cast<const std::uint8_t*>(pBuffer);
    // Writes append; there is no seeking, and the owner's stored contents stay as they were until
    // the close.
    m_Bytes.insert(m_Bytes.end(), p, p + nSize);
    return nSize;
}

void CHostFile::Close()
{
    // The owner frees this file.
    m_Owner.OnClose(*this, m_nMode, std::move(m_Bytes));
}

CHostFileModule::~CHostFileModule() = default;

std::optional<std::vector<std::uint8_t>> CHostFileModule::Contents(const std::string& strPath) const
{
    // An in-memory file hides a disk file mapped to the same path.
    if (const auto it = m_Files.find(strPath); it != m_Files.end())
        return it->second;
    const auto it = m_PathMap.find(strPath);
    if (it == m_PathMap.end())
        return std::nullopt;
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing; a directory is
    // refused as well.
    if (!std::filesystem::is_regular_file(it->second, error))
        return std::nullopt;
    std::ifstream file(it->second, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Looks only in memory: a path that is merely mapped to disk gives none here, although Open can
// read it.
std::optional<std::vector<std::uint8_t>> CHostFileModule::FileBytes(const std::string& strPath) const
{
    const auto it = m_Files.find(strPath);
    if (it == m_Files.end())
        return std::nullopt;
    return it->second;
}

bool CHostFileModule::Exists(const char* pszPath, int)
{
    if (pszPath == nullptr)
        return false;
    bool bExists = m_Files.count(pszPath) != 0;
    if (!bExists)
    {
        const auto it = m_PathMap.find(pszPath);
        if (it != m_PathMap.end())
        {
            std::error_code error;
            bExists = std::filesystem::is_regular_file(it->second, error);
        }
    }
    m_Transcript.Add(std::string("file.exists ") + pszPath + (bExists ? " -> yes" : " -> no"));
    return bExists;
}

IFile* CHostFileModule::Open(const char* pszPath, int nMode)
{
    if (pszPath == nullptr)
        return nullptr;
    const std::string strPath = pszPath;
    const std::string strLine = "file.open " + strPath + " mode=" + std::to_string(nMode);
    std::vector<std::uint8_t> contents;
    // A mode other than read or write fails like a refused open and is still recorded.
    bool bOpened = !m_bOpenFails && (nMode == kModeRead || nMode == kModeWrite);
    if (bOpened && nMode == kModeRead)
    {
        auto existing = Contents(strPath);
        bOpened = existing.has_value();
        if (bOpened)
            contents = std::move(*existing);
    }
    m_Transcript.Add(strLine + (bOpened ? " -> yes" : " -> no"));
    if (!bOpened)
        return nullptr;
    // A writer starts empty whatever the path held, so closing it without a write replaces the old
    // contents with zero bytes.
    m_Open.push_back(std::make_unique<CHostFile>(*this, strPath, nMode, nMode == kModeRead ? std::move(contents)
                                                                                             : std::vector<std::uint8_t>{}));
    return m_Open.back().get();
}

void CHostFileModule::OnClose(CHostFile& file, int nMode, std::vector<std::uint8_t>&& bytes)
{
    // The file is matched by address, since the same path may be open more than once; for writers
    // the last close decides the contents.
    const auto it = std::find_if(m_Open.begin(), m_Open.end(), [&file](const auto& p) { return p.get() == &file; });
    if (it == m_Open.end())
        return;
    std::string strLine = "file.close " + file.Path();
    if (nMode == kModeWrite)
    {
        strLine += " bytes=" + std::to_string(bytes.size());
        m_Files[file.Path()] = std::move(bytes);
    }
    m_Transcript.Add(strLine);
    // The file is freed last: its path was still needed above.
    m_Open.erase(it);
}
