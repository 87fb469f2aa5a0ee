// The royal cards through the loaded library: the board restored from the card file at the first
// entering of the world, the task replies that count the day's royal tasks and save the board, the
// message 112 replies, the script functions and the activity list window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "HostWorld.h"
#include "Transcript.h"

namespace
{
constexpr const char* kPath = "./Config/Original/RoyalCards.dat";
constexpr std::int32_t kMaster = 1234;
constexpr std::int64_t kRole = 0x0102030405LL;
// 2013-03-05 12:00 in UTC+8.
constexpr std::int32_t kNow = 1362456000;

// One record of the card file: save time, role id and up to four (sub id, state) cards.
struct SCardRecord
{
    std::int32_t nTime;
    std::int64_t nRole;
    std::vector<std::pair<int, int>> cards;
};

ByteVector CardFile(const std::vector<SCardRecord>& records)
{
    ByteVector bytes(17 + 48 * records.size(), 0);
    CByteWriter w(bytes.data(), bytes.size());
    w.TextField("ZorRoyal", 9);
    w.I32(2);
    w.I32(static_cast<std::int32_t>(records.size()));
    for (const SCardRecord& record : records)
    {
        w.I32(record.nTime);
        w.I32(0);
        w.U64(static_cast<std::uint64_t>(record.nRole));
        for (std::size_t i = 0; i < 4; ++i)
        {
            w.I32(i < record.cards.size() ? record.cards[i].first : 0);
            w.I32(i < record.cards.size() ? record.cards[i].second : 0);
        }
    }
    return bytes;
}

ByteVector CardFile(std::int32_t nTime, std::int64_t nRole, const std::vector<std::pair<int, int>>& cards)
{
    return CardFile({{nTime, nRole, cards}});
}

class RoyalCardsHostTest : public CHostWorldTest
{
protected:
    RoyalCardsHostTest()
    {
        m_Host.Time().SetServerTime(kNow);
        m_Host.Actors().Player().SetRoleId(kRole);
        m_Host.Items().Container(107);
        m_Host.Items().Container(108);
        Row(kMaster, 31).Counter(0, 2);
        SubRow(601, kMaster).Quality(9).Name("Hunt");
    }
    void EnterWorld() { m_Host.Raise(2700, 3); }
    // The item-click hook on a card of the card widget.
    void ClickCard(std::int32_t nCard)
    {
        std::uint8_t click[8] = {};
        CByteWriter w(click, sizeof(click));
        w.I32(1850);  // the card widget
        w.I32(nCard);
        m_Host.UI().CallHook(13, 0, click, nullptr);
    }
    // The message 112 requests of sub-type 18 sent, as their operation bytes.
    std::vector<int> CardRequests()
    {
        std::vector<int> ops;
        for (const SSentMessage& m : m_Host.Net().Sent())
            if (m.nType == 112 && m.bytes.size() >= 2 && m.bytes[0] == 18)
                ops.push_back(m.bytes[1]);
        return ops;
    }
    // The board as the window script reads it: "sub,state" of the four cards.
    std::vector<std::string> Board()
    {
        std::vector<std::string> cards;
        for (double dCard = 0; dCard < 4; ++dCard)
        {
            const std::vector<std::string> card = m_Host.UI().CallScriptFunction("lua_GetRoyalTask", {dCard});
            cards.push_back(card.size() >= 2 ? card[0] + "," + card[1] : "?");
        }
        return cards;
    }
    // The cards of the role's newest record in the saved file, as "sub,state" (the zero records that
    // fill the file up to ten are no role's).
    std::vector<std::string> SavedBoard(std::int64_t nRole)
    {
        const auto bytes = m_Host.File().FileBytes(kPath);
        if (!bytes.has_value())
            return {};
        const CByteReader file(bytes->data(), bytes->size());
        for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(file.I32(13), 0)); ++i)
        {
            const CByteReader record = file.Sub(17 + 48 * i, 48);
            if (record.U64(8) != static_cast<std::uint64_t>(nRole) || record.I32(0) == 0)
                continue;
            std::vector<std::string> cards;
            for (std::size_t c = 0; c < 4; ++c)
                cards.push_back(std::to_string(record.I32(16 + 8 * c)) + "," + std::to_string(record.I32(20 + 8 * c)));
            return cards;
        }
        return {};
    }
    std::vector<std::uint8_t> SavedRecord(std::size_t i)
    {
        const auto bytes = m_Host.File().FileBytes(kPath);
        if (!bytes.has_value() || bytes->size() < 17 + 48 * (i + 1))
            return {};
        return {bytes->begin() + static_cast<std::ptrdiff_t>(17 + 48 * i),
                bytes->begin() + static_cast<std::ptrdiff_t>(17 + 48 * (i + 1))};
    }
};

