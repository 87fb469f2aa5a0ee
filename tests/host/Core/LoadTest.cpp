// What loading the library does on its own: the client log size rule and the mail object's
// profile and library rules. Each load runs in a fresh probe process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform.h"
#include "ReferenceHost.h"

#ifndef QUESTOR_LOAD_PROBE
#error "QUESTOR_LOAD_PROBE must name the probe program"
#endif

namespace fs = std::filesystem;

namespace
{
class LoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/questor-load-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_Dir = szTemplate;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }
    int Probe(const std::string& strEnv = "")
    {
        const std::string strCmd = strEnv + " '" + std::string(QUESTOR_LOAD_PROBE) + "' '" + m_Dir.string() + "' '" +
                                   CReferenceHost::DefaultLibraryPath() + "' > '" + (m_Dir / "probe.out").string() + "'";
        const int nStatus = std::system(strCmd.c_str());
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    }
    void WriteFile(const std::string& strName, std::size_t nSize)
    {
        std::ofstream out(m_Dir / strName, std::ios::binary);
        const std::string strBlock(nSize, 'x');
        out << strBlock;
    }
    fs::path m_Dir;
};
} // namespace

TEST_F(LoadTest, ClientLogOfExactlyOneMebibyteSurvives)
{
    WriteFile("client.log", 1048576);
    EXPECT_EQ(Probe(), 0);
    ASSERT_TRUE(fs::exists(m_Dir / "client.log"));
    EXPECT_EQ(fs::file_size(m_Dir / "client.log"), 1048576u);
}

TEST_F(LoadTest, ClientLogOneByteLargerIsDeleted)
{
    WriteFile("client.log", 1048577);
    EXPECT_EQ(Probe(), 0);
    EXPECT_FALSE(fs::exists(m_Dir / "client.log"));
}

TEST_F(LoadTest, MailLibraryIsNeverLoadedFromTheWorkingDirectory)
{
    // A profile that asks for the mail service, and a library of that name planted in the
    // working directory: the module must not pick it up.
    std::ofstream(m_Dir / "win.ini") << "[MAIL]\nMAPI=1\n";
    fs::copy_file(PLATFORM_LIBRARY_PATH, m_Dir / "MAPI32.dll");
    EXPECT_EQ(Probe("QUESTOR_PROFILE_PATH='" + (m_Dir / "win.ini").string() + "'"), 0);
    std::ifstream in(m_Dir / "probe.out");
    std::string strResult;
    in >> strResult;
    EXPECT_EQ(strResult, "mapi-not-loaded");
}

TEST(PlatformLibrary, LoadsOnlyBareNamesFromTheSystemDirectory)
{
    EXPECT_EQ(PlatformLoadSystemLibrary("./MAPI32.dll"), nullptr);
    EXPECT_EQ(PlatformLoadSystemLibrary("../x/MAPI32.dll"), nullptr);
    EXPECT_EQ(PlatformLoadSystemLibrary("/tmp/MAPI32.dll"), nullptr);
    EXPECT_EQ(PlatformLoadSystemLibrary(""), nullptr);
    EXPECT_EQ(PlatformLoadSystemLibrary(nullptr), nullptr);
    void* pLibc = PlatformLoadSystemLibrary("libc.so.6");
    ASSERT_NE(pLibc, nullptr);
    EXPECT_NE(PlatformGetProcAddress(pLibc, "strlen"), nullptr);
}

TEST(PlatformProfile, ReadsTheConfiguredFileAndFallsBackToTheDefault)
{
    char szTemplate[] = "/tmp/questor-ini-XXXXXX";
    const int fd = mkstemp(szTemplate);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(szTemplate) << "; comment\n[Other]\nMAPI=7\n[ mail ]\n  mapi = 1 \n";
    char sz[8];
    unsetenv("QUESTOR_PROFILE_PATH");
    PlatformReadProfileString("MAIL", "MAPI", "0", sz, sizeof(sz));
    EXPECT_STREQ(sz, "0");
    setenv("QUESTOR_PROFILE_PATH", szTemplate, 1);
    PlatformReadProfileString("MAIL", "MAPI", "0", sz, sizeof(sz));
    EXPECT_STREQ(sz, "1");
    PlatformReadProfileString("MAIL", "Other", "dflt", sz, sizeof(sz));
    EXPECT_STREQ(sz, "dflt");

    // A long line is one line: neither the tail of a value nor that of a comment is read as a line.
    std::ofstream(szTemplate) << "[MAIL]\nOther=" << std::string(5000, 'A') << "MAPI=1\n[fonts]\n;"
                              << std::string(5000, 'x') << "[MAIL]\nMAPI=1\n";
    PlatformReadProfileString("MAIL", "MAPI", "0", sz, sizeof(sz));
    EXPECT_STREQ(sz, "0");
    unsetenv("QUESTOR_PROFILE_PATH");
    std::remove(szTemplate);

    // Only a regular file is read: a device that never ends and a pipe that nobody writes to give
    // the default at once.
    char szFifo[] = "/tmp/questor-fifo-XXXXXX";
    ASSERT_NE(mkdtemp(szFifo), nullptr);
    const std::string strFifo = std::string(szFifo) + "/profile";
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    for (const char* pszPath : {"/dev/zero", strFifo.c_str(), static_cast<const char*>(szFifo)})
    {
        setenv("QUESTOR_PROFILE_PATH", pszPath, 1);
        PlatformReadProfileString("MAIL", "MAPI", "0", sz, sizeof(sz));
        EXPECT_STREQ(sz, "0") << pszPath;
    }
    unsetenv("QUESTOR_PROFILE_PATH");
    std::remove(strFifo.c_str());
    rmdir(szFifo);
}
