// The boss phase of the wave system: the entry routine, the camera showcase and the
// return of control.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitAnimator.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/opponents/LevelStarter.h"

namespace {
// These three waits are in seconds of real time: 2 before the camera leaves, 1 between the boss's
// arrival and its taunt, 2 more before the camera turns back.
constexpr float kFreezeBeforeShowcase = 2.0f;
constexpr float kTauntDelay = 1.0f;
constexpr float kShowcaseHold = 2.0f;
// Compared with a squared length, so the camera counts as back within 0.00001 units.
constexpr float kSamePositionSq = 1e-10f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// accepts a remaining turn of about 0.16 degrees.
constexpr float kSameRotationDot = 0.999999f;

// Normalised blend along the shorter arc; t is clamped like the positional lerp.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    // Both signs describe the same rotation; without the flip the blend would take the long way
    // round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void FireIdleVusk(engine::GameObject& player) {
    if (UnitAnimator* bridge = player.GetComponentInChildren<UnitAnimator>()) bridge->SetAnimatorTrigger("idle_vusk");
}

// Gives null for an unset boss, which lets MakeThingsNormal() run after an entry that produced
// none.
engine::Animator* ModelAnimator(const engine::Ref<engine::GameObject>& boss) {
    engine::GameObject* b = boss.get();
    return b ? b->GetComponentInChildren<engine::Animator>(true) : nullptr;
}
}  // namespace

void EnemyWave_System::InstantiateBoss() { engine::StartCoroutine(*this, BossEntryRoutine(), "InstantiateBoss"); }

// Called after the taunt and also when the picked boss is unset, so the camera comes back in both
// cases.
void EnemyWave_System::StartFight() { engine::StartCoroutine(*this, StartFightRoutine(), "StartFight"); }

