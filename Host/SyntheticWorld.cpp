#include "SyntheticWorld.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "HostTableNames.h"
#include "ReferenceHost.h"
#include "RowBuilder.h"
#include "Transcript.h"

namespace
{
// The text rows' texts the windows show, at these indexes (dialog, submit, description, goals).
constexpr int kWindowTextIndexes[] = {1, 5, 8, 9};
// Distinct window texts; the rows share them, so a large world does not hold a copy per row.
constexpr int kWindowTextVariants = 8;

// A GBK text of 1.2 to 1.4 KB: Chinese prose with the task's placeholders spread through it, a
// brace that opens no placeholder, and a placeholder at its start.
std::string WindowText(std::mt19937& rng)
{
    static const char* const s_apszPieces[] = {
        "{target1}", "{place1}", "{count1}", "{key1}", "{list1}", "{target2}", "{key2}", "{acceptnpc}",
        "{submitnpc}", "{player}", "{count2}",
    };
    const std::string strProse = Utf8ToGbk("在城外的树林里，老人说过的话还记得吗？快去吧。");
    const std::size_t nLength = std::uniform_int_distribution<std::size_t>(1200, 1400)(rng);
    std::string strText = Utf8ToGbk("{acceptnpc}：");
    std::size_t nPiece = 0;
    while (strText.size() + strProse.size() + std::strlen(s_apszPieces[nPiece % std::size(s_apszPieces)]) <= nLength)
    {
        strText += strProse;
        strText += s_apszPieces[nPiece++ % std::size(s_apszPieces)];
        if (nPiece % 4 == 0)
            strText += "{tar";
    }
    return strText;
}
} // namespace

void BuildSyntheticWorld(CReferenceHost& host, const SSyntheticWorldOptions& options)
{
    std::mt19937 rng(options.nSeed);
    auto pick = [&rng](int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(rng); };

    auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
    auto pTexts = std::make_shared<CHostTextTable>();
    auto pNpcs = std::make_shared<CHostTable>(kNpcRowSize);
    auto pSubs = std::make_shared<CHostTable>(kSubConfigRowSize);
    const int nNpcs = options.nNpcs > 0 ? options.nNpcs : 1;
    // The window texts draw from a generator of their own, so the rows are the same with them or
    // without them.
    std::mt19937 textRng(options.nSeed + 1);
    std::vector<const char*> windowTexts;
    if (options.bWindowTexts)
        for (int i = 0; i < kWindowTextVariants; ++i)
            windowTexts.push_back(pTexts->Own(WindowText(textRng)));

    // Mostly plain tasks, some of the kinds with sub goals, cycles, border groups and practice.
    static const std::int8_t s_Kinds[] = {0, 0, 0, 0, 0, 0, 1, 1, 3, 12, 14, 21, 26, 9, 5, 2};
    for (int i = 0; i < options.nTasks; ++i)
    {
        const int nTaskId = 1000 + i;
        const std::int8_t nKind = s_Kinds[pick(0, static_cast<int>(sizeof(s_Kinds)) - 1)];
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
        if (options.bWindowTexts)
            row.TargetList(0, std::to_string(100000 + i % nNpcs) + "," + std::to_string(100000 + (i + 7) % nNpcs));
        pTasks->AddRow(row.Bytes());

        STaskText text;
        text.nTaskId = nTaskId;
        for (const char*& psz : text.apszTexts)
            psz = pTexts->Own("");
        text.apszTexts[0] = pTexts->Own("Task " + std::to_string(nTaskId));
        if (options.bWindowTexts)
            for (std::size_t n = 0; n < std::size(kWindowTextIndexes); ++n)
                text.apszTexts[kWindowTextIndexes[n]] = windowTexts[(static_cast<std::size_t>(i) + n) % windowTexts.size()];
        pTexts->AddRow(text, nTaskId);

        if (nKind == 12 || nKind == 14 || nKind == 26 || nKind == 2)
            pSubs->AddRow(CSubConfigBuilder(1, nTaskId).Goal(0, 2, 100000 + pick(0, nNpcs - 1), 0, 1).Bytes());
    }
    for (int n = 0; n < nNpcs; ++n)
        pNpcs->AddRow(BuildNpcRow(100000 + n, "npc " + std::to_string(n), 200000 + n));
    if (options.bWindowTexts)
    {
        auto pPlaces = std::make_shared<CHostTable>(kPlaceRowSize);
        for (int n = 0; n < nNpcs; ++n)
        {
            const std::int32_t nNpcId = 100000 + n;
            pPlaces->AddRow(BuildPlaceRow(nNpcId, Utf8ToGbk("村长") + std::to_string(n), Utf8ToGbk("青石镇")));
            host.DataTables().SetName(nNpcId, Utf8ToGbk("村长") + std::to_string(n));
        }
        pPlaces->BuildKeyIndex();
        host.Tables().SetTable(kTablePlace, pPlaces);
        for (int n = 0; n <= 500; ++n)
            host.Items().SetItemName(1000000 + n, Utf8ToGbk("草药") + std::to_string(n));
        // A bag of 100 goal items.
        for (int n = 0; n < 100; ++n)
        {
            host.Items().SetItemCount(1000000 + n, static_cast<unsigned int>(1 + n % 5));
            host.Items().PutInBag(1000000 + n, n);
        }
    }
    // The host indexes its tables as it loads them, before the module starts.
    pTasks->BuildKeyIndex();
    pNpcs->BuildKeyIndex();

    host.Tables().SetTable(kTableTaskConfig, pTasks);
    host.Tables().SetTable(kTableTaskText, pTexts);
    host.Tables().SetTable(kTableNpc, pNpcs);
    host.Tables().SetTable(kTableSubConfig, pSubs);
    host.DataTables().SetTable(18, pTasks);
}
