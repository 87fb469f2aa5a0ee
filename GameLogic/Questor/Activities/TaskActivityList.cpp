/*
 * Turns the host's activity table into a filtered, sorted list of row copies, and decides from the
 * server clock which activities are open. Init must run first, because it finds the tables and
 * modules and sets the clock; until then the methods that need the table give an empty or negative
 * answer. RebuildRows refreshes the dynamic times in the host's rows, copies the rows that pass
 * both filters into m_Rows and hands them to SortRows, and the script functions then read m_Rows
 * by index. FindOpenActivity and CheckActivityStart go through the host's table directly instead,
 * so the window's filters don't affect them. The date tests in namespace activity are shared by
 * all these paths. The server's information block is separate state, replaced by OnActivityInfoMsg
 * and read by LuaGetActivityInfo.
 */
#include "Activities/TaskActivityList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string_view>
#include <tuple>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "Core/HostModules.h"
#include "IDailyStartModule.h"
#include "IIconModule.h"
#include "IImage.h"
#include "ISwitchModule.h"
#include "IWeeklyStartModule.h"
#include "Platform.h"
#include "Core/Questor.h"
#include "Core/QuestorDefs.h"
#include "ScriptNumber.h"
#include "Server/TaskNetworkLogic.h"
#include "Config/TaskResMgr.h"
#include "Windows/TaskUILogic.h"
#include "TextConstants.h"
#include "TextFormat.h"
#include "Windows/UIEventNames.h"
#include "kernel/IModuleManager.h"

#include <lua.hpp>

namespace
{
constexpr int kAllDayStart = 0;
constexpr int kAllDayEnd = 2400;
constexpr int kDayLength = 2400;       // hhmm of a whole day, for starts seen across midnight
constexpr int kSoonWindow = 400;       // time filter 0 shows rows that start within four hours
constexpr int kDynamicWindow = 15;     // minutes that a dynamic activity stays open
constexpr int kLevelAttribute = 103;

// A copy of a host row: the first 1421 bytes of the row, zero past the row's end.
void CopyRow(const void* pRow, std::size_t nRowSize, SActivityInfo& out)
{
    CByteReader(pRow, nRowSize).Bytes(0, out.bytes, SActivityInfo::kSize);
}

CByteReader Reader(const SActivityInfo& row)
{
    return {row.bytes, SActivityInfo::kSize};
}

int Start(const SActivityInfo& row)
{
    return Reader(row).I16(activity_info::kStartTime);
}
int End(const SActivityInfo& row)
{
    return Reader(row).I16(activity_info::kEndTime);
}
// Only the exact pair 0 and 2400 counts as all day. Such rows are left out under time filter 0 and
// appear only under time filter 1.
bool IsAllDay(const SActivityInfo& row)
{
    return Start(row) == kAllDayStart && End(row) == kAllDayEnd;
}

// A piece of a list read the way atoi reads it: leading blanks skipped, an optional sign, digits up
// to the first non-digit; no digits give 0. Large values saturate instead of overflowing.
int PieceValue(std::string_view piece)
{
    std::size_t i = 0;
    while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i])) != 0)
        ++i;
    bool bNegative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-'))
    {
        bNegative = piece[i] == '-';
        ++i;
    }
    long long nValue = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
    {
        nValue = nValue * 10 + (piece[i] - '0');
        // Capping after each digit keeps the next step at 10000009 at most, so a digit run of any
        // length stays within range. The value 1000000 matches no month, day or weekday code.
        if (nValue > 1000000)
            nValue = 1000000;
    }
    return static_cast<int>(bNegative ? -nValue : nValue);
}

// (list text, test) whether some comma-separated piece passes the test; an empty list admits all.
template <class TTest>
bool ListAdmits(std::string_view list, TTest test)
{
    // An empty column means no restriction, so it has to be caught before the loop, which would
    // otherwise read one empty piece as 0 and test that.
    if (list.empty())
        return true;
    std::size_t nBegin = 0;
    while (true)
    {
        // The last piece has no comma behind it and runs to the end of the text. For "1,,3" the
        // test sees 1, 0 and 3, since an empty piece reads as 0.
        const std::size_t nComma = list.find(',', nBegin);
        const std::size_t nEnd = nComma == std::string_view::npos ? list.size() : nComma;
        if (test(PieceValue(list.substr(nBegin, nEnd - nBegin))))
            return true;
        if (nComma == std::string_view::npos)
            return false;
        nBegin = nComma + 1;
    }
}

// A date bound as month * 100 + day; the part above it (value / 10000) cannot carry a year in 16
// bits and is ignored. 0 or less is no bound.
int BoundMonthDay(int nValue)
{
    // For example 1225 stays 1225, and 11225 also gives 1225, because 112 % 100 drops the leading
    // digit.
    return nValue > 0 ? (nValue / 100 % 100) * 100 + nValue % 100 : 0;
}

