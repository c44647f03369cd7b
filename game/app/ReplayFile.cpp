/*
 * Turns a recorded match into JSON text and back. On the way out, Save calls ToJson, which builds
 * input entries with DeviceJson and HubJson, then lays the text out by hand. On the way in, Load
 * reads the document and passes it to Parse, where ParseOrThrow works through the fields with
 * small typed readers that throw Broken at the first bad one. Parse turns that into an error text,
 * so a caller gets a whole replay or none. Both directions spell the member names out as plain
 * strings, so a name changed on one side must change on the other.
 */
#include "game/app/ReplayFile.h"

#include <SDL.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/input/InputNames.h"

using engine::InputEvent;
using engine::Json;
using K = engine::InputEvent::Kind;

namespace {
// Compared before any other field is read, so an unrelated JSON document is refused for what it is
// and not for some missing member.
constexpr const char* kMagic = "alleybrawl";

// A malformed part of the file, with where it is.
struct Broken {
    // Complete message for the user: Parse copies it unchanged into its error argument.
    std::string why;
};

// The default stands for TouchCancel, since DeviceJson calls this for the four touch kinds only.
// ParseDevice reads the same four words back.
const char* TouchWord(K kind) {
    switch (kind) {
        case K::TouchDown: return "down";
        case K::TouchMove: return "move";
        case K::TouchUp: return "up";
        default: return "cancel";
    }
}

Json Pair(glm::vec2 v) { return Json::array({v.x, v.y}); }

Json KeyJson(int32_t code) {
    // By name where the name reads back as the same key; the number otherwise.
    const char* name = SDL_GetKeyName(code);
    // KeyCode accepts both forms. The round trip through InputNames matters because a name that
    // reads back as another key, or as none, would replay a different input.
    if (name && *name && engine::InputNames::Key(name) == code) return name;
    return code;
}

// The kind itself is not written: ParseDevice recovers it from which member is present. A new kind
// therefore needs a member name that no earlier test there would catch.
Json DeviceJson(const InputEvent& e) {
    Json j;
    switch (e.kind) {
        case K::Key: j = {{"key", KeyJson(e.code)}, {"down", e.down}}; break;
        case K::MouseButton: j = {{"mouse", e.code}, {"down", e.down}}; break;
        case K::MouseMove: j = {{"mouseMove", Pair(e.position)}}; break;
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: j = {{"touch", TouchWord(e.kind)}, {"finger", e.finger}, {"at", Pair(e.position)}}; break;
        // For an added pad the event's action field carries a text, stored under "added"; the
        // other pad kinds are told apart by "button", "axis" and "removed".
        case K::PadAdded: j = {{"pad", e.pad}, {"added", e.action}}; break;
        case K::PadButton: j = {{"pad", e.pad}, {"button", e.code}, {"down", e.down}}; break;
        case K::PadAxis: j = {{"pad", e.pad}, {"axis", e.code}, {"value", e.value}}; break;
        case K::PadRemoved: j = {{"pad", e.pad}, {"removed", true}}; break;
        case K::Action: j = {{"action", e.action}, {"state", e.state == engine::ActionState::Press ? "PRESS" : "RELEASE"}}; break;
        case K::Direction: j = {{"direction", Pair(e.position)}}; break;
    }
    return j;
}

// The "hub" member marks these entries apart from device ones, which also use "action" and
// "direction".
Json HubJson(const HubCall& c) {
    switch (c.kind) {
        case HubCall::Kind::Stick: return {{"hub", "stick"}, {"direction", Pair(c.direction)}};
        case HubCall::Kind::Press: return {{"hub", "press"}, {"action", c.action}};
        case HubCall::Kind::Release: return {{"hub", "release"}, {"action", c.action}};
    }
    return {};
}

// --- reading: each helper throws Broken naming the field -----------------------------

const Json& Field(const Json& j, const char* name, const std::string& where) {
    // The presence test has to come first: operator[] on a const JSON object must not be given a
    // missing key. The result refers into j, so j has to outlive it.
    if (!j.is_object() || !j.contains(name)) throw Broken{where + " has no \"" + name + "\""};
    return j[name];
}

// A floating-point T takes whole numbers too, so 1 is fine for "value", while an integer T refuses
// 1.0. Finiteness is tested after conversion to T, because a number that fits a double may not fit
// a float.
template <class T>
T Number(const Json& j, const char* name, const std::string& where) {
    const Json& v = Field(j, name, where);
    if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number() || !std::isfinite(v.get<T>())) throw Broken{where + ": \"" + name + "\" is not a number"};
    } else {
        if (!v.is_number_integer()) throw Broken{where + ": \"" + name + "\" is not a whole number"};
    }
    return v.get<T>();
}

