/*
 * Checks the size of client.log whenever a CLogFile is constructed; a file of exactly kMaxLogBytes
 * is kept.
 */
#include "LogFile.h"

#include "Platform.h"

CLogFile::CLogFile()
{
    static const char s_szLogName[] = "client.log";
    if (PlatformFileSize(s_szLogName) > kMaxLogBytes)
        PlatformDeleteFile(s_szLogName);
}

CLogFile::~CLogFile()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}
