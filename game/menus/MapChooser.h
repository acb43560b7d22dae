#pragma once
// The world map: one page per map with its stage buttons, star count and
// star boxes, and the stage information panel. It sits on its own modal
// canvas over the main menu; the back button and the back key return to it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "game/core/GameEnums.h"
#include "game/menus/MenuNavigation.h"
#include "game/menus/worldmap/CampaignBoxReward.h"
#include "game/menus/worldmap/MapOverview.h"
#include "game/menus/worldmap/StageInformation.h"

namespace zivad {

class MapChooser : public Component {
public:
    // Left by a stage scene before it loads the menu; reset each time the
    // world map is shown.
    static inline WorldMapNavigation navigation = WorldMapNavigation::None;

    static constexpr int BOX_COUNT = 3;
    static constexpr const char* SFX_GET_REWARD = "sfx_get_reward";
    static constexpr const char* EVENT_CLAIM_BOX = "N_ClaimBoxCampaign";

    // Builds the world map, hidden, on a modal canvas under parent; its stage
    // panel sits one order above it.
    static MapChooser* Create(Transform* parent, UiLayer layer, int sortOrder);
    // Makes the pages and widgets and loads every page; Create calls it.
    void Build();
    // The world map of this scene while it is shown, or nullptr.
    static MapChooser* Current();

    // Shows the world map: after a won stage (navigation NextStageFromGame)
    // the page of the stage after it with its panel open, otherwise the page
    // of the stage the campaign has reached. Resets navigation.
    void Show();
    // Closes the panel and hides the world map (back to the main menu).
    void Hide();
    bool isShown() const { return gameObject()->activeSelf(); }

    // The page arrows; nothing past the first or the last page.
    void NextMap();
    void PreviousMap();
    // Opens the panel for a stage that can be played, turning to its page.
    // False, and nothing happens, for an empty, malformed, unknown or locked
    // stage, or while the world map is hidden.
    bool ShowStageInformation(const std::string& stageId);
    // mapIndex + 1.
    static MapType GetMapType(int mapIndex);
    // Draws the page on screen: the page and its dot, the star count, the
    // arrows and the boxes (creating the map's box record the first time).
    void UpdateWorldMapInformation();
    // Opens box `index` of the page's map once it is ready: grants a copy of
    // its rewards, shows them, marks the box opened and saves. A box already
    // opened or not ready yet grants nothing.
    void OnClaimBoxReward(int index);

    int currentMapIndex() const { return currentMapIndex_; }
    int totalMap() const { return totalMap_; }
    int totalDifficulty() const { return totalDifficulty_; }
    StageInformation* stageInfoController() const { return stageInfoController_.Get(); }
    MapOverview* mapOverview(int mapIndex) const;
    // The page's button for a stage, or nullptr.
    StageButton* FindStageButton(const std::string& stageId) const;
    CampaignBoxReward* box(int index) const;
    UiButton* btnNextMap() const { return btnNextMap_.Get(); }
    UiButton* btnPreviousMap() const { return btnPreviousMap_.Get(); }
    UiButton* btnBack() const { return btnBack_.Get(); }
    UiLabel* currentStar() const { return currentStar_.Get(); }
    UiLabel* maxStar() const { return maxStar_.Get(); }
    UiLabel* mapName() const { return mapName_.Get(); }
    bool isPageDotActive(int mapIndex) const;

private:
    void LoadBoxes();

    int currentMapIndex_ = 0;
    int totalMap_ = 0;
    int totalDifficulty_ = 0;
    Ref<StageInformation> stageInfoController_;
    std::vector<Ref<MapOverview>> mapOverviews_;
    std::array<Ref<CampaignBoxReward>, BOX_COUNT> boxes_;
    std::vector<Ref<UiPanel>> pageDots_;
    Ref<UiButton> btnNextMap_, btnPreviousMap_, btnBack_;
    Ref<UiLabel> currentStar_, maxStar_, mapName_;

    static inline Ref<MapChooser> current_;
};

}  // namespace zivad
