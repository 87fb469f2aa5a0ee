#pragma once
// A calendar time in the local time zone, filled from the host's server clock or from a 32-bit
// time value and turned back into one.
#include <cstdint>

class ITimeModule;

// The module-wide server clock; null until the activity calendar publishes it at start-up.
extern ITimeModule* g_pServerClock;

struct SDateTime
{
    std::int32_t nYear = 0;    // full year
    std::int32_t nMonth = 0;   // 1..12
    std::int32_t nDay = 0;     // 1..31
    std::int32_t nHour = 0;    // 0..23
    std::int32_t nMinute = 0;  // 0..59
    std::int32_t nSecond = 0;  // 0..59

    // Fills the record from the server clock; false (record unchanged) when there is no clock or
    // while it reads 0, which means the server has not sent its time yet.
    static bool GetServerNow(SDateTime& record);
    // Fills the record from a 32-bit time value; true.
    static bool FromTime(std::int32_t nTime, SDateTime& record);
    // The time value of the record, read as a local date and time (whether summer time is in
    // effect follows from the date; out-of-range fields are normalised). Callers use its low 32
    // bits.
    static std::int64_t ToTime(const SDateTime& record);
};
