#pragma once
// The module's text constants are kept in an encoded form: two characters of a 15-character
// punctuation alphabet per plain byte, each byte XORed with a key that cycles over 26 positions.
// EncodedText encodes a literal at compile time; GetPlainText decodes at run time and caches every
// result for the life of the process, so callers may keep the returned pointer.
#include <cstddef>
#include <cstdint>

namespace plaintext
{
// Characters standing for the nibble values 1 to 15; any other character stands for 0.
inline constexpr char kAlphabet[] = "!#$%&()*+,-./:;";
// The character the encoder writes for a nibble of 0 (outside the alphabet).
inline constexpr char kZeroChar = '~';
inline constexpr std::uint16_t kKeyTable[26] = {0x1A5, 0x23C, 0x377, 0x41E, 0x5D2, 0x689, 0x730, 0x8C6, 0x94B,
                                                0xA17, 0xB9E, 0xC63, 0xD2A, 0xEF4, 0xF58, 0x10D, 0x1B1, 0x2E7,
                                                0x36C, 0x4A3, 0x519, 0x6FE, 0x782, 0x845, 0x9DB, 0xA60};
// Longest plain text a constant decodes to.
inline constexpr std::size_t kMaxPlainBytes = 2047;

constexpr int CharValue(char c)
{
    for (int i = 0; i < 15; ++i)
        if (kAlphabet[i] == c)
            return i + 1;
    return 0;
}
constexpr char NibbleChar(unsigned nNibble)
{
    return nNibble == 0 ? kZeroChar : kAlphabet[nNibble - 1];
}
constexpr std::uint8_t KeyAt(std::size_t i)
{
    return static_cast<std::uint8_t>(kKeyTable[i % 26] & 0xFF);
}
} // namespace plaintext

// An encoded text constant made from a literal at compile time.
template <std::size_t N>
struct EncodedText
{
    static_assert(N >= 1 && N - 1 <= plaintext::kMaxPlainBytes, "text constant too long");
    char chars[2 * (N - 1) + 1]{};

    constexpr EncodedText(const char (&plain)[N])
    {
        for (std::size_t i = 0; i + 1 < N; ++i)
        {
            const unsigned nByte = static_cast<unsigned>(static_cast<unsigned char>(plain[i]) ^ plaintext::KeyAt(i));
            chars[2 * i] = plaintext::NibbleChar(nByte >> 4);
            chars[2 * i + 1] = plaintext::NibbleChar(nByte & 0xF);
        }
        chars[2 * (N - 1)] = '\0';
    }
    constexpr const char* c_str() const { return chars; }
};

// The alphabet value of one character of an encoded text (1..15, or 0).
int LiteralCharValue(char c);

// (encoded text) the plain text: null for null; otherwise a pointer valid for the life of the
// process, or an empty text when the cache's lock could not be taken.
const char* GetPlainText(const char* pszEncoded);

// The plain text of a text constant, looked up once per call site.
#define PLAIN_TEXT(constant) \
    ([]() -> const char* { static const char* const s_psz = GetPlainText((constant).c_str()); return s_psz; }())
