/*
 * Builds one process-wide reference host and pushes fuzz inputs through it. The first FuzzHost
 * call fills the tables, loads and starts the module and applies the opening server messages;
 * later calls return the same host. Each input then goes through FuzzServerMessage, which delivers
 * the message, its posted events and one frame, and drops the records. FuzzNpcAppearance wraps
 * that path and afterwards takes the announced NPC out of view. Since the host is shared, module
 * state carries over from one input to the next.
 */
#include "FuzzHost.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "HostActivity.h"
#include "HostTableNames.h"
#include "HostTables.h"
#include "ReplyBuilder.h"
#include "SyntheticWorld.h"

// Tasks 1000 to 1005 get the states 1, 2, 3, 1, 2, 3. The completed tasks 1030 and 1031 and the
// cycle tasks 1006 and 1007 are kept apart from them, so no task appears in two roles.
ByteVector FuzzSyncReply()
{
    STaskListFields list;
    list.bitmap = CompletedTaskBitmap({kFuzzFirstTask + 30, kFuzzFirstTask + 31});
    for (int i = 0; i < 6; ++i)
        list.states.push_back({.nTaskId = kFuzzFirstTask + i,
                               .nState = static_cast<std::uint8_t>(1 + i % 3),
                               .goals = {i, 1},
                               .limits = {30}});
    list.cycles = {{.nTaskId = kFuzzFirstTask + 6, .nKind = 5, .nBonus = 2, .nCycle = 3, .kindData = {1, 2, 3}},
                   {.nTaskId = kFuzzFirstTask + 7, .nKind = 28, .nCycle = 1}};
    list.counters = {{.nKind = 1, .nId = kFuzzFirstTask, .nValue = 2}, {.nKind = 2, .nId = 32, .nValue = -1}};
    list.nPracticeValue = 1;
    list.nBorderFlag = 1;
    return BuildTaskListReply({}, list);
}

namespace
{
// A few activities of the calendar (one all day, the others at different hours) and the entries of
// its server information, with long texts.
void AddFuzzActivities(CReferenceHost& host)
{
    auto pActivities = std::make_shared<CHostTable>(kActivityRowSize);
    auto pEntries = std::make_shared<CHostTable>(kActivityEntryRowSize);
    for (std::int16_t i = 0; i < 6; ++i)
    {
        SActivityRowFields fields;
        fields.nId = static_cast<std::int16_t>(1000 + i);
        // Row 0 spans 0 to 2400. The others start 100 apart and last 200, so neighbours overlap:
        // row 1 runs from 900 to 1100, row 2 from 1000 to 1200, row 5 from 1300 to 1500.
        fields.nStart = static_cast<std::int16_t>(i == 0 ? 0 : 800 + 100 * i);
        fields.nEnd = static_cast<std::int16_t>(i == 0 ? 2400 : 1000 + 100 * i);
        fields.nMinLevel = 1;
        fields.nMaxLevel = static_cast<std::int16_t>(20 * (i + 1));
        fields.nCategoryIcon = i;
        fields.nCategory = static_cast<std::int16_t>(1 + i % 3);
        fields.nNpcId = 100000 + i;
        fields.nIconId = 0x10000 + i;
        fields.rewards = {1000000 + i, 1000010 + i};
        // Names grow from 8 to 48 characters, each made of one repeated letter, so the rows differ
        // in both length and content.
        fields.strName = std::string(static_cast<std::size_t>(8 * (i + 1)), static_cast<char>('a' + i));
        fields.details = {"detail", std::string(300, '\xB0')};
        pActivities->AddRow(BuildActivityRow(fields));
    }
    // These keys are the ones FuzzHost names in its activity info message; a key changed in one
    // place must change in the other.
    for (const std::uint8_t nKey : {1, 2, 7})
        pEntries->AddRow(BuildActivityEntryRow({nKey, "entry", static_cast<std::int8_t>(nKey == 2 ? 0 : 10), 5,
                                                static_cast<std::uint8_t>(nKey % 3), std::string(300, '\xB0')}));
    host.Tables().SetTable(kTableActivity, pActivities);
    host.Tables().SetTable(kTableActivityEntry, pEntries);
    host.InstallActivityModules();
}
} // namespace

CReferenceHost& FuzzHost(bool bSynced)
{
    // Never destroyed: the module's own objects live until the process ends.
    static CReferenceHost* s_pHost = [bSynced] {
        // The tick is static and is set before the host is constructed. With the fixed server time
        // below, every process starts from the same clock values.
        CReferenceHost::SetTick(0);
        auto* pHost = new CReferenceHost;
        pHost->Time().SetServerTime(1700000000);
        BuildSyntheticWorld(*pHost, {.nTasks = kFuzzTaskCount, .nNpcs = 20, .nSeed = 7});
        AddFuzzActivities(*pHost);
        if (!pHost->Load())
        {
            std::fprintf(stderr, "fuzz host: cannot load %s\n", CReferenceHost::DefaultLibraryPath().c_str());
            // Without the module no input would test anything, so the process stops here instead
            // of running on.
            std::abort();
        }
        pHost->Start();
        pHost->Pump();
        if (bSynced)
        {
            // Sent only after the events posted by Start have been delivered, so the module has
            // handled its start-up before the task state arrives.
            pHost->ServerMessage(30, FuzzSyncReply());
            pHost->Pump();
        }
        // The calendar's server information, so that its entries have something to draw.
        SActivityInfoReplyFields info;
        info.entries = {{1, 3, 0}, {2, 9, 0}, {7, 1, 0}};
        pHost->ServerMessage(15, BuildActivityInfoReply(info));
        pHost->Pump();
        pHost->ClearRecords();
        return pHost;
    }();
    return *s_pHost;
}

void FuzzServerMessage(CReferenceHost& host, int nType, const std::uint8_t* pData, std::size_t nSize,
                       std::intptr_t p1)
{
    // An empty input gives an empty payload, and the message is still delivered.
    const std::vector<std::uint8_t> payload(pData, pData + nSize);
    host.ServerMessage(nType, payload, p1);
    // This pump delivers what the message posted, before the frame runs; the one after Update
    // delivers what the frame itself posted.
    host.Pump();
    host.Update(16);
    host.Pump();
    host.ClearRecords();
}

void FuzzNpcAppearance(CReferenceHost& host, const std::uint8_t* pData, std::size_t nSize)
{
    constexpr int kNpcAppear = 16;
    const CByteReader payload(pData, nSize);
    std::int32_t nHandle = payload.I32(0);
    // A payload under four bytes holds no whole handle. It is still delivered, but skips both the
    // player check and the leaving step.
    const bool bNamesHandle = payload.Size() >= sizeof(nHandle);
    if (bNamesHandle && nHandle == host.Actors().Player().GetHandle())
        return;
    FuzzServerMessage(host, kNpcAppear, pData, nSize, 0);
    if (!bNamesHandle || !host.Actors().HasActor(nHandle))
        return;
    // The actor itself stays in the world, so that the next input finds the same world.
    host.Effects().ActorGone(nHandle);
    // The event carries the handle by address, hence the non-const local. Pump then delivers
    // anything the module posts in answer, before the records are dropped.
    host.Raise(2600, 1156, 0, reinterpret_cast<std::intptr_t>(&nHandle));
    host.Pump();
    host.ClearRecords();
}
