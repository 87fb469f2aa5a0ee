// The activity calendar through the loaded library: registration at start-up, the window script's
// functions, message 15 (request and reply), the host's NPC query and the open check of the frames.
#include <ctime>

#include "ByteReader.h"
#include "HostActivity.h"
#include "Platform.h"
#include "TaskQueryRecords.h"
#include "UIHookRecords.h"
#include "TaskWorld.h"

// Each test adds its table rows and sets the clock first, then calls Start(), and then drives the
// loaded module through script calls, server messages, queries, frames or hooks. Results are read
// back from the host's side: returned strings, logged lines and sent messages.
class CActivityCalendarHostTest : public CTaskWorldTest
{
protected:
    CActivityCalendarHostTest()
    {
        // The tables are still empty here. Activity() adds its rows later through the same shared
        // pointers, so the members and the host must keep referring to the same table objects.
        m_Host.Tables().SetTable(kTableActivity, m_pActivities);
        m_Host.Tables().SetTable(kTableActivityEntry, m_pEntries);
        m_Host.InstallActivityModules();
        SetNow(1, 12, 0);
    }

    // The server clock at a local time of January 2013 (a Tuesday on the 1st), converted as the module
    // converts it.
    void SetNow(int nDay, int nHour, int nMinute)
    {
        // The year counts from 1900, so 113 is 2013, and the month keeps its zero value, January.
        // The -1 leaves the question of daylight saving to the conversion.
        std::tm tm{};
        tm.tm_year = 113;
        tm.tm_mday = nDay;
        tm.tm_hour = nHour;
        tm.tm_min = nMinute;
        tm.tm_isdst = -1;
        m_Host.Time().SetServerTime(static_cast<std::int32_t>(PlatformMakeTime(&tm)));
    }
    // Start and end are clock times written as hour * 100 + minute, so 1100 to 1300 is 11:00 to
    // 13:00. The default level range of 1 to 100 admits the level 30 player, and the name is built
    // from the id, so that id 3 can be looked up as "活动3".
    void Activity(std::int16_t nId, std::int16_t nStart, std::int16_t nEnd, std::int32_t nNpcId,
                  std::int16_t nMinLevel = 1, std::int16_t nMaxLevel = 100)
    {
        SActivityRowFields fields;
        fields.nId = nId;
        fields.nStart = nStart;
        fields.nEnd = nEnd;
        fields.nNpcId = nNpcId;
        fields.nMinLevel = nMinLevel;
        fields.nMaxLevel = nMaxLevel;
        fields.strName = Utf8ToGbk("活动") + std::to_string(nId);
        m_pActivities->AddRow(BuildActivityRow(fields));
    }
    std::vector<std::string> Call(const std::string& strName, const std::vector<double>& args = {})
    {
        return m_Host.UI().CallScriptFunction(strName, args);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_Host.Update(16);
    }

    // These initialisers run before the constructor's body, so the pointers it hands to the host
    // are already set.
    std::shared_ptr<CHostTable> m_pActivities = std::make_shared<CHostTable>(kActivityRowSize);
    std::shared_ptr<CHostTable> m_pEntries = std::make_shared<CHostTable>(kActivityEntryRowSize);
};

TEST_F(CActivityCalendarHostTest, TheWindowScriptListsTheDaysActivities)
{
    Activity(3, 1100, 1300, 555);
    Activity(4, 1400, 1500, 556);
    Activity(5, 2000, 2100, 557);  // more than four hours ahead
    Start();
    // Start() alone lists nothing. Filter fills the list: at 12:00 activity 3 is running and
    // activity 4 is two hours ahead, while activity 5, eight hours ahead, is left out.
    EXPECT_EQ(Call("lua_Task_Activitylist_GetCount"), (std::vector<std::string>{"0"}));
    Call("lua_Task_Activitylist_Filter", {0, 0});
    EXPECT_EQ(Call("lua_Task_Activitylist_GetCount"), (std::vector<std::string>{"2"}));
    // The result is a position counted from zero, so activity 4 stands second.
    EXPECT_EQ(Call("lua_Task_Activitylisy_GetSelByActid", {4}), (std::vector<std::string>{"1"}));
    // This sort puts activity 4 first, which moves activity 3 to position 1, where the probe below
    // reads it.
    Call("lua_Task_Activitylist_Sort", {2});
    EXPECT_EQ(Call("lua_Task_Activitylisy_GetSelByActid", {4}), (std::vector<std::string>{"0"}));
    // GetDetail returns a Lua table. The probe unpacks the wanted fields into plain return values,
    // which Call() can compare as strings.
    m_Host.UI().RunScript("function probe(i) local t = lua_Task_Activitylist_GetDetail(i) return t.id, t.name end");
    EXPECT_EQ(Call("probe", {1}), (std::vector<std::string>{"3", Utf8ToGbk("活动3")}));
}

