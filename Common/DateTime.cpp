/*
 * Converts between time values and calendar records through the platform's local-time functions,
 * with std::tm as the intermediate form and FillFromTm shared by both reading paths.
 */
#include "DateTime.h"

#include <ctime>

#include "ITimeModule.h"
#include "Platform.h"

ITimeModule* g_pServerClock = nullptr;

namespace
{
void FillFromTm(const std::tm& tm, SDateTime& record)
{
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes year
    // 2024, month 1; ToTime subtracts the same offsets.
    record.nYear = tm.tm_year + 1900;
    record.nMonth = tm.tm_mon + 1;
    record.nDay = tm.tm_mday;
    record.nHour = tm.tm_hour;
    record.nMinute = tm.tm_min;
    record.nSecond = tm.tm_sec;
}
} // namespace

bool SDateTime::GetServerNow(SDateTime& record)
{
    if (g_pServerClock == nullptr)
        return false;
    // Starting at 0 makes a clock that writes nothing look the same as one not yet set.
    std::int32_t nTime = 0;
    std::int32_t nExtra = 0;
    g_pServerClock->GetServerTime(&nTime, &nExtra);
    if (nTime == 0)
        return false;
    std::tm tm{};
    if (!PlatformLocalTime(nTime, &tm))
        return false;
    FillFromTm(tm, record);
    return true;
}

bool SDateTime::FromTime(std::int32_t nTime, SDateTime& record)
{
    std::tm tm{};
    if (PlatformLocalTime(nTime, &tm))
        FillFromTm(tm, record);
    return true;
}

std::int64_t SDateTime::ToTime(const SDateTime& record)
{
    std::tm tm{};
    tm.tm_year = record.nYear - 1900;
    tm.tm_mon = record.nMonth - 1;
    tm.tm_mday = record.nDay;
    tm.tm_hour = record.nHour;
    tm.tm_min = record.nMinute;
    tm.tm_sec = record.nSecond;
    // Left to the conversion, so that a time in summer time comes back as the moment FromTime read.
    tm.tm_isdst = -1;
    return PlatformMakeTime(&tm);
}
