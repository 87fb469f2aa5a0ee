// The activity calendar: which rows are open today and now, the shown rows and their order, the
// dynamic activities, the NPC query, the periodic open check and the script functions.

#include <algorithm>

#include "ActivityListFixture.h"
#include "LocalZone.h"

namespace
{
// One row of the table in the first test: the restrictions put on an activity, and whether it is
// open on that day. An empty list and a zero date restrict nothing.
struct SOpenTodayCase
{
    const char* pszWhat;
    int nDay;  // of January 2013; the 1st is the first Tuesday
    const char* pszMonths;
    const char* pszDays;
    // One matching entry in a list is enough. A single digit names the weekday, while a leading 1
    // asks for its first occurrence in the month: on the 2nd, a Wednesday, "5,13" admits through
    // 13 although 5 does not match.
    const char* pszWeekdays;
    // Both dates are month * 100 + day, so 105 is 5 January, and both limits are inclusive. A
    // start above the end wraps round the new year: 1201 to 131 contains 101, while 1201 to 130
    // leaves out 131.
    std::int16_t nStartDate;
    std::int16_t nEndDate;
    bool bOpen;
};
} // namespace

// Each case builds a fresh row and asks the free function directly. The row's hours span the whole
// day, so the result depends on the lists and dates alone.
TEST_F(CActivityListTest, ListsAndDatesDecideWhetherARowIsOpenToday)
{
    const SOpenTodayCase cases[] = {
        {"empty lists admit every day", 1, "", "", "", 0, 0, true},
        {"month listed", 1, "12,1", "", "", 0, 0, true},
        {"month not listed", 1, "2,3", "", "", 0, 0, false},
        {"pieces read like atoi", 1, " 1x,5", "", "", 0, 0, true},
        {"day listed", 15, "", "1,15", "", 0, 0, true},
        {"day not listed", 2, "", "1,15", "", 0, 0, false},
        {"weekday 2 is Tuesday", 8, "", "", "2", 0, 0, true},
        {"weekday 3 on a Tuesday", 8, "", "", "3", 0, 0, false},
        {"code 12 on the first Tuesday", 1, "", "", "12", 0, 0, true},
        {"code 12 on the second Tuesday", 8, "", "", "12", 0, 0, false},
        {"code 13 on the first Wednesday", 2, "", "", "5,13", 0, 0, true},
        {"code 7 admits nothing", 6, "", "", "7", 0, 0, false},
        {"code 17 admits nothing", 6, "", "", "17", 0, 0, false},
        {"every list must admit", 1, "1", "2", "", 0, 0, false},
        {"before the start date", 1, "", "", "", 105, 0, false},
        {"on the start date", 5, "", "", "", 105, 0, true},
        {"after the end date", 21, "", "", "", 0, 120, false},
        {"window across the new year", 1, "", "", "", 1201, 131, true},
        {"outside a window across the new year", 31, "", "", "", 1201, 130, false},
    };
    for (const SOpenTodayCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        SetNow(2013, 1, c.nDay, 12, 0);
        // Creating the activity list is what publishes the clock, and this test never creates one.
        // Without this assignment the date checks would have no date to judge by.
        g_pServerClock = &m_Host.Time();
        SActivityRowFields fields = Activity(1, 0, 2400);
        fields.strMonths = c.pszMonths;
        fields.strDays = c.pszDays;
        fields.strWeekdays = c.pszWeekdays;
        fields.nStartDate = c.nStartDate;
        fields.nEndDate = c.nEndDate;
        const SActivityInfo info = Info(fields);
        EXPECT_EQ(activity::IsActivityOpenToday(&info), c.bOpen);
    }
}