TEST_F(RoyalCardsHostTest, RestoresTodaysBoardAndSavesAfterTheAccept)
{
    m_Host.File().SetFile(kPath, CardFile(kNow - 3600, kRole, {{0, 0}, {601, 1}, {0, 0}, {0, 0}}));
    Start();
    Sync();
    EnterWorld();
    EXPECT_TRUE(CardRequests().empty());
    EXPECT_TRUE(m_Host.Transcript().Contains("file.open ./Config/Original/RoyalCards.dat mode=1 -> yes"));
    // The board shows the restored running card; the master task is available, so it counts as done.
    EXPECT_EQ(Lines("ui.event 549"), std::vector<std::string>{"ui.event 549 OnUpdateRoyalTask \"0,2,0,''\""});

    // The server accepts task 1234 with sub id 601: a royal task of the day, and the file is saved.
    Clear();
    Accept(kMaster, {}, 1, 601);
    const std::vector<std::string> updates = Lines("ui.event 549");
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back().rfind("ui.event 549 OnUpdateRoyalTask \"1,2,", 0), 0U) << updates.back();
    const std::vector<std::uint8_t> record = SavedRecord(0);
    ASSERT_EQ(record.size(), 48U);
    const CByteReader r(record.data(), record.size());
    EXPECT_EQ(r.I32(0), kNow);                                  // save time
    EXPECT_EQ(r.U64(8), static_cast<std::uint64_t>(kRole));     // role id
    EXPECT_EQ(m_Host.File().FileBytes(kPath)->size(), 17U + 480U);  // ten records
}

TEST_F(RoyalCardsHostTest, TheDayCheckWaitsForTheServersTime)
{
    m_Host.File().SetFile(kPath, CardFile(kNow - 3600, kRole, {{0, 0}, {601, 3}, {0, 0}, {0, 0}}));
    m_Host.Time().SetServerTime(0);  // the clock reads 0 from start-up until the login
    Start();
    for (int i = 0; i < 5; ++i)
        m_Host.Update(16);
    m_Host.Time().SetServerTime(kNow);
    for (int i = 0; i < 5; ++i)
        m_Host.Update(16);
    EnterWorld();
    // No refresh was asked for, so no answer of the server empties the restored board.
    EXPECT_TRUE(CardRequests().empty());
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRoyalTask", {1}).front(), "601");
}

TEST_F(RoyalCardsHostTest, EachRoleEnteringTheWorldShowsAndKeepsItsOwnBoard)
{
    constexpr std::int64_t kOther = 0x0A0B0C0D0ELL;
    const std::vector<std::string> boardA = {"0,0", "601,3", "0,0", "0,0"};
    const std::vector<std::string> boardB = {"0,0", "0,0", "601,4", "0,0"};
    m_Host.File().SetFile(kPath, CardFile({{kNow - 60, kRole, {{0, 0}, {601, 3}}},
                                           {kNow - 120, kOther, {{0, 0}, {0, 0}, {601, 4}}}}));
    Start();
    Sync();
    EnterWorld();
    EXPECT_EQ(Board(), boardA);

    // Role B without a stop: B's board, and the next board reply saves B's cards as B's.
    m_Host.Actors().Player().SetRoleId(kOther);
    EnterWorld();
    EXPECT_EQ(Board(), boardB);
    Accept(kMaster, {}, 1, 601);
    EXPECT_EQ(SavedBoard(kOther), boardB);
    EXPECT_EQ(SavedBoard(kRole), boardA);

    // A stop and a start, then role A reconnects: its board exactly, without a refresh.
    m_Host.Stop();
    Start();
    m_Host.Actors().Player().SetRoleId(kRole);
    EnterWorld();
    EXPECT_EQ(Board(), boardA);
    EXPECT_TRUE(CardRequests().empty());
    // A stop and a start without entering the world writes no empty board over a role's record.
    m_Host.Stop();
    Start();
    m_Host.Stop();
    EXPECT_EQ(SavedBoard(kRole), boardA);
    EXPECT_EQ(SavedBoard(kOther), boardB);
}

