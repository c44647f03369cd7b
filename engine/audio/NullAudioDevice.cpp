/*
 * Simulates playback by times alone: a voice is a record with a start, an end and a possible stop,
 * and whether it sounds is worked out from the caller's clock when asked. Play appends records
 * with rising voice numbers, and removal keeps their order, which the binary search in Find relies
 * on.
 */
#include "engine/audio/NullAudioDevice.h"

#include <limits>

namespace engine {
namespace {
// A long headless run must not grow the record without bound.
constexpr size_t kMaxRecords = 20000;

// The end is exclusive: a 0.5 s clip started at 2.0 is live at 2.4 and finished at 2.5. A loop
// lives until it is stopped.
bool Live(const PlayRecord& r, double now) { return r.stopTime < 0.0 && (r.loop || now < r.endTime); }
}  // namespace

NullAudioDevice::NullAudioDevice() { plays_.reserve(kMaxRecords); }

VoiceId NullAudioDevice::Play(const VoiceRequest& request, double now) {
    if (!request.clip || request.clip->sampleCount() == 0) return kNoVoice;
    Trim(now);
    PlayRecord r;
    r.voice = nextVoice_++;
    r.clip = request.clip->name();
    r.source = request.source;
    r.startTime = now;
    r.endTime = request.loop ? std::numeric_limits<double>::infinity() : now + request.clip->length();
    r.volume = request.volume;
    r.pan = request.pan;
    r.spatialBlend = request.spatialBlend;
    r.loop = request.loop;
    r.group = request.group;
    plays_.push_back(std::move(r));
    return plays_.back().voice;
}

void NullAudioDevice::Stop(VoiceId voice, double now) {
    PlayRecord* r = FindMutable(voice);
    // A voice that has already run out keeps its negative stopTime, so a set stopTime marks a
    // voice that was cut short.
    if (r && Live(*r, now)) r->stopTime = now;
}

void NullAudioDevice::StopAll(double now) {
    for (PlayRecord& r : plays_) {
        if (Live(r, now)) r.stopTime = now;
    }
}

bool NullAudioDevice::IsPlaying(VoiceId voice, double now) const {
    const PlayRecord* r = Find(voice);
    return r && Live(*r, now);
}

void NullAudioDevice::SetVoiceMix(VoiceId voice, float volume, float pan) {
    if (PlayRecord* r = FindMutable(voice)) {
        r->volume = volume;
        r->pan = pan;
    }
}

// The result points into plays_, so a later Play or ClearRecord can leave it stale.
const PlayRecord* NullAudioDevice::Find(VoiceId voice) const {
    // Voices are numbered in play order, so a record's place follows from its number,
    // except that a trim may have taken finished records from anywhere before it.
    if (plays_.empty() || voice < plays_.front().voice || voice > plays_.back().voice) return nullptr;
    // Searches for the first record numbered no lower than voice. With records 3, 5 and 9, voice 5
    // lands on index 1 and matches, while voice 6 lands on 9 and gives null.
    size_t lo = 0, hi = plays_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (plays_[mid].voice < voice) lo = mid + 1;
        else hi = mid;
    }
    return lo < plays_.size() && plays_[lo].voice == voice ? &plays_[lo] : nullptr;
}

PlayRecord* NullAudioDevice::FindMutable(VoiceId voice) { return const_cast<PlayRecord*>(Find(voice)); }

const PlayRecord* NullAudioDevice::LastPlayOf(std::string_view clip) const {
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it) {
        if (it->clip == clip) return &*it;
    }
    return nullptr;
}

int NullAudioDevice::CountPlays(std::string_view clip) const {
    int n = 0;
    for (const PlayRecord& r : plays_) n += r.clip == clip ? 1 : 0;
    return n;
}

std::vector<const PlayRecord*> NullAudioDevice::Playing(double now) const {
    std::vector<const PlayRecord*> out;
    for (const PlayRecord& r : plays_) {
        if (Live(r, now)) out.push_back(&r);
    }
    return out;
}

void NullAudioDevice::ClearRecord(double now) {
    std::erase_if(plays_, [now](const PlayRecord& r) { return !Live(r, now); });
}

void NullAudioDevice::Trim(double now) {
    if (plays_.size() < kMaxRecords) return;
    // Finished voices in the older half go; live ones (loops above all) must stay answerable.
    const size_t half = plays_.size() / 2;
    size_t kept = 0;
    for (size_t i = 0; i < plays_.size(); ++i) {
        // With 20000 records and 3 live loops in the older half, 10003 remain.
        if (i < half && !Live(plays_[i], now)) continue;
        // Shifting down in place keeps the records in voice order; the check avoids moving a
        // record onto itself.
        if (kept != i) plays_[kept] = std::move(plays_[i]);
        ++kept;
    }
    plays_.resize(kept);
}

}  // namespace engine

