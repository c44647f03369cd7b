#pragma once
// A small label that tells the player, for as long as it holds, that progress is not being
// saved: the disk refuses the writes, or another copy of the game owns the saved progress.
// It sits on the object of the label's Text and shows that Text only then.
#include <string>

#include "engine/core/Behaviour.h"

class SavingNotice : public engine::Behaviour {
    ALLEY_COMPONENT(SavingNotice, Behaviour)

public:
    std::string not_saving_text = "PROGRESS IS NOT BEING SAVED";
    std::string in_use_text = "SAVED PROGRESS IN USE BY ANOTHER COPY OF THE GAME: NOT SAVING";

    void Awake() override;
    void Update() override;
};
