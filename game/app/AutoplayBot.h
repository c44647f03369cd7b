#pragma once
// The built-in player of `--autoplay`: taps the start panel, walks to the nearest enemy,
// fights with punch and kick chains, now and then a grab chain or the one-button attack,
// raises the guard against a facing enemy's swing, uses a medic kit when health runs low
// and a power when it helps. It drives the fighter only through the input hub (the same
// entry points the on-screen stick and buttons use) and taps on the UI, with reaction
// delays drawn from the engine's random generator, so it plays like an attentive person
// rather than a perfect one, and every run with the same seed plays the same.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"
#include "game/app/AutoplayMenu.h"
#include "game/app/HubCall.h"
#include "game/combat/UnitEnums.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

class BreakableObject;
class HealthPickup;
class EnemyAI;
class InputManager;
class PlayerCombat;

// How quick and attentive the bot is. Times are seconds of unscaled time.
struct AutoplayStyle {
    bool idle = false;            // only start the level, then stand still (a sure loss)
    float startDelay = 0.8f;      // looking at the start panel before tapping it
    float reactionMin = 0.14f;    // from an enemy's wind-up to the guard going up
    float reactionMax = 0.32f;
    float noticeChance = 0.75f;   // share of enemy swings seen at all
    float pressMin = 0.08f;       // from the chance to press to the press
    float pressMax = 0.2f;
    float lowHealth = 0.35f;      // health share at which a medic kit is used
    float medicPause = 3.0f;      // between two medic presses
    float reach = 1.35f;          // street distance at which to stop walking and punch
    float kickReach = 1.75f;      // street distance a kick still covers
    float stallTime = 0.6f;       // walking this long without getting closer: pinned
    float lureTime = 1.2f;        // backing off to draw a pinned-off enemy out
    float depthMargin = 0.1f;     // how far inside its blows' depth range it wants an enemy
    float stuckTime = 1.5f;       // walking this long without moving: stuck, back off
};

class AutoplayBot {
public:
    // seed starts the bot's own random stream (see RandomStream.h).
    explicit AutoplayBot(AutoplayStyle style = {}, MenuChoice choice = {}, uint64_t seed = 1);

    // Told of every call the bot makes on the input hub, after it is made (recordings).
    std::function<void(const HubCall&)> onHubCall;

    // Plays in the world's input step from now on; the bot must outlive the world's frames.
    void Attach(engine::World& world);
    // One frame of play: look at the scene and press, hold or release.
    void Step(engine::World& world);
    // The menu half: what it picks, and the results it has seen.
    AutoplayMenu& menu() { return menu_; }

private:
    void TapStartPanel(engine::World& world, double now);
    void Fight(engine::World& world, engine::GameObject& player, double now);
    void Guard(const EnemyAI* threat, double now);
    void Attack(engine::GameObject& player, double now, bool kicksOnly);
    // The ring (AutoplayBotBoxing.cpp): closes in along the fight line, guards the
    // opponent's swings and punches when it is open.
    void Box(engine::World& world, engine::GameObject& player, double now);
    // Weapons (AutoplayBotWeapons.cpp). Each returns true when it took the frame's turn.
    // Bat and sword levels: the level's swing, pressed in place of punches and kicks.
    static const char* LevelSwing(const PlayerCombat& combat);
    bool SwingIfArmed(const PlayerCombat& combat, UNITSTATE s, double now);
    // A carried gun, knife or rock used on an enemy standing in its line.
    bool ShootInLine(engine::GameObject& player, const EnemyAI* target, double now);
    // A weapon lying where the fighter stands, taken while the hands are free.
    bool TakeItemAtHand(engine::GameObject& player, double now);
    // Low on health with a kit lying near: walks over it.
    bool FetchHealth(engine::World& world, engine::GameObject& player, double now);
    void ReloadIfEmpty(engine::World& world, const PlayerCombat& combat, double now);
    // Presses (and lets go) after a human delay once ready holds; true in any case.
    bool PressWhenReady(const char* action, bool ready, double now);
    // Punches a breakable prop standing in the way of a walk along the street (ex: its
    // direction in world x); false when the way is clear.
    bool BreakCrateInTheWay(engine::World& world, engine::GameObject& player, glm::vec3 me, float ex, double now);
    // True while the fighter is still being turned to face world x direction dx.
    bool TurnTowards(const PlayerCombat& combat, float dx);
    // Walks by (ex, ez) in world x and depth, within what the depth band allows.
    void Walk(glm::vec3 me, float band, float ex, float ez, double now);
    // Stands still on purpose (not stuck).
    void Hold(glm::vec3 me, double now);
    // Backs off along the street towards world x side for a while.
    void Lure(float side, double now);
    // True once walking towards the target has not closed the gap for a while.
    bool ApproachStalled(float gap, double now);
    void UseMedicKitIfLow(engine::World& world, engine::GameObject& player, double now);
    // The set pieces (AutoplayBotGrab.cpp): true while one is started or under way. dx and
    // dz run from the fighter to the enemy.
    bool SetPiece(engine::GameObject& player, const EnemyAI& enemy, float dx, float dz, double now);
    bool GrabChain(const PlayerCombat& combat, UNITSTATE s, const EnemyAI& enemy, double now);
    // No enemy about in an arena mode: walks to the middle of the place and waits there
    // (AutoplayBotArena.cpp); false outside an arena.
    bool WaitInArena(glm::vec3 me, float band, double now);
    // The hurricane when crowded, the air strike on a group, the sword when bare fists face
    // several enemies or the boss (AutoplayBotPowers.cpp).
    void UsePowers(engine::World& world, const engine::GameObject& player, double now);
    void DrawSwordIfCrowded(engine::World& world, const engine::GameObject& player, double now);
    // Taps the middle of a button if that is what a finger there would hit.
    static bool Tap(engine::Button& button);
    void Send(const HubCall& call);
    void Stick(glm::vec2 direction);
    void Press(const char* action);
    void Release(const char* action);
    void LetGo();
    InputManager* Hub(engine::World& world);
    float Between(float lo, float hi);