// With no clock there is no date to compare, so date restrictions cannot close a row. A null row
// is still refused.
TEST_F(CActivityListTest, WithoutClockEveryRowIsOpenTodayAndNowIsZero)
{
    SActivityRowFields fields = Activity(1, 0, 30);
    // This would close the row in eleven months of the year if a date were consulted.
    fields.strMonths = "7";
    const SActivityInfo info = Info(fields);
    g_pServerClock = nullptr;
    EXPECT_TRUE(activity::IsActivityOpenToday(&info));
    EXPECT_FALSE(activity::IsActivityOpenToday(nullptr));
    EXPECT_EQ(activity::GetServerHhmm(), 0);
    // The missing clock reads as 0, which lies inside the window 0 to 30, so the row counts as
    // open now.
    EXPECT_TRUE(activity::IsActivityOpenNow(&info, activity::GetServerHhmm()));
    SDateTime date;
    EXPECT_FALSE(activity::GetFirstWeekdayOfMonth(date, 2));
}

TEST_F(CActivityListTest, FirstWeekdayOfMonthAndDateArithmetic)
{
    SetNow(2013, 2, 20, 9, 30);
    // Called for its side effect: it creates the list, which publishes the clock.
    // GetFirstWeekdayOfMonth takes year and month from that clock and fails without it.
    List();
    SDateTime first;
    ASSERT_TRUE(activity::GetFirstWeekdayOfMonth(first, 5));  // Friday
    EXPECT_EQ(first.nYear, 2013);
    EXPECT_EQ(first.nMonth, 2);
    EXPECT_EQ(first.nDay, 1);
    // 1 February 2013 is itself a Friday, so the Friday search stops at day 1, while the first
    // Thursday comes six days later, on the 7th. Weekday 7 is out of range and gives false.
    ASSERT_TRUE(activity::GetFirstWeekdayOfMonth(first, 4));  // Thursday
    EXPECT_EQ(first.nDay, 7);
    EXPECT_FALSE(activity::GetFirstWeekdayOfMonth(first, 7));

    SDateTime date{2012, 12, 31, 0, 0, 0};
    SDateTime next;
    activity::DateAddDays(1, date, next);
    EXPECT_EQ(next.nYear, 2013);
    EXPECT_EQ(next.nMonth, 1);
    EXPECT_EQ(next.nDay, 1);
    // The result goes into the last argument, so this overwrites the original date. From 1 January
    // 2013, 366 days back is 1 January 2012, and one more gives 31 December 2011.
    activity::DateAddDays(-367, next, date);  // 2012 has 366 days
    EXPECT_EQ(date.nYear, 2011);
    EXPECT_EQ(date.nMonth, 12);
    EXPECT_EQ(date.nDay, 31);
}

TEST_F(CActivityListTest, TimeFilterZeroShowsRunningAndSoonStartingRows)
{
    AddRow(Activity(1, 2000, 2100));  // starts within four hours of 18:00
    AddRow(Activity(2, 2300, 2330));  // too far ahead at 18:00
    AddRow(Activity(3, 0, 2400));     // all day: only under time filter 1
    AddRow(Activity(4, 1700, 1900));  // running at 18:00
    AddRow(Activity(5, 30, 100));     // tomorrow's early start, seen from 21:00
    SActivityRowFields closed = Activity(6, 1700, 1900);
    closed.strMonths = "6";
    AddRow(closed);

    SetHhmm(1800);
    // The first argument filters by category, the second by time. The result is sorted by start,
    // so the running row 4 (1700) comes before row 1 (2000).
    List().RebuildRows(0, 0);
    EXPECT_EQ(ShownIds(), (std::vector<int>{4, 1}));
    SetHhmm(2100);
    // A filter of -1 keeps the one chosen before, here 0 for both. At 21:00 row 1 has just reached
    // its end and is gone. Row 5 has ended for today and counts as 30 + 2400 = 2430, three and a
    // half hours ahead, so it sorts behind row 2.
    List().RebuildRows(-1, -1);
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 5}));
    List().RebuildRows(-1, 1);
    // Time filter 1 looks at neither hours nor dates: even row 6, closed by its month list, is
    // among the six. An unknown time filter such as 7 shows nothing.
    EXPECT_EQ(ShownIds().size(), 6u);
    List().RebuildRows(-1, 7);
    EXPECT_TRUE(ShownIds().empty());
}

