#pragma once
// Copying and formatting into fixed text buffers. Formats that come from outside the module (the
// configuration rows) go through FormatArgs, which knows the arguments it was given: a text from
// outside is never a printf format.
#include <cstddef>
#include <initializer_list>
#include <string_view>

// Copies the text into the buffer, cut to nSize - 1 characters and terminated (nothing for a null
// buffer or a size of 0).
void CopyText(char* pszDest, std::size_t nSize, std::string_view text);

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
// The result is cut to nSize - 1 characters and always terminated; returns its length.
std::size_t FormatArgs(char* pszDest, std::size_t nSize, std::string_view format, std::initializer_list<SFormatArg> args);