TEST_F(CActivityCalendarHostTest, TheNpcOfAnActivityIsALinkWhenItHasAPlace)
{
    Activity(3, 1100, 1300, 555);
    auto pPlaces = std::make_shared<CHostTable>(kPlaceRowSize);
    // The place row is tied to the activity by the NPC id 555 at offset 0. The link's text comes
    // from the name set for the same id.
    pPlaces->AddRow(CRowBuilder(kPlaceRowSize).I32(0, 555).Bytes());
    m_Host.Tables().SetTable(kTablePlace, pPlaces);
    m_Host.DataTables().SetName(555, Utf8ToGbk("镖头"));
    Start();
    Call("lua_Task_Activitylist_Filter", {0, 1});
    m_Host.UI().RunScript("function probe(i) local t = lua_Task_Activitylist_GetDetail(i) return t.npc end");
    const std::vector<std::string> npc = Call("probe", {0});
    ASSERT_EQ(npc.size(), 1u);
    EXPECT_NE(npc[0].find(",555]" + Utf8ToGbk("镖头") + "[/"), std::string::npos) << npc[0];
}

TEST_F(CActivityCalendarHostTest, MessageFifteenIsRequestedAndItsReplyKept)
{
    Start();
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {0}), (std::vector<std::string>{"2"}));  // Tuesday
    ASSERT_EQ(m_Host.Net().Sent().size(), 1u);
    const SSentMessage& request = m_Host.Net().Sent()[0];
    EXPECT_EQ(request.nType, 15);
    ASSERT_GE(request.bytes.size(), 2u);
    EXPECT_EQ(request.bytes[0], 31);  // command
    EXPECT_EQ(request.bytes[1], 1);   // sub-command

    SActivityInfoReplyFields fields;
    fields.entries = {{1, 2, 0}, {3, 4, 0}};
    fields.nFirst = 10;
    fields.nSecond = 20;
    fields.nThird = 30;
    fields.nFourth = 40;
    // The refused reply differs from the good one only in its result, so the missing event can
    // have no other cause.
    SActivityInfoReplyFields refused = fields;
    refused.nResult = 7;
    EXPECT_EQ(m_Host.ServerMessage(15, BuildActivityInfoReply(refused)), 0);
    EXPECT_TRUE(Lines("ui.event 335").empty());
    EXPECT_EQ(m_Host.ServerMessage(15, BuildActivityInfoReply(fields)), 1);
    EXPECT_EQ(Lines("ui.event 335"), (std::vector<std::string>{UIEvent(335, "OnUpdateAvititylistInfo")}));
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {1}), (std::vector<std::string>{"10", "20", "30", "40", "2"}));
    // A payload shorter than its head changes nothing.
    EXPECT_EQ(m_Host.ServerMessage(15, {31}), 0);
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {1}).back(), "2");
}

TEST_F(CActivityCalendarHostTest, TheHostAsksWhichActivityAnNpcOffersNow)
{
    // The level range 40 to 60 shuts out the player, so this activity is found only when the last
    // argument turns the level check off.
    Activity(3, 1100, 1300, 555, 40, 60);
    Activity(4, 1100, 1300, 556);
    Start();
    SActivityInfo out;
    EXPECT_FALSE(Q().FindOpenActivity(555, &out, true));  // the player is level 30
    EXPECT_TRUE(Q().FindOpenActivity(555, &out, false));
    ASSERT_TRUE(Q().FindOpenActivity(556, &out, true));
    EXPECT_EQ(out.bytes[0], 4);
    EXPECT_EQ(CByteReader(out.bytes, SActivityInfo::kSize).Text(activity_info::kName, activity_info::kNameSize),
              Utf8ToGbk("活动4"));
    // The end time is exclusive: at exactly 13:00 an activity that ends at 1300 is closed, even
    // without the level check.
    SetNow(1, 13, 0);
    EXPECT_FALSE(Q().FindOpenActivity(556, nullptr, false));
}

