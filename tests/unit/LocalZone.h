#pragma once
// Date rules are checked in a zone without summer time (the fixtures pin UTC+8) and in one with it.
// CLocalZone switches the process's local time zone for a scope and puts the previous one back; where
// a process keeps the zone it started with (Windows), a case of another zone is not in effect and is
// left to the run of the test in a process of that zone. LocalTime gives the time value of a local
// date and time in the zone in effect, converted as the module converts it.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "HostSystem.h"
#include "Platform.h"

class CLocalZone
{
public:
    explicit CLocalZone(const char* pszZone)
    {
        const char* pszOld = std::getenv("TZ");
        m_bHadZone = pszOld != nullptr;
        m_strOld = m_bHadZone ? pszOld : "";
        m_bInEffect = host_system::UseLocalZone(pszZone);
    }
    ~CLocalZone()
    {
        if (m_bHadZone)
            host_system::UseLocalZone(m_strOld.c_str());
        else
            host_system::ClearLocalZone();
    }
    CLocalZone(const CLocalZone&) = delete;
    CLocalZone& operator=(const CLocalZone&) = delete;
    // True when the process's local time is in the zone now; false leaves the case to a process of it.
    bool InEffect() const { return m_bInEffect; }

private:
    bool m_bInEffect = false;
    bool m_bHadZone = false;
    std::string m_strOld;
};

inline std::int32_t LocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond = 0)
{
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMinute;
    tm.tm_sec = nSecond;
    tm.tm_isdst = -1;
    return static_cast<std::int32_t>(PlatformMakeTime(&tm));
}

// The zones every date rule is checked in.
inline constexpr const char* kPinnedZone = "Asia/Shanghai";   // UTC+8 all year
inline constexpr const char* kSummerZone = "Europe/Berlin";   // UTC+2 in July
