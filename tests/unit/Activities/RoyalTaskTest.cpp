// The royal cards without the library: the board following the master task, the reward text, the
// restore at the first entering of the world, the day change, the refresh throttle, immediate
// completion and the save of the card file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "DateTime.h"
#include "LocalZone.h"
#include "ModuleFixture.h"
#include "Activities/RoyalTask.h"
#include "Transcript.h"
#include "UIHookRecords.h"

namespace
{
// Drives a CRoyalTask object directly against the test host and checks what it leaves there: fired
// UI events, sent messages, transcript lines and the bytes of the card file. The fixture fills the
// tables and sets the global module pointers, then each test builds the object, moves the server
// clock or the task state and calls its entry points. Two things outlive one object, the
// process-wide RoyalStatics and the saved file, so the restore tests reset or rewrite both between
// cases. Destroying the object also saves the board, which makes the order of reset, file setup
// and clock changes matter.
constexpr const char* kPath = "./Config/Original/RoyalCards.dat";
constexpr std::int32_t kMaster = CRoyalTask::kMasterTaskId;
constexpr std::int64_t kRole = 77;

// Owns the object under test and the host state it reads. The object reaches clock, files and
// cursor through global pointers, so these must be set before it is made and stay set until it is
// gone.
class RoyalTaskTest : public CModuleFixture
{
protected:
    RoyalTaskTest()
    {
        RoyalStatics() = SRoyalStatics{};  // the process's, left by an earlier test
        g_pServerClock = &m_Host.Time();
        g_pFileModule = &m_Host.File();
        g_pCursorModule = &m_Host.Cursor();
        m_Host.Actors().Player().SetRoleId(kRole);
        m_Host.Items().Container(107);
        m_Host.Items().Container(108);
        // Sub tasks get the id 500 plus their quality, so 512 has quality 12 and 507 quality 7.
        // The reward rows below use the same four ids, and the tests name cards by them.
        Row(kMaster, 31).Counter(0, 3);
        for (std::int16_t nQuality : {12, 10, 7, 8})
            SubRow(500 + nQuality, kMaster).Quality(nQuality).Name("Card");
        auto pRewards = std::make_shared<CHostTable>(kLevelRewardRowSize);
        for (std::int32_t nSub : {512, 510, 507, 508})
            pRewards->AddRow(BuildLevelRewardRow(nSub, 200, {{3, 7001, 2}, {1, 0, 500}, {3, 7002, 1}}));
        m_Host.Tables().SetTable(kTableLevelReward, pRewards);
        // Data table 69, row 3241: the key, then the base experience of levels 0, 1, ...: 100 at level 50.
        auto pBase = std::make_shared<CHostTable>(4 * 64);
        std::vector<std::uint8_t> base(4 * 64, 0);
        CByteWriter w(base.data(), base.size());
        w.I32(3241);
        // The key fills the first int32, so level n sits at byte 4 * (n + 1): level 50 is at 204,
        // which is 4 * 51. The other levels stay 0.
        w.Seek(4 * 51);
        w.I32(100);
        pBase->AddRow(base);
        m_Host.DataTables().SetTable(69, pBase);
    }
    ~RoyalTaskTest() override
    {
        // Must come first: the object's destructor saves the card file and needs the clock and
        // file pointers. Left to the member's own destruction, it would run after this body, when
        // the pointers are already null.
        m_pRoyal.reset();
        g_pServerClock = nullptr;
        g_pFileModule = nullptr;
        g_pCursorModule = nullptr;
    }

