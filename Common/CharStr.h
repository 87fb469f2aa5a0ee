#pragma once
// Escaping of a text for a quoted script string.
#include <cstddef>

// True for the ten characters that EscapeText puts a backslash before.
bool NeedsEscape(char c);

// Copies pszSource into pszDest with a backslash before every escaped character. Stops after the
// character that brings the output to nSize - 4 or more (a two-byte character is copied whole),
// and never writes past nSize bytes (terminator included); a null source gives an empty text.
void EscapeText(char* pszDest, std::size_t nSize, const char* pszSource);