// At 22:00 a start at 00:30 is two and a half hours away, so each row passes the four-hour limit
// and only the date decides. Using today's date would turn every expected result round.
TEST_F(CActivityListTest, TomorrowsEarlyStartIsJudgedByTomorrowsDate)
{
    struct SCase
    {
        const char* pszWhat;
        const char* pszZone;
        int nYear, nMonth, nDay;  // today, at 22:00
        const char* pszMonths;
        const char* pszDays;
        const char* pszWeekdays;
        std::int16_t nStartDate;
        bool bShown;
    };
    const SCase cases[] = {
        {"Mondays only, seen on a Sunday", kPinnedZone, 2013, 1, 6, "", "", "1", 0, true},
        {"Mondays only, seen on a Monday", kPinnedZone, 2013, 1, 7, "", "", "1", 0, false},
        {"the first of the month, seen on the 31st", kPinnedZone, 2013, 1, 31, "", "1", "", 0, true},
        {"the 31st, seen on the 31st", kPinnedZone, 2013, 1, 31, "", "31", "", 0, false},
        {"January only, seen on 31 December", kPinnedZone, 2012, 12, 31, "1", "", "", 0, true},
        {"December only, seen on 31 December", kPinnedZone, 2012, 12, 31, "12", "", "", 0, false},
        {"the first Friday, seen on the Thursday before", kPinnedZone, 2013, 1, 31, "", "", "15", 0, true},
        {"from 1 February, seen on 31 January", kPinnedZone, 2013, 1, 31, "", "", "", 201, true},
        {"Mondays only, seen on a Sunday in summer time", kSummerZone, 2013, 7, 7, "", "", "1", 0, true},
        {"Mondays only, seen on a Monday in summer time", kSummerZone, 2013, 7, 8, "", "", "1", 0, false},
        {"August only, seen on 31 July in summer time", kSummerZone, 2013, 7, 31, "8", "", "", 0, true},
    };
    std::int16_t nId = 1;
    // All rows go in before the first check, one per case, with ids counting up from 1. The second
    // loop counts the same way to find the row that belongs to its case.
    for (const SCase& c : cases)
    {
        SActivityRowFields fields = Activity(nId++, 30, 100);
        fields.strMonths = c.pszMonths;
        fields.strDays = c.pszDays;
        fields.strWeekdays = c.pszWeekdays;
        fields.nStartDate = c.nStartDate;
        AddRow(fields);
    }
    nId = 1;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const CLocalZone zone(c.pszZone);
        // The id is taken before the zone check, so a skipped case does not shift the ids of those
        // after it.
        const int nCaseId = nId++;
        if (!zone.InEffect())
            continue;
        SetNow(c.nYear, c.nMonth, c.nDay, 22, 0);
        List().RebuildRows(0, 0);
        const std::vector<int> shown = ShownIds();
        // Rows of other cases may be shown on the same date, so only this case's id is looked up.
        EXPECT_EQ(std::find(shown.begin(), shown.end(), nCaseId) != shown.end(), c.bShown);
    }
}

// Filter 0 keeps every category, 1 keeps exactly category 1, and 2 keeps 2 and above. Filter 3 is
// not "category 3": it shows nothing. Category 0 is therefore visible only under filter 0.
TEST_F(CActivityListTest, CategoryFilterKeepsCategoryOneOrTheHigherOnes)
{
    for (std::int16_t nCategory = 0; nCategory < 4; ++nCategory)
    {
        // Rising start times fix the order of the shown rows, and time filter 1 below keeps the
        // clock from hiding any of them.
        SActivityRowFields fields = Activity(static_cast<std::int16_t>(10 + nCategory), 100 * nCategory, 2300);
        fields.nCategory = nCategory;
        AddRow(fields);
    }
    List().RebuildRows(0, 1);
    EXPECT_EQ(ShownIds(), (std::vector<int>{10, 11, 12, 13}));
    List().RebuildRows(1, -1);
    EXPECT_EQ(ShownIds(), (std::vector<int>{11}));
    List().RebuildRows(2, -1);
    EXPECT_EQ(ShownIds(), (std::vector<int>{12, 13}));
    List().RebuildRows(3, -1);
    EXPECT_TRUE(ShownIds().empty());
}

