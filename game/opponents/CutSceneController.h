#pragma once
// The intro cutscene's fighter: it leaps in, runs, jumps onto the first wall and runs along
// it tilted, crosses to the second wall, and jumps down into the street, where the fader is
// shown (the fader's animation then starts the level). The path is not a timeline: each step
// is started by a tagged trigger volume or collider the fighter meets. A path that lacks a
// piece would leave the level waiting for ever, so after a timeout the fader is shown anyway.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class CutSceneController : public engine::Behaviour {
    ALLEY_COMPONENT(CutSceneController, Behaviour)

public:
    engine::Ref<engine::GameObject> End;
    engine::Ref<engine::GameObject> Fader;
    engine::Ref<engine::GameObject> FirstSidewall;
    engine::Ref<engine::GameObject> SecondSideWall;
    bool IS_CutScene_Allowed = false;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::Animator> Player_Animator;
    float jumpForce = 5.0f;
    float runSpeed = 5.0f;
    bool On_Ground = false;
    bool MoveTowardsFirstLeftWall = false;
    bool MoveTowardsRightWall = false;
    bool ISEnd = false;
    bool OnceSecondJump = false;
    float timeout = 15.0f;  // real seconds before a stalled intro hands over anyway

    // The opening leap, and the watch on a stalled intro.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Start_CutScene();
    void Run();
    engine::Routine ONFADER();
    // From the model's animation event at the end of the run on the first wall.
    void GoToNextWall();

private:
    engine::Rigidbody* Body() const;
    void SetVelocity(const glm::vec3& v) const;
    glm::vec3 Velocity() const;
    void Fire(const char* trigger) const;
    void Glide(const engine::GameObject* target, float rollDegrees, bool tilt, float dt);
    void ShowFader();
    engine::Routine Watch();

    bool faderShown_ = false;
};
