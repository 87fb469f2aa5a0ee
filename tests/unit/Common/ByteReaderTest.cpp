#include <gtest/gtest.h>

#include <cstdint>
#include <cstddef>
#include <vector>

#include "ByteReader.h"
#include "ByteWriter.h"

TEST(ByteReader, ReadsLittleEndianAndZeroPastTheEnd)
{
    const std::uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 0xFF, 'a', 'b', 0, 'c'};
    const CByteReader r(bytes, sizeof(bytes));
    EXPECT_EQ(r.U32(0), 0x12345678u);
    EXPECT_EQ(r.U16(2), 0x1234u);
    EXPECT_EQ(r.I8(4), -1);
    EXPECT_EQ(r.U32(6), 0x630062u);       // 'b', 0, 'c' and one byte past the end read as zero
    EXPECT_EQ(r.U32(100), 0u);
    EXPECT_EQ(r.Text(5, 16), "ab");       // up to its zero
    EXPECT_EQ(r.Text(8, 16), "c");        // up to the span's end
    EXPECT_EQ(r.Text(5, 1), "a");         // up to the field's end
    EXPECT_FALSE(r.Has(8, 2));
    EXPECT_TRUE(r.Has(0, 9));
    std::uint8_t out[4] = {1, 1, 1, 1};
    r.Bytes(6, out, 2);                    // inside the span
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{'b', 0, 1, 1}));
    r.Bytes(7, out, sizeof(out));          // the part past the end reads as zero
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{0, 'c', 0, 0}));
    r.Bytes(SIZE_MAX - 1, out, sizeof(out));  // an offset that would wrap around
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(r.U64(SIZE_MAX - 3), 0u);
    const CByteReader empty(nullptr, 50);
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_EQ(empty.I32(0), 0);
}

TEST(ByteWriter, DropsWritesPastTheEnd)
{
    std::vector<std::uint8_t> buf(6, 0xEE);
    CByteWriter w(buf.data(), 5);
    w.U8(6);
    w.I32(-2);
    EXPECT_FALSE(w.Overflowed());
    w.U16(1);  // would pass the capacity
    EXPECT_TRUE(w.Overflowed());
    EXPECT_EQ(w.Offset(), 5u);
    EXPECT_EQ(buf, (std::vector<std::uint8_t>{0x06, 0xFE, 0xFF, 0xFF, 0xFF, 0xEE}));
}
