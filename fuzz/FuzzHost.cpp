#include "FuzzHost.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ByteReader.h"
#include "SyntheticWorld.h"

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

CReferenceHost& FuzzHost(bool bSynced)
{
    // Never destroyed: the module's own objects live until the process ends.
    static CReferenceHost* s_pHost = [bSynced] {
        CReferenceHost::SetTick(0);
        auto* pHost = new CReferenceHost;
        pHost->Time().SetServerTime(1700000000);
        BuildSyntheticWorld(*pHost, {.nTasks = kFuzzTaskCount, .nNpcs = 20, .nSeed = 7});
        if (!pHost->Load())
        {
            std::fprintf(stderr, "fuzz host: cannot load %s\n", CReferenceHost::DefaultLibraryPath().c_str());
            std::abort();
        }
        pHost->Start();
        pHost->Pump();
        if (bSynced)
        {
            pHost->ServerMessage(30, FuzzSyncReply());
            pHost->Pump();
        }
        pHost->ClearRecords();
        return pHost;
    }();
    return *s_pHost;
}

void FuzzServerMessage(CReferenceHost& host, int nType, const std::uint8_t* pData, std::size_t nSize,
                       std::intptr_t p1)
{
    const std::vector<std::uint8_t> payload(pData, pData + nSize);
    host.ServerMessage(nType, payload, p1);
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
    const bool bNamesHandle = payload.Size() >= sizeof(nHandle);
    if (bNamesHandle && nHandle == host.Actors().Player().GetHandle())
        return;
    FuzzServerMessage(host, kNpcAppear, pData, nSize, 0);
    if (!bNamesHandle || !host.Actors().HasActor(nHandle))
        return;
    // The actor itself stays in the world, so that the next input finds the same world.
    host.Effects().ActorGone(nHandle);
    host.Raise(2600, 1156, 0, reinterpret_cast<std::intptr_t>(&nHandle));
    host.Pump();
    host.ClearRecords();
}
