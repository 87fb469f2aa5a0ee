// The activity calendar's face: the drawn rows, the drawn entries of the server's activity
// information, the activity icons, the detail table with its reward box, the information script
// function and the message 15 reply.
#include <limits>

#include "ActivityListFixture.h"
#include "Transcript.h"

namespace
{
// Builds the transcript line one text draw is expected to leave. Height 12, size 12 and align 5
// are fixed here, so a row text that changes one of them fails the comparison. The text is given
// in UTF-8 and turned into GBK, since the drawn bytes are GBK.
std::string Text(int nX, int nY, int nWidth, std::uint32_t dwColour, const std::string& strUtf8)
{
    // Only the head goes into the buffer; the text is appended as a string, so its length does not
    // matter. With three 11-character numbers the head is 86 characters, which leaves room for the
    // closing zero.
    char sz[96];
    std::snprintf(sz, sizeof(sz), "res.draw_text %d,%d %dx12 size=12 colour=%08X align=5 \"", nX, nY, nWidth, dwColour);
    return sz + Utf8ToGbk(strUtf8) + "\"";
}
} // namespace

class CActivityDrawTest : public CActivityListTest
{
protected:
    // Draws one item and gives the hook's answer. The transcript is cleared on each call, so
    // Lines() afterwards speaks of the latest draw only. Without a window the texts are still
    // drawn, but no tooltip command can be sent.
    int Draw(int nWidgetId, int nIndex, IWindow* pWindow = nullptr, int nX = 100, int nY = 200)
    {
        std::vector<std::uint8_t> record = DrawRecord(nWidgetId, nIndex, nX, nY);
        m_Host.Transcript().Clear();
        return List().OnDrawItem(pWindow, record.data());
    }
    // Delivers an activity information reply; the calendar's answer.
    int Reply(const SActivityInfoReplyFields& fields)
    {
        // The event carries the payload as an address and a size in two integers. The payload is
        // gone when this helper returns, while later draws still show its entries, so the list
        // must keep its own copy of what it needs.
        const ByteVector payload = BuildActivityInfoReply(fields);
        SModuleEvent event;
        event.nCategory = 2700;
        event.nId = 15;
        event.p2 = reinterpret_cast<std::intptr_t>(payload.data());
        event.p3 = static_cast<std::intptr_t>(payload.size());
        return List().OnActivityInfoMsg(&event);
    }
    // The name is converted to GBK here but the tooltip goes in as it is, so a test with a Chinese
    // tooltip converts it itself.
    void Entry(std::uint8_t nKey, const std::string& strName, std::int8_t nLimit, std::uint8_t nMultiplier,
               std::uint8_t nDivisor, const std::string& strTooltip)
    {
        m_pEntries->AddRow(BuildActivityEntryRow({nKey, Utf8ToGbk(strName), nLimit, nMultiplier, nDivisor, strTooltip}));
    }
};

