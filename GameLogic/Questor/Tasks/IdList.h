#pragma once
// Splitting of the id lists of the configuration rows (prerequisites, goal target lists): decimal
// ids joined by separator characters. The module's own splitter: it works on a bounded view, never
// writes into the row and keeps no state between calls.
#include <cstdint>
#include <string_view>
#include <vector>

// The longest part of an id list that is split; the rest of the field is ignored.
inline constexpr std::size_t kIdListMaxChars = 127;

// Appends the decimal value of every piece of the first nMaxChars characters of the text, pieces
// separated by any character of the separator set (empty pieces are skipped; a piece that is not a
// number gives 0). Returns the number of ids appended.
int SplitIdList(std::string_view text, std::string_view separators, std::vector<std::int32_t>& ids,
                std::size_t nMaxChars = kIdListMaxChars);

// Splits an id list into ids (emptied first). A leading "|" sets the any-of flag and is skipped;
// otherwise the flag is cleared. An empty text gives 0 ids and leaves the flag as it was. Returns
// the number of ids.
int ParseIdList(std::string_view text, std::string_view separators, bool& bAnyOf, std::vector<std::int32_t>& ids);

// The decimal value of a piece as atoi reads it (leading blanks, a sign, digits; the first other
// character ends it), saturated to the int32 range instead of overflowing.
std::int32_t ParseDecimal(std::string_view piece);
