#pragma once
// The loading screen: an overlay that loads Loading::nextScene in the
// background and lets it in once it is ready and the overlay has been up for
// at least MIN_SHOW_SECONDS (a fast load still shows the tip long enough to
// read). The pop-up service holds it; the scene switch hides it.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

namespace zivad {

class Loading : public Component {
public:
    // The scene the next showing loads.
    static inline std::string nextScene = "Login";
    static constexpr float MIN_SHOW_SECONDS = 3.f;
    static constexpr const char* FORMAT_TIP = "TIPS: {0}";

    // Set by whoever builds the overlay.
    Ref<UiLabel> textTip;
    Ref<UiLabel> loadingPercent;
    Ref<UiImage> progressFill;
    Ref<UiImage> imgGuide;
    // Guide pictures (resource paths); none: no guide is shown.
    std::vector<std::string> sprGuides;

    // Stops the music and shows the overlay, which starts the load.
    void Show();
    bool isShowing() const;

    // A random guide picture at its natural size.
    void RandomGuide();
    // A random tip from "JSON/Mix/tips", upper-cased as "TIPS: ...", or an
    // empty text when there are none.
    void RandomTips();
    // The tip list: a JSON array of texts. A missing or malformed file is an
    // error naming it.
    static Result<std::vector<std::string>> LoadTips(const std::string& resourcePath);

    // 0..1 of the load under way (0 when none).
    float progress() const { return progress_; }
    // A load is under way and its gate is still closed.
    bool isLoadPending() const { return async_ != nullptr && !isActivationAllowed_; }
    bool isActivationAllowed() const { return isActivationAllowed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateProgress();

    std::shared_ptr<AsyncOperation> async_;
    std::string asyncScene_;
    bool isActivationAllowed_ = false;
    double timerLoading_ = 0.0;
    float progress_ = 0.f;
    std::vector<std::string> tips_;
    bool tipsLoaded_ = false;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace zivad
