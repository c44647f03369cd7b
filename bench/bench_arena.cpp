// A frame of the car park fight of game mode 2 at its busiest: the shipped level scene at
// the last defined level, the first wave knocked out so that the next comes in through the
// gates as the level's largest group, then everyone made invulnerable so the fight never
// ends, with the autoplay bot walking up and fighting. Headless at 60 frames a second:
// game logic, animation and physics, no drawing.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/app/AutoplayBot.h"
#include "game/app/LevelSelection.h"
#include "game/app/Options.h"
#include "game/combat/HealthSystem.h"
#include "game/match/ArenaStarter.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyWave_System.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLastLevel = 12;

class CarParkFight {
public:
    CarParkFight() {
        PrepareShippedSceneWorld(world_);
        Options o;
        o.scene = "1";
        o.mode = 2;
        o.level = kLastLevel;
        ApplyLevelSelection(o);
        bot_.Attach(world_);
        world_.scenes().LoadSceneNow(o.scene);
        const EnemyWave_System* waves = ArenaStarter::ForMode(2)->WaveSystem.get();
        // Past the start panel, then the opening wave falls as fast as it comes in.
        for (int i = 0; i < 600 && waves->currentWave == 0; ++i) {
            for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
                const EnemyAI* e = g->GetComponent<EnemyAI>();
                if (e && !e->isDead && world_.time().timeScale > 0.0f) g->SendMessage("Death");
            }
            world_.Step(kFrame);
        }
        while (static_cast<int>(living()) < waves->LEVELS[kLastLevel].NumOf_MaxAttackers && world_.time().unscaledTime < 60.0) {
            world_.Step(kFrame);
        }
        for (HealthSystem* h : world_.FindObjectsOfType<HealthSystem>()) h->invulnerable = true;
        for (int i = 0; i < 60; ++i) world_.Step(kFrame);
    }
    ~CarParkFight() { ClearEnemyRegistry(); }

    void Frame() { world_.Step(kFrame); }
    size_t living() const {
        size_t n = 0;
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            const EnemyAI* e = g->GetComponent<EnemyAI>();
            if (e && !e->isDead) ++n;
        }
        return n;
    }

private:
    AutoplayBot bot_;
    engine::World world_;
};

void BM_CarParkFight(benchmark::State& state) {
    CarParkFight fight;
    for (auto _ : state) fight.Frame();
    state.counters["enemies"] = static_cast<double>(fight.living());
}
BENCHMARK(BM_CarParkFight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