// Whether today's month and day lie within the row's date bounds. A start bound after the end bound
// is a window across the new year.
bool DatesAdmit(const SActivityInfo& row, const SDateTime& today)
{
    const int nStart = BoundMonthDay(Reader(row).I16(activity_info::kStartDate));
    const int nEnd = BoundMonthDay(Reader(row).I16(activity_info::kEndDate));
    const int nToday = today.nMonth * 100 + today.nDay;
    // With bounds 1220 and 105, 25 December (1225) passes the first test and 3 January (103) the
    // second, while 1 February (201) fails both. The two plain tests below would reject every day
    // for such a pair, so this case must come first.
    if (nStart > 0 && nEnd > 0 && nStart > nEnd)
        return nToday >= nStart || nToday <= nEnd;
    // Each bound works alone here: a row with only a start is open from that day to the year's
    // end, and a row with only an end from 1 January up to and including it.
    if (nStart > 0 && nToday < nStart)
        return false;
    if (nEnd > 0 && nToday > nEnd)
        return false;
    return true;
}

IModuleManager* ItemModuleManager()
{
    return g_pItemModule != nullptr ? g_pItemModule->GetModuleManager() : nullptr;
}

// The script function's row index argument, or -1 when it is not a valid index.
int RowIndexArg(lua_State* L, std::size_t nCount)
{
    const int nIndex = ScriptNumberToInt(lua_tonumber(L, 1));
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < nCount ? nIndex : -1;
}
} // namespace

// ---- Dates and open tests ----

namespace activity
{
// Five past nine gives 905. The 0 returned without a clock looks the same as midnight, so a caller
// that must tell them apart has to ask for the date as well.
int GetServerHhmm()
{
    SDateTime now;
    if (!SDateTime::GetServerNow(now))
        return 0;
    return now.nHour * 100 + now.nMinute;
}

// The result is written only on success, so the caller's date keeps its old value when there is no
// clock.
bool GetServerDate(SDateTime& out)
{
    SDateTime now;
    if (!SDateTime::GetServerNow(now))
        return false;
    out = now;
    out.nHour = 0;
    out.nMinute = 0;
    out.nSecond = 0;
    return true;
}

void DateAddDays(int nDays, const SDateTime& date, SDateTime& out)
{
    // Counting from the date's noon keeps a day that daylight saving time makes 23 or 25 hours long
    // from moving the result to the wrong date.
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, hence the shifts here and their reverse
    // below. The -1 in tm_isdst lets the time library decide whether daylight saving applies on
    // that date.
    tm.tm_year = date.nYear - 1900;
    tm.tm_mon = date.nMonth - 1;
    tm.tm_mday = date.nDay;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const std::int64_t tNoon = PlatformMakeTime(&tm);
    std::tm result{};
    // When either conversion fails, the date comes back unshifted with its time cleared, so the
    // caller still gets a usable date but not a later one.
    if (tNoon == -1 || !PlatformLocalTime(tNoon + static_cast<std::int64_t>(nDays) * 86400, &result))
    {
        out = date;
    }
    else
    {
        out.nYear = result.tm_year + 1900;
        out.nMonth = result.tm_mon + 1;
        out.nDay = result.tm_mday;
    }
    out.nHour = 0;
    out.nMinute = 0;
    out.nSecond = 0;
}

void DateToTm(const SDateTime& date, std::tm& out)
{
    std::tm tm{};
    tm.tm_year = date.nYear - 1900;
    tm.tm_mon = date.nMonth - 1;
    tm.tm_mday = date.nDay;
    tm.tm_hour = date.nHour;
    tm.tm_min = date.nMinute;
    tm.tm_sec = date.nSecond;
    tm.tm_isdst = -1;
    // mktime fills the weekday and the day of the year; an unrepresentable date keeps its fields.
    PlatformMakeTime(&tm);
    out = tm;
}

bool GetFirstWeekdayOfMonth(SDateTime& out, unsigned nWeekday)
{
    SDateTime today;
    // The weekday is checked before the clock is read, and out is written only when all three
    // steps succeed.
    return nWeekday <= 6 && GetServerDate(today) && FirstWeekdayOfMonth(today, nWeekday, out);
}

bool FirstWeekdayOfMonth(const SDateTime& date, unsigned nWeekday, SDateTime& out)
{
    if (nWeekday > 6)
        return false;
    // Working on a copy lets the caller pass the same object as date and out.
    SDateTime first = date;
    first.nDay = 1;
    // Seven days in a row contain each weekday once, so the first match is the month's first
    // occurrence. If the 1st is a Wednesday, a search for Monday (1) ends at i = 5, the 6th. The
    // false after the loop is left for dates whose weekday can't be worked out.
    for (int i = 0; i < 7; ++i)
    {
        SDateTime day;
        DateAddDays(i, first, day);
        std::tm tm{};
        DateToTm(day, tm);
        if (tm.tm_wday == static_cast<int>(nWeekday))
        {
            out = day;
            return true;
        }
    }
    return false;
}

// All four conditions must hold: the date bounds and the month, day and weekday lists. The time of
// day plays no part, which lets RebuildRows ask about tomorrow as well as today.
bool IsActivityOpenOn(const SActivityInfo* pRow, const SDateTime& date)
{
    if (pRow == nullptr)
        return false;
    std::tm tm{};
    DateToTm(date, tm);
    const CByteReader row = Reader(*pRow);
    if (!DatesAdmit(*pRow, date))
        return false;
    if (!ListAdmits(row.Text(activity_info::kMonths, activity_info::kListSize),
                    [&](int n) { return n == date.nMonth; }))
        return false;
    if (!ListAdmits(row.Text(activity_info::kDays, activity_info::kListSize), [&](int n) { return n == date.nDay; }))
        return false;
    return ListAdmits(row.Text(activity_info::kWeekdays, activity_info::kListSize), [&](int n) {
        // Codes 0 to 6 are weekdays with 0 for Sunday, and 10 to 16 stand for only the first such
        // weekday of the month. Code 11 thus admits Monday the 2nd but not Monday the 9th, while
        // code 1 admits both.
        if (n == tm.tm_wday)
            return true;
        if (n < 10 || n > 16)
            return false;
        SDateTime first;
        // The year needs no comparison, because the first weekday is searched in the month of the
        // date itself.
        return FirstWeekdayOfMonth(date, static_cast<unsigned>(n - 10), first) && first.nMonth == date.nMonth &&
               first.nDay == date.nDay;
    });
}

bool IsActivityOpenToday(const SActivityInfo* pRow)
{
    if (pRow == nullptr)
        return false;
    SDateTime today;
    // A missing clock admits the row instead of hiding it, unlike the null row above, which is
    // refused.
    if (!GetServerDate(today))
        return true;
    return IsActivityOpenOn(pRow, today);
}

bool IsActivityOpenNow(const SActivityInfo* pRow, int nNow)
{
    // The end is exclusive: a row from 1000 to 1100 is open at 1059 and closed at 1100. The caller
    // supplies the time, but the date is read from the clock here on each call.
    return pRow != nullptr && IsActivityOpenToday(pRow) && Start(*pRow) <= nNow && nNow < End(*pRow);
}
} // namespace activity