    // Builds the task world before the object and registers the script functions, which the tests
    // calling lua_ functions need. Tests that only call methods directly may create the object
    // themselves.
    CRoyalTask& Make()
    {
        Build();
        m_pRoyal = std::make_unique<CRoyalTask>();
        m_pRoyal->RegisterLuaFunctions();
        return *m_pRoyal;
    }
    // Puts the master task on the log with nSub as its running sub task, keeping the other fields
    // of its present state. Calling it again with another id switches the running card.
    void AcceptMaster(std::int32_t nSub)
    {
        STaskStateFields state = State(kMaster);
        state.nSubId = nSub;
        Accept(kMaster, state);
    }
    // The arguments of the fired events of that id.
    std::vector<std::string> Events(int nId)
    {
        // Fired events are not cleared here, so the list holds everything since the host was made,
        // in firing order. Tests that need one step's events compare with an earlier count or take
        // the last entry.
        std::vector<std::string> args;
        for (const auto& e : m_Host.UI().FiredEvents())
            if (e.nId == nId)
                args.push_back(e.strArgs);
        return args;
    }
    // The sub-type 18 requests sent, as "operation[,kind]".
    std::vector<std::string> CardRequests()
    {
        std::vector<std::string> out;
        for (const auto& m : m_Host.Net().Sent())
        {
            const CByteReader r(m.bytes.data(), m.bytes.size());
            // Byte 0 is the sub-type, byte 1 the operation; only operation 2 carries a kind in
            // byte 2. A request for a new board therefore reads "3", and an immediate completion
            // of kind 2 reads "2,2".
            if (m.nType == 112 && r.U8(0) == 18)
                out.push_back(std::to_string(r.U8(1)) + (r.U8(1) == 2 ? "," + std::to_string(r.U8(2)) : ""));
        }
        return out;
    }
    std::vector<std::string> Tips() { return Lines("tip 0 53000 "); }
    static std::string Tip(const char* pszUtf8) { return "tip 0 53000 " + Utf8ToGbk(pszUtf8); }
    void BoxOk(int nBox)
    {
        // The record starts with three int32 values, 1, 1 and nBox, so the box id lies at byte 8.
        std::uint8_t record[ui_dialog_result::kSize] = {};
        CByteWriter w(record, sizeof(record));
        w.I32(1);
        w.I32(1);
        w.I32(nBox);
        m_pRoyal->OnMsgBoxOk(record);
    }
    void SaveFile(std::int32_t nTime, std::int64_t nRole, const std::vector<SRoyalCard>& cards)
    {
        SRoyalCardRecord record;
        record.nSaveTime = nTime;
        record.nRoleId = nRole;
        // Cards beyond the record's fixed array are dropped, and slots not given stay empty.
        for (std::size_t i = 0; i < cards.size() && i < record.cards.size(); ++i)
            record.cards[i] = cards[i];
        // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
        // returning void. ReadFile returns a value, so it has to use EXPECT.
        ASSERT_TRUE(royal_file::WriteCardFile(&m_Host.File(), kPath, {record}));
    }
    std::vector<SRoyalCardRecord> ReadFile()
    {
        std::vector<SRoyalCardRecord> records;
        EXPECT_TRUE(royal_file::ReadCardFile(&m_Host.File(), kPath, records));
        return records;
    }
    // Noon of 1 January 2013, a fixed value that does not follow SetServerTime. The tests add
    // offsets to it, and noon keeps offsets of seconds well inside the same day.
    std::int32_t Now() const { return kNewYear2013 + 12 * 3600; }

