#pragma once
// The four remote settings of the advert layer: fetched when the component
// starts, activated on success, otherwise left at their defaults (empty).
// Nothing in the game acts on them yet.
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace zivad {

class RemoteSettingsBackend {
public:
    struct FetchResult {
        bool ok = false;
        std::map<std::string, std::string, std::less<>> values;
        std::string error;  // why it failed
    };
    virtual ~RemoteSettingsBackend() = default;
    // Calls done exactly once, at once or later on the main thread.
    virtual void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchResult)> done) = 0;
};

// Reads FILE_NAME in the data folder: a JSON object whose members are the
// settings (texts; numbers and true/false count as their text). No file means
// nothing is set remotely and is a success; a file that is not such an object
// is a failure naming it.
class LocalRemoteSettingsBackend final : public RemoteSettingsBackend {
public:
    static constexpr const char* FILE_NAME = "remote_config.json";
    explicit LocalRemoteSettingsBackend(const std::filesystem::path& dataDir) : path_(dataDir / FILE_NAME) {}
    void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchResult)> done) override;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class RemoteSettings : public Component {
public:
    static constexpr const char* KEY_REWARDED_ANDROID = "rewarded_android";
    static constexpr const char* KEY_REWARDED_IOS = "rewarded_ios";
    static constexpr const char* KEY_INTERSTITIAL_ANDROID = "interstitial_android";
    static constexpr const char* KEY_INTERSTITIAL_IOS = "interstitial_ios";
    static constexpr std::array<const char*, 4> KEYS{KEY_REWARDED_ANDROID, KEY_REWARDED_IOS,
                                                     KEY_INTERSTITIAL_ANDROID, KEY_INTERSTITIAL_IOS};

    // Without a backend nothing is fetched and the defaults stay.
    explicit RemoteSettings(std::shared_ptr<RemoteSettingsBackend> backend = nullptr);

    // Sets the defaults and fetches with a cache expiry of zero.
    void Start() override;

    // The active value; "" for a key that has none.
    const std::string& GetString(std::string_view key) const;
    bool isActivated() const { return isActivated_; }
    // Runs after each fetch ends: whether it succeeded and whether activating
    // it changed any value.
    std::function<void(bool ok, bool changed)> onFetched;

private:
    void OnFetched(RemoteSettingsBackend::FetchResult result);

    std::shared_ptr<RemoteSettingsBackend> backend_;
    std::map<std::string, std::string, std::less<>> values_;
    bool isActivated_ = false;
};

}  // namespace zivad
