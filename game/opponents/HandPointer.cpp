/*
 * Makes the pointer's flag and its hide method available by name, and hides the hand by stopping
 * its animator, switching off its direct children and clearing HandActive; a second call does no
 * more.
 */
#include "game/opponents/HandPointer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"

ALLEY_TYPE(HandPointer)

void HandPointer::Describe(engine::Schema<HandPointer>& s) {
    s.field("HandActive", &HandPointer::HandActive).method("DeActivateHandPointer", &HandPointer::DeActivateHandPointer);
}

void HandPointer::DeActivateHandPointer() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
    HandActive = false;
}
