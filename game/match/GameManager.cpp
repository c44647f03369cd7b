/*
 * Decides when a match is won and passes the result up the object hierarchy. Update waits for
 * waves_completed and a scene without "Enemy" objects, then starts the fade; the fade's end calls
 * g_w_c, while a defeat comes in through game_lost_called. Both set is_game_status before
 * call_game_end, which sends it along.
 */
#include "game/match/GameManager.h"

#include "engine/core/Schema.h"
#include "game/match/Fade_Manager_F.h"

namespace {
constexpr float kWinFadeSeconds = 1.0f;
}

ALLEY_TYPE(GameManager)
void GameManager::Describe(engine::Schema<GameManager>& s) {
    s.field("fade_image", &GameManager::fade_image);
    s.field("GameStarter", &GameManager::GameStarter);
    s.field("is_game_status", &GameManager::is_game_status);
    s.method("game_win_called", &GameManager::game_win_called);
    s.method("g_w_c", &GameManager::g_w_c);
    s.method("game_lost_called", &GameManager::game_lost_called);
    s.method("call_game_end", &GameManager::call_game_end);
}

void GameManager::ResetMatch() {
    // These are shared by the class and outlive the object, so a new level would otherwise begin
    // with the last one's result.
    is_game_ended = false;
    total_enemies_killed = 0;
    waves_completed = false;
}

void GameManager::Awake() { ResetMatch(); }

void GameManager::Start() { ResetMatch(); }

void GameManager::Update() {
    if (!waves_completed || engine::GameObject::FindWithTag("Enemy")) return;
    gameObject().SendMessageUpwards("make_controls_false");
    if (Fade_Manager_F* fade = fade_image.get()) fade->FadeToBlack(kWinFadeSeconds);
    // Cleared so that the fade is started once, not on every later frame.
    waves_completed = false;
}

void GameManager::game_win_called() { g_w_c(); }

void GameManager::g_w_c() {
    is_game_status = true;
    call_game_end();
}

void GameManager::game_lost_called() {
    is_game_status = false;
    call_game_end();
}

void GameManager::call_game_end() {
    is_game_ended = true;
    gameObject().SendMessageUpwards("game_ended", is_game_status);
}
