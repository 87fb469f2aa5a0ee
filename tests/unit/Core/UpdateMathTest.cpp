// The overflow-free arithmetic of the per-frame work: distances between any two int32 positions,
// configured seconds in milliseconds, and frame times.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Core/UpdateMath.h"

namespace
{
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct SDistanceCase
{
    SActorPosition a;
    SActorPosition b;
    std::int64_t nExpected;
};
} // namespace

TEST(UpdateMath, DistanceIsTheTruncatedLengthAlsoAcrossTheWholeInt32Range)
{
    const SDistanceCase cases[] = {
        {{0, 0}, {0, 0}, 0},
        {{0, 0}, {3, 4}, 5},
        {{-3, -4}, {0, 0}, 5},
        {{100, 100}, {100, 600}, 500},
        {{0, 0}, {0, 501}, 501},
        {{0, 0}, {354, 354}, 500},          // 500.63
        {{0, 0}, {1, 1}, 1},                // 1.41
        {{0, 0}, {65535, 65535}, 92680},    // a sum past 2^32: 92680.4
        {{kMin, 0}, {kMax, 0}, 4294967295}, // the widest offset, squared in 64 bits
        {{kMin, kMin}, {kMax, kMax}, 6074000998},  // (2^32 - 1) * sqrt(2) = 6074000998.5
    };
    for (const SDistanceCase& c : cases)
        EXPECT_EQ(Distance(c.a, c.b), c.nExpected) << c.a.nX << "," << c.a.nY << " to " << c.b.nX << "," << c.b.nY;
    // Near every perfect square the integer root is exact, where a floating-point root may be one off.
    for (std::int64_t n : {46340LL, 46341LL, 3037000499LL, 4294967295LL})
    {
        EXPECT_EQ(Distance(n, 0), n);
        EXPECT_EQ(Distance(n, 1), n);
    }
}

TEST(UpdateMath, SecondsAndFrameTimesBecomeMillisecondsWithoutWrapping)
{
    EXPECT_EQ(SecondsToMs(2), 2000);
    EXPECT_EQ(SecondsToMs(-3), -3000);
    EXPECT_EQ(SecondsToMs(2147483), 2147483000);
    EXPECT_EQ(SecondsToMs(2147484), kMax);
    EXPECT_EQ(SecondsToMs(kMin), kMin);
    EXPECT_EQ(SaturatingAdd(kMax - 5, 16), kMax);
    EXPECT_EQ(SaturatingAdd(kMin + 5, -16), kMin);

    // A frame's whole milliseconds count as they are; a negative frame time counts as none.
    EXPECT_EQ(FrameMs(3), 3);
    EXPECT_EQ(FrameMs(kMax), kMax);
    EXPECT_EQ(FrameMs(0), 0);
    EXPECT_EQ(FrameMs(-40), 0);
    EXPECT_EQ(FrameMs(kMin), 0);
}
