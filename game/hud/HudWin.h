#pragma once
// The won stage's screen: the stars of the played difficulty landing one
// after another, the difficulty's badge, the stage's quests, the rewards the
// win paid, sometimes an advert that pays them once more, and the ways on:
// next stage, stage selection, home, retry. Built hidden inside the HUD's
// canvas; UIController opens it when the stage is won.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/core/RewardData.h"
#include "game/store/IronSrcAdController.h"

namespace zivad {

class RewardElement;
class StarAnimationEvent;

class HudWin : public Component {
public:
    static constexpr int STAR_COUNT = 3;
    static constexpr int QUEST_LINE_COUNT = 3;
    static constexpr int REWARD_CELL_COUNT = 6;
    // The doubling advert is offered for draws 1..100 up to this.
    static constexpr int ADVERT_CHANCE_PERCENT = 40;
    static constexpr const char* SFX_TEXT_TYPING = "sfx_text_typing";
    // Real seconds: before the first star, between stars, and a star's fall.
    static constexpr float STAR_FIRST_DELAY = 0.4f;
    static constexpr float STAR_INTERVAL = 0.45f;
    static constexpr float STAR_LAND_TIME = 0.25f;
    static constexpr float STAR_START_SCALE = 2.4f;

    // Built hidden under parent (the HUD's canvas).
    static HudWin* Create(Transform& parent);
    // The one open or ready in the stage, or nullptr.
    static HudWin* Current();
    static bool IsAdvertOffered(int draw) { return draw >= 1 && draw <= ADVERT_CHANCE_PERCENT; }

    // The list the win paid; granted once more by a finished advert.
    std::vector<RewardData> winRewards;
    // A uniform draw 1..100 for the advert's chance; unset: the game's random numbers.
    std::function<int()> drawAdvertChance;
    // The rewarded advert; unset: the game's advert layer.
    std::function<void(std::function<void(ShowResult)>)> showRewardedAd;

    void Open(const std::vector<RewardData>& rewards);
    // Pays the list once more after a finished advert; at most once.
    void WatchAdsX2Reward();
    // To the world map, with the next stage's panel open.
    void NextStage();
    // To the world map.
    void SelectStage();
    void BackToMainMenu();
    void Retry();
    void ShowButtons(bool isShow);
    // Star i shown exactly when i <= the played difficulty.
    void SetStar();
    // Only the played difficulty's badge.
    void SetIconDifficulty();
    // The home button's dot: a daily quest or achievement ready to claim.
    void SetNotification();

    bool IsOpen() const { return isOpen_; }
    bool IsLeaving() const { return isLeaving_; }
    bool IsWatchingAdvert() const { return isWatchingAdvert_; }
    bool IsRewardDoubled() const { return isRewardDoubled_; }
    // Stars that finished landing since Open.
    int StarsLanded() const { return starsLanded_; }

    void Update() override;

    GameObject* panel() const { return canvas_.Get(); }
    UiLabel* title() const { return title_.Get(); }
    UiLabel* stageName() const { return stageName_.Get(); }
    GameObject* star(int i) const { return stars_[static_cast<size_t>(i)].Get(); }
    GameObject* iconDifficulty(int i) const { return icons_[static_cast<size_t>(i)].Get(); }
    RewardElement* rewardCell(int i) const { return cells_[static_cast<size_t>(i)].Get(); }
    GameObject* questPanel() const { return questPanel_.Get(); }
    GameObject* questLine(int i) const { return questLines_[static_cast<size_t>(i)].Get(); }
    UiLabel* questDescription(int i) const { return questTexts_[static_cast<size_t>(i)].Get(); }
    UiLabel* questProgress(int i) const { return questProgress_[static_cast<size_t>(i)].Get(); }
    GameObject* questTick(int i) const { return questTicks_[static_cast<size_t>(i)].Get(); }
    UiButton* btnWatchAds() const { return btnWatchAds_.Get(); }
    UiButton* btnNextStage() const { return btnNextStage_.Get(); }
    UiButton* btnSelectStage() const { return btnSelectStage_.Get(); }
    UiButton* btnHome() const { return btnHome_.Get(); }
    UiButton* btnRetry() const { return btnRetry_.Get(); }
    GameObject* notification() const { return notification_.Get(); }
    StarAnimationEvent* starEvents() const { return starEvents_.Get(); }

private:
    void Build();
    void ShowRewards();
    void ShowQuests();
    void OnAdvertResult(ShowResult result);
    // False once the player is on his way out or watching the advert.
    bool BeginLeaving();

    Ref<GameObject> canvas_;
    Ref<UiLabel> title_, stageName_;
    std::array<Ref<GameObject>, STAR_COUNT> stars_;
    std::array<Ref<GameObject>, 3> icons_;
    std::array<Ref<RewardElement>, REWARD_CELL_COUNT> cells_;
    Ref<GameObject> questPanel_;
    std::array<Ref<GameObject>, QUEST_LINE_COUNT> questLines_, questTicks_;
    std::array<Ref<UiLabel>, QUEST_LINE_COUNT> questTexts_, questProgress_;
    Ref<UiButton> btnWatchAds_, btnNextStage_, btnSelectStage_, btnHome_, btnRetry_;
    Ref<GameObject> notification_;
    Ref<StarAnimationEvent> starEvents_;

    bool isOpen_ = false;
    bool isLeaving_ = false;
    bool isWatchingAdvert_ = false;
    bool isRewardDoubled_ = false;
    int starsToLand_ = 0;
    int starsLanded_ = 0;
    float starClock_ = 0.f;
    static inline Ref<HudWin> current_;
};

}  // namespace zivad
