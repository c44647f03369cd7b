/*
 * Builds a JSON snapshot of a world by reading its clock, active scene, log and preferences, then
 * walking its objects and their components. Field values come from each field's own save function,
 * so a newly described field appears in the snapshot without a change here.
 */
#include "game/app/StateDump.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

using Json = nlohmann::ordered_json;

namespace {
Json ValueJson(const engine::PrefValue& v) {
    // The alternative held by the variant picks the JSON type, so a number stays a number and text
    // stays text.
    return std::visit([](const auto& x) { return Json(x); }, v);
}
}  // namespace

Json DumpState(engine::World& world) {
    Json out = Json::object();
    out["time"] = world.time().time;
    out["timeScale"] = world.time().timeScale;
    out["scene"] = world.scenes().activeSceneName();
    out["log"] = engine::Log::Lines();
    Json prefs = Json::object();
    for (const auto& [key, value] : engine::PlayerPrefs::All()) prefs[key] = ValueJson(value);
    out["prefs"] = prefs;
    Json objects = Json::array();
    for (const auto& o : world.objects()) {
        Json obj = Json::object();
        obj["name"] = o->name;
        obj["tag"] = o->tag();
        const std::string& layerName = engine::Layers::LayerToName(o->layer());
        // A layer without a name is written as its number, so readers must accept either a string
        // or an integer.
        obj["layer"] = layerName.empty() ? Json(o->layer()) : Json(layerName);
        obj["active"] = o->activeInHierarchy();
        const glm::vec3 p = o->transform().position();
        obj["position"] = Json::array({p.x, p.y, p.z});
        Json components = Json::object();
        for (const auto& c : o->components()) {
            // The transform is left out because its position is already written above; destroyed
            // components can still be in the list and are passed over.
            if (c.get() == &o->transform() || c->isDestroyed()) continue;
            Json fields = Json::object();
            // Going through text converts the saved value to the ordered JSON type used here.
            c->type().ForEachField([&](const engine::FieldInfo& f) { fields[f.name] = Json::parse(f.save(c.get()).dump()); });
            // A second component of the same type gets "#2", and so on.
            std::string key = c->type().name;
            for (int n = 2; components.contains(key); ++n) key = c->type().name + "#" + std::to_string(n);
            components[key] = fields;
        }
        obj["components"] = components;
        objects.push_back(obj);
    }
    out["objects"] = objects;
    return out;
}
