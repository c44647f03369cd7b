/*
 * Reads a JSON text of controls onto existing bindings, and writes such a text from them. Apply
 * parses the whole text first, then Reader walks the sections and finds the lists to overwrite
 * through ControlSlots, so text that does not parse changes nothing. Each list is fully converted
 * before it replaces the old one, which is how a bad entry leaves its own control alone while the
 * others still load. Offsets into the text are passed down beside the JSON values, only so that a
 * report can name a line.
 */
#include "engine/input/BindingFile.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "engine/core/Content.h"
#include "engine/core/JsonTextPosition.h"
#include "engine/core/Log.h"
#include "engine/input/ControlSlots.h"
#include "engine/input/InputNames.h"

namespace engine {

namespace {

size_t KeyOffset(std::string_view text, std::string_view key, size_t from) {
    return JsonTextPosition::KeyOffset(text, key, from);
}

class Reader {
public:
    // Holds references and a view, so the bindings, the text and the file name must outlive the
    // reader.
    Reader(InputBindings& bindings, std::string_view text, const std::string& file)
        : bindings_(bindings), text_(text), file_(file) {}

    void Report(size_t offset, const std::string& reason) const {
        Log::Warning("INPUT: " + file_ + ":" + std::to_string(JsonTextPosition::LineAt(text_, offset)) + ": " + reason);
    }

    // A list of names, or one name, each turned into a code by lookup.
    template <class T, class Lookup>
    std::optional<std::vector<T>> Codes(const Json& j, Lookup lookup) const {
        // A single name is wrapped in an array and goes through the same checks as a list.
        if (j.is_string()) return Codes<T>(Json::array({j}), lookup);
        if (!j.is_array()) return std::nullopt;
        std::vector<T> out;
        for (const Json& name : j) {
            if (!name.is_string()) return std::nullopt;
            const auto code = lookup(name.get<std::string>());
            // One bad name gives up the whole list, so a caller never gets half of it. An empty
            // array is valid and gives an empty list, which unbinds.
            if (!code) return std::nullopt;
            out.push_back(static_cast<T>(*code));
        }
        return out;
    }

    void Control(const std::string& name, const Json& j, size_t at, bool side) {
        ControlSlots::Slot slot = ControlSlots::Find(bindings_, name);
        // Null keys mean the name was not found. A slot without triggers is a direction side, so
        // "up" under "actions" is refused, and so is an action's name under "direction".
        if (!slot.keys || side != (slot.triggers == nullptr)) {
            Report(at, "no control named '" + name + "'; ignored");
            return;
        }
        if (!j.is_object()) {
            Report(at, name + ": expected {\"keys\": [...], \"gamepad\": [...]}; the game's own keys are kept");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            // An unknown entry is only reported; "keys" and "gamepad" beside it are still read.
            if (it.key() != "keys" && it.key() != "gamepad") Report(KeyOffset(text_, it.key(), at), name + ": unknown entry '" + it.key() + "'; ignored");
        }
        if (j.contains("keys")) {
            if (auto keys = Codes<int32_t>(j["keys"], InputNames::Key)) *slot.keys = *keys;
            else Report(KeyOffset(text_, "keys", at), name + ": a key name is unknown; its keys are kept");
        }
        if (j.contains("gamepad")) Gamepad(name, j["gamepad"], slot, KeyOffset(text_, "gamepad", at));
    }

