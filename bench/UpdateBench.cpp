// The module object's per-frame update with many timed effects, timed animations and task actors
// running at once: a started module object built from the module's object library (the library is
// not loaded), its effects and actors queued directly, then one update per iteration.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "HostTableNames.h"
#include "Core/Questor.h"
#include "ReferenceHost.h"
#include "RowBuilder.h"
#include "Tasks/TaskActor.h"

namespace
{
constexpr int kTemplate = 4100;
constexpr int kNpcs = 100;
constexpr int kForever = std::numeric_limits<int>::max();

class CUpdateWorld
{
public:
    // (timed effects, task actors) every effect and animation on one of 100 NPCs, every actor shown
    // near the player; none of them ends while the benchmark runs.
    CUpdateWorld(int nEffects, int nActors)
    {
        auto pTasks = std::make_shared<CHostTable>(kTaskConfigRowSize);
        pTasks->AddRow(CTaskConfigBuilder(1, 1).Bytes());
        m_Host.Tables().SetTable(kTableTaskConfig, pTasks);
        m_Host.DataTables().SetTable(18, pTasks);
        m_pQuestor->Init(&m_Host.Kernel(), &m_Host.ModuleManager());
        m_Host.ModuleManager().Register("Questor", m_pQuestor.get());
        m_pQuestor->OnInit(nullptr);
        for (int i = 0; i < kNpcs; ++i)
        {
            CHostActor& npc = m_Host.Actors().AddActor(100 + i);
            npc.SetType(5);
            npc.SetTemplateId(kTemplate);
            npc.SetPosition(i, i);
        }
        for (int i = 0; i < nEffects; ++i)
            m_pQuestor->AddTimedEffect(1000 + i, 100 + i % kNpcs, 0, kForever);
        m_pQuestor->AddTimedAction(kTemplate, 0, 1, kForever);
        for (int i = 0; i < nActors; ++i)
            m_pQuestor->GetTaskActor()->AddActor(1, {i % 500, i / 500}, 0, kTemplate, 0, kForever, false);
        // The first update starts the effects and the animations and shows the actors.
        m_pQuestor->Update(16);
        m_pQuestor->Update(16);
        m_Host.Transcript().Clear();
    }
    ~CUpdateWorld() { m_pQuestor->OnShutdown(nullptr); }
    CUpdateWorld(const CUpdateWorld&) = delete;
    CUpdateWorld& operator=(const CUpdateWorld&) = delete;

    void Update() { m_pQuestor->Update(16); }
    int ShownActors() { return m_Host.ActorSystem().AppearCount(); }

private:
    CReferenceHost m_Host;
    std::unique_ptr<CQuestor> m_pQuestor = std::make_unique<CQuestor>();
};

void BM_FrameUpdate(benchmark::State& state)
{
    CUpdateWorld world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        world.Update();
    state.counters["effects"] = static_cast<double>(state.range(0));
    state.counters["actors_shown"] = world.ShownActors();
}
BENCHMARK(BM_FrameUpdate)->ArgNames({"effects", "actors"})->Args({0, 0})->Args({1000, 100})->Args({10000, 1000});
} // namespace

BENCHMARK_MAIN();
