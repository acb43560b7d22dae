#pragma once
// The stage information panel of the world map, on its own modal canvas:
// the stage's title and stars, a tab per difficulty (selected, locked until
// the one below is passed, ticked once passed), the rewards of the selected
// difficulty (the ones a replay gives once passed there, the first-time
// ones before) and the start button, usable only for a playable difficulty.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/core/GameEnums.h"
#include "game/core/popup/RewardElement.h"
#include "game/menus/worldmap/WorldMapArt.h"

namespace zivad {

class StageInformation : public Component {
public:
    static constexpr int DIFFICULTY_COUNT = 3;
    static constexpr int REWARD_SLOT_COUNT = 5;
    static constexpr const char* FORMAT_TITLE = "STAGE {0}";
    static constexpr const char* HEADING_FIRST_TIME = "FIRST-TIME REWARDS";
    static constexpr const char* HEADING_REWARDS = "REWARDS";
    static constexpr const char* SFX_START_MISSION = "sfx_start_mission";
    static constexpr const char* SCENE_TO_LOAD = "GamePlay";

    static StageInformation* Create(Transform* parent, UiLayer layer, int sortOrder);
    void Build();
    // The open panel of this scene, or nullptr.
    static StageInformation* Current();

    // Shows the panel for the stage with its highest playable difficulty
    // selected.
    void Open(const std::string& stageId);
    void Close();
    bool isOpen() const { return gameObject()->activeSelf(); }
    // Selects a difficulty and redraws the rewards; a locked one can be
    // looked at but not started.
    void SelectDifficulty(Difficulty difficulty);
    // The start button: a campaign run of the stage at the selected
    // difficulty. Nothing for a difficulty that is not playable yet, or
    // while a start is already loading (a double tap starts once).
    void Play();
    // Sets the stage to play, plays the start sound and shows the loading
    // overlay for the stage scene.
    void StartMission();

    const std::string& stageId() const { return stageId_; }
    Difficulty selectingDifficulty() const { return selectingDifficulty_; }
    Difficulty highestPlayableDifficulty() const { return highestPlayableDifficulty_; }
    bool canStart() const;

    UiLabel* textStageNameId() const { return textStageNameId_.Get(); }
    UiLabel* rewardHeading() const { return rewardHeading_.Get(); }
    UiButton* btnStartEnable() const { return btnStartEnable_.Get(); }
    UiButton* btnStartDisable() const { return btnStartDisable_.Get(); }
    UiButton* btnClose() const { return btnClose_.Get(); }
    UiButton* difficultyTab(Difficulty d) const { return tabs_[Index(d)].Get(); }
    bool isHighlighted(Difficulty d) const;
    bool isLocked(Difficulty d) const;
    bool isTicked(Difficulty d) const;
    // Lit star markers.
    int shownStars() const;
    RewardElement* rewardCell(int index) const;
    bool isRewardCellShown(int index) const;

private:
    static size_t Index(Difficulty d) { return static_cast<size_t>(d); }
    // The highlight, the rewards of the selected difficulty and the start button.
    void SetInformation();

    std::string stageId_;
    Difficulty selectingDifficulty_ = Difficulty::Normal;
    Difficulty highestPlayableDifficulty_ = Difficulty::Normal;
    Ref<UiLabel> textStageNameId_, textMapName_, rewardHeading_;
    Ref<UiButton> btnStartEnable_, btnStartDisable_, btnClose_;
    std::array<Ref<UiButton>, DIFFICULTY_COUNT> tabs_;
    std::array<Ref<OutlineShape>, DIFFICULTY_COUNT> highlights_;
    std::array<Ref<PadlockShape>, DIFFICULTY_COUNT> locks_;
    std::array<Ref<TickShape>, DIFFICULTY_COUNT> ticks_;
    std::array<Ref<StarShape>, DIFFICULTY_COUNT> stars_;
    std::array<Ref<RewardElement>, REWARD_SLOT_COUNT> rewardCells_;

    static inline Ref<StageInformation> current_;
};

}  // namespace zivad