// ---- The calendar ----

CTaskActivityList::CTaskActivityList() = default;

// The two kinds of icon are given up differently: category icons through their own Release, cached
// activity icons through the item module's manager by module name and id. Without a manager the
// cached pointers are dropped with no call on them.
CTaskActivityList::~CTaskActivityList()
{
    for (IImage*& pIcon : m_apCategoryIcon)
    {
        if (pIcon != nullptr)
            pIcon->Release();
        pIcon = nullptr;
    }
    IModuleManager* pManager = ItemModuleManager();
    if (pManager != nullptr)
    {
        for (const auto& [nIconId, pIcon] : m_IconCache)
            if (pIcon != nullptr)
                pManager->ReleaseModule(PLAIN_TEXT(txt::kModuleActivityIcon), pIcon->GetId());
    }
    m_IconCache.clear();
    m_Rows.clear();
}

void CTaskActivityList::Init(IUIModule* pUI, int nModuleId)
{
    const char* const apszIcons[kCategoryIconCount] = {
        PLAIN_TEXT(txt::kActivityCategoryIcon0), PLAIN_TEXT(txt::kActivityCategoryIcon1),
        PLAIN_TEXT(txt::kActivityCategoryIcon2), PLAIN_TEXT(txt::kActivityCategoryIcon3),
        PLAIN_TEXT(txt::kActivityCategoryIcon4)};
    for (int i = 0; i < kCategoryIconCount; ++i)
        if (m_apCategoryIcon[i] == nullptr)
            m_apCategoryIcon[i] = CreateIImageByPath(g_pResourceModule, apszIcons[i], 0, 0, 0);

    IModuleManager* pManager = ItemModuleManager();
    // Without a manager the table and module pointers keep their null defaults, and the methods
    // that use them test for that.
    if (pManager != nullptr)
    {
        auto* pTables = static_cast<ITableModule*>(pManager->FindModule(PLAIN_TEXT(txt::kModuleTable)));
        if (pTables != nullptr)
        {
            m_pActivityTable = pTables->GetTable(PLAIN_TEXT(txt::kTableActivity));
            m_pEntryTable = pTables->GetTable(PLAIN_TEXT(txt::kTableActivityEntry));
        }
        m_pSwitchModule = static_cast<ISwitchModule*>(pManager->FindModule(PLAIN_TEXT(txt::kModuleActivitySwitch)));
        m_pWeeklyStartModule =
            static_cast<IWeeklyStartModule*>(pManager->FindModule(PLAIN_TEXT(txt::kModuleWeeklyStart)));
        m_pDailyStartModule = static_cast<IDailyStartModule*>(pManager->FindModule(PLAIN_TEXT(txt::kModuleDailyStart)));
    }

    if (pUI != nullptr)
    {
        // The script functions are static and take no object from the script, so each one fetches
        // the list through GetSingleton and has an answer ready for when there is none.
        pUI->RegisterScriptFunction(PLAIN_TEXT(txt::kFnActivityCount), &LuaGetActivityCount, nModuleId);
        pUI->RegisterScriptFunction(PLAIN_TEXT(txt::kFnActivityDetail), &LuaGetActivityDetail, nModuleId);
        pUI->RegisterScriptFunction(PLAIN_TEXT(txt::kFnActivitySort), &LuaSortActivities, nModuleId);
        pUI->RegisterScriptFunction(PLAIN_TEXT(txt::kFnActivityFilter), &LuaFilterActivities, nModuleId);
        pUI->RegisterScriptFunction(PLAIN_TEXT(txt::kFnActivityInfo), &LuaGetActivityInfo, nModuleId);
        pUI->RegisterScriptFunction(PLAIN_TEXT(txt::kFnActivitySelById), &LuaGetSelByActid, nModuleId);
    }

    g_pServerClock = g_pTimeModule;
}

