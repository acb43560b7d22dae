#pragma once
// What every piece of the soldier's kit has: a name, its table id, the
// upgrade level that picks its stat asset, and whether that asset is loaded.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/weapons/EquipmentOption.h"

namespace zivad {

class BaseEquipment : public Component {
public:
    std::string equipmentName;
    int id = 0;
    int level = 1;
    bool isLoadedScriptableObject = false;
    std::vector<EquipmentOption> options;

    // The level whose asset was last loaded (0 before the first load).
    int loadedLevel() const { return loadedLevel_; }

protected:
    int loadedLevel_ = 0;
};

}  // namespace zivad
