#pragma once
// A mono sound held in memory as float samples in [-1, 1]; an asset ("@audio/punch1"
// synthesises content/audio/punch1.json on first use). Clips are immutable once made and
// shared by every source that plays them. A loaded clip knows its length at once but
// synthesises its samples only when they are first read: a scene names dozens of sounds,
// and a headless run, whose null device needs only lengths, never renders one.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // Samples made by render on first use; it must return exactly sampleCount samples.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, std::function<std::vector<float>()> render);

    // The asset loader for "audio/<name>" keys; throws ContentError for a bad definition.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& key);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const;
    size_t sampleCount() const { return sampleCount_; }
    // Length in seconds.
    float length() const;

    // Largest absolute sample value, and the same in dBFS (-inf for silence).
    float Peak() const;
    float PeakDb() const;
    // Root mean square level of the whole clip.
    float Rms() const;

    // 16-bit signed samples, rounded and clamped.
    std::vector<int16_t> ToInt16() const;

private:
    std::string name_;
    int sampleRate_ = 44100;
    size_t sampleCount_ = 0;
    // Main thread only, like every asset.
    mutable std::function<std::vector<float>()> render_;
    mutable std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