// Writes straight into the host's row, so callers run it before CopyRow to get the new times into
// their copy. True means only that the row wasn't null: ordinary rows, a switch that is off and a
// missing module also return true with the row unchanged.
bool CTaskActivityList::UpdateDynamicTimes(void* pRow, std::size_t nRowSize)
{
    if (pRow == nullptr)
        return false;
    const CByteReader reader(pRow, nRowSize);
    const int nId = reader.I16(activity_info::kId);
    if (nId != kDynamicDaily && nId != kDynamicWeekly)
        return true;
    if (m_pSwitchModule == nullptr)
        return true;
    ISwitch* pSwitch = m_pSwitchModule->GetSwitch();
    if (pSwitch == nullptr || pSwitch->IsOn() == 0)
        return true;

    int nHour = 0;
    int nMinute = 0;
    CByteWriter writer(pRow, nRowSize);
    if (nId == kDynamicDaily)
    {
        if (m_pDailyStartModule == nullptr)
            return true;
        m_pDailyStartModule->GetStartTime(&nHour, &nMinute);
    }
    else
    {
        if (m_pWeeklyStartModule == nullptr)
            return true;
        // The weekly module fills three bytes: weekday, hour, minute. The daily one gives only
        // hour and minute, so a daily row keeps the weekday list it has.
        std::uint8_t abStart[3] = {};
        m_pWeeklyStartModule->GetStartTime(abStart);
        const CByteReader start(abStart, sizeof(abStart));
        nHour = start.U8(1);
        nMinute = start.U8(2);
        char szWeekday[activity_info::kListSize];
        // The weekday is stored as text because ListAdmits reads that column as a list. It
        // replaces the whole list, leaving the row open on that one weekday.
        FormatText(szWeekday, sizeof(szWeekday), PLAIN_TEXT(txt::kActivityNumberFormat), start.U8(0));
        writer.Seek(activity_info::kWeekdays);
        writer.TextField(szWeekday, activity_info::kListSize);
    }

    // A 15-minute window in hhmm arithmetic: 23:50 ends at 0:05, 10:50 at 11:05.
    const int nStart = nHour * 100 + nMinute;
    // Crossing the hour adds 55, which is the 15 minutes plus the 40 values that hhmm skips
    // between 59 and the next 00. Crossing midnight also takes off 2400, giving 55 - 2400 = -2345.
    // The midnight test comes first because such a start also meets the hour test.
    int nEnd = nStart + kDynamicWindow;
    if (nStart + kDynamicWindow >= 2360)
        nEnd = nStart - 2345;
    else if (nMinute + kDynamicWindow >= 60)
        nEnd = nStart + 55;
    // One seek serves both writes, which relies on the end time lying directly behind the start
    // time in the row.
    writer.Seek(activity_info::kStartTime);
    writer.I16(static_cast<std::int16_t>(nStart));
    writer.I16(static_cast<std::int16_t>(nEnd));
    return true;
}

