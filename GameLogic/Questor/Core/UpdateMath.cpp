#include "Core/UpdateMath.h"

#include <cmath>

std::int64_t Distance(std::int64_t nDx, std::int64_t nDy)
{
    // An offset between two int32 positions stays below 2^32; a larger one counts as that long.
    constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFu;
    const auto magnitude = [](std::int64_t n) {
        const std::uint64_t u = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        return u < kMaxOffset ? u : kMaxOffset;
    };
    const std::uint64_t nSquareX = magnitude(nDx) * magnitude(nDx);
    const std::uint64_t nSquareY = magnitude(nDy) * magnitude(nDy);
    if (nSquareX > std::numeric_limits<std::uint64_t>::max() - nSquareY)
    {
        // Farther than 2^32: no map is that large, the floating-point root is close enough.
        const long double fSum = static_cast<long double>(nSquareX) + static_cast<long double>(nSquareY);
        return static_cast<std::int64_t>(std::sqrt(fSum));
    }
    const std::uint64_t nSum = nSquareX + nSquareY;
    std::uint64_t nRoot = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(nSum)));
    // The floating-point root may be one off; the integer root r has r * r <= sum < (r + 1)^2.
    if (nRoot > kMaxOffset)
        nRoot = kMaxOffset;
    while (nRoot * nRoot > nSum)
        --nRoot;
    while (nRoot < kMaxOffset && (nRoot + 1) * (nRoot + 1) <= nSum)
        ++nRoot;
    return static_cast<std::int64_t>(nRoot);
}
