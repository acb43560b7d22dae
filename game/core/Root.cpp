#include "game/core/Root.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "game/core/EffectController.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"
#include "game/online/MasterInfo.h"
#include "game/profile/ProfileManager.h"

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

std::string Root::ReadRegionCode(const EnvLookup& env) {
    if (auto region = env(REGION_VARIABLE); region && !region->empty()) return *region;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto locale = env(variable); locale && !locale->empty()) return RegionOfLocale(*locale);
    return {};
}

void Root::Awake() {
    Engine& engine = Engine::Current();
    StaticValue::RegisterLayers();
    if (auto opened = ProfileManager::Init(engine.settings(), ProfileSecrets::FromEnvironment(env_)); !opened)
        profileError_ = opened.error();
    // The screen stays awake while the game runs (only a window has a screen saver to hold off).
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_DisableScreenSaver();
    engine.SetTargetFrameRate(60);
    // Nothing pauses the loop when the window loses focus: the game keeps
    // running in the background as it should.
    regionCode = ReadRegionCode(env_);
    isInEU = std::find(EU.begin(), EU.end(), regionCode) != EU.end();

    // The run-wide services, each keeping itself through scene loads.
    SoundManager::Instance();
    EffectController::Instance();
    SceneFading::Instance();
    Popup::Instance();
    if (!MasterInfo::Current()) GameObject::Create("MasterInfo")->AddComponent<MasterInfo>();
}

void Root::Start() {
    if (!profileError_.empty()) {
        // Playing on without the profile would lose the player's progress.
        DebugCustom::LogError("the profile could not be opened: " + profileError_);
        Popup::Instance().Show("The profile could not be opened: " + profileError_, PROFILE_FAILED_TITLE,
                               PopupType::Ok, [] { Engine::Current().Quit(); });
        return;
    }
    const std::string consent = Engine::Current().settings().Get(KEY_USER_CONSENT, "");
    if (!isInEU || !consent.empty()) {
        LoadNextScene();
        return;
    }
    std::string next = nextScene;
    Popup::Instance().ShowPrivacy([next] {
        if (!Engine::Current().scenes().LoadScene(next))
            DebugCustom::LogError("no scene named '" + next + "'");
    });
}

void Root::LoadNextScene() {
    if (!Engine::Current().scenes().LoadScene(nextScene))
        DebugCustom::LogError("no scene named '" + nextScene + "' to start with");
}

}  // namespace zivad
