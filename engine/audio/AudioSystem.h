#pragma once
// Holds the one audio device every source plays through. The app opens the mixer for the
// window; headless runs and tests use the null device, which is also what plays until
// anything else is set.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

class AudioSystem {
public:
    static AudioDevice& Device();
    // The current device when it is the null device, else null (for tests and the dump).
    static NullAudioDevice* NullDevice();

    // Replaces the device with a fresh null device and returns it.
    static NullAudioDevice& UseNullDevice();
    // Opens the SDL mixer; if audio cannot open, one log line and the null device.
    // True when the mixer is in use.
    static bool UseMixer();
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    // Closes the device (the mixer releases SDL audio) and falls back to a null device.
    static void Shutdown();

    // The clock voices are timed by: the current world's unscaled seconds since start
    // (sound keeps playing while the game's time scale is 0), or 0 with no world.
    static double Now();
};

}  // namespace engine