bool Flag(const Json& j, const char* name, const std::string& where) {
    const Json& v = Field(j, name, where);
    if (!v.is_boolean()) throw Broken{where + ": \"" + name + "\" is not true or false"};
    return v.get<bool>();
}

std::string Text(const Json& j, const char* name, const std::string& where) {
    const Json& v = Field(j, name, where);
    if (!v.is_string()) throw Broken{where + ": \"" + name + "\" is not a string"};
    return v.get<std::string>();
}

glm::vec2 Vec2(const Json& j, const char* name, const std::string& where) {
    const Json& v = Field(j, name, where);
    // The size is checked before the elements are touched, so v[0] and v[1] exist by the time they
    // are tested.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw Broken{where + ": \"" + name + "\" is not [x, y]"};
    }
    const glm::vec2 p{v[0].get<float>(), v[1].get<float>()};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw Broken{where + ": \"" + name + "\" is out of range"};
    return p;
}

// The reverse of KeyJson: a number is taken as the code itself and a string is looked up. An
// unknown name falls through to the same error as a value of the wrong type.
int32_t KeyCode(const Json& j, const std::string& where) {
    const Json& v = Field(j, "key", where);
    if (v.is_number_integer()) return v.get<int32_t>();
    if (v.is_string()) {
        if (const auto code = engine::InputNames::Key(v.get<std::string>())) return *code;
    }
    throw Broken{where + ": \"key\" names no key"};
}

// The first member found in this order decides the kind, and the fields that kind needs are then
// required. Fields it does not use keep the defaults of InputEvent, and surplus members are
// ignored.
InputEvent ParseDevice(const Json& j, const std::string& where) {
    InputEvent e;
    if (j.contains("key")) {
        e.kind = K::Key;
        e.code = KeyCode(j, where);
        e.down = Flag(j, "down", where);
    } else if (j.contains("mouse")) {
        e.kind = K::MouseButton;
        e.code = Number<int32_t>(j, "mouse", where);
        e.down = Flag(j, "down", where);
    } else if (j.contains("mouseMove")) {
        e.kind = K::MouseMove;
        e.position = Vec2(j, "mouseMove", where);
    } else if (j.contains("touch")) {
        const std::string phase = Text(j, "touch", where);
        if (phase == "down") e.kind = K::TouchDown;
        else if (phase == "move") e.kind = K::TouchMove;
        else if (phase == "up") e.kind = K::TouchUp;
        else if (phase == "cancel") e.kind = K::TouchCancel;
        else throw Broken{where + ": \"touch\" is not down, move, up or cancel"};
        e.finger = Number<int64_t>(j, "finger", where);
        e.position = Vec2(j, "at", where);
    } else if (j.contains("pad")) {
        // All four pad kinds share "pad", so a second member has to settle which one it is.
        e.pad = Number<int32_t>(j, "pad", where);
        if (j.contains("added")) {
            e.kind = K::PadAdded;
            e.action = Text(j, "added", where);
        } else if (j.contains("button")) {
            e.kind = K::PadButton;
            e.code = Number<int32_t>(j, "button", where);
            e.down = Flag(j, "down", where);
        } else if (j.contains("axis")) {
            e.kind = K::PadAxis;
            e.code = Number<int32_t>(j, "axis", where);
            e.value = Number<float>(j, "value", where);
        } else if (j.contains("removed")) {
            e.kind = K::PadRemoved;
        } else {
            throw Broken{where + ": a pad change needs \"added\", \"button\", \"axis\" or \"removed\""};
        }
    } else if (j.contains("action")) {
        e.kind = K::Action;
        e.action = Text(j, "action", where);
        const std::string state = Text(j, "state", where);
        if (state != "PRESS" && state != "RELEASE") throw Broken{where + ": \"state\" is not PRESS or RELEASE"};
        e.state = state == "PRESS" ? engine::ActionState::Press : engine::ActionState::Release;
    } else if (j.contains("direction")) {
        e.kind = K::Direction;
        e.position = Vec2(j, "direction", where);
    } else {
        throw Broken{where + " is no input this game knows"};
    }
    return e;
}

