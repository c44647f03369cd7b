/*
 * Hooks animation into the engine: sets up Animator's type and gives Assets the loader functions
 * for clips and controllers.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimClipParser.h"
#include "engine/anim/AnimControllerParser.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"

namespace engine {

void RegisterAnimTypes() {
    Animator::StaticType();
    Assets::RegisterLoader<AnimClip>(&AnimClipParser::Load);
    Assets::RegisterLoader<AnimController>(&AnimControllerParser::Load);
}

}  // namespace engine
