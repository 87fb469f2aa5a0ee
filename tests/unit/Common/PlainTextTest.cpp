#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PlainText.h"
#include "TextConstants.h"

namespace
{
constexpr EncodedText kHello{"Hello, %s!"};
}

TEST(PlainText, DecodesWhatTheCompileTimeEncoderWrote)
{
    EXPECT_STREQ(GetPlainText(kHello.c_str()), "Hello, %s!");
    EXPECT_STREQ(GetPlainText(txt::kAssertFormat.c_str()), "Assert File:%s Line:%d");
    // The encoded form holds only alphabet characters and the zero nibble, never the plain text.
    EXPECT_EQ(std::string(kHello.c_str()).find("Hello"), std::string::npos);
    for (const char* p = kHello.c_str(); *p != '\0'; ++p)
        EXPECT_TRUE(LiteralCharValue(*p) != 0 || *p == plaintext::kZeroChar) << *p;
}

TEST(PlainText, NullGivesNullAndResultsAreStable)
{
    EXPECT_EQ(GetPlainText(nullptr), nullptr);
    const char* pFirst = GetPlainText(kHello.c_str());
    // Many other texts enter the cache; the first pointer must stay valid and unchanged.
    for (int i = 0; i < 2000; ++i)
        GetPlainText(std::string(static_cast<std::size_t>(2 + (i % 50) * 2), "!#$%&()*+,"[i % 10]).c_str());
    const std::string strCopy(kHello.c_str());  // a different pointer with the same text
    EXPECT_EQ(GetPlainText(strCopy.c_str()), pFirst);
    EXPECT_STREQ(pFirst, "Hello, %s!");
}

TEST(PlainText, LongInputIsCappedAt2047Bytes)
{
    const std::string strLong(5000, '#');
    EXPECT_EQ(std::strlen(GetPlainText(strLong.c_str())), 2047u);
    const std::string strExact(4096, '$');
    EXPECT_EQ(std::strlen(GetPlainText(strExact.c_str())), 2047u);
}

TEST(PlainText, OddTrailingCharacterIsIgnored)
{
    std::string strOdd = kHello.c_str();
    strOdd += '!';
    EXPECT_STREQ(GetPlainText(strOdd.c_str()), "Hello, %s!");
}

TEST(PlainText, CallSiteMacroCachesOnePointer)
{
    const char* a = PLAIN_TEXT(txt::kModuleNet);
    EXPECT_STREQ(a, "NetSystem");
    EXPECT_EQ(a, GetPlainText(txt::kModuleNet.c_str()));
}
