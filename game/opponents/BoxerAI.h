#pragma once
// The ring opponent: an enemy that boxes rather than brawls. Blows land along the street
// axis (world x) whatever the fight, so in the ring the fighters face each other along
// world z while the boxer keeps to a line just beside the player's, where both fighters'
// blows reach. Rested, it steps in and throws a punch; just after one it backs off out of
// the player's reach; between the two it holds its ground, neither chased into the ropes
// nor letting itself be crowded. It sees the player's punches coming: with guardChance
// it raises its guard reactionTime after the wind-up, holds it through the punch and,
// with counterChance, answers a guarded punch with one of its own at once.
#include "game/opponents/EnemyAI.h"

class BoxerAI : public EnemyAI {
    ALLEY_COMPONENT(BoxerAI, EnemyAI)

public:
    // Fight-line gap (world z) it punches from, and the one it stands off at.
    float boxingDistance = 1.0f;
    float holdDistance = 1.7f;
    // How far to the −x side of the player's line its own line runs.
    float lineOffset = 0.8f;
    // Percent of the player's punches guarded, and of guarded punches countered.
    float guardChance = 30.0f;
    float counterChance = 30.0f;
    // Seconds from the player's wind-up to the guard going up.
    float reactionTime = 0.3f;
    // Scales the damage of its attack list (whole points, at least one), so one build can
    // box at every level.
    float damageScale = 1.0f;

    void Start() override;
    void Update() override;
    void AI() override;

private:
    // Notices a new punch of the player's and decides whether to guard it.
    void WatchPlayer();
    // Raises the guard in its window and lowers it (maybe countering) after.
    void Guard();
    void StepTo(const glm::vec3& goal, bool closing);
    // Its own punch (being hit does not make it rested, as it does the street enemies).
    void Strike();

    // The player's last wind-up seen, and the guard window taken for it.
    float seenAttackAt_ = -1.0f;
    float guardFrom_ = -1.0f;
    float guardUntil_ = -1.0f;
    bool guardUp_ = false;
    // When it last punched.
    float struckAt_ = -100.0f;
    // The chance of blocking outside a raised guard: the prefab's own.
    float restDefendChance_ = 0.0f;
};
