/*
 * Reads the promotion settings once from the content file and builds from them the single
 * PromotionConfig that Get hands out. The two overrides are kept apart from it and consulted on
 * every Get, so they may change at any time: a different base rebuilds the whole configuration,
 * while a different time-out only replaces one field. Missing or mistyped values end in a
 * ContentError that carries the path of the value.
 */
#include "game/promotion/PromotionConfig.h"

#include <optional>

#include "engine/core/Content.h"
#include "engine/core/ContentError.h"

namespace {

struct ConfigFile {
    std::string file;
    engine::Json doc;
};

const ConfigFile& File() {
    // Runs once. If it throws, the static stays uninitialised and the next call reads the file
    // again.
    static const ConfigFile file = [] {
        ConfigFile f{engine::Content::Path("config/promotion.json"), {}};
        f.doc = engine::Content::ReadJson(f.file);
        if (!f.doc.is_object()) throw engine::ContentError(f.file, "", "expected an object");
        return f;
    }();
    return file;
}

std::string ReadString(const engine::Json& object, const std::string& path, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) throw engine::ContentError(File().file, path + "/" + key, "missing");
    if (!it->is_string()) throw engine::ContentError(File().file, path + "/" + key, "expected a string");
    return it->get<std::string>();
}

// Server paths are appended directly to the base, so "host" must become "host/". An empty base
// stays empty.
std::string WithSlash(std::string base) {
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

PromotionConfig Build(const std::string& base) {
    const engine::Json& doc = File().doc;
    PromotionConfig c;
    c.localServer = base + ReadString(doc, "", "local_server");
    c.globalServer = base + ReadString(doc, "", "global_server");
    c.geolocation = base + ReadString(doc, "", "geolocation");
    c.androidStoreDetails = ReadString(doc, "", "android_store_details");
    c.iosStoreApp = ReadString(doc, "", "ios_store_app");
    const auto timeout = doc.find("timeout_seconds");
    if (timeout == doc.end() || !timeout->is_number() || timeout->get<double>() <= 0.0) {
        throw engine::ContentError(File().file, "/timeout_seconds", "expected a positive number");
    }
    c.timeoutSeconds = timeout->get<double>();
    const auto accounts = doc.find("accounts");
    if (accounts == doc.end() || !accounts->is_array()) throw engine::ContentError(File().file, "/accounts", "expected an array");
    for (size_t i = 0; i < accounts->size(); ++i) {
        const std::string path = "/accounts/" + std::to_string(i);
        const engine::Json& a = (*accounts)[i];
        if (!a.is_object()) throw engine::ContentError(File().file, path, "expected an object");
        PromotionAccount account;
        account.name = ReadString(a, path, "name");
        const std::string home = ReadString(a, path, "home");
        if (home != "local" && home != "global") throw engine::ContentError(File().file, path + "/home", "expected \"local\" or \"global\"");
        account.homeIsLocal = home == "local";
        account.moreGamesGlobal = base + ReadString(a, path, "more_games_global");
        account.moreGamesLocal = base + ReadString(a, path, "more_games_local");
        c.accounts.push_back(std::move(account));
    }
    return c;
}

std::optional<std::string>& BaseOverride() {
    static std::optional<std::string> base;
    return base;
}

double& TimeoutOverride() {
    // 0 stands for no override, which works because Build accepts only time-outs above 0.
    static double seconds = 0.0;
    return seconds;
}

}  // namespace

const PromotionConfig& PromotionConfig::Get() {
    static std::optional<std::string> builtFor;
    static PromotionConfig config;
    static double configuredTimeout = 0.0;
    const std::string base = BaseOverride() ? *BaseOverride() : WithSlash(ReadString(File().doc, "", "base"));
    // builtFor is empty before the first call, so even an empty base triggers a build. It is set
    // only after Build returns: if Build throws, the former configuration stays and the next call
    // tries again. A rebuild changes the same object in place, so callers should not hold
    // references to its accounts or strings across a change of base.
    if (builtFor != base) {
        config = Build(base);
        builtFor = base;
        configuredTimeout = config.timeoutSeconds;
    }
    // Worked out on every call from the saved file value: with 15 in the file, an override of 2
    // gives 2, and setting it back to 0 gives 15 again.
    config.timeoutSeconds = TimeoutOverride() > 0.0 ? TimeoutOverride() : configuredTimeout;
    return config;
}

void PromotionConfig::SetBaseOverride(std::string_view base) {
    if (base.empty()) {
        BaseOverride().reset();
    } else {
        BaseOverride() = WithSlash(std::string(base));
    }
}

void PromotionConfig::SetTimeoutOverride(double seconds) { TimeoutOverride() = seconds; }