    std::unique_ptr<CRoyalTask> m_pRoyal;
};

TEST_F(RoyalTaskTest, RewardTextFollowsTheQualityOfTheRunningCard)
{
    struct SCase
    {
        std::int32_t nSub;
        const char* pszText;
    };
    const SCase cases[] = {
        {512, "获得经验67万\\n获得银两6万\\n随机秘灵神丹碎片10个"},
        {510, "获得经验9万\\n获得银两8000\\n随机秘灵神丹碎片1个"},
        {507, "获得经验4万\\n获得银两4000"},
        {508, ""},
    };
    Make();
    for (const SCase& c : cases)
    {
        AcceptMaster(c.nSub);
        // Accepting the task may fire the event too, so the count is taken after it; exactly one
        // more must come from RefreshUI. Card 508 shows that an empty reward text still fires the
        // event.
        const std::size_t nBefore = Events(549).size();
        m_pRoyal->RefreshUI(2);
        const std::vector<std::string> events = Events(549);
        ASSERT_EQ(events.size(), nBefore + 1);
        EXPECT_EQ(events.back(), std::string{"0,3," + std::to_string(c.nSub) + ",'" + Utf8ToGbk(c.pszText) + "'"}) << c.nSub;
    }
}

TEST_F(RoyalTaskTest, NoCardContainerNoDisplay)
{
    // With the item containers gone, RefreshUI must fire nothing although a card is running.
    m_Host.Items().SetHasContainers(false);
    Make();
    AcceptMaster(512);
    m_pRoyal->RefreshUI(2);
    EXPECT_TRUE(Events(549).empty());
}

TEST_F(RoyalTaskTest, RestoreTakesTodaysBoardOfAnyYearAndKeepsOneRunningCard)
{
    // Saved a year earlier on the same month and day; the master task is available again.
    SaveFile(Now() - 366 * kDay, kRole, {{512, 1}, {510, 1}, {0, 0}, {507, 4}});
    Make();
    Task(kMaster).SetState(2);
    m_pRoyal->OnEnterWorld();
    EXPECT_EQ(m_pRoyal->Card(0), (SRoyalCard{512, 3}));  // finished: the task is back
    EXPECT_EQ(m_pRoyal->Card(1), (SRoyalCard{0, 0}));    // a second running card is emptied
    EXPECT_EQ(m_pRoyal->Card(3), (SRoyalCard{507, 4}));
    EXPECT_EQ(m_pRoyal->CurrentCard(), -1);
    EXPECT_TRUE(CardRequests().empty());
    EXPECT_EQ(m_pRoyal->RoleId(), kRole);

    // The same role entering again keeps the board shown.
    m_pRoyal->Card(3) = {};
    m_pRoyal->OnEnterWorld();
    EXPECT_EQ(m_pRoyal->Card(3), (SRoyalCard{}));
}

TEST_F(RoyalTaskTest, RestoreAsksForANewBoardWhenTheFileIsNotToday)
{
    struct SCase
    {
        const char* pszName;
        std::vector<std::uint8_t> bytes;
    };
    SaveFile(Now() - kDay, kRole, {{512, 1}});
    // SaveFile writes the same path each time, so the bytes are copied out before the next call
    // replaces them.
    const std::vector<std::uint8_t> yesterday = *m_Host.File().FileBytes(kPath);
    SaveFile(Now(), kRole + 1, {{512, 1}});
    const std::vector<std::uint8_t> otherRole = *m_Host.File().FileBytes(kPath);
    std::vector<std::uint8_t> version1 = otherRole;
    version1[9] = 1;
    SaveFile(Now(), kRole, {});
    const std::vector<std::uint8_t> emptyBoard = *m_Host.File().FileBytes(kPath);
    const SCase cases[] = {
        {"yesterday", yesterday}, {"other role", otherRole}, {"version 1", version1}, {"empty board", emptyBoard}};
    for (const SCase& c : cases)
    {
        m_Host.File().SetFile(kPath, c.bytes);
        m_Host.Net().ClearSent();
        // Cleared statics make the next OnEnterWorld a first entering. Otherwise the role shown
        // before would count as already restored and the file would not be looked at.
        RoyalStatics() = SRoyalStatics{};
        m_pRoyal.reset();
        m_Host.File().SetFile(kPath, c.bytes);  // the destructor saved
        m_pRoyal = std::make_unique<CRoyalTask>();
        // Only the first pass builds the task world; later passes keep it and replace just the
        // card object.
        if (m_pTaskMgr == nullptr)
            Build();
        m_pRoyal->OnEnterWorld();
        EXPECT_EQ(CardRequests(), std::vector<std::string>{"3"}) << c.pszName;
    }
}

TEST_F(RoyalTaskTest, ABoardSavedLateInTheEveningIsThatDaysBoardInEveryZone)
{
    struct SCase
    {
        const char* pszZone;
        int nDay, nHour, nMinute;  // the restore, in July 2013
        bool bToday;
    };
    const SCase cases[] = {
        {kPinnedZone, 10, 23, 50, true},  {kPinnedZone, 11, 10, 0, false},
        {kSummerZone, 10, 23, 50, true},  {kSummerZone, 11, 10, 0, false},
    };
    Make();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.pszZone) + " " + std::to_string(c.nDay) + " " + std::to_string(c.nHour));
        const CLocalZone zone(c.pszZone);
        if (!zone.InEffect())
            continue;
        // The old object saves as it ends, so it has to go before the file is removed, or its
        // board would be back on disk for the next case.
        m_pRoyal.reset();
        m_Host.File().RemoveFile(kPath);
        // Both time conversions below use the zone set for this case, so 23:30 is local time in
        // each of them.
        RoyalStatics() = SRoyalStatics{};
        // The board is saved at 23:30 on 10 July.
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 10, 23, 30));
        m_pRoyal = std::make_unique<CRoyalTask>();
        m_pRoyal->OnEnterWorld();
        m_pRoyal->Card(1) = {512, 3};
        m_pRoyal->SaveCards();
        m_pRoyal.reset();

        // Stands for a new session: only the file carries the board over from here.
        RoyalStatics() = SRoyalStatics{};
        m_Host.Time().SetServerTime(LocalTime(2013, 7, c.nDay, c.nHour, c.nMinute));
        m_Host.Net().ClearSent();
        m_pRoyal = std::make_unique<CRoyalTask>();
        m_pRoyal->OnEnterWorld();
        // The saved card is shown in both cases. On the next day the old board stays up while the
        // request for a new one is on its way; only the request tells the cases apart.
        EXPECT_EQ(m_pRoyal->Card(1), (SRoyalCard{512, 3}));
        EXPECT_EQ(CardRequests().empty(), c.bToday);
    }
}

