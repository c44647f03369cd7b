#pragma once
// Which collider a Bullet contact or hit belongs to. Every collider's shape carries the
// collider as its user pointer; a body made of several has them as children by index.
#include <btBulletCollisionCommon.h>

namespace engine {

class Collider;

inline Collider* ColliderOfShape(const btCollisionShape* shape, int childIndex) {
    if (void* own = shape->getUserPointer()) return static_cast<Collider*>(own);
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex >= 0 && childIndex < compound->getNumChildShapes()) {
            return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
        }
    }
    return nullptr;
}

inline Collider* ColliderOfObject(const btCollisionObject* object, int childIndex) {
    return ColliderOfShape(object->getCollisionShape(), childIndex);
}

}  // namespace engine
