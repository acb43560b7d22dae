#include "game/core/Root.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Engine.h"
#include "game/core/EffectController.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"
#include "game/online/MasterInfo.h"
#include "game/online/RemoteSettings.h"
#include "game/profile/ProfileManager.h"
#include "game/store/IronSrcAdController.h"

namespace zivad {

Root::Root(EnvLookup env)
    : EU{"BE", "BG", "CZ", "DK", "DE", "EE", "IE", "EL", "ES", "FR", "HR", "IT", "CY", "LV",
         "LT", "LU", "HU", "MT", "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "UK"},
      env_(env ? std::move(env) : EnvLookup(SystemEnv)) {}

std::string Root::RegionOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view rest = locale.substr(underscore + 1);
    rest = rest.substr(0, rest.find_first_of(".@"));
    if (rest.size() < 2 || rest.size() > 3) return {};
    for (char c : rest)
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
    return std::string(rest);
}

std::string Root::ReadRegionCode(const EnvLookup& env, const std::optional<std::string>& regionOverride) {
    if (regionOverride) return *regionOverride;
    for (const char* variable : {"LC_ALL", "LANG"})
        if (auto locale = env(variable); locale && !locale->empty()) return RegionOfLocale(*locale);
    return {};
}

void Root::Awake() {
    Engine& engine = Engine::Current();
    StaticValue::RegisterLayers();
    std::vector<std::string> problems;
    const std::filesystem::path settingsFile =
        engine.config().dataDir.empty()
            ? std::filesystem::path()
            : std::filesystem::path(engine.config().dataDir) / ProfileSecrets::SETTINGS_FILE;
    const ProfileSecrets secrets = ProfileSecrets::Load(settingsFile, env_, &problems);
    for (const std::string& problem : problems) DebugCustom::LogError(problem);
    if (auto opened = ProfileManager::Init(engine.settings(), secrets); !opened)
        profileError_ = opened.error();
    // The screen stays awake while the game runs (only a window has a screen saver to hold off).
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_DisableScreenSaver();
    engine.SetTargetFrameRate(60);
    // Nothing pauses the loop when the window loses focus: the game keeps
    // running in the background as it should.

    // The run-wide services, each keeping itself through scene loads.
    SoundManager::Instance();
    EffectController::Instance();
    SceneFading::Instance();
    Popup::Instance();
    // Made now, so the first rewarded video of the run has had time to load.
    IronSrcAdController::Instance();
    if (!MasterInfo::Current()) GameObject::Create("MasterInfo")->AddComponent<MasterInfo>();
    if (!engine.config().dataDir.empty() && !engine.world().FindObjectOfType<RemoteSettings>()) {
        GameObject* remote = GameObject::Create("RemoteSettings");
        remote->AddComponent<RemoteSettings>(
            std::make_shared<LocalRemoteSettingsBackend>(std::filesystem::path(engine.config().dataDir)));
        GameObject::DontDestroyOnLoad(remote);
    }
}

void Root::Start() {
    // Read here, not in Awake, so that whoever adds Root can set the override first.
    regionCode = ReadRegionCode(env_, regionOverride);
    isInEU = std::find(EU.begin(), EU.end(), regionCode) != EU.end();
    if (!profileError_.empty()) {
        // Playing on without the profile would lose the player's progress.
        DebugCustom::LogError("the profile could not be opened: " + profileError_);
        if (unattended) {
            // Nobody could press the pop-up's button.
            Stop("the profile could not be opened: " + profileError_);
            return;
        }
        Popup::Instance().Show("The profile could not be opened: " + profileError_, PROFILE_FAILED_TITLE,
                               PopupType::Ok, [] { Engine::Current().Quit(); });
        return;
    }
    const std::string consent = Engine::Current().settings().Get(KEY_USER_CONSENT, "");
    if (!isInEU || !consent.empty()) {
        LoadNextScene();
        return;
    }
    if (unattended && consentAnswer == Consent::None) {
        Stop("region " + regionCode +
             " needs the privacy answer and a headless run cannot ask for it: pass "
             "--consent personalized or --consent non-personalized");
        return;
    }
    std::string next = nextScene;
    Popup& popup = Popup::Instance();
    popup.ShowPrivacy([next] {
        if (!Engine::Current().scenes().LoadScene(next))
            DebugCustom::LogError("no scene named '" + next + "'");
    });
    // The same answer the buttons give, stored and flushed the same way.
    if (unattended) {
        if (consentAnswer == Consent::Personalized)
            popup.PrivacyAgree();
        else
            popup.PrivacyDisagree();
    }
}

void Root::Stop(const std::string& message) {
    if (onStop) {
        onStop(EXIT_CANNOT_START, message);
        return;
    }
    DebugCustom::LogError(message);
    Engine::Current().Quit();
}

void Root::LoadNextScene() {
    if (!Engine::Current().scenes().LoadScene(nextScene))
        DebugCustom::LogError("no scene named '" + nextScene + "' to start with");
}

}  // namespace zivad
