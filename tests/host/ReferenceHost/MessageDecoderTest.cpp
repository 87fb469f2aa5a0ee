// The reference host's decoding of the requests the module sends: their lengths and transcript lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "MessageDecoder.h"
#include "ReferenceHost.h"

namespace
{
struct SDecodeCase
{
    const char* pszName;
    int nType;
    std::vector<std::uint8_t> bytes;  // the meaningful prefix; zeros follow up to nPadTo
    std::size_t nPadTo;
    std::size_t nLength;  // KnownMessageLength
    std::vector<std::string> lines;  // after the bytes line
};

const std::vector<SDecodeCase>& Cases()
{
    static const std::vector<SDecodeCase> s_Cases = {
        {"accept", 30,
         {0x01,                    // command 1: accept
          0x0C, 0x00, 0x00, 0x00,  // task id 12
          0xF4, 0x01, 0x00, 0x00}, // npc id 500
         0, 9, {"  command 1: accept", "  task id: 12", "  npc id: 500"}},
        {"hand_in", 30,
         {0x02,                    // command 2: hand in
          0x0C, 0x00, 0x00, 0x00,  // task id 12
          0xF4, 0x01, 0x00, 0x00,  // npc id 500
          0x01,                    // chosen reward count 1
          0x00, 0x03, 0x00, 0x00, 0x00, 0x00,  // slots: the second chosen id is reward entry 3
          0x02, 0x00,              // goal item count 2
          0x01, 0xFF, 0x04, 0x03, 0x03, 0x00,  // item 0: bag 1, 255, slot 4, count 3, count 3
          0x02, 0xFF, 0x00, 0xC8, 0xC8, 0xFF}, // item 1: bag 2, 255, slot 0, count 200, count -56
         738, 738,
         {"  command 2: hand in", "  task id: 12", "  npc id: 500", "  chosen reward count: 1",
          "  chosen reward slots: 0 3 0 0 0 0", "  goal item count: 2", "  goal item 0 bag code: 1",
          "  goal item 0 marker: 255", "  goal item 0 slot: 4", "  goal item 0 count: 3", "  goal item 0 count16: 3",
          "  goal item 1 bag code: 2", "  goal item 1 marker: 255", "  goal item 1 slot: 0",
          "  goal item 1 count: 200", "  goal item 1 count16: -56"}},
        {"hand_in_negative_item_count_and_tail", 30,
         {0x02,                    // command 2: hand in
          0x07, 0x00, 0x00, 0x00,  // task id 7
          0x00, 0x00, 0x00, 0x00,  // npc id 0
          0x00,                    // chosen reward count 0
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // slots
          0xFF, 0xFF,              // goal item count -1: no items
          0x00, 0x09},             // a byte past the items that should be zero
         738, 738,
         {"  command 2: hand in", "  task id: 7", "  npc id: 0", "  chosen reward count: 0",
          "  chosen reward slots: 0 0 0 0 0 0", "  goal item count: -1", "  unused bytes not zero: 1, first at 19: 09"}},
        {"abandon", 30,
         {0x04,                     // command 4: abandon
          0x2C, 0x01, 0x00, 0x00},  // task id 300
         0, 5, {"  command 4: abandon", "  task id: 300"}},
        {"full_state", 30,
         {0x06},  // command 6
         0, 1, {"  command 6: full task state request"}},
        {"guidance_goal", 30,
         {0x09,                    // command 9: guidance goal
          0x05, 0x00, 0x00, 0x00,  // task id 5
          0x03, 0x00, 0x00, 0x00}, // target count 3
         0, 9, {"  command 9: guidance goal", "  task id: 5", "  target count: 3"}},
        {"area_reached", 30,
         {0x0A,                     // command 10: area reached
          0xE8, 0x03, 0x00, 0x00},  // task id 1000
         0, 5, {"  command 10: area reached", "  task id: 1000"}},
        {"npc_talk", 30,
         {0x11,                     // command 17: npc talk
          0xA0, 0x86, 0x01, 0x00},  // npc id 100000
         0, 5, {"  command 17: npc talk", "  npc id: 100000"}},
        {"unknown_command", 30,
         {0x03,                     // command 3: not a request of the module
          0x01, 0x00},
         0, 0, {"  command 3"}},
        {"practice_failed", 43,
         {0x02},  // command 2
         0, 1, {"  command 2: practice task failed"}},
        {"activity_info", 15,
         {0x1F,   // command 31
          0x01},  // sub-command 1
         15210, 15210, {"  command 31: activity information request", "  sub-command: 1"}},
        {"royal_complete_at_once", 112,
         {0x12,   // sub-type 18
          0x02,   // operation 2
          0x02},  // kind 2 (VIP)
         15210, 15210, {"  sub-type 18: royal cards", "  operation 2: complete the running card", "  kind: 2"}},
        {"royal_refresh", 112,
         {0x12,   // sub-type 18
          0x03},  // operation 3
         15210, 15210, {"  sub-type 18: royal cards", "  operation 3: refresh the board"}},
        {"value_list", 112,
         {0x09,   // sub-type 9
          0x01},  // operation 1
         15210, 15210, {"  sub-type 9: activity values", "  operation 1: ask for the list"}},
        {"value_second_request_with_tail", 112,
         {0x09,   // sub-type 9
          0x02,   // operation 2
          0x00, 0x00, 0x07},  // byte 4 should be zero
         15210, 15210,
         {"  sub-type 9: activity values", "  operation 2: second request", "  unused bytes not zero: 1, first at 4: 07"}},
        {"unknown_sub_type", 112,
         {0x05},  // sub-type 5
         0, 0, {"  sub-type 5"}},
    };
    return s_Cases;
}

void PrintTo(const SDecodeCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

std::vector<std::uint8_t> Padded(const SDecodeCase& c)
{
    std::vector<std::uint8_t> bytes = c.bytes;
    if (bytes.size() < c.nPadTo)
        bytes.resize(c.nPadTo, 0);
    return bytes;
}
} // namespace

class MessageDecoder : public ::testing::TestWithParam<SDecodeCase>
{
};

TEST_P(MessageDecoder, LengthAndFields)
{
    const SDecodeCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = Padded(c);
    EXPECT_EQ(KnownMessageLength(c.nType, bytes.data(), bytes.size()), c.nLength);
    const std::vector<std::string> lines = DecodeMessage(c.nType, bytes);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("  bytes: ", 0), 0u) << lines[0];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Requests, MessageDecoder, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.pszName); });

