/*
 * Checks the s_UIEventNames table from two sides: its shape as a whole, and the names of a few ids
 * looked up through their UIE_ constants. Both tests read the table directly and share no state,
 * so either can run alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Windows/UIEventNames.h"

TEST(UIEventNames, TableCoversIds47To573With482AbsentAnd472Twice)
{
    // ASSERT ends the test on a wrong count, before the checks below that rest on this size.
    ASSERT_EQ(kUIEventNameCount, 527u);
    EXPECT_EQ(s_UIEventNames[0].nId, 47);
    EXPECT_EQ(s_UIEventNames[0].strName, "OnUpdateValue");
    EXPECT_EQ(s_UIEventNames[kUIEventNameCount - 1].nId, 573);
    EXPECT_EQ(s_UIEventNames[kUIEventNameCount - 1].strName, "OnSpringAct2013");

    int n472 = 0;
    std::set<int> ids;
    std::set<std::string> names;
    for (const SIdName& row : s_UIEventNames)
    {
        EXPECT_NE(row.nId, 482);
        if (row.nId == 472)
        {
            ++n472;
            EXPECT_EQ(row.strName, "OnMarriageUpdateJoinMarryPlaceData");
        }
        ids.insert(row.nId);
        names.insert(row.strName);
    }
    EXPECT_EQ(n472, 2);
    // The ids 47 to 573 are 527 numbers; without 482 they are 526, and the second row for 472
    // brings the table back to 527 rows.
    EXPECT_EQ(ids.size(), 526u);
    EXPECT_EQ(names.size(), 526u);  // every name unique apart from the doubled 472
    for (int id = 47; id <= 573; ++id)
        EXPECT_EQ(ids.count(id), id == 482 ? 0u : 1u) << id;
}

TEST(UIEventNames, EventsTheModuleFiresCarryTheirNames)
{
    const std::pair<int, const char*> fired[] = {
        {UIE_OPEN_NPC_DLG, "OnOpenNpcDlg"},           {UIE_UPDATE_TASK_DIALOG, "OnUpdateTaskDialog"},
        {UIE_TASK_ACCEPT, "OnTaskAccept"},            {UIE_OPEN_TASK_TRACE_LIST, "OnOpenTaskTraceList"},
        {UIE_OPEN_EXIT_FOLLOW_STATUS, "OnOpenExitFollowStatus"}, {UIE_UPDATE_ACTIVITY_LIST_INFO, "OnUpdateAvititylistInfo"},
        {UIE_PLAY_ROYAL_CARD_EFFECT, "PlayRoyalCardEffect"}};
    for (const auto& [id, name] : fired)
    {
        bool bFound = false;
        for (const SIdName& row : s_UIEventNames)
            if (row.nId == id)
            {
                EXPECT_EQ(row.strName, name);
                bFound = true;
                break;
            }
        // The id is printed on failure, since the loop hides which pair was being looked up.
        EXPECT_TRUE(bFound) << id;
    }
}