// The row is drawn from 100,200. The texts stand 16 below that, the category picture 14 and the
// icon 37, and the columns start at offsets 0, 74, 155, 235, 298 and 315. The expected list is
// compared whole, so the order of the draws counts too.
TEST_F(CActivityDrawTest, ARowOpenNowIsDrawnInTheOpenColours)
{
    SActivityRowFields fields = Activity(5, 1130, 1300);
    fields.nMinLevel = 20;
    fields.nMaxLevel = 45;
    fields.nCategoryIcon = 3;
    // The id needs more than 16 bits so that the cut shows: 0x12345 keeps 0x2345, and the image
    // becomes 0xCA2345.
    fields.nIconId = 0x12345;
    fields.strName = Utf8ToGbk("擂台");
    AddRow(fields);
    List().RebuildRows(0, 1);

    EXPECT_EQ(Draw(1220, 0), 1);
    ASSERT_EQ(m_Host.ActivityIcons().Icons().size(), 1u);
    // The icon's own id is given when it is made, so it is read back instead of being written into
    // the expected lines.
    const std::string strIconId = std::to_string(m_Host.ActivityIcons().Icons()[0]->GetId());
    const std::string strImage = std::to_string(0xCA0000 + 0x2345);  // the icon id's low 16 bits
    EXPECT_EQ(m_Host.Transcript().Lines(),
              (std::vector<std::string>{
                  Text(100, 216, 73, 0xFF68D115, "进行中"),
                  Text(174, 216, 82, 0xFFFFFFFF, "11:30-13:00"),
                  Text(255, 216, 67, 0xFFFFFFFF, "20-45"),
                  "image.draw UI/Activity/Category3.tga 335,214 flag=0",
                  "module.create ActivityIcon",
                  "icon.image id=" + strIconId + " image=" + strImage,
                  "icon.render image=" + strImage + " at 398,237 (0,0,-1,-1,0.000000)",
                  Text(415, 216, 108, 0xFFFFFFFF, "擂台"),
              }));
    // The icon is made once and drawn again from the cache.
    Draw(1220, 0);
    // Draw cleared the transcript before the second drawing, so a module.create line here would
    // mean a second icon was made for the same row.
    EXPECT_TRUE(Lines("module.create").empty());
    EXPECT_EQ(m_Host.ActivityIcons().Icons().size(), 1u);
}

TEST_F(CActivityDrawTest, ARowNotOpenIsGreyAndAnAllDayRowShowsTheAllDayText)
{
    SActivityRowFields later = Activity(5, 1400, 1500);
    later.nCategoryIcon = 9;  // outside 0..4: icon 0
    AddRow(later);
    // From 0 to 2400 is the whole day. Such a row shows the all-day text in the time column
    // instead of 00:00-24:00.
    SActivityRowFields allDay = Activity(6, 0, 2400);
    allDay.strMonths = "2";   // not today: grey as well
    AddRow(allDay);
    List().RebuildRows(0, 1);
    // The checks below depend on the order after this sort: the 14:00 row at index 0 and the
    // all-day row at index 1.
    List().SortRows(5);

    Draw(1220, 0);
    // Within a row the state is the first text and the time the second. Both turn grey when the
    // row is not open, whether the hour or the month is the cause.
    EXPECT_EQ(Lines("res.draw_text")[0], Text(100, 216, 73, 0xFFB8B8B8, "未开启"));
    EXPECT_EQ(Lines("res.draw_text")[1], Text(174, 216, 82, 0xFFB8B8B8, "14:00-15:00"));
    EXPECT_EQ(Lines("image.draw"), (std::vector<std::string>{"image.draw UI/Activity/Category0.tga 335,214 flag=0"}));
    Draw(1220, 1);
    EXPECT_EQ(Lines("res.draw_text")[1], Text(174, 216, 82, 0xFFB8B8B8, "全天"));
}

// The answer and the drawing are separate matters. 1 means the widget belongs to the calendar even
// if there is nothing to draw; 0 leaves it to the host, as for widget 1221 and for a missing
// record.
TEST_F(CActivityDrawTest, WidgetsAndIndexesOutsideTheirRangeDrawNothing)
{
    AddRow(Activity(5, 1130, 1300));
    List().RebuildRows(0, 1);
    // With one row, -1 lies just below the range and 1 just past it. 1 << 30 is large enough that
    // multiplying it by even 2 overflows an int, so the index has to be checked before it is used
    // to reach a row.
    for (int nIndex : {-1, 1, 1 << 30})
    {
        EXPECT_EQ(Draw(1220, nIndex), 1);
        EXPECT_TRUE(m_Host.Transcript().Lines().empty());
    }
    EXPECT_EQ(Draw(1222, 0), 1);
    EXPECT_EQ(Draw(1221, 0), 0);
    EXPECT_EQ(Draw(1223, 0), 1);  // no server information yet: no entries
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
    EXPECT_EQ(List().OnDrawItem(nullptr, nullptr), 0);

    // Without the entry table the entry widgets are left to the host.
    m_Host.Tables().RemoveTable(kTableActivityEntry);
    // The table is removed first and the list dropped after it, so the List() call inside the next
    // Draw has to make a list that finds no entry table.
    m_pList.reset();
    EXPECT_EQ(Draw(1223, 0), 0);
    EXPECT_EQ(Draw(1224, 0), 0);
}

