#pragma once
// The reference host's file module. Files live in memory: a test puts a file's bytes under a path
// (or leaves the path out), and what the module writes is kept there for the test to read. A path
// may also be mapped to a file on disk, which is read from disk while no in-memory file has that
// path. Every query, open and close is recorded in the transcript.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostModule.h"
#include "IFileModule.h"

class CTranscript;
class CHostFileModule;

// One open file: reading walks a copy of the contents; writing collects the bytes, which replace
// the file's contents when it is closed.
class CHostFile final : public IFile
{
public:
    CHostFile(CHostFileModule& owner, std::string strPath, int nMode, std::vector<std::uint8_t> contents)
        : m_Owner(owner), m_strPath(std::move(strPath)), m_nMode(nMode), m_Bytes(std::move(contents))
    {
    }
    int Read(void* pBuffer, int nSize) override;
    int Write(const void* pBuffer, int nSize) override;
    void Close() override;

    const std::string& Path() const { return m_strPath; }

private:
    CHostFileModule& m_Owner;
    std::string m_strPath;
    int m_nMode;
    std::vector<std::uint8_t> m_Bytes;
    std::size_t m_nPosition = 0;
};

class CHostFileModule final : public THostModule<IFileModule>
{
public:
    static constexpr int kModeRead = 1;
    static constexpr int kModeWrite = 2;

    explicit CHostFileModule(CTranscript& transcript) : m_Transcript(transcript) {}
    ~CHostFileModule();
    CHostFileModule(const CHostFileModule&) = delete;
    CHostFileModule& operator=(const CHostFileModule&) = delete;

    bool Exists(const char* pszPath, int nMode) override;
    IFile* Open(const char* pszPath, int nMode) override;

    // Maps a path the module asks for to a file on disk (a test writes the file, or leaves it out).
    void MapFile(const std::string& strPath, const std::string& strFile) { m_PathMap[strPath] = strFile; }
    // The in-memory file at a path: its bytes, or none.
    void SetFile(const std::string& strPath, std::vector<std::uint8_t> bytes) { m_Files[strPath] = std::move(bytes); }
    void RemoveFile(const std::string& strPath) { m_Files.erase(strPath); }
    std::optional<std::vector<std::uint8_t>> FileBytes(const std::string& strPath) const;
    // A test can make every open fail.
    void SetOpenFails(bool b) { m_bOpenFails = b; }
    // Files opened and not closed yet.
    std::size_t OpenFileCount() const { return m_Open.size(); }

    // Called by a file on its close: a written file's bytes replace the path's contents.
    void OnClose(CHostFile& file, int nMode, std::vector<std::uint8_t>&& bytes);

private:
    // The contents behind a path: the in-memory file, else the mapped disk file; none when neither.
    std::optional<std::vector<std::uint8_t>> Contents(const std::string& strPath) const;

    CTranscript& m_Transcript;
    std::map<std::string, std::string> m_PathMap;
    std::map<std::string, std::vector<std::uint8_t>> m_Files;
    std::vector<std::unique_ptr<CHostFile>> m_Open;
    bool m_bOpenFails = false;
};
