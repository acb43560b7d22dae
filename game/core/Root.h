#pragma once
// The entry object: opens the profile, sets the frame rate, starts the
// run-wide services, asks for privacy consent where the region needs it and
// hands over to the login scene.
//
// The region is the one given on the command line (regionOverride), else the
// territory of the device's locale: the first set of LC_ALL and LANG
// ("en_GB.UTF-8" gives "GB"). The consent list names Greece "EL" and the
// United Kingdom "UK" and compares exactly, so locale territories "GR" and
// "GB" do not match it.
//
// Without a window nobody can press the prompt's buttons: an unattended run
// answers it with consentAnswer, and without one stops (onStop) rather than
// wait forever.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/DataDir.h"

namespace zivad {

class Root : public Component {
public:
    static constexpr const char* KEY_USER_CONSENT = "user_consent";
    static constexpr const char* PROFILE_FAILED_TITLE = "CANNOT START";
    // The exit code of a headless run that cannot go on by itself.
    static constexpr int EXIT_CANNOT_START = 2;

    // How a headless run answers the privacy prompt.
    enum class Consent { None, Personalized, NonPersonalized };

    // Scene data: the scene after start-up.
    std::string nextScene = "Login";
    // Regions that need the privacy prompt, in this order.
    std::vector<std::string> EU;
    bool isInEU = false;
    std::string regionCode;
    // Set: the region, as written, instead of the locale's.
    std::optional<std::string> regionOverride;
    // Nobody at the controls (a headless run): pop-ups cannot be answered.
    bool unattended = false;
    // The privacy answer of an unattended run.
    Consent consentAnswer = Consent::None;
    // An unattended run that cannot go on: the exit code and why. Unset: the
    // reason is logged and the engine quits.
    std::function<void(int exitCode, const std::string& message)> onStop;

    explicit Root(EnvLookup env = SystemEnv);

    void Awake() override;
    void Start() override;

    // The locale's territory, or "" ("C", "POSIX", no territory, or anything
    // that is not two to three letters or digits).
    static std::string RegionOfLocale(std::string_view locale);
    // The override when set, else the territory of the first non-empty of
    // LC_ALL and LANG.
    static std::string ReadRegionCode(const EnvLookup& env,
                                      const std::optional<std::string>& regionOverride = std::nullopt);

    // Why the profile did not open; empty when it did.
    const std::string& profileError() const { return profileError_; }

private:
    void LoadNextScene();
    void Stop(const std::string& message);

    EnvLookup env_;
    std::string profileError_;
};

}  // namespace zivad