    void Gamepad(const std::string& name, const Json& j, ControlSlots::Slot& slot, size_t at) {
        std::vector<int> buttons;
        std::vector<int> triggers;
        // The lookup hands each name back unchanged, so Codes only checks the shape here. The
        // names are sorted into buttons and triggers below, which one lookup could not do.
        const auto names = Codes<std::string>(j, [](const std::string& s) { return std::optional<std::string>(s); });
        bool ok = names.has_value();
        for (size_t i = 0; ok && i < names->size(); ++i) {
            const std::string& s = (*names)[i];
            // Button names are tried first. An axis name passes only if it is a trigger and the
            // slot has a trigger list, so "righttrigger" fails for "up" and a stick axis fails
            // everywhere.
            if (auto b = InputNames::GamepadButton(s)) {
                buttons.push_back(*b);
            } else if (auto ax = InputNames::GamepadAxis(s);
                       ax && slot.triggers && (*ax == SDL_CONTROLLER_AXIS_TRIGGERLEFT || *ax == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
                triggers.push_back(*ax);
            } else {
                ok = false;
            }
        }
        if (!ok) {
            Report(at, name + ": a gamepad button name is unknown; its buttons are kept");
            return;
        }
        *slot.buttons = buttons;
        // Both pad lists are replaced together, so "gamepad": ["x"] also removes the triggers the
        // action had.
        if (slot.triggers) *slot.triggers = triggers;
    }

    void Section(const Json& doc, const char* key, bool sides) {
        if (!doc.contains(key)) return;
        const size_t at = KeyOffset(text_, key, 0);
        const Json& section = doc[key];
        if (!section.is_object()) {
            Report(at, std::string("\"") + key + "\" should hold one entry per control; ignored");
            return;
        }
        // The section's own offset is passed as the start for finding each control, so a report
        // points into this section and not at an earlier use of the name.
        for (auto it = section.begin(); it != section.end(); ++it) Control(it.key(), it.value(), KeyOffset(text_, it.key(), at), sides);
    }

private:
    InputBindings& bindings_;
    std::string_view text_;
    const std::string& file_;
};

// ["W", "Up"]: a list as a person writes it.
std::string Names(const std::vector<std::string>& names) {
    std::string out = "[";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + Json(names[i]).dump();
    return out + "]";
}

std::string Entry(const ControlSlots::Slot& s) {
    std::vector<std::string> keys;
    for (int32_t k : *s.keys) keys.push_back(InputNames::KeyName(k));
    std::vector<std::string> pad;
    for (int b : *s.buttons) pad.push_back(InputNames::GamepadButtonName(b));
    if (s.triggers) {
        for (int t : *s.triggers) pad.push_back(InputNames::GamepadAxisName(t));
    }
    return "{\"keys\": " + Names(keys) + ", \"gamepad\": " + Names(pad) + "}";
}

// These names must agree with the sides ControlSlots knows, or Write would put a side under
// "actions", where Control refuses it.
bool IsSide(const std::string& control) { return control == "up" || control == "down" || control == "left" || control == "right"; }

}  // namespace

void BindingFile::Apply(InputBindings& bindings, std::string_view text, const std::string& file) {
    Reader reader(bindings, text, file);
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from 1 and the line lookup from 0. The test keeps a position of
        // 0 from wrapping around to a huge offset.
        reader.Report(e.byte > 0 ? e.byte - 1 : 0, "not readable JSON; the game's own keys are used");
        return;
    }
    if (!doc.is_object()) {
        reader.Report(0, "expected {\"actions\": {...}, \"direction\": {...}}; the game's own keys are used");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "actions" && it.key() != "direction") reader.Report(KeyOffset(text, it.key(), 0), "unknown entry '" + it.key() + "'; ignored");
    }
    reader.Section(doc, "actions", false);
    reader.Section(doc, "direction", true);
    // Comes after both sections, so actions that share another's controls pick up the final lists.
    bindings.ResolveShared();
}

std::string BindingFile::Write(const InputBindings& bindings, const std::vector<std::string>& controls) {
    // Find takes bindings it may change, but the slots are only read here.
    InputBindings& b = const_cast<InputBindings&>(bindings);
    std::string out = "{\n";
    for (const bool sides : {false, true}) {
        std::vector<std::string> lines;
        for (const std::string& c : controls) {
            const ControlSlots::Slot s = ControlSlots::Find(b, c);
            // Names that are no control of these bindings are skipped.
            if (s.keys && IsSide(c) == sides) lines.push_back("    " + Json(c).dump() + ": " + Entry(s));
        }
        if (lines.empty()) continue;
        // The text starts as "{\n", two characters, so anything longer means a section was already
        // written and needs a comma after it.
        if (out.size() > 2) out += ",\n";
        out += std::string("  \"") + (sides ? "direction" : "actions") + "\": {\n";
        // The last line gets no comma, since JSON allows none before a closing brace.
        for (size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
        out += "  }";
    }
    return out + "\n}\n";
}

}  // namespace engine