TEST_F(CActivityDrawTest, EntriesOfTheServerInformationAreDrawnWithTheirTooltip)
{
    Entry(3, "押镖", 10, 5, 2, "tip of three");
    // Limit 0 means the count is shown alone, "2" and not "2/0". Divisor 0 gives "-" in the last
    // column instead of a division by zero.
    Entry(4, "答题", 0, 1, 0, std::string(300, 'x'));
    SActivityInfoReplyFields fields;
    // Each entry starts with the key that finds its table row; the second number is the count. The
    // widget index follows the order of the reply, so index 0 is key 3 and index 1 is key 4. Key 9
    // has no row, which is used further down.
    fields.entries = {{3, 7, 0}, {4, 2, 0}, {9, 1, 0}};
    ASSERT_EQ(Reply(fields), 1);
    CHostWindow* pWindow = m_Host.UI().AddWindow("UI.gameui.activitylistdlg");

    EXPECT_EQ(Draw(1223, 0, pWindow), 1);
    EXPECT_EQ(Lines("res.draw_text"), (std::vector<std::string>{
                                          Text(100, 203, 65, 0xFFFFFFFF, "押镖"),
                                          Text(215, 203, 30, 0xFFFFFFFF, "7/10"),
                                          Text(295, 203, 24, 0xFFFFFFFF, "25"),  // 10 / 2 * 5
                                      }));
    ASSERT_EQ(pWindow->Commands().size(), 1u);
    EXPECT_EQ(pWindow->Commands()[0].nCmd, 406);
    EXPECT_EQ(pWindow->Commands()[0].nParam, 0);
    EXPECT_EQ(pWindow->Commands()[0].strText, "tip of three");

    // Widget 1224 shows the same entries as 1223 in narrower columns, at offsets 0, 102 and 173
    // instead of 0, 115 and 195.
    EXPECT_EQ(Draw(1224, 1, pWindow), 1);
    EXPECT_EQ(Lines("res.draw_text"), (std::vector<std::string>{
                                          Text(100, 203, 65, 0xFFFFFFFF, "答题"),
                                          Text(202, 203, 30, 0xFFFFFFFF, "2"),
                                          Text(273, 203, 24, 0xFFFFFFFF, "-"),
                                      }));
    // The tooltip of 300 single bytes is cut to 254.
    EXPECT_EQ(pWindow->Commands().back().strText, std::string(254, 'x'));

    // A tooltip is cut to whole characters: one byte and 150 two-byte ones keep 126 of them.
    std::string strLong = "A";
    for (int i = 0; i < 150; ++i)
        strLong += Utf8ToGbk("字");
    Entry(5, "长", 0, 0, 0, strLong);
    // A reply replaces the earlier entries as a whole, so the first three are repeated here to put
    // key 5 at index 3.
    fields.entries = {{3, 7, 0}, {4, 2, 0}, {9, 1, 0}, {5, 1, 0}};
    ASSERT_EQ(Reply(fields), 1);
    EXPECT_EQ(Draw(1223, 3, pWindow), 1);
    // One byte and 126 characters of two bytes make 253. The 254th byte would be the first half of
    // the next character, so it is dropped as well.
    EXPECT_EQ(pWindow->Commands().back().strText, strLong.substr(0, 253));

    // An entry without its row, and a drawing context that is missing, draw only what they can.
    EXPECT_EQ(Draw(1223, 2, pWindow), 1);
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
    EXPECT_EQ(Draw(1223, 0), 1);
    // The three commands come from the three draws that had both a window and a table row. The
    // entry without a row and the draw without a window added none.
    EXPECT_EQ(pWindow->Commands().size(), 3u);
}

