#pragma once
// Makes a stage's scene objects from its map: ground and walls, zones with
// their walls and triggers, props, boat sensors, water, backdrops with
// parallax, the trigger points, a camera when the scene has none, the
// item-drop controller and the auto-aim marker. Returns the map's Map.
#include "engine/core/GameObject.h"
#include "game/stage/map/StageMapData.h"

namespace zivad {

class Map;

Map* BuildStage(const StageMapData& data);

// Scenery that scrolls with the camera by its factor (1 moves with the world).
class ParallaxLayer : public Component {
public:
    float factorX = 1.f;
    float factorY = 1.f;
    Vec2 origin;
    void LateUpdate() override;
};

}  // namespace zivad
