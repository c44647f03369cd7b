/*
 * Computes a UI rectangle from its parent's and keeps two records of its place in step: anchored_
 * here and the Transform's local position. Sync takes in outside changes and Push writes anchored_
 * out; both note the position and parent they saw. Setters that alter the layout sync the subtree,
 * change the value, then push the subtree, and that order matters. World queries run SyncChain
 * first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/ui/Canvas.h"

namespace engine {

ALLEY_TYPE(RectTransform)

void RectTransform::Describe(Schema<RectTransform>& s) {
    s.property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin, NumberRange::Between(0, 1));
    s.property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax, NumberRange::Between(0, 1));
    s.property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
    s.property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    s.property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // Overwritten on the way up, so the last canvas found is the outermost.
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

// Recurses up the parents and reads only sizes, anchors and pivots, so it needs no Sync. With a
// parent 400 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 220; pivot 0.5 puts
// the left edge at -110.
UiRect RectTransform::rect() const {
    glm::vec2 size = sizeDelta_;
    if (const RectTransform* parent = parentRect()) size += parent->rect().size * (anchorMax_ - anchorMin_);
    return UiRect{-pivot_ * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return glm::vec2(0.0f);
    const UiRect pr = parent->rect();
    // For a parent 400 wide with its left edge at -200, anchors 0.25 and 0.75 and pivot 0 give
    // -100.
    return pr.position + pr.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::Sync() const {
    const glm::vec2 local(transform().localPosition());
    const Transform* parent = transform().parent();
    // An unchanged position under a new parent keeps anchored_ and moves the Transform. A changed
    // position, or the first call when synced_ is empty, is read back into anchored_ instead,
    // whatever the parent.
    if (synced_ && *synced_ == local) {
        if (parent != syncedParent_) Push();
        return;
    }
    anchored_ = local - AnchorReference();
    synced_ = local;
    syncedParent_ = parent;
}

void RectTransform::Push() const {
    const glm::vec2 local = AnchorReference() + anchored_;
    const glm::vec3& current = transform().localPosition();
    // Only x and y belong to the layout; z is kept. An equal position is not written again.
    if (glm::vec2(current) != local) transform().SetLocalPosition(glm::vec3(local, current.z));
    synced_ = local;
    syncedParent_ = transform().parent();
}

void RectTransform::SyncSubtree() const {
    Sync();
    // Stops at a child without a RectTransform, because parentRect looks just one level up and
    // nothing below such a child depends on this rectangle.
    for (Transform* child : transform().children()) {
        if (const RectTransform* r = child->gameObject().GetComponent<RectTransform>()) r->SyncSubtree();
    }
}

void RectTransform::PushSubtree() const {
    Push();
    for (Transform* child : transform().children()) {
        if (const RectTransform* r = child->gameObject().GetComponent<RectTransform>()) r->PushSubtree();
    }
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // No Sync is needed as the old value is replaced, and children stay put in local space because
    // this rectangle's size and pivot do not change.
    anchored_ = v;
    Push();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Outside moves must be read against the old layout. After the change the reference points
    // differ, and the same position would give another anchored position.
    SyncSubtree();
    anchorMin_ = v;
    PushSubtree();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    SyncSubtree();
    anchorMax_ = v;
    PushSubtree();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    SyncSubtree();
    sizeDelta_ = v;
    PushSubtree();
}

void RectTransform::SetPivot(glm::vec2 v) {
    // The pivot shifts this rectangle in local space, so the children's reference points move with
    // it.
    SyncSubtree();
    pivot_ = v;
    PushSubtree();
}

void RectTransform::SyncChain() const {
    if (const RectTransform* parent = parentRect()) parent->SyncChain();
    Sync();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    // The matrix includes the parents' Transforms, so a re-parenting not yet applied would give
    // corners in the old place.
    SyncChain();
    const UiRect r = rect();
    const glm::mat4 m = transform().localToWorldMatrix();
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {world(r.min().x, r.min().y), world(r.min().x, r.max().y), world(r.max().x, r.max().y),
            world(r.max().x, r.min().y)};
}

UiRect RectTransform::worldRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 lo(corners[0]);
    glm::vec2 hi(corners[0]);
    // A turned element gets a larger box: a 100 by 100 square at 45 degrees gives about 141 by
    // 141.
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return UiRect{lo, hi - lo};
}

}  // namespace engine