void CTaskActivityList::RebuildRows(int nCategoryFilter, int nTimeFilter)
{
    // -1 keeps the stored filter, so a caller can change one filter alone or pass -1 twice to
    // refresh the rows from the table.
    if (nCategoryFilter != -1)
        m_nCategoryFilter = nCategoryFilter;
    if (nTimeFilter != -1)
        m_nTimeFilter = nTimeFilter;
    // Clearing before the table test leaves an empty list, not stale rows, when there is no table.
    m_Rows.clear();
    if (m_pActivityTable == nullptr)
        return;

    const std::size_t nRowSize = m_pActivityTable->GetRowSize();
    // The time is read once so that every row in this pass is judged by the same minute.
    const int nNow = activity::GetServerHhmm();
    // Without a clock every row is open on any day.
    SDateTime today;
    SDateTime tomorrow;
    const bool bDate = activity::GetServerDate(today);
    if (bDate)
        activity::DateAddDays(1, today, tomorrow);
    const int nCount = m_pActivityTable->GetRowCount();
    for (int i = 0; i < nCount; ++i)
    {
        // The dynamic times are written into the host's own row.
        void* pRow = const_cast<void*>(m_pActivityTable->GetRow(i));
        if (pRow == nullptr)
            continue;
        const int nCategory = CByteReader(pRow, nRowSize).I16(activity_info::kCategory);
        // Filter 0 takes every category, 1 only category 1, and 2 those above 1. Any other filter
        // value leaves the list empty.
        const bool bCategory = m_nCategoryFilter == 0 || (m_nCategoryFilter == 1 && nCategory == 1) ||
                               (m_nCategoryFilter == 2 && nCategory > 1);
        if (!bCategory)
            continue;
        UpdateDynamicTimes(pRow, nRowSize);
        SActivityInfo row;
        CopyRow(pRow, nRowSize, row);

        bool bKeep = false;
        if (m_nTimeFilter == 1)
        {
            // Filter 1 skips the date and time tests, so it also lists all-day rows and rows that
            // aren't open today.
            bKeep = true;
        }
        else if (m_nTimeFilter == 0 && !IsAllDay(row))
        {
            const int nStart = Start(row);
            // Adding 400 to an hhmm value moves it exactly four hours: at 1030 a start at 1430
            // still counts and 1431 doesn't. At 2200 the limit is 2600, so a start at 100 counts
            // as 2500 and is kept for tomorrow, while 300 becomes 2700 and is not.
            const bool bRunning = nStart <= nNow && nNow < End(row);
            const bool bSoon = nStart >= nNow && nStart <= nNow + kSoonWindow;
            const bool bSoonTomorrow = nStart < nNow && nStart + kDayLength <= nNow + kSoonWindow;
            // A start early tomorrow (seen across midnight) is judged by tomorrow's date.
            bKeep = ((bRunning || bSoon) && (!bDate || activity::IsActivityOpenOn(&row, today))) ||
                    (bSoonTomorrow && (!bDate || activity::IsActivityOpenOn(&row, tomorrow)));
        }
        if (bKeep)
            m_Rows.push_back(row);
    }

    // Setting the column to -1 makes SortRows see a change of column. Without it the call would
    // take the branch for a repeated column and merely reverse the freshly filled, unsorted rows.
    const int nKept = m_nSortColumn;
    m_nSortColumn = -1;
    SortRows(nKept);
}

void CTaskActivityList::SortRows(int nColumn)
{
    if (nColumn == m_nSortColumn)
    {
        // Repeated calls alternate between ascending and descending. Nothing is compared again, so
        // keys that depend on the clock stay as they were at the last real sort.
        std::reverse(m_Rows.begin(), m_Rows.end());
        return;
    }
    m_nSortColumn = nColumn;

    // Every row's key is taken once, with one reading of the clock, so the order stays consistent
    // while the rows are sorted even when the minute turns during the sort.
    const int nNow = activity::GetServerHhmm();
    std::vector<int> keys(m_Rows.size());
    // Filled only for column 5. The views point into the rows, so m_Rows must not change until the
    // sort is done.
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < m_Rows.size(); ++i)
    {
        const SActivityInfo& row = m_Rows[i];
        const CByteReader reader = Reader(row);
        switch (nColumn)
        {
        case 0:
        case 2:
            // A window that is over today counts by tomorrow's start.
            keys[i] = nNow > End(row) && nNow > Start(row) ? Start(row) + kDayLength : Start(row);
            break;
        case 1:
            // Open rows get the smaller key and so come first.
            keys[i] = activity::IsActivityOpenNow(&row, nNow) ? 0 : 1;
            break;
        case 3:
            keys[i] = reader.I16(activity_info::kMinLevel);
            break;
        case 4:
            keys[i] = reader.I16(activity_info::kCategoryIcon);
            break;
        case 5:
            names.push_back(reader.Text(activity_info::kName, activity_info::kNameSize));
            break;
        default:
            // An unknown column leaves the rows in their present order, but it has already been
            // noted as the current column.
            return;
        }
    }

    // Sorting indexes instead of rows keeps keys and rows matched and copies each large row just
    // once afterwards. std::sort isn't stable, so rows with equal keys may end up in any order.
    std::vector<std::size_t> order(m_Rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (nColumn == 5)
        // Names compare byte by byte as unsigned characters (the char traits' order).
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
    else
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    std::vector<SActivityInfo> sorted;
    sorted.reserve(m_Rows.size());
    for (std::size_t i : order)
        sorted.push_back(m_Rows[i]);
    m_Rows.swap(sorted);
}

