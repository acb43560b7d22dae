#pragma once
// The world map: one page per map with its stage buttons, star count and
// star boxes, and the stage information panel.
#include "engine/core/GameObject.h"
#include "game/menus/MenuNavigation.h"

namespace zivad {

class MapChooser : public Component {
public:
    // Left by a stage scene before it loads the menu; reset each time the
    // world map is shown.
    static inline WorldMapNavigation navigation = WorldMapNavigation::None;
};

}  // namespace zivad
