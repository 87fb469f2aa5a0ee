#pragma once
// The task text engine's free functions and the bounded text helpers that the text builders share
// (task texts, target lines, reward descriptions, NPC dialog pages). A text from outside the module
// (rows, host names, the player's name) is only ever an argument of a constant format; every copy
// into a fixed field is bounded by the field.
#include <cstddef>
#include <string>
#include <string_view>

#include "TextFormat.h"
#include "CompilerSupport.h"

// The longest single value a text builder makes (a 1280-byte buffer with its terminator).
inline constexpr std::size_t kTextValueMax = 1279;

// Link kinds of the link module: NPCs and places, and the targets that goals name.
inline constexpr int kLinkKindNpc = 1;
inline constexpr int kLinkKindTarget = 2;

// (text, token, replacement) the text with every occurrence of the token replaced, in one pass over
// the text: an inserted replacement is never searched again. A null replacement counts as empty
// (the token is removed); a null or empty token leaves the text alone and returns the text itself;
// a null text gives the empty text. The result stays valid until the next call.
const char* ReplaceAll(const char* pszText, const char* pszToken, const char* pszReplacement);

// Replaces in one pass over the text every occurrence of any of the n tokens by the value of the
// same index (null or empty tokens are skipped; where two tokens match at one place the lower index
// wins, as replacing them one after another in index order would).
std::string ReplaceTokens(std::string_view text, const char* const* apszTokens, const std::string* aValues,
                          std::size_t nCount);
// Appends to out the text with its tokens replaced the same way, by views of their values.
void AppendReplacedTokens(std::string& out, std::string_view text, const char* const* apszTokens,
                          const std::string_view* aValues, std::size_t nCount);

// Prints a constant format into a string of at most nMax bytes of whole characters.
std::string FormatCapped(std::size_t nMax, const char* pszFormat, ...) QUESTOR_PRINTF_FORMAT(2, 3);

// A text from outside as a view: null counts as empty.
inline std::string_view TextOf(const char* psz)
{
    return psz != nullptr ? std::string_view(psz) : std::string_view();
}

// The text of a view cut to nMax bytes of whole characters.
inline std::string CutText(std::string_view text, std::size_t nMax = kTextValueMax)
{
    return std::string(TextHead(text, nMax));
}

// Appends a text to the terminated text of a field of nSize bytes, cut to the whole characters that
// still fit (CopyText of TextFormat.h copies into a field the same way).
void AppendField(char* pszField, std::size_t nSize, std::string_view text);

// The link form of a name: the link format when the link module can link the target, else the
// plain-link format; both printed with (link kind, id, name).
std::string FormatLink(int nLinkKind, int nId, const std::string& strName);