// "direction" is demanded only for the stick and "action" only for press and release, matching
// what HubJson writes.
HubCall ParseHub(const Json& j, const std::string& where) {
    const std::string kind = Text(j, "hub", where);
    HubCall c;
    if (kind == "stick") {
        c.kind = HubCall::Kind::Stick;
        c.direction = Vec2(j, "direction", where);
    } else if (kind == "press" || kind == "release") {
        c.kind = kind == "press" ? HubCall::Kind::Press : HubCall::Kind::Release;
        c.action = Text(j, "action", where);
    } else {
        throw Broken{where + ": \"hub\" is not stick, press or release"};
    }
    return c;
}

ReplayFile ParseOrThrow(const Json& d) {
    if (!d.is_object() || !d.contains("replay") || d["replay"] != kMagic) throw Broken{"not a replay of this game"};
    // The version is settled before the remaining fields, so a recording with a different layout
    // is reported as another version and not as a file with something missing.
    const int version = Number<int>(d, "version", "the file");
    if (version != ReplayFile::kVersion) {
        throw Broken{"made by another version of the game (replay version " + std::to_string(version) +
                     ", this game plays version " + std::to_string(ReplayFile::kVersion) + ")"};
    }
    ReplayFile r;
    const Json& seed = Field(d, "seed", "the file");
    // The unsigned test refuses negative numbers and fractions while leaving the full 64-bit range
    // open to the seed.
    if (!seed.is_number_unsigned()) throw Broken{"the file: \"seed\" is not a whole number of zero or more"};
    r.seed = seed.get<uint64_t>();
    r.scene = Text(d, "scene", "the file");
    r.mode = Number<int>(d, "mode", "the file");
    r.level = Number<int>(d, "level", "the file");
    r.fixedDt = Number<double>(d, "fixedDt", "the file");
    // A step of zero or less would keep game time from moving forward.
    if (r.fixedDt <= 0.0) throw Broken{"the file: \"fixedDt\" is not above zero"};
    const Json& screen = Field(d, "screen", "the file");
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer()) {
        throw Broken{"the file: \"screen\" is not [width, height]"};
    }
    r.screenWidth = screen[0].get<int>();
    r.screenHeight = screen[1].get<int>();
    const Json& consent = Field(d, "consent", "the file");
    // Null leaves the optional empty, meaning that no answer was given; this differs from a
    // recorded false.
    if (consent.is_boolean()) r.consent = consent.get<bool>();
    else if (!consent.is_null()) throw Broken{"the file: \"consent\" is not true, false or null"};
    r.online = Flag(d, "online", "the file");
    r.prefs = Field(d, "prefs", "the file");
    if (!r.prefs.is_object()) throw Broken{"the file: \"prefs\" is not a map"};
    for (const auto& [key, value] : r.prefs.items()) {
        if (!value.is_number() && !value.is_string()) throw Broken{"the file: saved value \"" + key + "\" is not a number or text"};
    }
    // Read ahead of the inputs because their frame numbers are checked against it.
    r.frames = Number<int64_t>(d, "frames", "the file");
    const Json& input = Field(d, "input", "the file");
    if (!input.is_array()) throw Broken{"the file: \"input\" is not a list"};
    // Starting at zero also makes a negative first frame fail the order test below.
    int64_t last = 0;
    for (size_t i = 0; i < input.size(); ++i) {
        const std::string where = "input " + std::to_string(i);
        ReplayInput in;
        in.frame = Number<int64_t>(input[i], "f", where);
        // Equal frames are allowed, since several inputs can arrive in one frame, but going back
        // is not: the player walks the list once, forwards. With "frames" at 5400 the last usable
        // frame is 5399.
        if (in.frame < last || in.frame >= r.frames) throw Broken{where + ": frame " + std::to_string(in.frame) + " is out of order"};
        last = in.frame;
        // This must be tested before the device members. A hub stick entry also has "direction",
        // so ParseDevice would take it for a device direction, and a hub press would fail there
        // for want of "state".
        if (input[i].contains("hub")) {
            in.kind = ReplayInput::Kind::Hub;
            in.call = ParseHub(input[i], where);
            // ToJson leaves "through" out for a single call, so its absence means a run of one
            // frame.
            in.through = input[i].contains("through") ? Number<int64_t>(input[i], "through", where) : in.frame;
            if (in.through < in.frame || in.through >= r.frames) throw Broken{where + ": \"through\" is out of range"};
        } else if (input[i].contains("focus")) {
            in.kind = ReplayInput::Kind::Focus;
            in.focused = Flag(input[i], "focus", where);
        } else {
            // The kind is not set here because Device is the default of ReplayInput.
            in.device = ParseDevice(input[i], where);
        }
        r.input.push_back(std::move(in));
    }
    const Json& sums = Field(d, "checksums", "the file");
    if (!sums.is_array()) throw Broken{"the file: \"checksums\" is not a list"};
    for (const Json& s : sums) {
        uint64_t value = 0;
        int used = 0;
        // A value that is not a string becomes an empty text, which the length test then rejects
        // with the same message.
        const std::string text = s.is_string() ? s.get<std::string>() : std::string();
        // The %n count shows how far the scan got and is not part of sscanf's return value, hence
        // the comparison with 1. A 16-character text starting "12zz" converts, but stops after 2
        // characters and is refused.
        if (text.size() != 16 || std::sscanf(text.c_str(), "%16" SCNx64 "%n", &value, &used) != 1 || used != 16) {
            throw Broken{"the file: a checksum is not 16 hexadecimal digits"};
        }
        r.checksums.push_back(value);
    }
    const Json& results = Field(d, "results", "the file");
    if (!results.is_array()) throw Broken{"the file: \"results\" is not a list"};
    for (const Json& line : results) {
        if (!line.is_string()) throw Broken{"the file: a result is not a line of text"};
        r.results.push_back(line.get<std::string>());
    }
    return r;
}
}  // namespace

