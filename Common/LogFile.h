#pragma once
// The client log object. Its one job is to keep the host client's "client.log" from growing past
// 1 MiB: at load it deletes the file when it is larger than that. The module writes nothing to it.
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

class CLogFile
{
public:
    static constexpr std::int64_t kMaxLogBytes = 1048576;

    CLogFile();
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

private:
    std::list<std::string> m_Messages;  // remembered message texts
    std::FILE* m_pFile = nullptr;       // never opened by the module
};

extern CLogFile g_ClientLog;
