#pragma once
// A health kit: it falls where the enemy died and waits there until the
// soldier walks into it (no timer).
#include "game/stage/drops/BaseItemDrop.h"

namespace zivad {

class ItemDropHealth : public BaseItemDrop {
protected:
    bool StoreSelf() override;
    const char* PickSound() const override { return "sfx_pickup_health"; }
};

}  // namespace zivad