// Runs in three stages split by waits: take movement and the play panel away, then save the camera
// and place the boss, then taunt and hand over to StartFight(). Pointers to the player are fetched
// again after a wait instead of being kept across it.
engine::Routine EnemyWave_System::BossEntryRoutine() {
    // Moving the count off 0 makes WaitsForNextArea() false, so the boss phase is not taken for a
    // cleared wave waiting for the player to walk on.
    enemies_Spawned += 1;
    // A level that names its own bosses meets one of them; the others meet any boss.
    const Waves_Info* level = CurrentLevel();
    // This is a reference, not a copy, and bossIndex is used only after the first wait, so the
    // chosen list must not shrink or be replaced meanwhile.
    const std::vector<engine::Ref<engine::GameObject>>& bosses = level && !level->Bosses.empty() ? level->Bosses : Bosses;
    if (bosses.empty()) {
        // Every wave is beaten; with no boss to fight the level is won as after a boss.
        WarnOnce("bosses", "EnemyWave_System: no Bosses, the level is won without a boss");
        engine::Invoke(*this, "make_game_win", kWinDelay);
        co_return;
    }
    const int bossIndex = engine::Random::Index(static_cast<int>(bosses.size()));
    if (engine::GameObject* player = Player()) {
        if (PlayerMovement* movement = player->GetComponent<PlayerMovement>()) movement->SetEnabled(false);
        FireIdleVusk(*player);
    }
    if (const LevelStarter* starter = _GameStarterScript.get()) {
        SetActive(starter->IngamePanel(), false);
        SetActive(starter->StickObject(), false);
    }
    co_await engine::WaitForSecondsRealtime{kFreezeBeforeShowcase};

    // The pose must be saved before the flags below are set, because Update() moves the camera as
    // soon as it sees them and the return aims at this pose.
    if (engine::GameObject* camera = CamFollowCamera.get()) {
        OldPosCam = camera->transform().position();
        OldRotationCam = camera->transform().rotation();
    }
    StartLerpCamera = true;
    StartRotateCamera = true;
    // Without a player or a combat component the boss enters from the right.
    bool facingLeft = false;
    if (engine::GameObject* player = Player()) {
        if (PlayerMovement* movement = player->GetComponent<PlayerMovement>()) movement->CanMovePlayer = false;
        if (PlayerCombat* combat = player->GetComponent<PlayerCombat>()) {
            combat->SetEnabled(false);
            facingLeft = combat->currentDirection == DIRECTION::Left;
        }
        FireIdleVusk(*player);
    }

    const engine::GameObject* entry = (facingLeft ? BossSpawnPosLeft : BossSpawnPosRight).get();
    if (!entry) WarnOnce("entry", "EnemyWave_System: no boss entry point, the boss enters at the wave system");
    const glm::vec3 at = entry ? entry->transform().position() : transform().position();
    const engine::GameObject* kind = bosses[bossIndex].get();
    // The player and camera are already in the showcase state here, so StartFight() is still
    // needed to bring both back.
    if (!kind) {
        WarnOnce("boss", "EnemyWave_System: an unset boss kind, the level is won without a boss");
        engine::Invoke(*this, "make_game_win", kWinDelay);
        StartFight();
        co_return;
    }
    engine::GameObject& boss = engine::World::Current().Instantiate(*kind, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // MakeThingsNormal() finds the boss through this member when it swaps the controller and wakes
    // the AI.
    Boss = &boss;
    if (facingLeft) {
        boss.transform().SetRotation(boss.transform().rotation() *
                                     glm::angleAxis(glm::radians(-180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    // Its start step (registration, depth spread) waits until control is given back.
    if (EnemyAI* ai = boss.GetComponent<EnemyAI>()) ai->SetEnabled(false);
    co_await engine::WaitForSecondsRealtime{kTauntDelay};

    if (BossAnimations.empty()) {
        WarnOnce("animations", "EnemyWave_System: no BossAnimations, the boss enters without a taunt");
    } else if (engine::Animator* model = ModelAnimator(Boss)) {
        const auto& taunt = BossAnimations[engine::Random::Index(static_cast<int>(BossAnimations.size()))];
        // An empty entry in the list leaves the boss with the controller it came with.
        if (taunt) model->SetController(taunt);
    }
    if (VocalSoundsClips.empty()) {
        WarnOnce("vocals", "EnemyWave_System: no VocalSoundsClips, the boss taunts silently");
    } else if (engine::AudioSource* voice = VocalSoundAudioSource.get()) {
        voice->clip = VocalSoundsClips[engine::Random::Index(static_cast<int>(VocalSoundsClips.size()))];
        voice->Play();
    }
    StartFight();
}

// The outward flags are dropped in the same step that raises the return flags, so Update() never
// pulls the camera towards both poses in one frame.
engine::Routine EnemyWave_System::StartFightRoutine() {
    co_await engine::WaitForSecondsRealtime{kShowcaseHold};
    MoveCamBackPos = true;
    MoveCamBackRot = true;
    StartLerpCamera = false;
    StartRotateCamera = false;
}

void EnemyWave_System::Update() {
    if (!StartLerpCamera && !StartRotateCamera && !MoveCamBackPos && !MoveCamBackRot) return;
    engine::GameObject* camera = CamFollowCamera.get();
    if (!camera) {
        // Nothing to move: the return is over at once, or the player would stay frozen.
        if (MoveCamBackPos || MoveCamBackRot) MakeThingsNormal();
        return;
    }
    engine::Transform& cam = camera->transform();
    // Each frame covers a share of the remaining way: at 0.02 s the share is 0.04, so a gap of 5
    // units shrinks to 4.8. From 0.5 s upwards the clamp makes it 1 and the camera lands on its
    // target.
    const float k = 2.0f * engine::Time::deltaTime();

    // Without a marker the camera stays where it is during the showcase, while the way back still
    // works because it needs only the saved pose.
    const engine::GameObject* marker = nullptr;
    if (engine::GameObject* player = Player()) {
        if (const PlayerCombat* combat = player->GetComponent<PlayerCombat>()) marker = combat->CameraToShowBoss.get();
    }
    if (StartLerpCamera && marker) {
        cam.SetPosition(glm::mix(cam.position(), marker->transform().position(), glm::clamp(k, 0.0f, 1.0f)));
    }
    if (StartRotateCamera && marker) cam.SetRotation(Nlerp(cam.rotation(), marker->transform().rotation(), k));
    if (MoveCamBackPos) {
        cam.SetPosition(glm::mix(cam.position(), OldPosCam, glm::clamp(k, 0.0f, 1.0f)));
        // Easing only closes in on the target, so arrival is judged by a tolerance instead of
        // equality.
        if (glm::length2(cam.position() - OldPosCam) < kSamePositionSq) {
            MoveCamBackPos = false;
            MakeThingsNormal();
        }
    }
    if (MoveCamBackRot) {
        cam.SetRotation(Nlerp(cam.rotation(), OldRotationCam, k));
        // q and -q are the same turn.
        if (std::abs(glm::dot(cam.rotation(), OldRotationCam)) > kSameRotationDot) {
            MoveCamBackRot = false;
            MakeThingsNormal();
        }
    }
}

// Undoes what BossEntryRoutine() switched off. Each part is checked on its own, so a missing boss,
// starter or player does not keep the others from being restored.
void EnemyWave_System::MakeThingsNormal() {
    if (engine::Animator* model = ModelAnimator(Boss); model && EnemyAnimatorController) {
        model->SetController(EnemyAnimatorController);
    }
    const LevelStarter* starter = _GameStarterScript.get();
    if (starter) SetActive(starter->IngamePanel(), true);
    if (engine::GameObject* boss = Boss.get()) {
        if (EnemyAI* ai = boss->GetComponent<EnemyAI>()) ai->SetEnabled(true);
    }
    if (engine::GameObject* player = Player()) {
        if (PlayerMovement* movement = player->GetComponent<PlayerMovement>()) {
            movement->CanMovePlayer = true;
            movement->SetEnabled(true);
        }
        if (PlayerCombat* combat = player->GetComponent<PlayerCombat>()) combat->SetEnabled(true);
    }
    if (starter) SetActive(starter->StickObject(), true);
    // Clearing both flags ends the return as a whole: whichever of position and turn arrives first
    // hands control back, and the other does not call this again.
    MoveCamBackPos = false;
    MoveCamBackRot = false;
}

engine::GameObject* EnemyWave_System::Player() const {
    const LevelStarter* starter = _GameStarterScript.get();
    return starter ? starter->Fighter() : nullptr;
}
