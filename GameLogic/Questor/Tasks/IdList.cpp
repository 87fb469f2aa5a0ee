/*
 * The any-of marker is taken off a bounded list, the rest is cut at the separators, and each piece
 * becomes one number. The splitter appends to the vector it gets, so the list parser empties it
 * first. Bad input raises no error: a piece without leading digits gives 0, an oversized one the
 * nearest int32 limit.
 */
#include "Tasks/IdList.h"

#include <limits>

#include "TextFormat.h"

std::int32_t ParseDecimal(std::string_view piece)
{
    std::size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || (piece[i] >= '\t' && piece[i] <= '\r')))
        ++i;
    bool bNegative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-'))
    {
        bNegative = piece[i] == '-';
        ++i;
    }
    // Accumulate the magnitude in 64 bits and stop growing once it is past the int32 range.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t nValue = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
    {
        // A value below 2147483648 times ten plus nine fits easily in 64 bits; past that, further
        // digits are read but not added.
        if (nValue < kLimit)
            nValue = nValue * 10 + (piece[i] - '0');
    }
    if (nValue > kLimit)
        nValue = kLimit;
    // The magnitude is at most 2147483648, whose negation is the smallest int32; the positive side
    // has to be capped one lower.
    if (bNegative)
        return static_cast<std::int32_t>(-nValue);
    return nValue >= kLimit ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(nValue);
}

int SplitIdList(std::string_view text, std::string_view separators, std::vector<std::int32_t>& ids,
                std::size_t nMaxChars)
{
    text = TextHead(text, nMaxChars);
    // Stop at an embedded zero, as a terminated text would.
    const std::size_t nZero = text.find('\0');
    if (nZero != std::string_view::npos)
        text = text.substr(0, nZero);

    int nAdded = 0;
    std::size_t nPos = 0;
    while (nPos < text.size())
    {
        const std::size_t nStart = text.find_first_not_of(separators, nPos);
        if (nStart == std::string_view::npos)
            break;
        std::size_t nEnd = text.find_first_of(separators, nStart);
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        ids.push_back(ParseDecimal(text.substr(nStart, nEnd - nStart)));
        ++nAdded;
        nPos = nEnd;
    }
    return nAdded;
}

int ParseIdList(std::string_view text, std::string_view separators, bool& bAnyOf, std::vector<std::int32_t>& ids)
{
    ids.clear();
    if (text.empty() || text.front() == '\0')
        return 0;
    // The bound counts the marker too, leaving at most 126 characters of ids behind it.
    text = TextHead(text, kIdListMaxChars);
    bAnyOf = text.front() == '|';
    if (bAnyOf)
        text.remove_prefix(1);
    return SplitIdList(text, separators, ids);
}
