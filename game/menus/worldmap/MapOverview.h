#pragma once
// One page of the world map: the map's scenery over the whole screen and,
// on a 1280 x 720 board in the middle, a button for every stage of the map
// in the stage table, laid out along the map's trail.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/GameEnums.h"
#include "game/menus/worldmap/StageButton.h"
#include "game/menus/worldmap/WorldMapArt.h"

namespace zivad {

class MapOverview : public Component {
public:
    static constexpr Vec2 BOARD_SIZE{1280.f, 720.f};

    // Builds the page under parent with one button per stage of the map, in
    // table order; the page starts hidden.
    static MapOverview* Create(Transform& parent, MapType map);
    // Where n stages of the map go on the board (canvas units): the map's
    // trail corners when n matches them, else n points spread evenly along it.
    static std::vector<Vec2> StagePositions(MapType map, size_t count);

    // Every stage button re-reads the campaign records.
    void Load();
    void Active(bool isActive);
    bool isActive() const { return gameObject()->activeSelf(); }

    MapType map() const { return map_; }
    const std::vector<Ref<StageButton>>& stageButtons() const { return stageButtons_; }
    // The page's button for the stage, or nullptr.
    StageButton* FindStage(const std::string& stageId) const;

private:
    MapType map_ = MapType::Map_1_Desert;
    std::vector<Ref<StageButton>> stageButtons_;
};

}  // namespace zivad
