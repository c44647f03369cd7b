/*
 * Moves the intro along through public flags: trigger and collision callbacks set or clear them
 * and fire animator triggers, and Update turns whichever are set into motion each frame. Running
 * and jumping set the velocity of the rigidbody on Player, while the wall and end glides move this
 * object's own transform directly. Awake starts the first leap and a watch coroutine side by side.
 * The normal ending and the watch both finish in ShowFader, whose flag tells the watch that
 * nothing is left to do.
 */
#include "game/opponents/CutSceneController.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

using engine::GameObject;

ALLEY_TYPE(CutSceneController)
void CutSceneController::Describe(engine::Schema<CutSceneController>& s) {
    using C = CutSceneController;
    s.field("End", &C::End)
        .field("Fader", &C::Fader)
        .field("FirstSidewall", &C::FirstSidewall)
        .field("SecondSideWall", &C::SecondSideWall)
        .field("IS_CutScene_Allowed", &C::IS_CutScene_Allowed)
        .field("Player", &C::Player)
        .field("Player_Animator", &C::Player_Animator)
        .field("jumpForce", &C::jumpForce)
        .field("runSpeed", &C::runSpeed)
        .field("On_Ground", &C::On_Ground)
        .field("MoveTowardsFirstLeftWall", &C::MoveTowardsFirstLeftWall)
        .field("MoveTowardsRightWall", &C::MoveTowardsRightWall)
        .field("ISEnd", &C::ISEnd)
        .field("OnceSecondJump", &C::OnceSecondJump)
        .field("timeout", &C::timeout, engine::NumberRange::AtLeast(0))
        .method("Start_CutScene", &C::Start_CutScene)
        .method("Run", &C::Run)
        .method("GoToNextWall", &C::GoToNextWall);
}

namespace {
constexpr float kGlideSpeed = 5.0f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Returns the target itself once it is within maxStep, so a glide cannot overshoot. Equal points
// also leave here, before normalize would have to divide by a zero length.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    if (glm::length2(d) <= maxStep * maxStep) return to;
    return from + glm::normalize(d) * maxStep;
}
}  // namespace

// The watch starts even when the opening leap is not allowed, so the fader still appears after the
// timeout.
void CutSceneController::Awake() {
    Start_CutScene();
    engine::StartCoroutine(*this, Watch(), "Watch");
}

void CutSceneController::Start_CutScene() {
    if (!IS_CutScene_Allowed || !Player || !Player_Animator) return;
    Fire("FIrstJump");
    SetVelocity(kUp * jumpForce);
}

// Looked up on each call. Without a Player or a body the result is null, which SetVelocity ignores
// and Velocity reports as zero.
engine::Rigidbody* CutSceneController::Body() const {
    return Player ? Player->GetComponent<engine::Rigidbody>() : nullptr;
}

void CutSceneController::SetVelocity(const glm::vec3& v) const {
    if (engine::Rigidbody* body = Body()) body->SetVelocity(v);
}

glm::vec3 CutSceneController::Velocity() const {
    const engine::Rigidbody* body = Body();
    return body ? body->velocity() : glm::vec3(0.0f);
}

void CutSceneController::Fire(const char* trigger) const {
    if (engine::Animator* a = Player_Animator.get()) a->SetTrigger(trigger);
}

// Replaces the whole velocity, the vertical part included. On_Ground therefore has to be cleared
// before a jump, or the next Update would flatten the leap.
void CutSceneController::Run() { SetVelocity(kForward * runSpeed); }

void CutSceneController::Update() {
    const float dt = engine::Time::deltaTime();
    if (On_Ground) Run();
    if (MoveTowardsFirstLeftWall) Glide(FirstSidewall.get(), -30.0f, true, dt);
    if (MoveTowardsRightWall) Glide(SecondSideWall.get(), 30.0f, true, dt);
    if (ISEnd) Glide(End.get(), 0.0f, false, dt);
}

void CutSceneController::Glide(const GameObject* target, float rollDegrees, bool tilt, float dt) {
    if (!target) return;
    transform().SetPosition(MoveTowards(transform().position(), target->transform().position(), kGlideSpeed * dt));
    if (!tilt || transform().childCount() == 0) return;
    engine::Transform& model = *transform().GetChild(0);
    const glm::quat roll = engine::QuatFromEuler(glm::vec3(0.0f, 0.0f, rollDegrees));
    // Closes a fraction of the remaining angle each frame, about 3% at 60 frames per second (2 /
    // 60), so the lean eases in. The cap at 1 keeps a long frame from turning past the target.
    model.SetLocalRotation(glm::slerp(model.localRotation(), roll, std::min(2.0f * dt, 1.0f)));
}

void CutSceneController::OnTriggerEnter(engine::Collider& other) {
    const GameObject& volume = other.gameObject();
    if (volume.CompareTag("ColForce")) {
        const glm::vec3 v = Velocity();
        SetVelocity({v.x, v.y, 2.0f});
    } else if (volume.CompareTag("SecondJumpPoint")) {
        // Only the first entry launches the jump; meeting the volume again in the air must not
        // restart it.
        if (OnceSecondJump) return;
        On_Ground = false;
        OnceSecondJump = true;
        Fire("SecondJump");
        SetVelocity(kUp * 10.0f);
        SetVelocity({Velocity().x, 8.0f, runSpeed});
    } else if (volume.CompareTag("NextJump")) {
        Fire("FIrstJump");
        MoveTowardsRightWall = true;
    } else if (volume.CompareTag("JumpToGamePlay")) {
        Fire("SecondJump");
        ISEnd = true;
        engine::StartCoroutine(*this, ONFADER(), "ONFADER");
    }
}

void CutSceneController::OnCollisionEnter(const engine::Collision& collision) {
    const GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("ground")) {
        On_Ground = true;
        Fire("Run");
    } else if (other->CompareTag("SideLeftJump")) {
        // With gravity left on, the body would be pulled down between the steps of the glide.
        if (engine::Rigidbody* own = GetComponent<engine::Rigidbody>()) own->useGravity = false;
        // The glide carries the fighter along the wall; what is left of the jump would
        // carry it off the wall as well.
        SetVelocity(glm::vec3(0.0f));
        MoveTowardsFirstLeftWall = true;
        Fire("SecondJump");
    } else if (other->CompareTag("SideRightJump")) {
        MoveTowardsFirstLeftWall = false;
        Fire("Run");
        SetVelocity(kForward * runSpeed);
    } else if (other->CompareTag("LastWall")) {
        MoveTowardsFirstLeftWall = false;
        MoveTowardsRightWall = false;
        Fire("Run");
    }
}

// Swaps both flags together, since with both set Update would pull toward the two walls in the
// same frame.
void CutSceneController::GoToNextWall() {
    MoveTowardsFirstLeftWall = false;
    MoveTowardsRightWall = true;
}

engine::Routine CutSceneController::ONFADER() {
    // Leaves the final glide one real second before the fader. At normal game speed that covers up
    // to 5 units, as kGlideSpeed is 5.
    co_await engine::WaitForSecondsRealtime{1.0f};
    ISEnd = false;
    ShowFader();
}

void CutSceneController::ShowFader() {
    // Set even when there is no Fader, so the watch counts the intro as finished either way.
    faderShown_ = true;
    if (Fader) Fader->SetActive(true);
}

engine::Routine CutSceneController::Watch() {
    co_await engine::WaitForSecondsRealtime{timeout};
    if (faderShown_) co_return;
    engine::Log::Info("CutSceneController: the intro did not reach its end in " + std::to_string(static_cast<int>(timeout)) +
                      " s; the level starts");
    ShowFader();
}
