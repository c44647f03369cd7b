/*
 * Keeps the process's audio device in a function-local static and swaps it on request. Each path
 * that replaces the device ends with a real object in the slot, a null device at worst, so
 * Device() can dereference it without a check.
 */
#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioSystem::Device() { return *Slot(); }

NullAudioDevice* AudioSystem::NullDevice() { return dynamic_cast<NullAudioDevice*>(Slot().get()); }

NullAudioDevice& AudioSystem::UseNullDevice() {
    auto device = std::make_unique<NullAudioDevice>();
    NullAudioDevice& ref = *device;
    // Moving the pointer leaves the object where it is, so ref still names the device now in the
    // slot. It goes stale when the device is next replaced.
    SetDevice(std::move(device));
    return ref;
}

bool AudioSystem::UseMixer() {
    // The old device must let go of SDL audio before the mixer opens it again.
    Slot() = std::make_unique<NullAudioDevice>();
    std::string error;
    std::unique_ptr<MixerAudioDevice> mixer = MixerAudioDevice::Open(&error);
    // The null device put in the slot above is what stays in use here.
    if (!mixer) {
        Log::Warning("AUDIO: cannot open audio output (" + error + "); playing silently");
        return false;
    }
    Log::Info("AUDIO: mixer open at " + std::to_string(mixer->outputRate()) + " Hz, " +
              std::to_string(mixer->outputChannels()) + " channels");
    Slot() = std::move(mixer);
    return true;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    Slot().reset();
    Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioSystem::Shutdown() { UseNullDevice(); }

double AudioSystem::Now() { return World::HasCurrent() ? World::Current().time().realtimeSinceStartup : 0.0; }

}  // namespace engine
