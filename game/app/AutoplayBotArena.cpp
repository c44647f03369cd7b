// The bot between the waves of an arena mode: the next opponents come in through the
// gates, not from further along a street, so it waits in the middle of the place.
#include <cmath>

#include "engine/core/Transform.h"
#include "game/app/AutoplayBot.h"
#include "game/match/ArenaStarter.h"
#include "game/progression/game_data.h"

namespace {
// Close enough to the middle to stand and wait.
constexpr float kMiddleSlack = 0.5f;
}  // namespace

bool AutoplayBot::WaitInArena(glm::vec3 me, float band, double now) {
    const ArenaStarter* arena = ArenaStarter::ForMode(game_data::Instance()->ModeNo);
    if (!arena) return false;
    const float ex = arena->transform().position().x - me.x;
    const float ez = -me.z;
    Walk(me, band, std::abs(ex) > kMiddleSlack ? ex : 0.0f, std::abs(ez) > kMiddleSlack ? ez : 0.0f, now);
    return true;
}