TEST_F(RoyalCardsHostTest, TheNextRolesStateBeforeItEntersTheWorldLeavesTheBoardBeforeAlone)
{
    constexpr std::int64_t kOther = 0x0A0B0C0D0ELL;
    const std::vector<std::string> boardA = {"601,1", "0,0", "0,0", "0,0"};
    const std::vector<std::string> boardB = {"0,0", "0,0", "602,1", "0,0"};
    SubRow(602, kMaster).Quality(9).Name("Hunt");
    m_Host.File().SetFile(kPath, CardFile({{kNow - 60, kRole, {{601, 1}}},
                                           {kNow - 120, kOther, {{0, 0}, {0, 0}, {602, 1}}}}));
    Start();
    // Role A runs its royal task of the day, sub id 601.
    STaskStateFields masterTask;
    masterTask.nTaskId = kMaster;
    masterTask.nSubId = 601;
    STaskListFields stateA;
    stateA.states = {masterTask};
    Reply(BuildTaskListReply({}, stateA));
    EnterWorld();
    ASSERT_EQ(Board(), boardA);

    // The host switches to role B: B's task state (its royal task with sub id 602, two done today)
    // and B's counters of the day arrive before B enters the world.
    m_Host.Actors().Player().SetRoleId(kOther);
    Clear();
    masterTask.nSubId = 602;
    STaskListFields stateB;
    stateB.counters = {{.nKind = 1, .nId = 31, .nValue = 2}};
    stateB.states = {masterTask};
    Reply(BuildTaskListReply({}, stateB));
    m_Host.ServerMessage(112, BuildRoyalCardReply({.nOperation = 1, .nPrestigeUses = 1, .nVipUses = 0}));
    EXPECT_EQ(SavedBoard(kRole), boardA);
    EXPECT_TRUE(Lines("ui.event 549").empty());

    // B enters: A's board is kept as A's, B's own board shows with B's counts of the day.
    EnterWorld();
    EXPECT_EQ(SavedBoard(kRole), boardA);
    EXPECT_EQ(Board(), boardB);
    EXPECT_TRUE(CardRequests().empty());
    EXPECT_EQ(Lines("ui.event 549"), std::vector<std::string>{"ui.event 549 OnUpdateRoyalTask \"2,2,602,''\""});
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRemainImmTimes", {}), (std::vector<std::string>{"0", "1"}));
    // From here on B's replies follow B's board and save it as B's.
    Accept(kMaster, {}, 2, 602);
    EXPECT_EQ(SavedBoard(kOther), (std::vector<std::string>{"0,0", "0,0", "602,2", "0,0"}));
    EXPECT_EQ(SavedBoard(kRole), boardA);
}

// A role is decided only while there is a player: an entering without one leaves the board and its
// role as they are.
TEST_F(RoyalCardsHostTest, AnEnteringWithoutAPlayerKeepsTheBoardAndItsRole)
{
    const std::vector<std::string> board = {"0,0", "601,3", "0,0", "0,0"};
    m_Host.File().SetFile(kPath, CardFile(kNow - 60, kRole, {{0, 0}, {601, 3}}));
    Start();
    Sync();
    EnterWorld();
    ASSERT_EQ(Board(), board);
    const ByteVector file = *m_Host.File().FileBytes(kPath);

    m_Host.Actors().SetHasPlayer(false);
    Clear();
    EnterWorld();
    for (int i = 0; i < 5; ++i)
        m_Host.Update(16);
    EXPECT_EQ(Board(), board);
    EXPECT_TRUE(CardRequests().empty());
    EXPECT_TRUE(Lines("ui.event 549").empty());
    EXPECT_EQ(*m_Host.File().FileBytes(kPath), file);  // nothing saved, no record of a role 0
    EXPECT_TRUE(SavedBoard(0).empty());

    // The same role is back: its board goes on as it was, without a refresh.
    m_Host.Actors().SetHasPlayer(true);
    for (int i = 0; i < 5; ++i)
        m_Host.Update(16);
    EXPECT_EQ(Board(), board);
    EXPECT_TRUE(CardRequests().empty());
    Accept(kMaster, {}, 1, 601);
    EXPECT_EQ(SavedBoard(kRole), board);
    EXPECT_TRUE(SavedBoard(0).empty());
}

// The session's only entering had no player: the board waits for the player, and is then the
// player's board that the card replies follow, whether the player shows first in a frame or in a
// click on a card.
TEST_F(RoyalCardsHostTest, AnEnteringWithoutAPlayerBecomesThePlayersOnceThereIsOne)
{
    for (const bool bFrameFirst : {true, false})
    {
        m_Host.File().SetFile(kPath, CardFile(kNow - 60, kRole, {{0, 0}, {0, 0}, {0, 0}, {602, 4}}));
        m_Host.Actors().SetHasPlayer(false);
        Start();
        Sync();
        EnterWorld();
        m_Host.Update(16);
        EXPECT_TRUE(Lines("ui.event 549").empty()) << bFrameFirst;
        EXPECT_FALSE(m_Host.Transcript().Contains("file.open")) << bFrameFirst;

        m_Host.Actors().SetHasPlayer(true);
        if (bFrameFirst)
            m_Host.Update(16);
        Clear();
        ClickCard(1);
        Accept(kMaster, {}, 1, 601);
        const std::vector<std::string> board = {"0,0", "601,1", "0,0", "602,4"};
        EXPECT_EQ(Board(), board) << bFrameFirst;
        EXPECT_EQ(SavedBoard(kRole), board) << bFrameFirst;
        EXPECT_TRUE(SavedBoard(0).empty()) << bFrameFirst;
        const std::vector<std::string> updates = Lines("ui.event 549");
        ASSERT_FALSE(updates.empty()) << bFrameFirst;
        EXPECT_EQ(updates.back().rfind("ui.event 549 OnUpdateRoyalTask \"1,2,601,", 0), 0U) << updates.back();
        m_Host.Stop();
    }
}

