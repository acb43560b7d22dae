#pragma once
// The one pop-up service every screen talks to the player through: the
// question / notice dialog, the reward dialog, toasts, the privacy prompt,
// the rating prompt, the loading screen and the wait overlay. It builds its
// panels itself on modal canvases (Popups, Toast and Loading layers) and
// lives through every scene load.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/core/InstantLoading.h"
#include "game/core/Loading.h"
#include "game/core/RewardData.h"
#include "game/core/popup/Rate.h"
#include "game/core/popup/RewardElement.h"

namespace zivad {

enum class PopupType : int32_t { YesNo = 0, Ok = 1 };
enum class ToastLength : int32_t { Normal = 0, Long = 1 };

class Popup : public Component {
public:
    using Callback = std::function<void()>;

    static constexpr int REWARD_SLOT_COUNT = 6;
    static constexpr const char* REWARD_TITLE = "CONGRATULATIONS";
    static constexpr const char* DEFAULT_REWARD_CONTENT = "YOU'VE GOT REWARDS!";
    static constexpr float DIALOG_SOUND_DB = -20.f;
    static constexpr const char* TOAST_CLIP = "toast_message";
    static constexpr const char* TOAST_CLIP_LONG = "toast_message_long";
    static constexpr float TOAST_SECONDS = 2.f;
    static constexpr float TOAST_SECONDS_LONG = 3.5f;
    // The plain stored setting with the privacy answer, and its two values.
    static constexpr const char* KEY_USER_CONSENT = "user_consent";
    static constexpr const char* CONSENT_PERSONALIZED = "PERSONALIZED";
    static constexpr const char* CONSENT_NON_PERSONALIZED = "NON_PERSONALIZED";

    // Singleton<Popup>: the live one, made when there is none.
    static Popup& Instance();

    // The first one keeps itself through scene loads and builds its panels;
    // a later one removes itself.
    void Awake() override;
    void LateUpdate() override;

    bool IsShowing() const;
    bool IsInstantLoading() const;
    bool IsShowingPrivacy() const;
    bool IsShowingToast() const;

    // A question (YesNo: yes and no buttons) or a notice (Ok: one button).
    // Title and content are shown upper-cased; both callbacks are replaced
    // (an empty one clears the stored one).
    void Show(std::string_view content, std::string_view title, PopupType type, Callback yesCallback = {},
              Callback noCallback = {});
    // One toast label: a new toast replaces the text and restarts the animation.
    void ShowToastMessage(std::string_view content, ToastLength length = ToastLength::Normal);
    // The reward dialog: one slot per reward up to REWARD_SLOT_COUNT (the
    // rest are not shown), the content or DEFAULT_REWARD_CONTENT when empty,
    // an ok button. The yes callback is replaced, the no callback kept.
    void ShowReward(const std::vector<RewardData>& rewards, std::string_view content = {},
                    Callback yesCallback = {});
    // False, showing nothing, once the player went to the store from it.
    bool ShowRateUs();
    void ShowInstantLoading(int timeout = InstantLoading::DEFAULT_TIMEOUT);
    void HideInstantLoading();
    // The privacy prompt; either answer stores it, flushes, hides the prompt
    // and runs the callback once.
    void ShowPrivacy(Callback privacyCallback);

    // Hide, then the stored callback (when there is one), then the click:
    // a callback may open the next dialog and it stays shown. Callbacks
    // stay stored until the next Show or ShowReward.
    void Yes();
    void No();
    // Hides the dialog and the settings panel handed over by the menu.
    void Hide();
    void PrivacyAgree();
    void PrivacyDisagree();

    // The main menu's settings panel, closed together with the dialog.
    void SetSettingPanel(GameObject* panel) { setting_ = panel; }

    Loading& loading() const { return *loading_.Get(); }
    InstantLoading& instantLoading() const { return *instantLoading_.Get(); }
    Rate& rate() const { return *rate_.Get(); }

    // The widgets, for screens and tests that look at what is shown.
    GameObject* noticePopup() const { return noticePopup_.Get(); }
    GameObject* rewardPopup() const { return rewardPopup_.Get(); }
    GameObject* privacy() const { return privacy_.Get(); }
    GameObject* toast() const { return toast_.Get(); }
    UiButton* btnYes() const { return btnYes_.Get(); }
    UiButton* btnNo() const { return btnNo_.Get(); }
    UiButton* btnOk() const { return btnOk_.Get(); }
    UiButton* btnAgree() const { return btnAgree_.Get(); }
    UiButton* btnDisagree() const { return btnDisagree_.Get(); }
    UiLabel* textTitle() const { return textTitle_.Get(); }
    UiLabel* textContent() const { return textContent_.Get(); }
    UiLabel* textToastContent() const { return textToastContent_.Get(); }
    UiLabel* textRewardContent() const { return textRewardContent_.Get(); }
    ClipPlayer* toastAnim() const { return toastAnim_.Get(); }
    RewardElement* rewardCell(int index) const;

private:
    void BuildDialog();
    void BuildPrivacy();
    void BuildRate();
    void BuildToast();
    void BuildLoading();
    void BuildInstantLoading();
    void AnswerPrivacy(const char* value);
    // Back key on the dialog: no for a question, ok for a notice.
    void OnDialogCancel();

    Ref<GameObject> setting_;
    Ref<GameObject> noticePopup_, rewardPopup_, privacy_, toast_;
    Ref<UiButton> btnYes_, btnNo_, btnOk_, btnAgree_, btnDisagree_;
    Ref<UiLabel> textTitle_, textContent_, textToastContent_, textRewardContent_;
    Ref<CanvasGroup> toastGroup_;
    Ref<ClipPlayer> toastAnim_;
    std::array<Ref<RewardElement>, REWARD_SLOT_COUNT> rewardCells_;
    Ref<Rate> rate_;
    Ref<Loading> loading_;
    Ref<InstantLoading> instantLoading_;

    Callback yesCallback_, noCallback_, privacyCallback_;
    bool isDuplicate_ = false;
};

}  // namespace zivad
