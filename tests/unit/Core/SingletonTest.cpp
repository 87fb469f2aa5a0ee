/*
 * Checks how CSingleton tracks its instance when two objects of one class overlap: the newer takes
 * over without a report, and deleting both leaves one report in the redirected assert log.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AssertReport.h"
#include "kernel/CSingleton.h"

namespace
{
class CThing : public CSingleton<CThing>
{
};
} // namespace

TEST(Singleton, DestroyingWithTheInstanceAlreadyClearReportsAndGoesOn)
{
    std::stringbuf buffer;
    // Qualified because a standard file stream's own rdbuf hides the base overload that takes a
    // buffer.
    std::streambuf* pOld = g_AssertLog.std::ios::rdbuf(&buffer);
    g_AssertLog.clear();
    {
        auto* pFirst = new CThing();
        EXPECT_EQ(CThing::GetSingleton(), pFirst);
        auto* pSecond = new CThing();
        EXPECT_EQ(CThing::GetSingleton(), pSecond);
        delete pSecond;  // clears the instance
        EXPECT_EQ(CThing::GetSingleton(), nullptr);
        EXPECT_EQ(buffer.str(), "");
        delete pFirst;   // the instance is already clear: one report, destruction completes
    }
    // The global log outlives this test, so it must let go of the local buffer first.
    g_AssertLog.std::ios::rdbuf(pOld);
    EXPECT_EQ(buffer.str(), "ASSERT Detected:\n  expression is: m_pSingleton\n  file = Include/kernel\n  line=1102\n\n");
    EXPECT_EQ(CThing::GetSingleton(), nullptr);
}
