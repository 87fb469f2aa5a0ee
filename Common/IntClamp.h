#pragma once
// Values computed in 64 bits (a coordinate plus an offset, a duration in milliseconds, an amount
// times a factor) brought back into the 32-bit range that the host's interfaces take.
#include <algorithm>
#include <cstdint>
#include <limits>

// (n) n, or the nearest end of the int32 range.
inline std::int32_t ClampToInt32(std::int64_t n)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