TEST_F(CActivityDrawTest, PositionsAtTheEdgeOfTheIntRangeStayInIt)
{
    AddRow(Activity(5, 1130, 1300));
    List().RebuildRows(0, 1);
    Entry(3, "押镖", 10, 5, 2, "tip");
    SActivityInfoReplyFields fields;
    fields.entries = {{3, 7, 0}};
    ASSERT_EQ(Reply(fields), 1);
    const int nMax = std::numeric_limits<int>::max();
    // The name column lies 315 to the right and 16 down, which from here would pass the largest
    // int on both axes. The sum has to stop at the maximum, since signed overflow is undefined.
    EXPECT_EQ(Draw(1220, 0, nullptr, nMax - 100, nMax - 10), 1);
    EXPECT_EQ(Lines("res.draw_text").back(), Text(nMax, nMax, 108, 0xFFFFFFFF, "Activity5"));
    EXPECT_EQ(Draw(1224, 0, nullptr, nMax, nMax), 1);
    EXPECT_EQ(Lines("res.draw_text").back(), Text(nMax, nMax, 24, 0xFFFFFFFF, "25"));
}

TEST_F(CActivityDrawTest, AnEntryCountAboveTheRoomIsClampedToTheFiftyEntries)
{
    Entry(3, "A", 0, 0, 0, "");
    SActivityInfoReplyFields fields;
    // The reply really holds 50 entries while its count byte says 255. Index 49 is the last that
    // may be drawn, and index 50 must not read past the entries.
    fields.entries.assign(50, {3, 1, 0});
    fields.count = 255;
    ASSERT_EQ(Reply(fields), 1);
    EXPECT_EQ(Draw(1223, 49), 1);
    EXPECT_EQ(Lines("res.draw_text").size(), 3u);
    EXPECT_EQ(Draw(1223, 50), 1);
    EXPECT_TRUE(m_Host.Transcript().Lines().empty());
    // The script's last value is the entry count, so it shows the clamped 50 and not the 255 that
    // was sent.
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {1}).back(), "50");
}

TEST_F(CActivityDrawTest, TheReplyIsTakenOnlyWhenItsHeadAndResultAreRight)
{
    SActivityInfoReplyFields good;
    good.entries = {{3, 7, 0}};
    // 65535 must come back as it is and not as -1, while the next field must keep its sign; this
    // tells an unsigned field from a signed one.
    good.nFirst = 65535;
    good.nSecond = -5;
    good.nThird = 3;
    good.nFourth = 4;
    SActivityInfoReplyFields wrongSub = good;
    wrongSub.nSubCommand = 2;
    SActivityInfoReplyFields wrongCommand = good;
    wrongCommand.nCommand = 30;
    SActivityInfoReplyFields refused = good;
    refused.nResult = 1;

    List();
    m_Host.Transcript().Clear();
    // Each of the three replies differs from the good one in a single field, so each check is
    // proved on its own.
    for (const SActivityInfoReplyFields* pFields : {&wrongSub, &wrongCommand, &refused})
        EXPECT_EQ(Reply(*pFields), 0);
    EXPECT_EQ(List().OnActivityInfoMsg(nullptr), 0);
    SModuleEvent empty;
    EXPECT_EQ(List().OnActivityInfoMsg(&empty), 0);
    // A reply that is not taken must neither fire the window event nor store anything; the five
    // zeros below show the block still empty.
    EXPECT_TRUE(m_Host.UI().FiredEvents().empty());
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {1}), (std::vector<std::string>{"0", "0", "0", "0", "0"}));

    EXPECT_EQ(Reply(good), 1);
    ASSERT_EQ(m_Host.UI().FiredEvents().size(), 1u);
    EXPECT_EQ(m_Host.UI().FiredEvents()[0].nId, 335);
    EXPECT_EQ(m_Host.UI().FiredEvents()[0].strArgs, "");
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {1}), (std::vector<std::string>{"65535", "-5", "3", "4", "1"}));
    // A refused reply leaves the previous block in place.
    EXPECT_EQ(Reply(refused), 0);
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {1}).back(), "1");

    // A short payload reads as zero past its end: its result counts as 0.
    SActivityInfoReplyFields shortReply = good;
    // Four bytes are enough for the reply to be taken. The first value, set to 65535, already lies
    // past the end and reads as 0. Unlike a refused reply, this one replaces the stored block.
    shortReply.nSize = 4;
    shortReply.entries.clear();
    EXPECT_EQ(Reply(shortReply), 1);
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {1}), (std::vector<std::string>{"0", "0", "0", "0", "0"}));
}