// The first row of the NPC that is open now decides the answer. pOut is written only when the
// result is true.
bool CTaskActivityList::FindOpenActivity(int nNpcId, SActivityInfo* pOut, bool bLevelCheck)
{
    if (m_pActivityTable == nullptr)
        return false;
    const std::size_t nRowSize = m_pActivityTable->GetRowSize();
    const int nCount = m_pActivityTable->GetRowCount();
    for (int i = 0; i < nCount; ++i)
    {
        void* pRow = const_cast<void*>(m_pActivityTable->GetRow(i));
        if (pRow == nullptr || CByteReader(pRow, nRowSize).I32(activity_info::kNpcId) != nNpcId)
            continue;
        // The times must be refreshed before the copy is taken, or the open test would use the old
        // window of a dynamic activity.
        UpdateDynamicTimes(pRow, nRowSize);
        SActivityInfo row;
        CopyRow(pRow, nRowSize, row);
        if (!activity::IsActivityOpenNow(&row, activity::GetServerHhmm()))
            continue;
        if (bLevelCheck)
        {
            IActor* pPlayer = g_pActorMgr != nullptr ? g_pActorMgr->GetPlayer() : nullptr;
            // A missing player or a level outside the inclusive range ends the search at once;
            // later rows of the same NPC are not tried.
            if (pPlayer == nullptr)
                return false;
            const int nLevel = pPlayer->GetAttribute(kLevelAttribute, 0);
            const CByteReader reader = Reader(row);
            if (nLevel < reader.I16(activity_info::kMinLevel) || nLevel > reader.I16(activity_info::kMaxLevel))
                return false;
        }
        if (pOut != nullptr)
            *pOut = row;
        return true;
    }
    return false;
}

SActivityCheckStatics& ActivityCheckStatics()
{
    // Created on the first call and kept for the life of the process, so it outlasts the list
    // object. Callers get a reference and their changes persist.
    static SActivityCheckStatics s_nLastActivityCheckHhmm;
    return s_nLastActivityCheckHhmm;
}

void CTaskActivityList::CheckActivityStart()
{
    SActivityCheckStatics& last = ActivityCheckStatics();
    // Without the server's time nothing is noted and nothing opens.
    SDateTime now;
    if (!SDateTime::GetServerNow(now))
        return;
    // The date is packed with the year in the highest digits, so comparing two such numbers
    // compares the dates.
    const int nDate = now.nYear * 10000 + now.nMonth * 100 + now.nDay;
    const int nNow = now.nHour * 100 + now.nMinute;
    // The first check takes the present moment as its previous one. Every activity open at that
    // moment then counts as already announced, so starting up posts no events.
    if (!last.bSet)
    {
        last.bSet = true;
        last.nDate = nDate;
        last.nHhmm = nNow;
    }
    // A clock corrected backward opens nothing again: the check waits until the clock is past the
    // previous check once more.
    if (std::tie(nDate, nNow) < std::tie(last.nDate, last.nHhmm))
        return;
    if (m_pActivityTable == nullptr)
        return;

    CQuestor* pQuestor = CQuestor::GetSingleton();
    const std::size_t nRowSize = m_pActivityTable->GetRowSize();
    const int nCount = m_pActivityTable->GetRowCount();
    for (int i = 0; i < nCount; ++i)
    {
        const void* pRow = m_pActivityTable->GetRow(i);
        if (pRow == nullptr)
            continue;
        SActivityInfo row;
        // UpdateDynamicTimes isn't called here, so a dynamic activity is tested with the times its
        // host row already holds.
        CopyRow(pRow, nRowSize, row);
        if (!activity::IsActivityOpenNow(&row, nNow))
            continue;
        const int nStart = Start(row);
        const int nEnd = End(row);
        // A previous check inside the window means the opening was already handled. With a window
        // from 1000 to 1100, a last check at 959 gives TE_ACTIVITY_OPEN and one at 2350 gives
        // TE_ACTIVITY_OPEN_2. An all-day row spans every time of day and is never announced.
        if (last.nHhmm >= nStart && last.nHhmm <= nEnd)
            continue;
        // Before the start: it opened since the last check; after the end: the last check was late
        // on the day before.
        const int nEvent = last.nHhmm < nStart ? TE_ACTIVITY_OPEN : TE_ACTIVITY_OPEN_2;
        if (pQuestor != nullptr)
            pQuestor->PostEvent(EC_TASK, nEvent, Reader(row).I16(activity_info::kId),
                                Reader(row).I32(activity_info::kNpcId), 0, 0, 0);
    }
    // Noted only after the loop, so all rows are compared with the same previous check. The time
    // moves on even when there was no CQuestor to post to.
    last.nDate = nDate;
    last.nHhmm = nNow;
}