// The four rows are chosen so that each column gives a different order, which shows that the right
// field was compared.
TEST_F(CActivityListTest, SortingByAColumnTwiceReversesAndARebuildSortsAscendingAgain)
{
    SActivityRowFields a = Activity(1, 900, 1000);   // over at 12:00: counts as 3300
    a.nMinLevel = 30;
    a.nCategoryIcon = 2;
    // As a signed char this byte would be negative and sort first. The order expected for column 5
    // puts this row last, so names must be compared as unsigned bytes.
    a.strName = "\xb0\xa1";  // a GBK lead byte sorts after ASCII
    SActivityRowFields b = Activity(2, 1300, 1400);
    b.nMinLevel = 10;
    b.nCategoryIcon = 0;
    b.strName = "Beta";
    SActivityRowFields c = Activity(3, 1100, 1200);  // ends at 12:00: still counts by its start
    c.nMinLevel = 20;
    c.nCategoryIcon = 4;
    c.strName = "Alpha";
    SActivityRowFields d = Activity(4, 1130, 1300);  // open now
    d.nMinLevel = 40;
    d.nCategoryIcon = 1;
    d.strName = "Gamma";
    for (const SActivityRowFields& fields : {a, b, c, d})
        AddRow(fields);

    List().RebuildRows(0, 1);  // column 2 from construction: by start
    EXPECT_EQ(List().SortColumn(), 2);
    // The sort keys are 1100, 1130, 1300 and, for the row already over, 900 + 2400 = 3300. Sorting
    // by column 2 again reverses this, since it is already the current column.
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 4, 2, 1}));
    List().SortRows(2);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 4, 3}));
    List().RebuildRows(-1, -1);
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 4, 2, 1}));

    List().SortRows(1);
    // Column 1 brings the row that is open now to the front. The order of the remaining rows is
    // not checked.
    EXPECT_EQ(ShownIds().front(), 4);
    List().SortRows(3);
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 3, 1, 4}));
    List().SortRows(4);
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 4, 1, 3}));
    List().SortRows(5);
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 2, 4, 1}));
    // The number is stored as the current column even though no row moves.
    List().SortRows(9);  // no such column: the order stays
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(List().SortColumn(), 9);
}

// The rows start with zero times, and RebuildRows writes the real ones into the host's own table,
// which HostRow reads back. The shown rows are copies taken afterwards.
TEST_F(CActivityListTest, DynamicActivitiesTakeTheirTimesFromTheHostModules)
{
    m_Host.InstallActivityModules();
    AddRow(Activity(CTaskActivityList::kDynamicDaily, 0, 0));
    AddRow(Activity(CTaskActivityList::kDynamicWeekly, 0, 0));
    m_Host.DailyStart().SetStart(10, 50);
    m_Host.WeeklyStart().SetStart(3, 23, 50);
    List().RebuildRows(0, 1);
    // The end is the start plus 15 minutes, carried over the hour and over midnight: 10:50 gives
    // 1105 and 23:50 gives 5. The weekly row also receives its weekday, as text.
    EXPECT_EQ(HostRow(0).I16(activity_info::kStartTime), 1050);
    EXPECT_EQ(HostRow(0).I16(activity_info::kEndTime), 1105);
    EXPECT_EQ(HostRow(1).I16(activity_info::kStartTime), 2350);
    EXPECT_EQ(HostRow(1).I16(activity_info::kEndTime), 5);
    EXPECT_EQ(HostRow(1).Text(activity_info::kWeekdays, activity_info::kListSize), "3");

    // Within the hour: start + 15.
    m_Host.DailyStart().SetStart(8, 20);
    List().RebuildRows(-1, -1);
    EXPECT_EQ(HostRow(0).I16(activity_info::kEndTime), 835);
    // The shown copy keeps the values of the moment it was taken.
    m_Host.DailyStart().SetStart(9, 0);
    for (const SActivityInfo& row : List().Rows())
    {
        const CByteReader shown(row.bytes, SActivityInfo::kSize);
        if (shown.I16(activity_info::kId) == CTaskActivityList::kDynamicDaily)
        {
            EXPECT_EQ(shown.I16(activity_info::kStartTime), 820);
        }
    }

    // Switched off: the rows keep what they have.
    m_Host.ActivitySwitch().SetOn(false);
    List().RebuildRows(-1, -1);
    // The start was moved to 9:00 above, but no rebuild ran before the switch went off. The host
    // row therefore still holds 820 from the last rebuild.
    EXPECT_EQ(HostRow(0).I16(activity_info::kStartTime), 820);
    EXPECT_FALSE(List().UpdateDynamicTimes(nullptr, 0));
}

