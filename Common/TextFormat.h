#pragma once
// Copying and formatting into fixed text buffers. Formats that come from outside the module (the
// configuration rows) go through FormatArgs, which knows the arguments it was given: a text from
// outside is never a printf format.
//
// Texts are GBK, and every cut of a text to a limit keeps whole characters: it ends after the last
// complete character that fits, never between the two bytes of one, since a lone lead byte left at
// the end would pair with whatever follows the cut text (a "!", the "/" of a colour code).
#include <cstdarg>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include "CompilerSupport.h"

// (text, nMax) the length of the longest head of the text that holds at most nMax bytes and ends
// on a character boundary. A byte 0x81-0xFE leads a two-byte character together with the byte
// after it; a lead byte whose next byte is no trail byte (0x40-0xFE except 0x7F) is a malformed
// pair, counted the same way, so that it is kept or dropped whole and a cut never ends on a lead
// byte. A lead byte that ends the text, and every other byte, is one character of one byte. Reads
// no byte outside the text.
inline std::size_t TextCutLength(std::string_view text, std::size_t nMax)
{
    // A text that fits is its own head: a pair is counted as two bytes only when both are there.
    if (text.size() <= nMax)
        return text.size();
    // A byte that cannot lead (outside 0x81-0xFE) always ends a character, as a single byte or as
    // the second of a pair, so the last one before the limit is a boundary. The bytes after it up
    // to the limit can all lead, and each has a byte after it: they pair up from that boundary.
    std::size_t nRun = nMax;
    while (nRun > 0)
    {
        const auto c = static_cast<unsigned char>(text[nRun - 1]);
        if (c < 0x81 || c > 0xFE)
            break;
        --nRun;
    }
    return nRun + (nMax - nRun) / 2 * 2;
}

// The length in bytes of the character that starts the text, counted as TextCutLength counts it
// (0 for an empty text).
inline std::size_t TextCharLength(std::string_view text)
{
    if (text.empty())
        return 0;
    return TextCutLength(text.substr(0, 2), 1) == 0 ? 2 : 1;
}

// The head of the text cut to at most nMax bytes of whole characters.
inline std::string_view TextHead(std::string_view text, std::size_t nMax)
{
    return text.substr(0, TextCutLength(text, nMax));
}

// Copies the text into the buffer, cut to nSize - 1 bytes of whole characters and terminated
// (nothing for a null buffer or a size of 0).
void CopyText(char* pszDest, std::size_t nSize, std::string_view text);

// Prints a constant format of the module into the buffer, cut to nSize - 1 bytes of whole
// characters and always terminated (nothing for a null buffer or a size of 0); returns the length.
std::size_t FormatText(char* pszDest, std::size_t nSize, const char* pszFormat, ...)
    QUESTOR_PRINTF_FORMAT(3, 4);
std::size_t FormatTextV(char* pszDest, std::size_t nSize, const char* pszFormat, std::va_list args)
    QUESTOR_PRINTF_FORMAT(3, 0);

// One argument of FormatArgs: a text (null counts as empty) or an integer.
struct SFormatArg
{
    static SFormatArg Text(const char* pszText) { return {true, pszText != nullptr ? pszText : "", 0}; }
    static SFormatArg Int(long long nValue) { return {false, "", nValue}; }

    bool bText;
    const char* pszText;
    long long nValue;
};

// Formats the text into the buffer with a fixed list of arguments, taken in order. "%s" is a
// conversion when the next argument is a text, "%d" when it is an integer, and "%%" prints one
// '%'; every other '%' sequence (flags, widths, other conversions, a conversion that does not fit
// the next argument or comes after the last one, a lone '%' at the end) is copied as it stands.
// The result is cut to nSize - 1 bytes of whole characters and always terminated; returns its
// length.
std::size_t FormatArgs(char* pszDest, std::size_t nSize, std::string_view format, std::initializer_list<SFormatArg> args);
