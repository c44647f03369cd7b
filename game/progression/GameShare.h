#pragma once
// The scene's share component. On a phone it hands the title, subject and text to the
// system's share sheet; on a desktop the share service puts the text on the clipboard,
// and a short notice on screen tells the player so.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameShare : public engine::Behaviour {
    ALLEY_COMPONENT(GameShare, Behaviour)

public:
    // Shown for shown_seconds of real time after a desktop share.
    engine::Ref<engine::GameObject> notice;
    float shown_seconds = 2.5f;

    static constexpr const char* kSubject = "Real awesome game";
    static constexpr const char* kTextStart = "Try this game as a challenge ";

    void share();
    void Update() override;

    // The share component of the current scene, or null.
    static GameShare* Find();

private:
    float hideAt_ = -1.0f;
};