TEST_F(RoyalTaskTest, NewServerDayEmptiesTheBoardAndAsksWithoutEffect)
{
    Make();
    m_pRoyal->Card(2) = {512, 3};
    // The reply is operation 1 followed by the used prestige and VIP completions. The temporary
    // vector lives until the call returns, so its data pointer is valid for the whole call.
    m_pRoyal->OnServerReply(std::vector<std::uint8_t>{1, 1, 1}.data(), 3);
    m_pRoyal->SetDoneToday(2);
    m_pRoyal->CheckDayChange();  // records the day
    EXPECT_TRUE(CardRequests().empty());
    m_Host.Time().SetServerTime(Now() + kDay);
    m_pRoyal->CheckDayChange();
    EXPECT_EQ(m_pRoyal->Card(2), (SRoyalCard{}));
    EXPECT_EQ(m_pRoyal->PrestigeUsed(), 0);
    EXPECT_EQ(m_pRoyal->VipUsed(), 0);
    EXPECT_EQ(m_pRoyal->DoneToday(), 0);
    EXPECT_EQ(CardRequests(), std::vector<std::string>{"3"});
    // The answer to a request made by the day change stays silent, unlike the answer to a refresh
    // by the player, which plays the effect and fires event 552.
    m_pRoyal->OnServerReply(std::vector<std::uint8_t>{3}.data(), 1);
    EXPECT_FALSE(m_Host.Transcript().Contains("effect.create"));
    EXPECT_TRUE(Events(552).empty());
}

TEST_F(RoyalTaskTest, AClockSteppingBackAcrossMidnightIsNoNewDay)
{
    Build();
    for (const char* pszZone : {kPinnedZone, kSummerZone})
    {
        SCOPED_TRACE(pszZone);
        const CLocalZone zone(pszZone);
        if (!zone.InEffect())
            continue;
        m_pRoyal = std::make_unique<CRoyalTask>();
        m_Host.Net().ClearSent();
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 11, 0, 0, 10));
        m_pRoyal->CheckDayChange();  // records the day
        m_pRoyal->Card(2) = {512, 3};
        m_pRoyal->SetDoneToday(1);
        // The clock goes from 00:00:10 on 11 July back to 23:59:30 on the 10th and forward again.
        // If the recorded day moved back with it, the check at 00:00:20 would take the 11th for a
        // new day and empty the board.
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 10, 23, 59, 30));
        m_pRoyal->CheckDayChange();
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 11, 0, 0, 20));
        m_pRoyal->CheckDayChange();
        EXPECT_EQ(m_pRoyal->Card(2), (SRoyalCard{512, 3}));
        EXPECT_EQ(m_pRoyal->DoneToday(), 1);
        EXPECT_TRUE(CardRequests().empty());
        // A real step forward must still count: 12 July is later than the recorded 11th, so the
        // board is emptied and one request goes out.
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 12, 0, 0, 5));
        m_pRoyal->CheckDayChange();
        EXPECT_EQ(m_pRoyal->Card(2), (SRoyalCard{}));
        EXPECT_EQ(CardRequests(), std::vector<std::string>{"3"});
    }
}