// ---- Script functions ----

int CTaskActivityList::LuaGetActivityCount(lua_State* L)
{
    CTaskActivityList* pList = GetSingleton();
    lua_pushnumber(L, pList != nullptr ? static_cast<lua_Number>(pList->m_Rows.size()) : 0);
    return 1;
}

int CTaskActivityList::LuaSortActivities(lua_State* L)
{
    CTaskActivityList* pList = GetSingleton();
    if (pList != nullptr)
        pList->SortRows(ScriptNumberToInt(lua_tonumber(L, 1)));
    return 0;
}

int CTaskActivityList::LuaFilterActivities(lua_State* L)
{
    CTaskActivityList* pList = GetSingleton();
    // lua_tonumber yields 0 for a missing argument, and 0 is a filter value of its own, so a
    // script that wants to keep a filter has to pass -1 explicitly.
    if (pList != nullptr)
        pList->RebuildRows(ScriptNumberToInt(lua_tonumber(L, 1)), ScriptNumberToInt(lua_tonumber(L, 2)));
    return 0;
}

// Gives the zero-based index of the first shown row with this id, or -1 when the id isn't among
// the shown rows, there is no list, or the argument count isn't exactly one.
int CTaskActivityList::LuaGetSelByActid(lua_State* L)
{
    CTaskActivityList* pList = GetSingleton();
    int nResult = -1;
    if (pList != nullptr && lua_gettop(L) == 1)
    {
        // The id compares as the row's signed 16-bit id.
        const auto nId = static_cast<std::int16_t>(ScriptNumberToInt(lua_tonumber(L, 1)));
        for (std::size_t i = 0; i < pList->m_Rows.size(); ++i)
            if (Reader(pList->m_Rows[i]).I16(activity_info::kId) == nId)
            {
                nResult = static_cast<int>(i);
                break;
            }
    }
    lua_pushnumber(L, nResult);
    return 1;
}

// Returns nil for an index outside the shown rows and a table otherwise; without a script engine
// that table is empty. The reward box is filled as a side effect of asking for the details.
int CTaskActivityList::LuaGetActivityDetail(lua_State* L)
{
    CTaskActivityList* pList = GetSingleton();
    const int nIndex = pList != nullptr ? RowIndexArg(L, pList->m_Rows.size()) : -1;
    if (nIndex < 0)
    {
        lua_pushnil(L);
        return 1;
    }
    // A copy: filling the reward box calls into the host, which may run window scripts.
    const SActivityInfo row = pList->m_Rows[static_cast<std::size_t>(nIndex)];
    const CByteReader reader = Reader(row);
    int nRewards = 0;
    for (std::size_t j = 0; j < activity_info::kRewardCount; ++j)
        if (reader.I32(activity_info::kRewards + 4 * j) > 0)
            ++nRewards;

    char szNpc[256] = {};
    const std::int32_t nNpcId = reader.I32(activity_info::kNpcId);
    // With NPC id 0 the text stays empty. An id found in the place table gives a linked or plain
    // name, and any other id gives the fallback text.
    if (nNpcId != 0)
    {
        CQuestor* pQuestor = CQuestor::GetSingleton();
        CTaskResMgr* pResMgr = pQuestor != nullptr ? pQuestor->GetResMgr() : nullptr;
        ITable* pPlaces = pResMgr != nullptr ? pResMgr->PlaceTable() : nullptr;
        std::uint8_t abKey[4] = {};
        // The place table is searched by the raw bytes of its key, so the id is first written into
        // a 4-byte buffer.
        CByteWriter(abKey, sizeof(abKey)).I32(nNpcId);
        if (pPlaces != nullptr && pPlaces->FindRow(abKey, 4) != nullptr)
        {
            const bool bLink = g_pLinkModule != nullptr && g_pLinkModule->CanLink(1, nNpcId);
            const char* pszName = g_pDataTables != nullptr ? g_pDataTables->GetName(nNpcId) : nullptr;
            FormatText(szNpc, sizeof(szNpc), bLink ? PLAIN_TEXT(txt::kActivityNpcLink) : PLAIN_TEXT(txt::kActivityNpcPlain),
                       1, static_cast<int>(nNpcId), pszName != nullptr ? pszName : "");
        }
        else
        {
            FormatText(szNpc, sizeof(szNpc), PLAIN_TEXT(txt::kActivityNpcFallbackFormat),
                       PLAIN_TEXT(txt::kActivityNpcFallback));
        }
    }

    lua_newtable(L);
    IScriptEngine* pEngine = g_pUIModule != nullptr ? g_pUIModule->GetScriptHost() : nullptr;
    if (pEngine != nullptr)
    {
        // The fields are copied into strings because a view into the row carries no promise of a
        // terminating zero, which the engine's C string arguments need.
        const std::string strDetail1(reader.Text(activity_info::kDetail1, 128));
        const std::string strDetail2(reader.Text(activity_info::kDetail2, 128));
        const std::string strDetail3(reader.Text(activity_info::kDetail3, 512));
        const std::string strName(reader.Text(activity_info::kName, activity_info::kNameSize));
        const std::string strDetail4(reader.Text(activity_info::kDetail4, 128));
        const std::string strDetail5(reader.Text(activity_info::kDetail5, 32));
        const std::string strDetail6(reader.Text(activity_info::kDetail6, 128));
        const std::string strDetail7(reader.Text(activity_info::kDetail7, 128));
        pEngine->SetNumberField(L, PLAIN_TEXT(txt::kActivityKeyId), reader.I16(activity_info::kId), -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyDetail1), strDetail1.c_str(), -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyDetail2), strDetail2.c_str(), -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyDetail3), strDetail3.c_str(), -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyName), strName.c_str(), -1);
        pEngine->SetNumberField(L, PLAIN_TEXT(txt::kActivityKeyRewardCount), nRewards, -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyNpc), szNpc, -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyDetail4), strDetail4.c_str(), -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyDetail5), strDetail5.c_str(), -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyDetail6), strDetail6.c_str(), -1);
        pEngine->SetStringField(L, PLAIN_TEXT(txt::kActivityKeyDetail7), strDetail7.c_str(), -1);
    }
    pList->FillRewardBox(row);
    return 1;
}

