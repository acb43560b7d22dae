#pragma once
// The stage's pause menu: holds the game (through the game controller, so a
// pause during slow motion keeps slow motion's rule) and offers to resume, to
// restart the stage (campaign) or to leave it. The Pause key (Escape, the
// gamepad's Start) opens it and closes it again.
//
// Leaving or restarting lets go of the hold and switches every unit off
// before any advert shows, so nothing plays on behind the advert or the fade
// and no frozen clock is carried into the next scene.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/core/GameData.h"

namespace zivad {

class HudPause : public Component {
public:
    static constexpr const char* PAUSE_BUTTON = "Pause";
    static constexpr const char* LEAVE_SURVIVAL_QUESTION =
        "do you really want to quit?\nyour score will be saved.";
    static constexpr const char* LEAVE_SURVIVAL_TITLE = "NOTICE";
    static constexpr const char* SURVIVAL_TITLE = "SURVIVAL";
    // The black fade of a scene loaded without the HUD's help.
    static constexpr float FADE_RATE = 2.f;

    // The hidden pause menu, built under parent (the HUD's canvas).
    static HudPause* Create(Transform& parent);
    // "STAGE 1.4 - HARD".
    static std::string StageTitle(const StageData& stage);

    // Shows the campaign or survival variant and holds the game. Refused
    // while the stage holds itself (booster choice, a death, the end) or
    // once the player is leaving.
    void Open();
    // Holds the game behind the open menu (time scale 0); nothing when closed.
    void Pause();
    // Lets the game go (time scale 1, or slow motion's 0.2) and hides the menu.
    void Resume();
    // Campaign: an interstitial unless adverts were bought off, then the main
    // menu whatever it answers. Survival: a logged-in player is asked first
    // ("yes" posts QuitSurvivalSession, "no" keeps the menu and the hold);
    // a guest goes to the main menu.
    void Leave();
    // Campaign only (nothing in survival): an interstitial unless adverts
    // were bought off, then the stage again.
    void Retry();

    bool IsOpen() const { return isOpen_; }
    bool IsLeaving() const { return isLeaving_; }
    bool IsAskingToLeave() const { return isAsking_; }
    bool IsSurvivalVariant() const { return isSurvival_; }

    void Update() override;
    // Leaving the scene never leaves the game frozen.
    void OnDestroy() override;

    GameObject* popupPause() const { return popupPause_.Get(); }
    GameObject* popupPauseCampaign() const { return popupPauseCampaign_.Get(); }
    GameObject* popupPauseSurvival() const { return popupPauseSurvival_.Get(); }
    UiLabel* stageNameId() const { return stageNameId_.Get(); }
    UiButton* resumeButton() const { return isSurvival_ ? survivalResume_.Get() : campaignResume_.Get(); }
    UiButton* leaveButton() const { return isSurvival_ ? survivalLeave_.Get() : campaignLeave_.Get(); }
    UiButton* retryButton() const { return retry_.Get(); }

private:
    void Build();
    bool CanOpen() const;
    // Campaign: the advert (unless bought off), then `then`.
    void LeaveThroughAdvert(void (*then)());
    void OnLeaveAnswered(bool isYes);
    void SetVariant(bool isSurvival);

    Ref<GameObject> popupPause_, popupPauseCampaign_, popupPauseSurvival_, window_, frame_;
    Ref<UiLabel> stageNameId_;
    Ref<UiButton> campaignResume_, campaignLeave_, survivalResume_, survivalLeave_, retry_;
    bool isOpen_ = false;
    bool isLeaving_ = false;
    bool isAsking_ = false;
    bool isSurvival_ = false;
    // The frame the leave question was answered: the key that answered it
    // (Escape is also the dialog's cancel) must not also close the menu.
    uint64_t answeredFrame_ = UINT64_MAX;
};

}  // namespace zivad
