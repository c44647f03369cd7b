/*
 * Tracks enabled listeners in one static list, newest last, from which Current picks the last
 * after dropping references that have gone null.
 */
#include "engine/audio/AudioListener.h"

#include <vector>

#include "engine/core/Schema.h"

namespace engine {
namespace {
std::vector<Ref<AudioListener>>& Enabled() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}
}  // namespace

ALLEY_TYPE(AudioListener)
void AudioListener::Describe(Schema<AudioListener>&) {}

AudioListener* AudioListener::Current() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<AudioListener>& r) { return !r; });
    return list.empty() ? nullptr : list.back().get();
}

void AudioListener::OnEnable() {
    // Erasing first avoids duplicates and moves a listener enabled again to the back.
    std::erase(Enabled(), Ref<AudioListener>(this));
    Enabled().push_back(this);
}

void AudioListener::OnDisable() { std::erase(Enabled(), Ref<AudioListener>(this)); }

}  // namespace engine