// 23:50 plus 15 minutes is stored as 5, below the start of 2350. At 23:55 the time 2355 is past
// the start but not before the end, so the window test fails.
TEST_F(CActivityListTest, ALateDynamicWindowIsNeverOpenNow)
{
    m_Host.InstallActivityModules();
    AddRow(Activity(CTaskActivityList::kDynamicDaily, 0, 0));
    m_Host.DailyStart().SetStart(23, 50);
    SetHhmm(2355);
    EXPECT_FALSE(List().FindOpenActivity(0, nullptr, false));
    // The test never calls RebuildRows, so the end of 5 shows that the times are also fetched on
    // the way to the lookup.
    EXPECT_EQ(HostRow(0).I16(activity_info::kEndTime), 5);
}

// Row 1 belongs to another NPC and row 2 is not open yet, which leaves row 3 as the first match.
// Row 4 is there to show that the search does not go on to it.
TEST_F(CActivityListTest, FindOpenActivityTakesTheFirstOpenRowOfTheNpc)
{
    SActivityRowFields other = Activity(1, 1100, 1300);
    other.nNpcId = 900;
    SActivityRowFields closed = Activity(2, 1300, 1400);
    closed.nNpcId = 555;
    SActivityRowFields high = Activity(3, 1100, 1300);
    high.nNpcId = 555;
    high.nMinLevel = 60;
    high.nMaxLevel = 80;
    SActivityRowFields low = Activity(4, 1100, 1300);
    low.nNpcId = 555;
    for (const SActivityRowFields& fields : {other, closed, high, low})
        AddRow(fields);

    SActivityInfo out;
    // The first open row of the NPC fails the level check: no further row is tried.
    EXPECT_FALSE(List().FindOpenActivity(555, &out, true));
    ASSERT_TRUE(List().FindOpenActivity(555, &out, false));
    EXPECT_EQ(CByteReader(out.bytes, SActivityInfo::kSize).I16(activity_info::kId), 3);
    // Level 60 is the row's minimum, so the lower limit is inclusive. The output pointer may be
    // null when only the answer is wanted.
    m_Host.Actors().Player().SetLevel(60);
    EXPECT_TRUE(List().FindOpenActivity(555, nullptr, true));
    EXPECT_FALSE(List().FindOpenActivity(556, &out, false));
    m_Host.Tables().RemoveTable(kTableActivity);
    // The list is dropped so that the next List() call creates one with the activity table absent.
    // The lookup must then answer false.
    m_pList.reset();
    EXPECT_FALSE(List().FindOpenActivity(555, &out, false));
}

