#pragma once
// The reference host's file module. Paths the module asks about are mapped by a test to files on
// disk; a mapped path exists when its disk file does, an unmapped path never exists. Every query is
// recorded in the transcript.
#include <map>
#include <string>

#include "HostModule.h"
#include "IFileModule.h"

class CTranscript;

class CHostFileModule final : public THostModule<IFileModule>
{
public:
    explicit CHostFileModule(CTranscript& transcript) : m_Transcript(transcript) {}

    bool Exists(const char* pszPath, int nMode) override;

    // Maps a path the module asks for to a file on disk (a test writes the file, or leaves it out).
    void MapFile(const std::string& strPath, const std::string& strFile) { m_PathMap[strPath] = strFile; }

private:
    CTranscript& m_Transcript;
    std::map<std::string, std::string> m_PathMap;
};
