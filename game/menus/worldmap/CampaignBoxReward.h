#pragma once
// One of the three star boxes of a world-map page: shut until the map has
// 8, 16 or 24 stars (box 1, 2, 3), then glowing and pressable; once claimed
// it stays open and can no longer be pressed.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/menus/worldmap/WorldMapArt.h"

namespace zivad {

class CampaignBoxReward : public Component {
public:
    static constexpr int STARS_PER_BOX = 8;
    static constexpr Vec2 SIZE{112.f, 100.f};

    // A box placed with its top-left corner at `topLeft` of parent.
    static CampaignBoxReward* Create(Transform& parent, int index, Vec2 topLeft);

    // The look and whether it can be pressed, from the map's star count and
    // its boxes' opened flags (a missing flag counts as shut).
    void LoadState(int currentStar, const std::vector<bool>& progress);
    // Posts ClaimCampaignBox with the box index; the world map opens it.
    void Claim();

    int index() const { return index_; }
    int requireStar() const { return requireStar_; }
    ChestLook look() const { return chest_->look; }
    UiButton* button() const { return button_.Get(); }
    UiLabel* requireLabel() const { return requireLabel_.Get(); }

private:
    int index_ = 0;
    int requireStar_ = STARS_PER_BOX;
    Ref<UiButton> button_;
    Ref<ChestPicture> chest_;
    Ref<UiLabel> requireLabel_;
};

}  // namespace zivad