TEST_F(RoyalCardsHostTest, ClickAcceptsTheMasterTaskAndTheCardFollowsIt)
{
    Start();
    Sync();
    EnterWorld();
    Clear();
    ClickCard(2);
    EXPECT_EQ(SentCommands(), std::vector<int>{1});  // accept
    EXPECT_EQ(Lines("ui.event 552"), std::vector<std::string>{"ui.event 552 PlayRoyalCardEffect \"2\""});

    Accept(kMaster, {}, 1, 601);
    const std::vector<std::uint8_t> record = SavedRecord(0);
    ASSERT_EQ(record.size(), 48U);
    const CByteReader r(record.data(), record.size());
    EXPECT_EQ(r.I32(16 + 8 * 2), 601);  // card 2: sub id
    EXPECT_EQ(r.I32(20 + 8 * 2), 1);    // card 2: in progress

    // Clicking again while the card runs shows the notice and sends nothing.
    Clear();
    ClickCard(2);
    EXPECT_TRUE(SentCommands().empty());
    EXPECT_EQ(Lines("ui.msgbox").size(), 1U);
}

TEST_F(RoyalCardsHostTest, DamagedFileAsksForANewBoard)
{
    ByteVector bytes = CardFile(kNow, kRole, {{601, 1}});
    bytes[0] = 'X';
    m_Host.File().SetFile(kPath, bytes);
    Start();
    EnterWorld();
    EXPECT_EQ(CardRequests(), std::vector<int>{3}) << m_Host.Transcript().Utf8Text();
    // A second entering of the world reads nothing again.
    Clear();
    EnterWorld();
    EXPECT_TRUE(CardRequests().empty());
    EXPECT_FALSE(m_Host.Transcript().Contains("file.open"));
}

TEST_F(RoyalCardsHostTest, Message112Replies)
{
    Start();
    EnterWorld();
    Clear();
    // Refused: nothing reaches the cards.
    m_Host.ServerMessage(112, BuildRoyalCardReply({.nResult = 5, .nOperation = 1, .nPrestigeUses = 1, .nVipUses = 1}));
    EXPECT_TRUE(Lines("ui.event 549").empty());
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRemainImmTimes", {}), (std::vector<std::string>{"1", "1"}));
    m_Host.ServerMessage(112, BuildRoyalCardReply({.nOperation = 1, .nPrestigeUses = 1, .nVipUses = 0}));
    EXPECT_EQ(Lines("ui.event 549").size(), 1U);
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRemainImmTimes", {}), (std::vector<std::string>{"0", "1"}));
    // A reply cut after its frame still redraws and reads nothing further.
    m_Host.ServerMessage(112, ByteVector{18, 0, 0});
    EXPECT_EQ(Lines("ui.event 549").size(), 2U);
}

TEST_F(RoyalCardsHostTest, ScriptFunctionsAndTheActivityList)
{
    Start();
    m_Host.UI().CallScriptFunction("lua_RefreshTaskCards", {});
    m_Host.UI().CallScriptFunction("lua_GiveupCurrTask", {});
    const auto& boxes = m_Host.UI().MessageBoxes();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].strText, Utf8ToGbk("你是否要刷新所有卡牌？"));
    EXPECT_EQ(boxes[0].strCaption, "Message");
    EXPECT_EQ((std::vector<int>{boxes[0].nStyle, boxes[0].nIds[0], boxes[0].nIds[1], boxes[0].nIds[2]}),
              (std::vector<int>{1, 41, 41, 0}));
    EXPECT_EQ(boxes[1].nIds[0], 42);

    m_Host.UI().AddWindow("UI.gameui.activitylistdlg");
    m_Host.Raise(2700, 107);
    EXPECT_TRUE(m_Host.Transcript().Contains("window UI.gameui.activitylistdlg cmd=209 param=0 value=0 text=\"\""));
}
} // namespace
