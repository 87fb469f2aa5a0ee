/*
 * Checks the conversion between a 32-bit count of seconds and local calendar fields, and the
 * reading of server time through a replaceable clock. The fixture pins the process to UTC+8 before
 * each test, so expected values do not depend on the machine. Tests of the server time point the
 * global g_pServerClock at a stub on their own stack, and the fixture clears that pointer
 * afterwards. The remaining tests call FromTime and ToTime directly and need no clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "HostSystem.h"
#include "DateTime.h"
#include "ITimeModule.h"
#include "LocalZone.h"

namespace
{
// Only GetServerTime matters here; the other overrides return fixed values or do nothing, just to
// make the class concrete.
class CFixedClock final : public ITimeModule
{
public:
    explicit CFixedClock(std::int32_t nTime) : m_nTime(nTime) {}
    int Init(IKernel*, IModuleManager*) override { return 0; }
    int Release() override { return 0; }
    void Delete() override {}
    IModuleManager* GetModuleManager() override { return nullptr; }
    void SetName(const char*) override {}
    const char* GetName() override { return "clock"; }
    void SetId(int) override {}
    int GetId() override { return 1; }
    int IsValid() override { return 1; }
    int GetVersion() override { return 256; }
    int PostToOwner(int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    int PostToOwnerShort(int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    int PostEvent(int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    int PostEventShort(int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    int SendEventTo(int, int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    int SendEventToShort(int, int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    int PostEventEx(int, int, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) override { return 0; }
    void GetServerTime(std::int32_t* pTime, std::int32_t* pExtra) override
    {
        *pTime = m_nTime;
        *pExtra = 0;
    }

private:
    std::int32_t m_nTime;
};

class DateTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host_system::PinLocalZone("Asia/Shanghai");  // UTC+8 all year, no daylight saving time
    }
    // The clocks are locals of the test bodies, so the global must not keep pointing at one once
    // its test has ended.
    void TearDown() override { g_pServerClock = nullptr; }
};
} // namespace

TEST_F(DateTimeTest, ServerNowWithoutClockLeavesRecordUnchanged)
{
    // No clock, and a clock that reads 0 because the server has not sent its time yet.
    CFixedClock notYet(0);
    // The casts give both list elements one type, without which the loop's initializer list could
    // not be deduced.
    for (ITimeModule* pClock : {static_cast<ITimeModule*>(nullptr), static_cast<ITimeModule*>(&notYet)})
    {
        g_pServerClock = pClock;
        SDateTime record;
        // A marker value: 7 must survive the failed call, and nMonth must still be its initial 0,
        // so a partial write would show.
        record.nYear = 7;
        EXPECT_FALSE(SDateTime::GetServerNow(record));
        EXPECT_EQ(record.nYear, 7);
        EXPECT_EQ(record.nMonth, 0);
    }
}

TEST_F(DateTimeTest, ServerNowFillsLocalCalendarFields)
{
    CFixedClock clock(1356969600);  // 2012-12-31 16:00:00 UTC = 2013-01-01 00:00:00 in UTC+8
    g_pServerClock = &clock;
    SDateTime record;
    ASSERT_TRUE(SDateTime::GetServerNow(record));
    EXPECT_EQ(record.nYear, 2013);
    EXPECT_EQ(record.nMonth, 1);
    EXPECT_EQ(record.nDay, 1);
    EXPECT_EQ(record.nHour, 0);
    EXPECT_EQ(record.nMinute, 0);
    EXPECT_EQ(record.nSecond, 0);
}

TEST_F(DateTimeTest, ToTimeInvertsFromTime)
{
    // Zero is an ordinary time here, although the same value read from the clock counts as no
    // time. The last value is the int32 maximum, 2038-01-19 11:14:07 in UTC+8.
    for (std::int32_t t : {0, 86399, 1000000000, 1356969600, 1700000123, 2147483647})
    {
        SDateTime record;
        ASSERT_TRUE(SDateTime::FromTime(t, record));
        EXPECT_EQ(static_cast<std::int32_t>(SDateTime::ToTime(record)), t) << t;
    }
}

TEST_F(DateTimeTest, ToTimeInvertsFromTimeInSummerTime)
{
    // Stays in scope through the loop, so the inputs and both conversions are computed under it.
    // Reading the fields back as standard time would put the July value 3600 seconds off, while
    // the January one would still match.
    const CLocalZone zone(kSummerZone);
    if (!zone.InEffect())
        GTEST_SKIP() << "runs in a process of that zone";
    // A July evening, a winter night, and the first hour after the spring change.
    for (std::int32_t t : {LocalTime(2013, 7, 10, 23, 30), LocalTime(2013, 1, 15, 3, 0), LocalTime(2013, 3, 31, 3, 30)})
    {
        SDateTime record;
        ASSERT_TRUE(SDateTime::FromTime(t, record));
        EXPECT_EQ(static_cast<std::int32_t>(SDateTime::ToTime(record)), t) << t;
    }
}

TEST_F(DateTimeTest, ToTimeNormalisesOutOfRangeFields)
{
    // Day 32 of January is one day past the 31st, so it must give the same time as 1 February.
    SDateTime record{2013, 1, 32, 0, 0, 0};
    SDateTime expected{2013, 2, 1, 0, 0, 0};
    EXPECT_EQ(SDateTime::ToTime(record), SDateTime::ToTime(expected));
}