TEST_F(RoyalTaskTest, EnteringBeforeTheServersTimeRestoresOnceItArrives)
{
    struct SCase
    {
        const char* pszWhat;
        std::int32_t nSavedDaysAgo;
        bool bRefresh;
    };
    const SCase cases[] = {{"today's board", 0, false}, {"yesterday's board", 1, true}};
    const std::int32_t nToday = Now() + 40 * kDay;  // 10 February 2013, 12:00
    Build();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Ends the previous case's object before the file is written, so that its closing save
        // cannot replace this case's board.
        m_pRoyal.reset();
        // Saved at 11:00, an hour before nToday's noon, on the same day or the day before. The
        // card is put in slot 1 so that slot 0 stays empty in the file.
        SaveFile(nToday - c.nSavedDaysAgo * kDay - 3600, kRole, {{0, 0}, {512, 3}});
        const std::vector<std::uint8_t> saved = *m_Host.File().FileBytes(kPath);
        m_Host.Net().ClearSent();
        m_Host.Time().SetServerTime(0);  // the server has not sent its time yet
        m_pRoyal = std::make_unique<CRoyalTask>();
        RoyalStatics() = SRoyalStatics{};
        // With the clock at 0 there is no day to compare the file with, so neither entering nor
        // the day check may restore, ask or save; the restore stays pending.
        m_pRoyal->OnEnterWorld();
        m_pRoyal->CheckDayChange();
        // A full state meanwhile saves no board stamped without a time.
        STaskListFields list;
        list.counters = {{.nKind = 2, .nId = 31, .nValue = 1}};
        const ByteVector reply = BuildTaskListReply({}, list);
        m_pRoyal->OnTaskEvent(reply.data(), reply.size());
        EXPECT_EQ(m_pRoyal->Card(1), (SRoyalCard{}));
        EXPECT_TRUE(CardRequests().empty());
        EXPECT_EQ(*m_Host.File().FileBytes(kPath), saved);

        m_Host.Time().SetServerTime(nToday);
        // The first check with a real time does the pending restore. Yesterday's board is shown as
        // well, together with a request for a new one; the second check below must not ask again.
        m_pRoyal->CheckDayChange();
        EXPECT_EQ(m_pRoyal->Card(1), (SRoyalCard{512, 3}));
        EXPECT_EQ(CardRequests(), c.bRefresh ? std::vector<std::string>{"3"} : std::vector<std::string>{});
        m_pRoyal->CheckDayChange();
        EXPECT_EQ(CardRequests().size(), c.bRefresh ? 1u : 0u);
        // The clock back at 0 (a new login): the board shown is not saved with no time to stamp.
        m_Host.Time().SetServerTime(0);
        m_pRoyal->SaveCards();
        EXPECT_EQ(*m_Host.File().FileBytes(kPath), saved);
    }
}

TEST_F(RoyalTaskTest, RefreshThrottleAndTheRefreshEffect)
{
    Make();
    BoxOk(41);
    EXPECT_EQ(CardRequests(), std::vector<std::string>{"3"});
    // One second short of the 30 that must pass between refreshes, so the player gets the tip and
    // no request is sent.
    m_Host.Time().SetServerTime(Now() + 29);
    BoxOk(41);
    EXPECT_EQ(Tips(), std::vector<std::string>{Tip("您的刷新过于频繁")});
    EXPECT_EQ(CardRequests().size(), 1U);

    // The reply plays the effect once, and its anchor moves it.
    m_pRoyal->Card(0) = {512, 3};
    m_pRoyal->OnServerReply(std::vector<std::uint8_t>{3}.data(), 1);
    EXPECT_EQ(m_pRoyal->Card(0), (SRoyalCard{}));
    EXPECT_EQ(Lines("effect."),
              (std::vector<std::string>{"effect.create TX60_14087.eff loop=-1", "effect.invoke TX60_14087.eff",
                                        "effect.play TX60_14087.eff handle=1"}));
    EXPECT_EQ(Events(552), std::vector<std::string>{"-1"});
    std::uint8_t draw[ui_draw_item::kSize] = {};
    CByteWriter w(draw, sizeof(draw));
    w.I32(100);
    w.I32(50);
    w.I32(31);
    w.I32(21);
    w.I32(1850);
    w.I32(10);
    // Item 10 of widget 1850 anchors the effect at its middle with whole-number division: 100 + 31
    // / 2 = 115 and 50 + 21 / 2 = 60.
    m_pRoyal->OnDrawCard(draw);
    EXPECT_TRUE(m_Host.Transcript().Contains("effect.move 1 115,60"));

    // A refusal by the daily limit still starts the 30 seconds.
    m_Host.Transcript().Clear();
    m_pRoyal->SetDoneToday(3);
    // Exactly 30 seconds after the first refresh is late enough, and the refused try at 29 seconds
    // did not prolong the wait. The daily limit refuses this one; ten seconds later the throttle
    // answers first, so it is checked before the limit.
    m_Host.Time().SetServerTime(Now() + 30);
    BoxOk(41);
    m_Host.Time().SetServerTime(Now() + 40);
    BoxOk(41);
    EXPECT_EQ(Tips(), (std::vector<std::string>{Tip("你今天的皇榜任务数已经完成，不能再接取任务了"), Tip("您的刷新过于频繁")}));
    EXPECT_EQ(CardRequests().size(), 1U);
}

