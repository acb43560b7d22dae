/*
 * Start seeds the known keys with empty texts, then the backend's result is merged over them; a
 * failed fetch leaves the map as it was. The local backend calls done before its Fetch returns, so
 * with it the merge and onFetched run inside Start, and onFetched must be set before that.
 */
#include "game/online/RemoteSettings.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Ref.h"

namespace zivad {

void LocalRemoteSettingsBackend::Fetch(std::chrono::seconds, std::function<void(FetchResult)> done) {
    FetchResult result;
    std::error_code ec;
    // A missing file leaves ec clear and ends as a success with no values; only a lookup that
    // itself fails sets ec and reports an error.
    if (!std::filesystem::exists(path_, ec)) {
        result.ok = !ec;
        if (ec) result.error = "cannot look for " + path_.string() + ": " + ec.message();
        return done(std::move(result));
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        result.error = "cannot read " + path_.string();
        return done(std::move(result));
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        result.error = path_.string() + " is not a JSON object";
        return done(std::move(result));
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string())
            result.values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            result.values[key] = value.dump();
        else {
            // One null, array or nested object rejects the whole file, and the members already
            // copied are dropped so a failure carries no partial values.
            result.values.clear();
            result.error = path_.string() + ": \"" + key + "\" is not a text, number or true/false";
            return done(std::move(result));
        }
    }
    result.ok = true;
    done(std::move(result));
}

RemoteSettings::RemoteSettings(std::shared_ptr<RemoteSettingsBackend> backend)
    : backend_(std::move(backend)) {}

void RemoteSettings::Start() {
    for (const char* key : KEYS) values_[key] = "";
    if (!backend_) return;
    // The completion may come after this component is destroyed, so the lambda holds the guard by
    // value and tests it before using this.
    LifeGuard alive(this);
    backend_->Fetch(std::chrono::seconds{0}, [this, alive](RemoteSettingsBackend::FetchResult result) {
        if (alive.Alive()) OnFetched(std::move(result));
    });
}

void RemoteSettings::OnFetched(RemoteSettingsBackend::FetchResult result) {
    if (!result.ok) {
        std::fprintf(stderr, "zivad: remote settings fetch failed: %s\n", result.error.c_str());
        if (onFetched) onFetched(false, false);
        return;
    }
    bool changed = false;
    for (auto& [key, value] : result.values) {
        auto it = values_.find(key);
        // An unknown key counts as a change even when its text is empty; an empty text for a
        // seeded key does not. Keys absent from the result keep their values.
        if (it == values_.end() || it->second != value) {
            changed = true;
            values_[key] = std::move(value);
        }
    }
    isActivated_ = true;
    std::fprintf(stderr, "zivad: remote settings activated (%s), rewarded_android: \"%s\"\n",
                 changed ? "changed" : "unchanged", GetString(KEY_REWARDED_ANDROID).c_str());
    if (onFetched) onFetched(true, changed);
}

const std::string& RemoteSettings::GetString(std::string_view key) const {
    static const std::string none;
    auto it = values_.find(key);
    return it == values_.end() ? none : it->second;
}

}  // namespace zivad