std::string ChecksumText(uint64_t checksum) {
    // Sixteen digits and the terminating null. Zero padding keeps the length fixed, as the reader
    // requires: 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, checksum);
    return text;
}

// Members are put in the form ParseOrThrow expects, with an unanswered consent as null and
// checksums as text.
Json ReplayFile::ToJson() const {
    Json input = Json::array();
    // The local array hides the member of the same name, so the member has to be reached through
    // this.
    for (const ReplayInput& in : this->input) {
        Json j = Json::object({{"f", in.frame}});
        switch (in.kind) {
            // The update call merges the members of the event into the object that already holds
            // "f".
            case ReplayInput::Kind::Device: j.update(DeviceJson(in.device)); break;
            case ReplayInput::Kind::Hub:
                j.update(HubJson(in.call));
                // Written only for a run longer than one frame: a stick held from frame 76 to 140
                // gets "through": 140, a single call gets nothing.
                if (in.through != in.frame) j["through"] = in.through;
                break;
            case ReplayInput::Kind::Focus: j["focus"] = in.focused; break;
        }
        input.push_back(std::move(j));
    }
    Json sums = Json::array();
    for (uint64_t s : checksums) sums.push_back(ChecksumText(s));
    return Json{{"replay", kMagic},
                {"version", kVersion},
                {"seed", seed},
                {"scene", scene},
                {"mode", mode},
                {"level", level},
                {"fixedDt", fixedDt},
                {"screen", Json::array({screenWidth, screenHeight})},
                {"consent", consent ? Json(*consent) : Json(nullptr)},
                {"online", online},
                {"prefs", prefs},
                {"frames", frames},
                {"input", std::move(input)},
                {"checksums", std::move(sums)},
                {"results", results}};
}

// Both exception types end here: Broken from the checks above, and Json::exception from the
// library's own conversions. On success error is left as it was.
std::optional<ReplayFile> ReplayFile::Parse(const Json& document, std::string& error) {
    try {
        return ParseOrThrow(document);
    } catch (const Broken& b) {
        error = b.why;
    } catch (const Json::exception& e) {
        error = std::string("unreadable: ") + e.what();
    }
    return std::nullopt;
}

// A failure to read the file and a failure to accept its contents reach the caller the same way,
// as nothing plus a text in error.
std::optional<ReplayFile> ReplayFile::Load(const std::string& file, std::string& error) {
    Json document;
    try {
        document = engine::Content::ReadJson(file);
    } catch (const engine::ContentError& e) {
        error = e.what();
        return std::nullopt;
    }
    return Parse(document, error);
}

bool ReplayFile::Save(const std::string& file, std::string& error) const {
    // One input a line: small, and still readable in a text editor.
    std::ostringstream text;
    // Held in a variable because items() only refers to the object it walks, which must last as
    // long as the loop.
    const Json j = ToJson();
    text << "{";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
        text << (first ? "\n  " : ",\n  ") << Json(key).dump() << ": ";
        first = false;
        // An empty list takes the other branch and comes out as [] on one line.
        if (key == "input" && !value.empty()) {
            text << "[";
            for (size_t i = 0; i < value.size(); ++i) text << (i ? ",\n    " : "\n    ") << value[i].dump();
            text << "\n  ]";
        } else {
            text << value.dump();
        }
    }
    text << "\n}\n";
    // Binary mode keeps the line ends as written on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text.str();
    // Closing flushes what is still buffered, so the test after it sees a full disk as well as a
    // file that never opened.
    out.close();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}
