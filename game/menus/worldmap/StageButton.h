#pragma once
// One stage on a world-map page: a round button with the stage id, its three
// stars, a padlock while it cannot be played and a pointer over the stage to
// play next. A locked stage still takes the press (the player hears it) but
// opens nothing.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/menus/worldmap/WorldMapArt.h"

namespace zivad {

class StageButton : public Component {
public:
    static constexpr int STAR_COUNT = 3;
    static constexpr float SIZE = 88.f;

    // Whether the stage can be played, given the stage the campaign has
    // reached: passed on Normal, the reached stage itself, or any stage of
    // an earlier map. A malformed id is never playable.
    static bool IsUnlocked(const std::string& stageId, const std::string& currentProgressStageId);

    // A button for this stage centred at `centre` (canvas units) under parent.
    static StageButton* Create(Transform& parent, const std::string& stageId, Vec2 centre, MapType map);

    // Reads the campaign records: lock, lit stars and the focus pointer.
    void Load();
    // The press: click sound; an open stage posts ClickStageOnWorldMap with
    // its id (and, in the tutorial, SubStepSelectStage for "1.1").
    void SelectStage();
    // The first `number` stars lit, the others empty.
    void ActiveStars(int number);

    const std::string& stageNameId() const { return stageNameId_; }
    bool isLock() const { return isLock_; }
    bool isFocused() const;
    int litStars() const;
    UiButton* icon() const { return icon_.Get(); }
    UiLabel* textStageName() const { return textStageName_.Get(); }

private:
    std::string stageNameId_;
    MapType map_ = MapType::Map_1_Desert;
    bool isLock_ = true;
    Ref<UiButton> icon_;
    Ref<UiLabel> textStageName_;
    Ref<PadlockShape> lock_;
    Ref<FocusPointerShape> focus_;
    std::array<Ref<StarShape>, STAR_COUNT> stars_;
};

}  // namespace zivad