TEST_F(RoyalTaskTest, ImmediateCompletionChecksAndCounters)
{
    Make();
    // Attribute 101 is the prestige. 19 is refused and 20 accepted, which fixes the limit for kind
    // 1.
    m_Host.Actors().Player().SetAttribute(101, 19);
    m_Host.UI().CallScriptFunction("lua_DoTaskImmediate", {1});
    EXPECT_EQ(Tips(), std::vector<std::string>{Tip("您的威望值不足，不能立即完成任务")});
    m_Host.Actors().Player().SetAttribute(101, 20);
    m_Host.UI().CallScriptFunction("lua_DoTaskImmediate", {1});
    m_Host.UI().CallScriptFunction("lua_DoTaskImmediate", {3});
    // Passing the checks only fires event 551 with the kind; nothing is sent until the claim made
    // through lua_GetTaskReward.
    EXPECT_EQ(Events(551), (std::vector<std::string>{"1,1", "1,3"}));
    EXPECT_TRUE(CardRequests().empty());

    // One prestige use and no VIP use, of one each per day, leaves 0 and 1. Kind 1 is then refused
    // for lack of uses although the prestige would still suffice.
    m_pRoyal->OnServerReply(std::vector<std::uint8_t>{1, 1, 0}.data(), 3);
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRemainImmTimes", {}), (std::vector<std::string>{"0", "1"}));
    m_Host.UI().CallScriptFunction("lua_DoTaskImmediate", {1});
    EXPECT_EQ(Tips().back(), Tip("今天的威望立即完成次数已耗尽"));

    // The claim with a kind completes at once and counts the use.
    m_Host.UI().CallScriptFunction("lua_GetTaskReward", {2});
    EXPECT_EQ(CardRequests(), std::vector<std::string>{"2,2"});
    EXPECT_EQ(m_pRoyal->VipUsed(), 1);
    // A wrong number of arguments does nothing; NaN reads as 0 (the reward claim).
    m_Host.UI().CallScriptFunction("lua_GetTaskReward", {2, 2});
    EXPECT_EQ(CardRequests().size(), 1U);
    m_Host.Net().ClearSent();
    m_Host.UI().CallScriptFunction("lua_GetTaskReward", {std::nan("")});
    // Asserted because the next lines index the first message. The submit is laid out as the
    // command in byte 0, the task id at byte 1 and the NPC at byte 5.
    ASSERT_EQ(m_Host.Net().Sent().size(), 1U);
    const CByteReader submit(m_Host.Net().Sent()[0].bytes.data(), m_Host.Net().Sent()[0].bytes.size());
    EXPECT_EQ(m_Host.Net().Sent()[0].nType, 30);
    EXPECT_EQ(submit.U8(0), 2);       // command 2: submit
    EXPECT_EQ(submit.I32(1), kMaster);  // task 1234
    EXPECT_EQ(submit.I32(5), 0);      // NPC 0
}

