#pragma once
// The match record on the HUD object: kills, waves done and whether the match is over,
// shared class-wide with the wave system and the result screen; it starts the win fade
// and announces the outcome.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/opponents/MatchRecord.h"

class Fade_Manager_F;

class GameManager : public MatchRecord {
    ALLEY_COMPONENT(GameManager, MatchRecord)

public:
    engine::Ref<Fade_Manager_F> fade_image;
    engine::Ref<engine::GameObject> GameStarter;  // carries game_starter
    bool is_game_status = false;                  // true = won

    // Level starts since the application started; no level resets it.
    static inline int level_start_count = 0;

    engine::GameObject* StarterObject() const override { return GameStarter.get(); }

    // Both reset the per-level record.
    void Awake() override;
    void Start() override;
    // Starts the fade once the last wave is done and the street is empty.
    void Update() override;

    void game_win_called();
    // Sent by the fade when it has gone black.
    void g_w_c();
    // Sent by the player's death sequence.
    void game_lost_called();
    void call_game_end();

private:
    static void ResetMatch();
};
