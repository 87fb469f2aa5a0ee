#pragma once
// Overflow-free arithmetic of the per-frame work: the milliseconds of a frame and of configured
// seconds, timers that grow by frame times, and the distance between two map positions. Every
// result saturates at the int32 range instead of wrapping.
#include <cstdint>
#include <limits>

#include "IActor.h"

// (any value) the value clamped to the int32 range.
inline std::int32_t SaturateInt32(std::int64_t nValue)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(nValue < kMin ? kMin : (nValue > kMax ? kMax : nValue));
}

// (timer, step) the timer moved by the step, saturated.
inline std::int32_t SaturatingAdd(std::int32_t nTimer, std::int64_t nStep)
{
    return SaturateInt32(static_cast<std::int64_t>(nTimer) + nStep);
}

// (seconds of a configuration row) the milliseconds, saturated.
inline std::int32_t SecondsToMs(std::int32_t nSeconds)
{
    return SaturateInt32(static_cast<std::int64_t>(nSeconds) * 1000);
}

// (the host's frame time in whole milliseconds) the time that the frame's timers count: a negative
// frame time counts as none, so that no timer runs backward or restarts its delay.
inline std::int32_t FrameMs(std::int32_t nElapsedMs)
{
    return nElapsedMs > 0 ? nElapsedMs : 0;
}

// (dx, dy) the integer length of an offset: the square root of dx * dx + dy * dy, truncated toward
// zero. The squares are taken in 64 bits, so the offsets between any two int32 positions are exact.
std::int64_t Distance(std::int64_t nDx, std::int64_t nDy);

// (a, b) the distance between two map positions.
inline std::int64_t Distance(const SActorPosition& a, const SActorPosition& b)
{
    return Distance(static_cast<std::int64_t>(a.nX) - b.nX, static_cast<std::int64_t>(a.nY) - b.nY);
}
