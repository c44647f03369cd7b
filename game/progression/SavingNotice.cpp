/*
 * Polls the preference store for a saving problem and shows a notice for a limited real time after
 * the problem changes. Three members carry the state between frames: told_ is the kind last seen,
 * toldAt_ the time it was first seen, and worded_ whether the label already has the wording for
 * it.
 */
#include "game/progression/SavingNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language_Changer_Manager.h"

ALLEY_TYPE(SavingNotice)

void SavingNotice::Describe(engine::Schema<SavingNotice>& s) {
    s.field("notice", &SavingNotice::notice)
        .field("label", &SavingNotice::label)
        .field("not_saving_text", &SavingNotice::not_saving_text)
        .field("in_use_text", &SavingNotice::in_use_text)
        .field("shown_seconds", &SavingNotice::shown_seconds);
}

// Runs the first check at once, so the notice does not wait for the first frame to get its right
// state.
void SavingNotice::Awake() { Update(); }

// Checked every frame: saving can stop or resume at any commit.
void SavingNotice::Update() {
    const engine::PrefProblem problem = engine::PlayerPrefs::Problem();
    const float now = engine::Time::realtimeSinceStartup();
    if (problem != told_) {
        told_ = problem;
        toldAt_ = now;
        worded_ = false;
    }
    // Worded once per change: a translation looked up every frame would allocate every frame.
    if (engine::Text* text = label.get(); text && !worded_) {
        text->text = Language_Changer_Manager::Translate(problem == engine::PrefProblem::InUse ? in_use_text : not_saving_text);
        worded_ = true;
    }
    // With shown_seconds at 8, a problem first seen at second 100 is shown until second 108.
    const bool shown = problem != engine::PrefProblem::None && now - toldAt_ < shown_seconds;
    if (engine::GameObject* object = notice.get()) object->SetActive(shown);
}