TEST_F(RoyalTaskTest, CardQueries)
{
    Make();
    // The answer is sub task id, state, quality and name. An empty slot, like an id without a sub
    // task row such as 999 below, gives quality -1 and an empty name.
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRoyalTask", {4}), (std::vector<std::string>{"0", "0", "-1", ""}));
    m_pRoyal->Card(1) = {510, 1};
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRoyalTask", {1}),
              (std::vector<std::string>{"510", "1", "10", "Card"}));
    m_pRoyal->Card(1) = {999, 1};
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRoyalTask", {1}), (std::vector<std::string>{"999", "1", "-1", ""}));
    EXPECT_TRUE(m_Host.UI().CallScriptFunction("lua_GetRoyalTask", {}).empty());
    Task(kMaster).SetState(2);
    EXPECT_EQ(m_Host.UI().CallScriptFunction("lua_GetRoyalTaskDetail", {0}), (std::vector<std::string>{"", "4"}));
}

TEST_F(RoyalTaskTest, ClickOnACard)
{
    Make();
    std::uint8_t click[ui_item_click::kSize] = {};
    CByteWriter w(click, sizeof(click));
    // The click record holds the widget id first and then the card index, so this is a click on
    // card 2 of the board.
    w.I32(1850);
    w.I32(2);
    // Without the network logic the click still shows the effect, but no card follows the task.
    EXPECT_EQ(m_pRoyal->OnCardClick(click), 1);
    EXPECT_EQ(Events(552), std::vector<std::string>{"2"});
    EXPECT_EQ(m_pRoyal->CurrentCard(), -1);
    m_pRoyal->SetDoneToday(3);
    m_pRoyal->OnCardClick(click);
    EXPECT_EQ(Tips(), std::vector<std::string>{Tip("你今天的皇榜任务数已经完成，不能再接取任务了")});
    // Another widget is not the board.
    w.Seek(0);
    w.I32(1849);
    // The result tells whether the click belonged to the board: 0 for another widget or a null
    // record, 1 for the board.
    EXPECT_EQ(m_pRoyal->OnCardClick(click), 0);
    EXPECT_EQ(m_pRoyal->OnCardClick(nullptr), 0);
    // A running master task answers with the notice.
    AcceptMaster(512);
    w.Seek(0);
    w.I32(1850);
    m_pRoyal->OnCardClick(click);
    ASSERT_EQ(m_Host.UI().MessageBoxes().size(), 1U);
    EXPECT_EQ(m_Host.UI().MessageBoxes()[0].nStyle, 5);
}

TEST_F(RoyalTaskTest, DrawsTheCardPicturesByState)
{
    // The fixture does not set the resource pointer, so this test sets it before opening the
    // dialog, which loads the three pictures, and clears it at the end.
    g_pResourceModule = &m_Host.Resources();
    Make();
    m_Host.UI().CallScriptFunction("lua_OpenRoyalRewardDlg", {1});
    m_Host.UI().CallScriptFunction("lua_OpenRoyalRewardDlg", {1});  // loads nothing twice
    EXPECT_EQ(Lines("image.create").size(), 3U);
    m_pRoyal->Card(1) = {512, 3};
    m_pRoyal->Card(2) = {512, 4};
    m_pRoyal->Card(3) = {512, 1};
    // (item, x, y) a 100 x 80 card.
    const auto draw = [this](int nItem, int nX, int nY) {
        std::uint8_t record[ui_draw_item::kSize] = {};
        CByteWriter w(record, sizeof(record));
        for (int v : {nX, nY, 100, 80, 1850, nItem})
            w.I32(v);
        m_pRoyal->OnDrawCard(record);
    };
    // The cursor at 150,80 lies inside a 100 x 80 card at 100,40 but outside one at 300,40.
    m_Host.Cursor().SetCursorPos(150, 80);
    m_Host.Transcript().Clear();
    draw(0, 100, 40);            // empty card under the cursor: the hover picture
    draw(0, 300, 40);            // empty card away from the cursor: nothing
    // Centred means 100 + (100 - 64) / 2 = 118 and 40 + (80 - 32) / 2 = 64.
    draw(1, 100, 40);            // finished: the done picture, centred (64 x 32)
    // The middle must be computed from the size difference: 2147483600 + 18 still fits an int32,
    // whereas adding the card's full width of 100 first would overflow.
    draw(2, 2147483600, 40);     // given up: centred without overflowing
    draw(3, 100, 40);            // running: nothing
    draw(7, 100, 40);            // no card
    EXPECT_EQ(Lines("image."),
              (std::vector<std::string>{"image.draw res/uires/questor/royaltask/hover.gsa 99,40 flag=0",
                                        "image.draw res/uires/questor/royaltask/done.gsa 118,64 flag=0",
                                        "image.draw res/uires/questor/royaltask/giveup.gsa 2147483618,64 flag=0"}));
    // Another session of the player draws no hover picture.
    m_Host.Actors().Player().SetMatchCode(5);
    m_Host.Transcript().Clear();
    draw(0, 100, 40);
    EXPECT_TRUE(Lines("image.").empty());

    // Closing releases the pictures while the resource pointer is still set; it may be cleared
    // only after this.
    m_Host.UI().CallScriptFunction("lua_OpenRoyalRewardDlg", {0});
    EXPECT_EQ(Lines("image.release").size(), 3U);
    g_pResourceModule = nullptr;
}

