#pragma once
// The enemy body on its own: a probe derived from EnemyActions stands in for the decision
// layer (its AI switch, weapon and hand object are plain fields and no decisions are
// taken), so each test drives the body through its operations, blows and frames. The
// street has a floor on "Environment", a player who records the blows it takes, a main
// camera with the shake, slow motion and rattle, and a sound library on the null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StreetStrip.h"
#include "engine/anim/AnimController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/app/Registration.h"
#include "game/combat/DamageObject.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/IDamagable.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/combat/Weapon.h"
#include "game/effects/AudioPlayer.h"
#include "game/effects/CamShake.h"
#include "game/effects/CameraShakeEffect.h"
#include "game/effects/GameManager1.h"
#include "game/opponents/CamSlowMotionDelay.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyManager.h"
#include "game/progression/game_data.h"

namespace enemy_body_test {

// The body with the decision layer's three fields held plainly; it hands velocities and
// root motion over in the frame as the decision layer does.
class BodyProbe : public EnemyActions {
    ALLEY_COMPONENT(BodyProbe, EnemyActions)

public:
    bool aiOn = false;
    std::optional<Weapon> weapon;
    engine::Ref<engine::GameObject> held;

    void FixedUpdate() override { OnFixedUpdate(); }
    void LateUpdate() override { OnLateUpdate(); }

protected:
    bool AIEnabled() const override { return aiOn; }
    void SetAIEnabled(bool on) override { aiOn = on; }
    Weapon* CarriedWeapon() override { return weapon ? &*weapon : nullptr; }
    void ClearCarriedWeapon() override { weapon.reset(); }
    engine::GameObject* HeldObject() const override { return held.get(); }
};

inline const engine::TypeInfo& BodyProbe::StaticType() { return engine::BuildType<BodyProbe>(); }
inline void BodyProbe::Describe(engine::Schema<BodyProbe>& s) { s.field("aiOn", &BodyProbe::aiOn); }

// A blow receiver that keeps a copy of each record it was handed and may flag the
// attacker's own record for knock-down.
class BlowRecorder : public engine::Behaviour, public IDamagable<DamageObject> {
    ALLEY_COMPONENT(BlowRecorder, Behaviour)

public:
    std::vector<DamageObject> blows;
    bool flagKnockDown = false;

    void Hit(DamageObject& d) override {
        blows.push_back(d);
        if (flagKnockDown) d.knockDown = true;
    }
};

inline const engine::TypeInfo& BlowRecorder::StaticType() { return engine::BuildType<BlowRecorder>(); }
inline void BlowRecorder::Describe(engine::Schema<BlowRecorder>&) {}

// Parameters only: a trigger stays set until reset, so a test reads what was fired.
inline std::shared_ptr<engine::AnimController> RecordingController() {
    using Kind = engine::AnimController::ParameterKind;
    auto controller = std::make_shared<engine::AnimController>();
    for (const char* trigger : {"Idle", "Hit1", "Hit2", "Defend", "Grabed", "GRABHIT", "KnockDown_Up", "KnockDown_Down",
                                "KnockDown_End", "StandUp", "GroundHit", "Death", "Punch", "Kick", "Hook", "Throw"}) {
        controller->parameters.push_back({trigger, Kind::Trigger});
    }
    controller->parameters.push_back({"MovementSpeed", Kind::Float});
    engine::AnimController::State idle;
    idle.name = "Idle";
    controller->states.push_back(idle);
    return controller;
}

inline std::string Vec(const glm::vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// A record as content writes it.
inline DamageObject Blow(int damage, const std::string& trigger = "Punch") {
    DamageObject d(damage);
    d.animTrigger = trigger;
    return d;
}

class EnemyBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        engine::PlayerPrefs::Use(nullptr);
        engine::Random::Seed(3);
        RegisterAllTypes();
        BodyProbe::StaticType();
        BlowRecorder::StaticType();
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        device = &engine::AudioSystem::UseNullDevice();
        GameManager1::sound_volume = 1.0f;

        selection = &enemy_test::BuildStreetStrip(world);
    }
    void TearDown() override {
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
    }

