#pragma once
// A small notice that tells the player once that progress is not being saved: the disk
// refuses the writes, or another copy of the game owns the saved progress. It shows its
// notice object for shown_seconds of real time from when the trouble starts (or turns
// into the other kind), so it is read on the tap panel and then leaves the street clear.
// It sits on an object that stays active.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SavingNotice : public engine::Behaviour {
    ALLEY_COMPONENT(SavingNotice, Behaviour)

public:
    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Text> label;
    std::string not_saving_text = "PROGRESS IS NOT BEING SAVED";
    std::string in_use_text = "ANOTHER COPY OF THE GAME IS USING THE SAVED PROGRESS: THIS ONE IS NOT SAVING";
    float shown_seconds = 8.0f;

    void Awake() override;
    void Update() override;

private:
    engine::PrefProblem told_ = engine::PrefProblem::None;
    float toldAt_ = 0.0f;
    bool worded_ = false;
};
