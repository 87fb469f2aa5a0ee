// The event map as the host sees it: subscriptions and dispatch.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ReferenceHost.h"
#include "kernel/IEventListener.h"

namespace
{
// Checks the listener's subscriptions and how raised or posted events are answered. Load alone
// already subscribes the module, so the subscription tests never call Start, while the tests that
// raise or pump events do. Each test loads its own CReferenceHost. The 37 pairs stand in the order
// of subscription, and the first test compares them row by row, so moving a pair fails it.
const std::vector<std::pair<int, int>> kExpectedPairs = {
    {2, 1},      {2, 4},      {2900, 3},  {2700, 16}, {2600, 1156}, {2700, 30},  {2700, 15}, {2700, 19},
    {2700, 107}, {2600, 1132}, {2600, 1206}, {2600, 1134}, {3100, 2}, {2600, 1501}, {3300, 11}, {4700, 2},
    {2900, 8},   {2900, 9},   {2700, 3},  {2600, 1140}, {2600, 1701}, {4600, 2}, {2700, 32}, {4000, 15},
    {4000, 16},  {4000, 14},  {4600, 3},  {2600, 1809}, {4900, 3},  {4900, 5},   {4900, 4},  {3300, 5},
    {2900, 22},  {3300, 26},  {2700, 112}, {2200, 14}, {2200, 12}};
}

TEST(EventMap, SubscribesThirtySevenPairsInTableOrder)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    const auto& subs = host.EventManager().Subscriptions();
    // This has to stop the test on a mismatch, since a longer list would make the loop read past
    // the end of kExpectedPairs.
    ASSERT_EQ(subs.size(), 37u);
    for (std::size_t i = 0; i < subs.size(); ++i)
    {
        EXPECT_EQ(std::make_pair(subs[i].nCategory, subs[i].nId), kExpectedPairs[i]) << "row " << i + 1;
        EXPECT_EQ(subs[i].nModuleId, host.QuestorId());
        EXPECT_EQ(subs[i].pListener, host.Listener());
    }
}

TEST(EventMap, NullEventManagerIsRefused)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    const std::size_t nBefore = host.EventManager().Subscriptions().size();
    EXPECT_EQ(host.Listener()->SubscribeEvents(nullptr), -1);
    EXPECT_EQ(host.Listener()->UnsubscribeEvents(nullptr), -1);
    EXPECT_EQ(host.EventManager().Subscriptions().size(), nBefore);
}

TEST(EventMap, UnsubscribeDropsEveryPair)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    EXPECT_EQ(host.Listener()->UnsubscribeEvents(&host.EventManager()), 0);
    EXPECT_TRUE(host.EventManager().Subscriptions().empty());
}

TEST(EventMap, UnknownEventsReturnZeroAndDoNothing)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    host.Start();
    const std::size_t nLines = host.Transcript().Lines().size();
    // Three of the pairs have a subscribed category and differ in the id alone: 2700, for example,
    // is subscribed with 30 and 32 but not with 31.
    for (const auto& [nCategory, nId] : std::vector<std::pair<int, int>>{{2, 2}, {2700, 31}, {9999, 1}, {0, 0}, {2900, 0}})
        EXPECT_EQ(host.Raise(nCategory, nId, 1, 2, 3, 4), 0) << nCategory << "," << nId;
    EXPECT_EQ(host.Listener()->OnEvent(nullptr), 0);
    EXPECT_EQ(host.Transcript().Lines().size(), nLines);
}

TEST(EventMap, PostedEventsWaitForThePump)
{
    CReferenceHost host;
    ASSERT_TRUE(host.Load());
    host.Start();
    EXPECT_EQ(host.ModuleManager().QueuedCount(), 1u);  // (2200, 9)
    // The pair (2200, 9) is not in the subscription table, yet the pump still takes it off the
    // queue and counts it.
    EXPECT_EQ(host.Pump(), 1);
    EXPECT_EQ(host.ModuleManager().QueuedCount(), 0u);
}