TEST_F(CActivityDrawTest, InformationWithFlagZeroSendsTheRequestAndAnswersTheWeekday)
{
    List();
    // Without the module's network logic nothing is sent, and the weekday still comes back.
    const struct
    {
        int nDay;
        const char* pszWeekday;
    } days[] = {{7, "1"}, {1, "2"}, {6, "7"}};
    // The weekday runs from 1 for Monday to 7 for Sunday: 7 January 2013 is a Monday, the 1st a
    // Tuesday and the 6th a Sunday. Sunday is the case where a 0-based weekday would give 0.
    for (const auto& day : days)
    {
        SetNow(2013, 1, day.nDay, 10, 0);
        EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {0}), (std::vector<std::string>{day.pszWeekday}));
    }
    g_pServerClock = nullptr;
    // Without a clock the answer is 0, which is no weekday in the range 1 to 7.
    EXPECT_EQ(Call("lua_Task_Activitylist_GetInfo", {0}), (std::vector<std::string>{"0"}));
}

TEST_F(CActivityDrawTest, DetailTableAndRewardBox)
{
    SActivityRowFields fields = Activity(12, 1100, 1300);
    fields.nNpcId = 4321;
    // Of the four slots only those above 0 count, so 0 and -3 are passed over and the reward count
    // is 2.
    fields.rewards = {0, 501, -3, 502};
    fields.strName = "Name";
    fields.details = {"d1", "d2", "d3", "d4", "d5", "d6", "d7"};
    AddRow(fields);
    List().RebuildRows(0, 1);
    // The box starts larger than needed, so the size of 2 checked below shows that filling it also
    // sets its size.
    m_Host.Items().Container(85).SetSize(3);
    // The helper reads the table in Lua and returns its fields in a fixed order, because the test
    // can only compare a list of returned values.
    m_Host.UI().RunScript(
        "function probe(i) local t = lua_Task_Activitylist_GetDetail(i) return t.id, t.desc1, t.desc2, t.desc3, "
        "t.name, t.rewardCount, t.npc, t.desc4, t.desc5, t.desc6, t.desc7 end");

    // Without the module's place table the NPC is the fallback text.
    EXPECT_EQ(Call("probe", {0}), (std::vector<std::string>{"12", "d1", "d2", "d3", "Name", "2", Utf8ToGbk("未知"),
                                                            "d4", "d5", "d6", "d7"}));
    // The box holds the two rewards, each the next id above 0 in row order.
    CHostContainer& box = m_Host.Items().Container(85);
    EXPECT_EQ(box.GetSize(), 2);
    std::vector<int> ids;
    // An empty slot is noted as 0, so a gap in the box shows up as a wrong list instead of a null
    // access.
    for (int i = 0; i < box.GetSize(); ++i)
        ids.push_back(box.GetItem(i) != nullptr ? box.GetItem(i)->GetItemId() : 0);
    EXPECT_EQ(ids, (std::vector<int>{501, 502}));
}
