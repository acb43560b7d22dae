#pragma once
// The entry object: opens the profile, sets the frame rate, starts the
// run-wide services, asks for privacy consent where the region needs it and
// hands over to the login scene.
//
// The region is the territory of the device's locale: the first set of
// LC_ALL, LC_MESSAGES and LANG ("de_DE.UTF-8" gives "DE"); ZIVAD_REGION, when
// set, replaces it as written. The consent list names Greece "EL" and the
// United Kingdom "UK" and compares exactly, so locale territories "GR" and
// "GB" do not match it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/DataDir.h"

namespace zivad {

class Root : public Component {
public:
    static constexpr const char* REGION_VARIABLE = "ZIVAD_REGION";
    static constexpr const char* KEY_USER_CONSENT = "user_consent";
    static constexpr const char* PROFILE_FAILED_TITLE = "CANNOT START";

    // Scene data: the scene after start-up.
    std::string nextScene = "Login";
    // Regions that need the privacy prompt, in this order.
    std::vector<std::string> EU;
    bool isInEU = false;
    std::string regionCode;

    explicit Root(EnvLookup env = SystemEnv);

    void Awake() override;
    void Start() override;

    // The locale's territory, or "" ("C", "POSIX", no territory, or anything
    // that is not two to three letters or digits).
    static std::string RegionOfLocale(std::string_view locale);
    // ZIVAD_REGION when set and not empty, else the territory of the first
    // non-empty of LC_ALL, LC_MESSAGES, LANG.
    static std::string ReadRegionCode(const EnvLookup& env);

    // Why the profile did not open; empty when it did.
    const std::string& profileError() const { return profileError_; }

private:
    void LoadNextScene();

    EnvLookup env_;
    std::string profileError_;
};

}  // namespace zivad