TEST_F(CActivityCalendarHostTest, TheFramesPostAnActivityWhenItOpens)
{
    Activity(3, 1200, 1300, 555);
    // Its own times are zero. The start of 12:10 set below reaches the row only through Filter.
    Activity(1000, 0, 0, 0);  // daily dynamic activity
    m_Host.DailyStart().SetStart(12, 10);
    SetNow(1, 11, 50);
    Start();
    Call("lua_Task_Activitylist_Filter", {0, 1});  // writes the dynamic times into the row
    Frames(1200);
    EXPECT_TRUE(Lines("post (2900,19)").empty());
    // 12:15 is past both starts, 12:00 and 12:10. The exact list below also shows that 1200 frames
    // post each activity just once.
    SetNow(1, 12, 15);
    Frames(1200);
    const std::string strSender = " sender=" + std::to_string(m_Host.QuestorId());
    EXPECT_EQ(Lines("post (2900,19)"), (std::vector<std::string>{"post (2900,19) 3,555,0,0,0" + strSender,
                                                                 "post (2900,19) 1000,0,0,0,0" + strSender}));
}

TEST_F(CActivityCalendarHostTest, TheOwnerDrawHookDrawsRowsAndEntries)
{
    Activity(3, 1100, 1300, 555);
    m_pEntries->AddRow(BuildActivityEntryRow({7, Utf8ToGbk("押镖"), 3, 1, 1, "tooltip"}));
    Start();
    Call("lua_Task_Activitylist_Filter", {0, 1});
    SActivityInfoReplyFields fields;
    // Entry 7 is the id of the entry row added above, which supplies the tooltip text expected
    // later.
    fields.entries = {{7, 1, 0}};
    ASSERT_EQ(m_Host.ServerMessage(15, BuildActivityInfoReply(fields)), 1);
    // Drops what was logged so far, so that the texts counted below come from the hook call alone.
    Clear();

    CRowBuilder record(ui_draw_item::kSize);
    record.I32(ui_draw_item::kX, 10).I32(ui_draw_item::kY, 20).I32(ui_draw_item::kWidgetId, 1220);
    std::vector<std::uint8_t> bytes = record.Bytes();
    // The widget id is given twice, to pick the hook and inside the record. Drawing the activity
    // row needs no drawing context here.
    m_Host.UI().CallHook(UI_HOOK_OWNER_DRAW, 1220, bytes.data(), nullptr);
    const std::vector<std::string> texts = Lines("res.draw_text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "res.draw_text 10,36 73x12 size=12 colour=FF68D115 align=5 \"" + Utf8ToGbk("进行中") + "\"");
    EXPECT_EQ(texts[3], "res.draw_text 325,36 108x12 size=12 colour=FFFFFFFF align=5 \"" + Utf8ToGbk("活动3") + "\"");

    Clear();
    CHostWindow* pWindow = m_Host.UI().AddWindow("UI.gameui.activitylistdlg");
    // Only the widget id changes, and the position stays as set. The bytes have to be taken again
    // because the earlier vector still holds 1220.
    record.I32(ui_draw_item::kWidgetId, 1224);
    bytes = record.Bytes();
    // The hook receives its object as an untyped pointer, so the cast to the interface must come
    // first for the address to be the one the module expects.
    m_Host.UI().CallHook(UI_HOOK_OWNER_DRAW, 1224, bytes.data(), static_cast<IWindow*>(pWindow));
    EXPECT_EQ(Lines("res.draw_text").size(), 3u);
    ASSERT_EQ(pWindow->Commands().size(), 1u);
    EXPECT_EQ(pWindow->Commands()[0].nCmd, 406);
    EXPECT_EQ(pWindow->Commands()[0].strText, "tooltip");

    // The icon object made for the row goes back to the host when the module stops.
    ASSERT_EQ(m_Host.ActivityIcons().Icons().size(), 1u);
    m_Host.Stop();
    EXPECT_EQ(Lines("module.release ActivityIcon").size(), 1u);
    // The host still lists the icon after the stop, so its deleted mark can be read here.
    EXPECT_TRUE(m_Host.ActivityIcons().Icons()[0]->Deleted());
}
