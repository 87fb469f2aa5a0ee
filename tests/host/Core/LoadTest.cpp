// What loading the library does on its own: the client log size rule and the mail object's
// profile and library rules. Each load runs in a fresh probe process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostSystem.h"
#include "Platform.h"
#include "ReferenceHost.h"

#ifndef QUESTOR_LOAD_PROBE
#error "QUESTOR_LOAD_PROBE must name the probe program"
#endif

namespace fs = std::filesystem;

namespace
{
// A fresh directory of the process's own under the system's temporary directory.
fs::path MakeTempDirectory(const std::string& strName)
{
    const fs::path dir = fs::temp_directory_path() / ("questor-" + strName + "-" + std::to_string(host_system::ProcessId()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

class LoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = MakeTempDirectory("load");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }
    // (profile path or empty) runs the probe in the directory; its exit code.
    int Probe(const std::string& strProfile = "")
    {
        if (!strProfile.empty())
            host_system::SetEnvironmentValue("QUESTOR_PROFILE_PATH", strProfile.c_str());
        const int nExit = host_system::RunProgram(
            {fs::absolute(QUESTOR_LOAD_PROBE).string(), m_Dir.string(),
             fs::absolute(CReferenceHost::DefaultLibraryPath()).string()},
            (m_Dir / "probe.out").string());
        host_system::UnsetEnvironmentValue("QUESTOR_PROFILE_PATH");
        return nExit;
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
    EXPECT_EQ(Probe((m_Dir / "win.ini").string()), 0);
    std::ifstream in(m_Dir / "probe.out");
    std::string strResult;
    in >> strResult;
    EXPECT_EQ(strResult, "mapi-not-loaded");
}

TEST(PlatformLibrary, LoadsOnlyBareNamesFromTheSystemDirectory)
{
    const std::string strSystem = host_system::SystemLibraryName();
    for (const std::string& strName : {"./" + strSystem, "../x/" + strSystem, "/tmp/" + strSystem, ".\\" + strSystem,
                                       "C:" + strSystem, std::string("..")})
        EXPECT_EQ(PlatformLoadSystemLibrary(strName.c_str()), nullptr) << strName;
    EXPECT_EQ(PlatformLoadSystemLibrary(""), nullptr);
    EXPECT_EQ(PlatformLoadSystemLibrary(nullptr), nullptr);
    void* pSystem = PlatformLoadSystemLibrary(strSystem.c_str());
    ASSERT_NE(pSystem, nullptr);
    EXPECT_NE(PlatformGetProcAddress(pSystem, host_system::SystemLibrarySymbol()), nullptr);
}

TEST(PlatformProfile, ReadsTheConfiguredFileAndFallsBackToTheDefault)
{
    const fs::path dir = MakeTempDirectory("profile");
    const std::string strProfile = (dir / "profile.ini").string();
    const char* const pszProfile = strProfile.c_str();
    std::ofstream(pszProfile) << "; comment\n[Other]\nMAPI=7\n[ mail ]\n  mapi = 1 \n";
    char sz[8];
    // Without the setting the system's own profile is read (none on Linux, WIN.INI on Windows).
    host_system::UnsetEnvironmentValue("QUESTOR_PROFILE_PATH");
    PlatformReadProfileString("MAIL", "QuestorNoSuchKey", "0", sz, sizeof(sz));
    EXPECT_STREQ(sz, "0");
    host_system::SetEnvironmentValue("QUESTOR_PROFILE_PATH", pszProfile);
    PlatformReadProfileString("MAIL", "MAPI", "0", sz, sizeof(sz));
    EXPECT_STREQ(sz, "1");
    PlatformReadProfileString("MAIL", "Other", "dflt", sz, sizeof(sz));
    EXPECT_STREQ(sz, "dflt");

    // A long line is one line: neither the tail of a value nor that of a comment is read as a line.
    std::ofstream(pszProfile) << "[MAIL]\nOther=" << std::string(5000, 'A') << "MAPI=1\n[fonts]\n;"
                              << std::string(5000, 'x') << "[MAIL]\nMAPI=1\n";
    PlatformReadProfileString("MAIL", "MAPI", "0", sz, sizeof(sz));
    EXPECT_STREQ(sz, "0");
    std::remove(pszProfile);

    // Only a regular file is read: a device that never ends, a pipe that nobody writes to and a
    // directory give the default at once.
    for (const std::string& strPath : host_system::NonRegularFiles(dir.string()))
    {
        host_system::SetEnvironmentValue("QUESTOR_PROFILE_PATH", strPath.c_str());
        PlatformReadProfileString("MAIL", "MAPI", "0", sz, sizeof(sz));
        EXPECT_STREQ(sz, "0") << strPath;
    }
    host_system::UnsetEnvironmentValue("QUESTOR_PROFILE_PATH");
    std::error_code ec;
    fs::remove_all(dir, ec);
}
