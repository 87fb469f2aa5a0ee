#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "AssertReport.h"
#include "CharStr.h"
#include "Transcript.h"

TEST(EscapeText, EscapesTheTenCharacters)
{
    const std::string strEscaped = "'\\\"\a\b\f\n\r\t\v";
    for (char c : strEscaped)
        EXPECT_TRUE(NeedsEscape(c)) << static_cast<int>(c);
    for (char c : std::string("aZ0 %/?"))
        EXPECT_FALSE(NeedsEscape(c)) << c;

    char sz[64];
    EscapeText(sz, sizeof(sz), "a'b");
    EXPECT_STREQ(sz, "a\\'b");
    EscapeText(sz, sizeof(sz), "x\ny");
    EXPECT_STREQ(sz, "x\\\ny");  // the line feed stays a line feed behind its backslash
    EscapeText(sz, sizeof(sz), nullptr);
    EXPECT_STREQ(sz, "");
}

TEST(EscapeText, StopsAtSizeMinusFour)
{
    char sz[16];
    EscapeText(sz, sizeof(sz), "abcdefghijklmnopqrst");
    EXPECT_STREQ(sz, "abcdefghijkl");
}

TEST(EscapeText, StopsAfterAWholeCharacter)
{
    // "中" is D6 D0: the stop at size - 4 comes after its second byte, not between the two.
    char sz[7];
    EscapeText(sz, sizeof(sz), Utf8ToGbk("ab中文").c_str());
    EXPECT_EQ(std::string(sz), Utf8ToGbk("ab中"));
    // "乗" is 81 5C: its second byte is a backslash to the script string and is escaped as one.
    char szWide[16];
    EscapeText(szWide, sizeof(szWide), Utf8ToGbk("乗'").c_str());
    EXPECT_EQ(std::string(szWide), std::string("\x81") + "\\\\" + "\\'");
}

TEST(EscapeText, NeverWritesPastTheDestination)
{
    // Every size from 0 up, with sources of plain and escaped characters: the bytes behind the
    // destination stay untouched and the result is always terminated inside it.
    const std::vector<std::string> sources = {"", "a", "''''''''''''", "abc'def\"ghi\\jkl\nmno", std::string(40, '\\')};
    for (const std::string& src : sources)
    {
        for (std::size_t nSize = 0; nSize <= 24; ++nSize)
        {
            std::vector<char> buf(nSize + 8, '#');
            EscapeText(buf.data(), nSize, src.c_str());
            for (std::size_t i = nSize; i < buf.size(); ++i)
                ASSERT_EQ(buf[i], '#') << "size " << nSize << " source " << src;
            if (nSize > 0)
            {
                ASSERT_NE(std::memchr(buf.data(), '\0', nSize), nullptr) << "size " << nSize;
            }
            if (nSize >= 5)
            {
                ASSERT_LE(std::strlen(buf.data()), nSize - 3);
            }
        }
    }
}

TEST(AssertReport, WritesTheReportBlock)
{
    std::stringbuf buffer;
    std::streambuf* pOld = g_AssertLog.std::ios::rdbuf(&buffer);
    g_AssertLog.clear();
    ReportAssert("m_pSingleton", "Include/kernel", 1102);
    g_AssertLog.std::ios::rdbuf(pOld);
    EXPECT_EQ(buffer.str(), "ASSERT Detected:\n  expression is: m_pSingleton\n  file = Include/kernel\n  line=1102\n\n");
}
