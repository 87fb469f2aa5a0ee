// Copying and formatting into fixed buffers, with configuration formats that try to misuse the
// arguments and Chinese texts cut at the limit, and the conversion of script numbers to integers.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <cmath>
#include <limits>
#include <string>

#include "ScriptNumber.h"
#include "TextFormat.h"
#include "Transcript.h"

namespace
{
std::string Gbk(std::string_view utf8)
{
    return Utf8ToGbk(utf8);
}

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

TEST(TextCutLength, EndsAfterTheLastWholeCharacterThatFits)
{
    const std::string strZhong = Gbk("中");  // D6 D0
    struct SCase
    {
        std::string strText;
        std::size_t nMax;
        std::size_t nExpected;
    };
    const SCase cases[] = {
        {"abc", 2, 2},
        {"abc", 9, 3},
        {"a" + strZhong + "b", 2, 1},       // the limit falls inside the character
        {"a" + strZhong + "b", 3, 3},
        {strZhong + strZhong, 3, 2},
        {strZhong, 0, 0},
        {"ab\xd6", 3, 3},                   // a lead byte that ends the text is one byte
        {"ab\xd6", 2, 2},
        {"a\xd6!", 2, 1},                   // a malformed pair is kept or dropped whole
        {"a\xd6!", 3, 3},
        {"\x80\xff\x7f", 2, 2},            // 0x80 and 0xFF lead nothing
        {"", 5, 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(TextCutLength(c.strText, c.nMax), c.nExpected) << GbkToUtf8(c.strText) << " max " << c.nMax;
    // A view inside a longer buffer is read up to its own end only.
    const std::string strBuffer = "a" + strZhong;
    EXPECT_EQ(TextCutLength(std::string_view(strBuffer.data(), 2), 2), 2u);
}

TEST(TextCutLength, AgreesWithAForwardCountOverEveryMixOfByteKinds)
{
    // The characters counted from the front, one or two bytes each, as a cut defines them.
    auto fnForward = [](std::string_view text, std::size_t nMax) {
        std::size_t n = 0;
        while (n < text.size())
        {
            const auto c = static_cast<unsigned char>(text[n]);
            const std::size_t nChar = c >= 0x81 && c <= 0xFE && n + 1 < text.size() ? 2 : 1;
            if (nChar > nMax - n)
                break;
            n += nChar;
        }
        return n;
    };
    // Every text of up to 7 bytes over an ASCII byte, a trail-only byte, a lead byte and 0xFF.
    const char kinds[] = {'a', '\x7e', '\xd6', '\xff'};
    for (std::size_t nLength = 0; nLength <= 7; ++nLength)
    {
        std::size_t nTexts = 1;
        for (std::size_t i = 0; i < nLength; ++i)
            nTexts *= std::size(kinds);
        for (std::size_t nCode = 0; nCode < nTexts; ++nCode)
        {
            std::string strText;
            for (std::size_t n = nCode, i = 0; i < nLength; ++i, n /= std::size(kinds))
                strText += kinds[n % std::size(kinds)];
            for (std::size_t nMax = 0; nMax <= nLength + 1; ++nMax)
                ASSERT_EQ(TextCutLength(strText, nMax), fnForward(strText, nMax)) << nCode << " max " << nMax;
        }
    }
}

TEST(TextCutLength, CopiesAndFormattingKeepWholeCharacters)
{
    // "林" is C1 D6: a byte cut would leave C1 in front of whatever the text is joined with.
    const std::string strName = Gbk("林风林风");
    char sz[6];
    CopyText(sz, sizeof(sz), strName);
    EXPECT_EQ(std::string(sz), Gbk("林风"));
    EXPECT_EQ(FormatText(sz, sizeof(sz), "x%s", strName.c_str()), 5u);
    EXPECT_EQ(std::string(sz), "x" + Gbk("林风"));
    EXPECT_EQ(FormatText(sz, sizeof(sz), "xy%s", strName.c_str()), 4u);
    EXPECT_EQ(std::string(sz), "xy" + Gbk("林"));
    EXPECT_EQ(FormatArgs(sz, sizeof(sz), "xy%s!", {SFormatArg::Text(strName.c_str())}), 4u);
    EXPECT_EQ(std::string(sz), "xy" + Gbk("林"));
    // Nothing that follows a cut is put after it, even where it would fit.
    EXPECT_EQ(FormatArgs(sz, sizeof(sz), "%s!", {SFormatArg::Text(Gbk("林风林").c_str())}), 4u);
    EXPECT_EQ(std::string(sz), Gbk("林风"));
    // A text that fits is copied as it stands.
    EXPECT_EQ(FormatText(sz, sizeof(sz), "%s", "ab"), 2u);
    EXPECT_STREQ(sz, "ab");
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