// A post is due when a start time lies between the previous check and this one. 1200 lies between
// 1155 and 1205, and repeating the check at 1205 leaves nothing in between. The posted text begins
// with the activity id and the NPC id.
TEST_F(CActivityListTest, OpenCheckPostsAnActivityOnceWhenItsWindowBegins)
{
    SActivityRowFields evening = Activity(7, 1200, 1300);
    evening.nNpcId = 555;
    SActivityRowFields night = Activity(8, 0, 100);
    night.nNpcId = 556;
    AddRow(evening);
    AddRow(night);
    const std::string strSender = " sender=" + std::to_string(m_pQuestor->GetId());

    SetHhmm(1155);
    List().CheckActivityStart();  // the first check of the process only notes the time
    SetHhmm(1205);
    List().CheckActivityStart();
    List().CheckActivityStart();
    EXPECT_EQ(Lines("post (2900,"), (std::vector<std::string>{"post (2900,19) 7,555,0,0,0" + strSender}));

    // The previous check was late on the day before.
    m_Host.Transcript().Clear();
    // This check moves the noted time to late evening, so that the next one, at 00:10 on the
    // following day, spans midnight and finds the start at 0.
    SetHhmm(2350);
    List().CheckActivityStart();
    SetNow(2013, 1, 2, 0, 10);
    List().CheckActivityStart();
    EXPECT_EQ(Lines("post (2900,"), (std::vector<std::string>{"post (2900,20) 8,556,0,0,0" + strSender}));
}

TEST_F(CActivityListTest, OpenCheckPostsNothingAgainWhenTheClockStepsBackAcrossMidnight)
{
    SActivityRowFields late = Activity(9, 2330, 2400);
    late.nNpcId = 557;
    SActivityRowFields night = Activity(8, 0, 100);
    night.nNpcId = 556;
    AddRow(late);
    AddRow(night);
    const std::string strSender = " sender=" + std::to_string(m_pQuestor->GetId());
    for (const char* pszZone : {kPinnedZone, kSummerZone})
    {
        SCOPED_TRACE(pszZone);
        const CLocalZone zone(pszZone);
        if (!zone.InEffect())
            continue;
        // The noted time outlives the list object, so it is reset by hand. Otherwise the second
        // zone would start from the last reading of the first.
        ActivityCheckStatics() = SActivityCheckStatics{};
        m_Host.Transcript().Clear();
        SetNow(2013, 7, 10, 23, 20);
        List().CheckActivityStart();  // notes the time
        SetNow(2013, 7, 10, 23, 40);
        List().CheckActivityStart();  // the late activity opens
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 11, 0, 0, 10));
        List().CheckActivityStart();  // the night activity opens after midnight
        // The noted time must not follow the clock back. If it did, the check at 00:01 would cross
        // midnight a second time and post activity 8 again.
        m_Host.Time().SetServerTime(LocalTime(2013, 7, 10, 23, 59, 30));
        List().CheckActivityStart();  // corrected back: nothing opens again
        SetNow(2013, 7, 11, 0, 1);
        List().CheckActivityStart();
        EXPECT_EQ(Lines("post (2900,"), (std::vector<std::string>{"post (2900,19) 9,557,0,0,0" + strSender,
                                                                  "post (2900,20) 8,556,0,0,0" + strSender}));
    }
}

TEST_F(CActivityListTest, OpenCheckNotesNothingBeforeTheServersTime)
{
    SActivityRowFields noon = Activity(7, 1200, 1300);
    noon.nNpcId = 555;
    AddRow(noon);
    const std::string strSender = " sender=" + std::to_string(m_pQuestor->GetId());
    for (const char* pszZone : {kPinnedZone, kSummerZone})
    {
        SCOPED_TRACE(pszZone);
        const CLocalZone zone(pszZone);
        if (!zone.InEffect())
            continue;
        ActivityCheckStatics() = SActivityCheckStatics{};
        m_Host.Transcript().Clear();
        // Zero stands for a server time not yet received. Were it noted as a real reading, the
        // jump to 12:05 would seem to pass the noon start and post an activity that had begun
        // earlier.
        m_Host.Time().SetServerTime(0);
        List().CheckActivityStart();
        SetNow(2013, 7, 10, 12, 5);
        List().CheckActivityStart();  // the first real reading only notes the time
        EXPECT_TRUE(Lines("post (2900,").empty());
        // Moving on to the next day passes midnight but not noon, so nothing is due here. The
        // single post comes from the step from 11:55 to 12:05.
        SetNow(2013, 7, 11, 11, 55);
        List().CheckActivityStart();
        SetNow(2013, 7, 11, 12, 5);
        List().CheckActivityStart();
        EXPECT_EQ(Lines("post (2900,"), (std::vector<std::string>{"post (2900,19) 7,555,0,0,0" + strSender}));
    }
}