// A nonzero argument returns five values from the stored information and sends nothing. Zero sends
// a request to the server and returns only the weekday, without waiting for the reply.
int CTaskActivityList::LuaGetActivityInfo(lua_State* L)
{
    CTaskActivityList* pList = GetSingleton();
    if (ScriptNumberToInt(lua_tonumber(L, 1)) != 0)
    {
        const CByteReader info = pList != nullptr ? CByteReader(pList->m_ServerInfo.bytes, SActivityServerInfo::kSize)
                                                  : CByteReader();
        // The script receives these by position, so their order is part of the interface.
        lua_pushnumber(L, info.U16(SActivityServerInfo::kFirst));
        lua_pushnumber(L, info.I32(SActivityServerInfo::kSecond));
        lua_pushnumber(L, info.U16(SActivityServerInfo::kThird));
        lua_pushnumber(L, info.U16(SActivityServerInfo::kFourth));
        lua_pushnumber(L, pList != nullptr ? pList->EntryCount() : 0);
        return 5;
    }

    CQuestor* pQuestor = CQuestor::GetSingleton();
    if (pQuestor != nullptr && pQuestor->GetNetLogic() != nullptr)
        pQuestor->GetNetLogic()->SendActivityInfoRequest();
    // Today's weekday, 1 for Monday to 7 for Sunday.
    int nWeekday = 0;
    SDateTime today;
    if (activity::GetServerDate(today))
    {
        std::tm tm{};
        activity::DateToTm(today, tm);
        nWeekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
    }
    lua_pushnumber(L, nWeekday);
    return 1;
}

// ---- Server information ----

int CTaskActivityList::EntryCount() const
{
    const int nCount = CByteReader(m_ServerInfo.bytes, SActivityServerInfo::kSize).U8(SActivityServerInfo::kCount);
    // The count byte can be as high as 255, but the block has room for 50 entries. The last of
    // them ends at byte 151, just short of the fields that start at 153.
    return std::min(nCount, static_cast<int>(SActivityServerInfo::kMaxEntries));
}

int CTaskActivityList::OnActivityInfoMsg(const SModuleEvent* pEvent)
{
    if (pEvent == nullptr || pEvent->p2 == 0)
        return 0;
    const CByteReader payload = MessagePayload(*pEvent);
    constexpr std::size_t kResultOffset = 10251;
    // Only a message that starts with bytes 31 and 1 and carries a zero result is taken. Any other
    // leaves the stored information as it was and raises no window event.
    if (payload.U8(0) != 31 || payload.U8(1) != 1 || payload.I16(kResultOffset) != 0)
        return 0;
    // Copying starts at payload byte 1, so offsets in the block are one less than in the message:
    // the count at payload byte 2 is found at kCount, 1. The block is stored before the event is
    // fired so that a handler reads the new values.
    payload.Bytes(1, m_ServerInfo.bytes, SActivityServerInfo::kSize);
    FireEmptyUIEvent(UIE_UPDATE_ACTIVITY_LIST_INFO);
    return 1;
}
