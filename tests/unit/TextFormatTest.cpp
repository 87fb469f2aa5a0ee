// Copying and formatting into fixed buffers, with configuration formats that try to misuse the
// arguments, and the conversion of script numbers to integers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "ScriptNumber.h"
#include "TextFormat.h"

namespace
{
// The five arguments of a special task's info text: text, int, int, text, text.
std::string FormatInfo(const std::string& strFormat, std::size_t nSize = 1280)
{
    std::string strOut(nSize, '\x7f');
    const std::size_t nLength = FormatArgs(strOut.data(), nSize, strFormat,
                                           {SFormatArg::Text("Map"), SFormatArg::Int(12), SFormatArg::Int(-3),
                                            SFormatArg::Text("Ann"), SFormatArg::Text(nullptr)});
    EXPECT_EQ(strOut[nLength], '\0');
    return strOut.substr(0, nLength);
}
} // namespace

TEST(FormatArgs, TakesTheConversionsOfItsArgumentsInOrder)
{
    EXPECT_EQ(FormatInfo("%s (%d,%d) %s/%s"), "Map (12,-3) Ann/");  // a null text prints as empty
    EXPECT_EQ(FormatInfo("100%% at %s"), "100% at Map");
    EXPECT_EQ(FormatInfo("no conversions"), "no conversions");
    EXPECT_EQ(FormatInfo(""), "");
}

TEST(FormatArgs, PrintsEveryOtherPercentSequenceLiterally)
{
    struct SCase
    {
        const char* pszFormat;
        const char* pszExpected;
    };
    const SCase cases[] = {
        {"%n%s", "%nMap"},                     // no write through an argument
        {"%x %p %s", "%x %p Map"},             // no other conversion reads an argument
        {"%d%s", "%dMap"},                     // an int conversion where the next argument is a text
        {"%s%s", "Map%s"},                     // a text conversion where the next argument is an int
        {"%s%d%d%s%s%s%d", "Map12-3Ann%s%d"},  // more conversions than arguments
        {"%5d %-10s %.3s", "%5d %-10s %.3s"},  // flags, widths and precisions are not conversions
        {"%", "%"},                            // a lone '%' at the end
        {"50%", "50%"},
        {"%%%s", "%Map"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(FormatInfo(c.pszFormat), c.pszExpected) << c.pszFormat;
}

TEST(FormatArgs, CutsAtTheBufferAndAlwaysTerminates)
{
    // A text argument longer than the buffer (the "%s overflow" of printf) is cut.
    const std::string strLong(600, 'x');
    char szSmall[8];
    EXPECT_EQ(FormatArgs(szSmall, sizeof(szSmall), "%s%s", {SFormatArg::Text(strLong.c_str()), SFormatArg::Int(1)}),
              7u);
    EXPECT_STREQ(szSmall, "xxxxxxx");
    EXPECT_EQ(FormatInfo(strLong + "%s" + strLong + "%s" + strLong, 1280).size(), 1279u);
    EXPECT_EQ(FormatInfo("%s%d", 3), "Ma");
    EXPECT_EQ(FormatInfo("%s", 1), "");
    EXPECT_EQ(FormatArgs(nullptr, 10, "%s", {SFormatArg::Text("a")}), 0u);
    char c = 'z';
    EXPECT_EQ(FormatArgs(&c, 0, "%s", {SFormatArg::Text("a")}), 0u);
    EXPECT_EQ(c, 'z');  // a size of 0 writes nothing, not even the terminator
}

TEST(CopyText, CutsToTheBufferAndTerminates)
{
    char sz[4] = {'a', 'b', 'c', 'd'};
    CopyText(sz, sizeof(sz), "hello");
    EXPECT_STREQ(sz, "hel");
    CopyText(sz, sizeof(sz), "");
    EXPECT_STREQ(sz, "");
    CopyText(sz, 0, "x");  // nothing written
    EXPECT_STREQ(sz, "");
}

TEST(ScriptNumberToInt, TruncatesAndClampsWithoutUndefinedBehaviour)
{
    const double dInf = std::numeric_limits<double>::infinity();
    struct SCase
    {
        double dValue;
        int nExpected;
    };
    const SCase cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {std::nan(""), 0},
        {dInf, INT_MAX},
        {-dInf, INT_MIN},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {2147483647.0, INT_MAX},
        {2147483647.5, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {2147483646.5, 2147483646},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ScriptNumberToInt(c.dValue), c.nExpected) << c.dValue;
}
