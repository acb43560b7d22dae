#pragma once
// The revive offer after the soldier's death in a campaign stage: 30 gems or
// a rewarded advert bring him back, and a count-down of real seconds (the
// game is held behind it) ends the stage as lost when nobody chose.
//
// An offer ends exactly once: the first of a gem revive, an advert revive and
// a close (time-out or the close button) wins, and everything after it (an
// advert finishing late, a second tap) does nothing. Either revive stops the
// count-down. A revive posted by someone else (the autoplay bot) ends the
// offer too, quietly.
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/core/EventID.h"
#include "game/core/GameEnums.h"

namespace zivad {

class HudSaveMe : public Component {
public:
    static constexpr int DEFAULT_TIME_OUT = 10;
    // The head marker's run along the progress bar, canvas units.
    static constexpr float PROGRESS_WIDTH = 500.f;
    // How long the count-down number takes to settle after it pops.
    static constexpr float POP_SECONDS = 0.35f;
    static constexpr float POP_SCALE = 1.6f;
    // The physics step a revive puts back (slow motion shortens it).
    static constexpr float FIXED_STEP = 0.02f;

    // The hidden revive screen, built under parent (the HUD's canvas).
    static HudSaveMe* Create(Transform& parent);

    // Seconds of the count-down, set before Open; below 1 counts as 1.
    int timeOut = DEFAULT_TIME_OUT;
    Color colorEnoughCoin{0.35f, 0.85f, 1.f, 1.f};

    // Hides the in-play controls, shows the price (in colorEnoughCoin with
    // enough gems, else the not-enough colour), enables the gem button only
    // with enough gems, puts the bar and its head at curProgress (0..1,
    // clamped) and starts the count-down. Nothing while an offer is open.
    void Open(float curProgress);
    // The player gives up (or time ran out): the stage is lost (GameEnd false).
    void Close();
    // With enough gems: pays, then the time scale, the physics step and the
    // units come back, then ReviveByGem is posted. Too few: nothing.
    void ReviveByGem();
    // Asks for a rewarded advert; Finished revives, anything else gives the
    // button back. The count-down runs on meanwhile.
    void WatchAdsToRevive();
    // What a finished advert does: the same comeback, then ReviveByAds.
    void ReviveByAds();

    bool IsOpen() const { return state_ == State::Offering; }
    // The number on screen; 0 when hidden.
    int CountDownShown() const { return IsOpen() ? shown_ : 0; }
    bool IsWaitingForAdvert() const { return isWaitingForAdvert_; }

    void Update() override;

    GameObject* panel() const { return panel_.Get(); }
    UiButton* btnReviveByGem() const { return btnReviveByGem_.Get(); }
    UiButton* btnWatchAds() const { return btnWatchAds_.Get(); }
    UiButton* btnClose() const { return btnClose_.Get(); }
    UiLabel* textPrice() const { return textPrice_.Get(); }
    UiLabel* textCountDown() const { return textCountDown_.Get(); }
    UiImage* progress() const { return progress_.Get(); }
    GameObject* head() const { return head_.Get(); }

private:
    enum class State { Hidden, Offering, Ended };

    void Build();
    void ShowNumber(int number);
    // Ends the offer (stops the count-down, hides the screen); false when it
    // had ended already.
    bool End();
    // Time, physics step and units back, in that order, before the event.
    void Comeback(EventID revive, const char* analyticsEvent);
    void OnAdvertAnswered(int offer, ShowResult result);

    Ref<GameObject> panel_, head_;
    Ref<UiButton> btnReviveByGem_, btnWatchAds_, btnClose_;
    Ref<UiLabel> textPrice_, textCountDown_;
    Ref<UiImage> progress_;
    TweenHandle pop_;

    State state_ = State::Hidden;
    int shown_ = 0;
    int secondsLeft_ = 0;
    double openedAt_ = 0.0;
    // Which opening an advert answer belongs to.
    int offer_ = 0;
    bool isWaitingForAdvert_ = false;
};

}  // namespace zivad
