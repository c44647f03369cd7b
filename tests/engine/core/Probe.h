#pragma once
// A behaviour that records its callbacks, the messages it receives and its fields.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Schema.h"

namespace probe {

enum class Mood { Calm, Angry };
inline constexpr auto EnumEntries(Mood) { return std::array{std::pair{"Calm", Mood::Calm}, std::pair{"Angry", Mood::Angry}}; }

// Every probe appends "<name>.<Callback>" here, so a test can read the global order.
std::vector<std::string>& Journal();

class Probe : public engine::Behaviour {
    ALLEY_COMPONENT(Probe, Behaviour)

public:
    std::string label = "probe";
    int count = 0;
    float speed = 1.0f;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
    std::vector<int> numbers;
    Mood mood = Mood::Calm;
    // Optional actions run inside Update, for tests of changes made during a walk.
    std::function<void(Probe&)> onUpdate;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() { Note("Ping"); }
    void Add(int n) { count += n; Note("Add(" + std::to_string(n) + ")"); }
    void Say(const std::string& s) { Note("Say(" + s + ")"); }

    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

}  // namespace probe
