#pragma once
// What the music and sound toggles of the menu and the HUD do alike: flip the muted flag,
// save it ("yes" muted, "no" on) and have the button show the matching picture.
namespace engine {
class GameObject;
}

void FlipSoundToggle(bool& muted, const char* key, engine::GameObject* button, const char* pictureMessage);
