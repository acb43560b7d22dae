#pragma once
// On the player's touch: side spawning switched on or off.
#include "engine/core/GameObject.h"

namespace zivad {

class TriggerPointActiveAutoSpawn : public Component {
public:
    bool isActiveAutoSpawn = true;

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace zivad