// The list is created first because that registers the functions called here. Nothing is shown
// until Filter has run, so the count is 0 although the table already has two rows.
TEST_F(CActivityListTest, ScriptFunctionsAnswerTheWindowScript)
{
    List();
    AddRow(Activity(-2, 1100, 1300));
    AddRow(Activity(40, 1000, 1300));
    EXPECT_EQ(Call("lua_Task_Activitylist_GetCount"), (std::vector<std::string>{"0"}));
    Call("lua_Task_Activitylist_Filter", {0, 1});
    EXPECT_EQ(Call("lua_Task_Activitylist_GetCount"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(ShownIds(), (std::vector<int>{40, -2}));
    // The rows are already sorted by column 2, so this call reverses them.
    Call("lua_Task_Activitylist_Sort", {2});
    EXPECT_EQ(ShownIds(), (std::vector<int>{-2, 40}));

    EXPECT_EQ(Call("lua_Task_Activitylisy_GetSelByActid", {40}), (std::vector<std::string>{"1"}));
    // The id is narrowed to 16 bits, so 65534 finds the row with id -2. Positions count from 0,
    // and -1 answers an unknown id, a wrong number of arguments or a number out of range.
    EXPECT_EQ(Call("lua_Task_Activitylisy_GetSelByActid", {65534}), (std::vector<std::string>{"0"}));
    EXPECT_EQ(Call("lua_Task_Activitylisy_GetSelByActid", {41}), (std::vector<std::string>{"-1"}));
    EXPECT_EQ(Call("lua_Task_Activitylisy_GetSelByActid", {40, 1}), (std::vector<std::string>{"-1"}));
    EXPECT_EQ(Call("lua_Task_Activitylisy_GetSelByActid", {1e300}), (std::vector<std::string>{"-1"}));

    // With two rows shown, 2 is the first index past the end. The huge values check that a number
    // no integer can hold is refused before it is used as an index.
    for (double dIndex : {-1.0, 2.0, 1e20, -1e20})
        EXPECT_EQ(Call("lua_Task_Activitylist_GetDetail", {dIndex}), (std::vector<std::string>{"nil"}));
    EXPECT_EQ(Call("lua_Task_Activitylist_GetDetail", {0}), (std::vector<std::string>{"table"}));
}

TEST_F(CActivityListTest, InitRegistersTheScriptFunctionsAndPublishesTheClock)
{
    // Cleared first, so that the comparison below proves that creating the list set the pointer.
    g_pServerClock = nullptr;
    List();
    EXPECT_EQ(g_pServerClock, &m_Host.Time());
    std::vector<std::string> names;
    for (const auto& function : m_Host.UI().ScriptFunctions())
        names.push_back(function.strName);
    // Scripts find these functions by name, so the spelling counts, including "Activitylisy" in
    // the last one. The comparison also fixes the order of registration.
    EXPECT_EQ(names, (std::vector<std::string>{"lua_Task_Activitylist_GetCount", "lua_Task_Activitylist_GetDetail",
                                               "lua_Task_Activitylist_Sort", "lua_Task_Activitylist_Filter",
                                               "lua_Task_Activitylist_GetInfo", "lua_Task_Activitylisy_GetSelByActid"}));
    EXPECT_EQ(Lines("image.create UI/Activity/").size(), 5u);
    // Destroying the list must release each of the five images it created.
    m_pList.reset();
    EXPECT_EQ(Lines("image.release UI/Activity/").size(), 5u);
}