TEST_F(RoyalTaskTest, TaskRepliesCountAndSaveTheBoard)
{
    Make();
    m_pRoyal->OnEnterWorld();
    // The full state with counter 31 = 2 among oversized counts.
    STaskListFields list;
    // Only kind 2 with id 31 counts the cards, so the 9 under id 30 must be ignored.
    list.counters = {{.nKind = 2, .nId = 30, .nValue = 9}, {.nKind = 2, .nId = 31, .nValue = 2}};
    const ByteVector reply = BuildTaskListReply({}, list);
    m_pRoyal->OnTaskEvent(reply.data(), reply.size());
    EXPECT_EQ(m_pRoyal->DoneToday(), 2);
    AcceptMaster(512);
    const ByteVector accepted = BuildTaskReply({.nTaskId = kMaster}, 1);
    // An accept reply for the master task raises the count by one, from 2 to 3.
    m_pRoyal->OnTaskEvent(accepted.data(), accepted.size());
    EXPECT_EQ(m_pRoyal->DoneToday(), 3);
    // A reply cut inside its head changes nothing.
    m_pRoyal->OnTaskEvent(accepted.data(), 3);
    EXPECT_EQ(m_pRoyal->DoneToday(), 3);
    // A full state without the card counter is a day with none done (another role's, or the
    // server's new day): the count does not stay from before.
    STaskListFields other;
    other.counters = {{.nKind = 2, .nId = 30, .nValue = 9}};
    const ByteVector none = BuildTaskListReply({}, other);
    m_pRoyal->OnTaskEvent(none.data(), none.size());
    EXPECT_EQ(m_pRoyal->DoneToday(), 0);

    // The saved file: ten records, the role's first, carrying the other roles over once each.
    const std::vector<SRoyalCardRecord> records = ReadFile();
    ASSERT_EQ(records.size(), 10U);
    EXPECT_EQ(records[0].nRoleId, kRole);
    // No other role was in the file, so the rest of the ten records is filled with empty ones.
    EXPECT_EQ(records[1], SRoyalCardRecord{});
}

TEST_F(RoyalTaskTest, SaveKeepsOtherRolesNewestFirst)
{
    SRoyalCardRecord a;
    a.nSaveTime = 10;
    a.nRoleId = 5;
    SRoyalCardRecord b = a;
    b.nSaveTime = 20;
    b.nRoleId = 6;
    // A second record of role 5 with a later time and a card, so that it can be told from the
    // older one.
    SRoyalCardRecord aNewer = a;
    aNewer.nSaveTime = 30;
    aNewer.cards[0] = {1, 1};
    ASSERT_TRUE(royal_file::WriteCardFile(&m_Host.File(), kPath, {a, b, aNewer}));
    Make().OnEnterWorld();
    m_pRoyal.reset();  // the end reads the file again and saves
    const std::vector<SRoyalCardRecord> records = ReadFile();
    ASSERT_EQ(records.size(), 10U);
    EXPECT_EQ(records[0].nRoleId, kRole);
    // After the own role come the others by falling save time: role 5 at 30, then role 6 at 20.
    // The older record of role 5 at 10 is dropped, since a role is kept once, and empty records
    // follow.
    EXPECT_EQ(records[1], aNewer);
    EXPECT_EQ(records[2], b);
    EXPECT_EQ(records[3], SRoyalCardRecord{});
}
} // namespace
