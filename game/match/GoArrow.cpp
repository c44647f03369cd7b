/*
 * Works out each frame which side of the screen the next wave's area is on and blinks the matching
 * arrow. SideOfNextArea reads the wave system, player and camera and gives 0 when one is missing
 * or nothing is being waited for. Update compares that with pointing_, restarts the timers on a
 * change and leaves the switching to Show.
 */
#include "game/match/GoArrow.h"

#include <cmath>

#include "engine/core/Schema.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/match/GameManager.h"
#include "game/opponents/EnemyWave_System.h"

using engine::GameObject;

ALLEY_TYPE(GoArrow)
void GoArrow::Describe(engine::Schema<GoArrow>& s) {
    s.field("leftArrow", &GoArrow::leftArrow)
        .field("rightArrow", &GoArrow::rightArrow)
        .field("blinkPeriod", &GoArrow::blinkPeriod, engine::NumberRange::Above(0))
        .field("soundPeriod", &GoArrow::soundPeriod, engine::NumberRange::Above(0))
        .field("sfx", &GoArrow::sfx);
}

void GoArrow::Start() { Show(0, false); }

void GoArrow::Update() {
    const int side = SideOfNextArea();
    if (side != pointing_) {
        pointing_ = side;
        shownFor_ = 0.0f;
        sinceSound_ = soundPeriod;  // a new call sounds at once
    }
    if (pointing_ == 0) {
        Show(0, false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    sinceSound_ += dt;
    if (sinceSound_ >= soundPeriod) {
        sinceSound_ = 0.0f;
        GlobalAudioPlayer::PlaySFX(sfx);
    }
    // The lit part is the first 60% of a period: 0.36 s on and 0.24 s off at the default 0.6. The
    // timer grows after this line, so a new arrow shows at once.
    Show(pointing_, std::fmod(shownFor_, blinkPeriod) < 0.6f * blinkPeriod);
    shownFor_ += dt;
}

int GoArrow::SideOfNextArea() {
    if (GameManager::is_game_ended) return 0;
    // The wave system is switched on and the fighter made when the level starts, after this HUD.
    if (!waves_) {
        GameObject* holder = GameObject::FindWithTag("wavesystem");
        waves_ = holder ? holder->GetComponent<EnemyWave_System>() : nullptr;
    }
    const EnemyWave_System* waves = waves_.get();
    if (!waves || !waves->WaitsForNextArea()) return 0;
    const int level = waves->current_LevelNumber;
    if (level < 0 || level >= static_cast<int>(waves->LEVELS.size())) return 0;
    const auto& list = waves->LEVELS[static_cast<size_t>(level)].Waves;
    const int wave = waves->currentWave;
    if (wave < 0 || wave >= static_cast<int>(list.size())) return 0;
    const engine::BoxCollider* area = list[static_cast<size_t>(wave)].AreaCollider.get();
    if (!player_) player_ = GameObject::FindWithTag("Player");
    const GameObject* player = player_.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!area || !player || !camera) return 0;

    // The street runs along x: standing within the area's stretch of it is being there.
    const engine::Bounds box = area->bounds();
    const glm::vec3 at = player->transform().position();
    // Height and depth are ignored, and standing exactly on an edge counts as inside.
    if (at.x >= box.min.x && at.x <= box.max.x) return 0;
    const float areaX = camera->WorldToViewportPoint(box.center()).x;
    const float playerX = camera->WorldToViewportPoint(at).x;
    // Sides are compared on screen, not along x, so the answer follows the way the camera faces:
    // an area at 1.4 and a player at 0.5 give 1.
    return areaX < playerX ? -1 : 1;
}

void GoArrow::Show(int side, bool lit) const {
    // Both arrows are set on every call, so lighting one puts the other out.
    if (GameObject* left = leftArrow.get()) left->SetActive(side < 0 && lit);
    if (GameObject* right = rightArrow.get()) right->SetActive(side > 0 && lit);
}
