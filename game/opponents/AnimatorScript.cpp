/*
 * Passes an animation event up to the CutSceneController found through the object's parents, then
 * sets the model's own animator to "idle"; each half is skipped if its component is missing.
 */
#include "game/opponents/AnimatorScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "game/opponents/CutSceneController.h"

ALLEY_TYPE(AnimatorScript)
void AnimatorScript::Describe(engine::Schema<AnimatorScript>& s) {
    s.method("GoToNextWall", &AnimatorScript::GoToNextWall);
}

void AnimatorScript::GoToNextWall() {
    if (auto* controller = gameObject().GetComponentInParent<CutSceneController>()) controller->GoToNextWall();
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("idle");
}
