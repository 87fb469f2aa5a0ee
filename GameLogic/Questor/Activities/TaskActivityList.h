#pragma once
// CTaskActivityList: the activity calendar behind the activity list window. It shows the timed
// activities of the host's activity table, filtered by category and time and sorted by a column the
// window script picks; answers the window script through six script functions; draws its rows and
// the server's activity information (TaskActivityListDraw.cpp); tells the host which activity an NPC
// offers right now; and every 1200 frames posts a task event for each activity that has opened
// since the previous check. Its initialisation publishes the module-wide server clock.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

#include "DateTime.h"
#include "TaskQueryRecords.h"
#include "kernel/CSingleton.h"

class IUIModule;
class IImage;
class IIconModule;
class ISwitchModule;
class IDailyStartModule;
class IWeeklyStartModule;
class ITable;
struct SModuleEvent;
struct lua_State;

// The last activity information block of the server: bytes 1 to 163 of the reply, as received.
struct SActivityServerInfo
{
    static constexpr std::size_t kSize = 163;
    static constexpr std::size_t kSubCommand = 0;   // uint8, 1
    static constexpr std::size_t kCount = 1;        // uint8: entries used
    static constexpr std::size_t kEntries = 2;      // 50 entries of 3 bytes: key, value, (not read)
    static constexpr std::size_t kEntrySize = 3;
    static constexpr std::size_t kMaxEntries = 50;
    static constexpr std::size_t kFirst = 153;      // uint16
    static constexpr std::size_t kSecond = 155;     // int32
    static constexpr std::size_t kThird = 159;      // uint16
    static constexpr std::size_t kFourth = 161;     // uint16
    std::uint8_t bytes[kSize] = {};
};

// A row of the entry table (keyed by its first byte): name, limit, multiplier, divisor, tooltip.
namespace activity_entry
{
inline constexpr std::size_t kName = 2;         // text, drawn 65 pixels wide
inline constexpr std::size_t kNameSize = 32;
inline constexpr std::size_t kLimit = 34;       // int8
inline constexpr std::size_t kMultiplier = 35;  // uint8
inline constexpr std::size_t kDivisor = 36;     // uint8
inline constexpr std::size_t kTooltip = 571;    // text up to the row's end
inline constexpr std::size_t kTooltipMax = 254;
} // namespace activity_entry

class CTaskActivityList : public CSingleton<CTaskActivityList>
{
public:
    static constexpr int kCategoryIconCount = 5;
    static constexpr int kDynamicDaily = 1000;
    static constexpr int kDynamicWeekly = 1001;

    CTaskActivityList();
    virtual ~CTaskActivityList();
    CTaskActivityList(const CTaskActivityList&) = delete;
    CTaskActivityList& operator=(const CTaskActivityList&) = delete;

    // (user-interface host, module id) loads the category icons, finds the tables and the modules
    // of the dynamic activities, registers the six script functions and publishes the server clock.
    void Init(IUIModule* pUI, int nModuleId);
    // (drawing context: the widget's IWindow or null, owner-draw record) draws widgets 1220, 1223
    // and 1224; 1 for those and 1222 (the last two answer 0 without the entry table), 0 otherwise.
    int OnDrawItem(void* pContext, void* pRecord);
    // (event (2700, 15)) 1 when the server's activity information was taken.
    int OnActivityInfoMsg(const SModuleEvent* pEvent);
    // (NPC id, out row or null, level check) whether an activity of the NPC is open now.
    bool FindOpenActivity(int nNpcId, SActivityInfo* pOut, bool bLevelCheck);
    // the periodic open check, every 1200 frames.
    void CheckActivityStart();

    // (category filter or -1 to keep, time filter or -1 to keep) refills the shown rows and sorts
    // them ascending by the current column.
    void RebuildRows(int nCategoryFilter, int nTimeFilter);
    // (column) sorts the shown rows; the same column again reverses them.
    void SortRows(int nColumn);
    // (host row, its size) writes the times of the dynamic activities into the row; false for null.
    bool UpdateDynamicTimes(void* pRow, std::size_t nRowSize);
    // (icon id) the cached icon object of the id, created on first use; null without one.
    IIconModule* GetActivityIcon(int nIconId);

    const std::vector<SActivityInfo>& Rows() const { return m_Rows; }
    const SActivityServerInfo& ServerInfo() const { return m_ServerInfo; }
    int SortColumn() const { return m_nSortColumn; }

    // The script functions.
    static int LuaGetActivityCount(lua_State* L);
    static int LuaGetActivityDetail(lua_State* L);
    static int LuaSortActivities(lua_State* L);
    static int LuaFilterActivities(lua_State* L);
    static int LuaGetActivityInfo(lua_State* L);
    static int LuaGetSelByActid(lua_State* L);

private:
    // Widget 1220: one shown row; widgets 1223 and 1224: one entry of the server information.
    void DrawRow(int nIndex, int nX, int nY);
    void DrawEntry(void* pContext, int nWidgetId, int nIndex, int nX, int nY);
    // (row) fills item box 85 with the row's rewards.
    void FillRewardBox(const SActivityInfo& row);
    // the entries of the server information that may be indexed (the count, clamped to the room).
    int EntryCount() const;

    IWeeklyStartModule* m_pWeeklyStartModule = nullptr;
    ISwitchModule* m_pSwitchModule = nullptr;
    IDailyStartModule* m_pDailyStartModule = nullptr;
    ITable* m_pActivityTable = nullptr;
    std::vector<SActivityInfo> m_Rows;
    IImage* m_apCategoryIcon[kCategoryIconCount] = {};
    std::map<int, IIconModule*> m_IconCache;
    int m_nSortColumn = 2;
    int m_nCategoryFilter = 0;
    int m_nTimeFilter = 0;
    ITable* m_pEntryTable = nullptr;
    SActivityServerInfo m_ServerInfo;
};

// The server date (year * 10000 + month * 100 + day) and time of day (hhmm) of the previous open
// check, once one has run; process-wide, so a start after a stop goes on from the last check.
struct SActivityCheckStatics
{
    bool bSet = false;
    int nDate = 0;
    int nHhmm = 0;
};
SActivityCheckStatics& ActivityCheckStatics();

// Open tests and dates of the calendar, shared by the list and its drawing.
namespace activity
{
// the server time of day as hhmm; 0 without clock.
int GetServerHhmm();
// (out) today's server date with time of day zero; false without clock.
bool GetServerDate(SDateTime& out);
// (days, date, out) the date that many days later (earlier for a negative count), time of day zero.
void DateAddDays(int nDays, const SDateTime& date, SDateTime& out);
// (date, out) the local broken-down time of the date (weekday and day of the year filled).
void DateToTm(const SDateTime& date, std::tm& out);
// (out, weekday 0 Sunday..6) the date of that weekday's first occurrence this month; false for a
// weekday above 6 and without clock.
bool GetFirstWeekdayOfMonth(SDateTime& out, unsigned nWeekday);
// (date, weekday 0 Sunday..6, out) the same in the month of the date; false for a weekday above 6.
bool FirstWeekdayOfMonth(const SDateTime& date, unsigned nWeekday, SDateTime& out);
// (row bytes, date) whether the row's dates and its month, day and weekday lists admit the date.
bool IsActivityOpenOn(const SActivityInfo* pRow, const SDateTime& date);
// (row bytes) whether the row admits today; every row does without clock.
bool IsActivityOpenToday(const SActivityInfo* pRow);
// (row, now hhmm) open today with start <= now < end.
bool IsActivityOpenNow(const SActivityInfo* pRow, int nNow);
} // namespace activity
