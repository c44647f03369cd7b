#include "game/progression/SavingNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

ALLEY_TYPE(SavingNotice)

void SavingNotice::Describe(engine::Schema<SavingNotice>& s) {
    s.field("not_saving_text", &SavingNotice::not_saving_text).field("in_use_text", &SavingNotice::in_use_text);
}

void SavingNotice::Awake() { Update(); }

// Checked every frame: saving can stop or resume at any commit.
void SavingNotice::Update() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) return;
    const engine::PrefProblem problem = engine::PlayerPrefs::Problem();
    label->SetEnabled(problem != engine::PrefProblem::None);
    label->text = problem == engine::PrefProblem::InUse ? in_use_text : not_saving_text;
}