TEST(MessageDecoderLength, FewerBytesThanTheFormatIsUnknown)
{
    const std::uint8_t accept[] = {0x01, 0x0C, 0x00, 0x00, 0x00};  // command 1 cut after the task id
    EXPECT_EQ(KnownMessageLength(30, accept, sizeof(accept)), 0u);
    EXPECT_EQ(KnownMessageLength(30, nullptr, 9), 0u);
    EXPECT_EQ(KnownMessageLength(99, accept, sizeof(accept)), 0u);
}

TEST(MessageDecoderLength, BytesLineShowsTheFirst64)
{
    const std::vector<std::string> lines = DecodeMessage(15, std::vector<std::uint8_t>(15210, 0));
    EXPECT_EQ(lines[0].size(), std::string("  bytes: ").size() + 64 * 3 - 1 + std::string(" ...").size());
    EXPECT_EQ(DecodeMessage(30, {}), std::vector<std::string>{"  bytes: "});
}

// The network module records a cleared 15210-byte frame whole and decodes it into the transcript.
TEST(MessageDecoderLength, NetModuleSendsTheClearedFrame)
{
    CReferenceHost host;
    unsigned char* pBuffer = host.Net().GetSendBuffer();
    std::memset(pBuffer, 0, 15210);
    pBuffer[0] = 9;  // sub-type 9
    pBuffer[1] = 1;  // operation 1
    host.Net().Send(112, 10000, 0, 0);
    ASSERT_EQ(host.Net().Sent().size(), 1u);
    EXPECT_EQ(host.Net().Sent()[0].bytes.size(), 15210u);
    const CTranscript& t = host.Transcript();
    const int nSend = t.Find("net.send type=112 length=15210 args=10000,0,0");
    ASSERT_GE(nSend, 0);
    EXPECT_EQ(t.Find("  operation 1: ask for the list"), nSend + 3);
}