    // Stands still where the test puts it: a body collider, the rig's anchor points and a
    // recorder of the blows it takes.
    engine::GameObject& Player(const glm::vec3& position = glm::vec3(0.0f)) {
        player = &enemy_test::BuildStandingPlayer(world, position);
        recorder = &player->AddComponent<BlowRecorder>();
        return *player;
    }

    // A thug standing at feet, built the way the enemy prefabs are written; extraFields
    // are more body fields as JSON members.
    BodyProbe& Enemy(const glm::vec3& feet, const std::string& extraFields = "", const char* name = "Thug") {
        const std::string json = R"({"id": "root", "name": ")" + std::string(name) +
                                 R"(", "tag": "Enemy", "layer": "Enemy", "transform": {"position": )" + Vec(feet) + R"(},
            "components": [
              {"type": "Rigidbody", "fields": {"mass": 70, "freezeRotationX": true, "freezeRotationY": true,
                                               "freezeRotationZ": true}},
              {"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "friction": 0}},
              {"type": "HealthSystem", "fields": {"MaxHp": 100, "CurrentHp": 100}},
              {"type": "BodyProbe", "fields": {
                 "randomizeValues": false, "animator": "#model/UnitAnimator", "GFX": "#model",
                 "rb": "#root/Rigidbody", "capsule": "#root/CapsuleCollider", "CollisionLayer": ["Environment"])" +
                                 (extraFields.empty() ? "" : ", " + extraFields) + R"(}}],
            "children": [{"id": "model", "name": "Model", "components": [{"type": "Animator"}, {"type": "UnitAnimator"}]}]})";
        engine::GameObject& go = engine::SceneLoader::BuildObject(world, engine::Json::parse(json), "enemy snippet");
        go.GetComponentInChildren<engine::Animator>()->SetController(RecordingController());
        return *go.GetComponent<BodyProbe>();
    }

    // The main camera with the shake, the hit slow motion and the rattle (switched off).
    engine::GameObject& MainCamera() {
        engine::GameObject& cam = world.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        cam.AddComponent<CamShake>();
        cam.AddComponent<CamSlowMotionDelay>();
        cam.AddComponent<CameraShakeEffect>().SetEnabled(false);
        return cam;
    }

    // A library where each named sound is one silent clip of the same name.
    void Sounds(const std::vector<std::string>& names) {
        world.BeginBuild();
        engine::GameObject& go = world.CreateGameObject("AudioPlayer");
        go.AddComponent<engine::AudioSource>().playOnAwake = false;
        AudioPlayer& library = go.AddComponent<AudioPlayer>();
        for (const std::string& name : names) {
            AudioItem item;
            item.name = name;
            item.clip = {std::make_shared<engine::AudioClip>(name, 22050, std::vector<float>(2205, 0.0f))};
            library.AudioList.push_back(item);
        }
        world.EndBuild();
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(0.02);
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }
    // Frames until the condition holds, at most limit seconds; false when it never did.
    template <class F>
    bool StepUntil(F condition, float limit = 10.0f) {
        for (float t = 0.0f; t < limit; t += 0.02f) {
            if (condition()) return true;
            world.Step(0.02);
        }
        return condition();
    }

    static engine::Animator& AnimatorOf(const EnemyActions& e) {
        return *e.gameObject().GetComponentInChildren<engine::Animator>();
    }
    static bool Fired(const EnemyActions& e, const std::string& trigger) { return AnimatorOf(e).GetBool(trigger); }
    static void ClearTriggers(const EnemyActions& e) {
        for (const auto& p : AnimatorOf(e).controller()->parameters) AnimatorOf(e).ResetTrigger(p.name);
    }
    static int Hp(const EnemyActions& e) { return e.GetComponent<HealthSystem>()->CurrentHp; }

    engine::World world;
    game_data* selection = nullptr;
    engine::GameObject* player = nullptr;
    BlowRecorder* recorder = nullptr;
    engine::NullAudioDevice* device = nullptr;
};

}  // namespace enemy_body_test
