/*
 * Fills a reference host with a generated world of tasks, texts, NPCs and sub configurations. One
 * loop builds each task's row, its text and, for some kinds, a sub row; the NPC rows follow, then
 * the key indexes, and last the tables go to the host. All random choices come from one seeded
 * generator, so a draw added, removed or moved changes the values drawn after it. Prerequisites
 * name only earlier task ids, so the chains hold no cycle.
 */
#include "SyntheticWorld.h"

#include <memory>
#include <random>
#include <string>

#include "HostTableNames.h"
#include "ReferenceHost.h"
#include "RowBuilder.h"

void BuildSyntheticWorld(CReferenceHost& host, const SSyntheticWorldOptions& options)
{
    std::mt19937 rng(options.nSeed);
    auto pick = [&rng](int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(rng); };

    auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
    auto pTexts = std::make_shared<CHostTextTable>();
    auto pNpcs = std::make_shared<CHostTable>(kNpcRowSize);
    auto pSubs = std::make_shared<CHostTable>(kSubConfigRowSize);
    // At least one NPC, since pick(0, nNpcs - 1) includes both bounds and needs low <= high.
    const int nNpcs = options.nNpcs > 0 ? options.nNpcs : 1;

    // Mostly plain tasks, some of the kinds with sub goals, cycles, border groups and practice.
    static const std::int8_t s_Kinds[] = {0, 0, 0, 0, 0, 0, 1, 1, 3, 12, 14, 21, 26, 9, 5, 2};
    for (int i = 0; i < options.nTasks; ++i)
    {
        const int nTaskId = 1000 + i;
        // The size in bytes equals the number of entries only because they are int8_t; kind 0
        // holds 6 of the 16 places.
        const std::int8_t nKind = s_Kinds[pick(0, static_cast<int>(sizeof(s_Kinds)) - 1)];
        // Spreads levels 1 to 100 over the table: with 1000 tasks, i = 500 gives 51 and i = 999
        // gives 100.
        const int nLevel = 1 + (i * 100) / (options.nTasks > 0 ? options.nTasks : 1);
        CTaskConfigBuilder row(nTaskId, nKind);
        row.ListLevel(static_cast<std::int16_t>(nLevel)).MinLevel(static_cast<std::int16_t>(nLevel))
            .MaxLevel(static_cast<std::int16_t>(nLevel + 20)).AcceptNpc(100000 + pick(0, nNpcs - 1))
            .SubmitNpc(100000 + pick(0, nNpcs - 1));
        // Chains: most tasks need the one before; some need any of two earlier ones.
        if (i > 0 && pick(0, 9) < 7)
            row.Prerequisites(std::to_string(nTaskId - 1));
        else if (i > 10 && pick(0, 9) < 3)
        {
            // i > 10 keeps both ids inside the table: task 1011 gets "|1001,1006".
            std::string strAnyOf = "|";
            strAnyOf.append(std::to_string(nTaskId - 10)).append(",").append(std::to_string(nTaskId - 5));
            row.Prerequisites(strAnyOf);
        }
        row.Goal(0, static_cast<std::uint8_t>(pick(0, 1) == 0 ? 1 : 2), 1000000 + pick(0, 500), 0, pick(1, 10));
        if (pick(0, 3) == 0)
            row.Goal(1, 4, pick(1, 900), 0, pick(1, 20)).GoalName(1, "target");
        row.Reward(0, 1, 0, 100 * nLevel, 0).Reward(1, 3, 1000000 + pick(0, 500), 1, 0);
        if (pick(0, 19) == 0)
            row.Limit(0, 3, 0, 0, 1800);
        if (pick(0, 9) == 0)
            row.ResetPeriod(static_cast<std::uint8_t>(pick(1, 3)));
        if (nKind == 9)
            row.GroupKey(pick(1, 20));
        if (options.nTimeWindowEvery > 0 && i % options.nTimeWindowEvery == 0)
            row.TimeWindow(800, 2200);
        pTasks->AddRow(row.Bytes());

        STaskText text;
        text.nTaskId = nTaskId;
        for (const char*& psz : text.apszTexts)
            psz = pTexts->Own("");
        text.apszTexts[0] = pTexts->Own("Task " + std::to_string(nTaskId));
        pTexts->AddRow(text, nTaskId);

        // The temporary builder lives until the statement ends, so the reference from Bytes()
        // stays valid during AddRow.
        if (nKind == 12 || nKind == 14 || nKind == 26 || nKind == 2)
            pSubs->AddRow(CSubConfigBuilder(1, nTaskId).Goal(0, 2, 100000 + pick(0, nNpcs - 1), 0, 1).Bytes());
    }
    // Ids run from 100000 without gaps, so every NPC drawn above has a row.
    for (int n = 0; n < nNpcs; ++n)
        pNpcs->AddRow(BuildNpcRow(100000 + n, "npc " + std::to_string(n), 200000 + n));
    // The host indexes its tables as it loads them, before the module starts.
    pTasks->BuildKeyIndex();
    pNpcs->BuildKeyIndex();

    host.Tables().SetTable(kTableTaskConfig, pTasks);
    host.Tables().SetTable(kTableTaskText, pTexts);
    host.Tables().SetTable(kTableNpc, pNpcs);
    host.Tables().SetTable(kTableSubConfig, pSubs);
    host.DataTables().SetTable(18, pTasks);
}