    AutoplayStyle style_;
    AutoplayMenu menu_;
    engine::RandomStream rng_;
    engine::Ref<InputManager> hub_;
    double startPanelSeen_ = -1.0;
    // Guard: the swing being answered, when the guard goes up, whether it is held.
    engine::Ref<engine::GameObject> threat_;
    double guardAt_ = -1.0;
    bool guardHeld_ = false;
    bool threatIgnored_ = false;
    // Attacks: when the next press may come, and which chain is being played.
    double nextPressAt_ = 0.0;
    bool pressPending_ = false;
    bool kickChain_ = false;
    // Turning on the spot takes two stick events (the facing trails the stick by one).
    int turnFrames_ = 0;
    // Approach progress, and backing off until this time.
    float approachBest_ = 0.0f;
    double approachSince_ = -1.0;
    double lureUntil_ = -1.0;
    float lureSide_ = 1.0f;
    // Where the current walk last made headway, and when.
    glm::vec3 stuckAt_{0.0f};
    double stuckSince_ = -1.0;
    double nextMedicAt_ = 0.0;
    // The ring: the depth the fighter started at, which it keeps to.
    float ringDepth_ = 0.0f;
    bool ringDepthSet_ = false;
    // Set pieces: a grab chain under way, and whether this chance was weighed already.
    bool grabbing_ = false;
    bool grabTried_ = false;
    bool grabStepIn_ = false;
    bool oneButtonTried_ = false;
    double grabPressAt_ = -1.0;
    double nextPowerAt_ = 0.0;
    double nextSwordAt_ = 0.0;
    double nextReloadAt_ = 0.0;
    // The item the bot tries to take and how often it pressed for it; the health kit it
    // walks to and since when.
    engine::Ref<engine::GameObject> itemTried_;
    int itemTries_ = 0;
    engine::Ref<HealthPickup> kitSought_;
    double kitSince_ = -1.0;
    // The crates on the street, listed again every kCrateListSeconds rather than searched
    // for every frame.
    std::vector<engine::Ref<BreakableObject>> crates_;
    double cratesListedAt_ = -1.0;
    // Kept between frames so the searches of each frame allocate nothing.
    std::vector<engine::GameObject*> enemies_;
    std::vector<BreakableObject*> foundCrates_;
    std::vector<HealthPickup*> kits_;
};
