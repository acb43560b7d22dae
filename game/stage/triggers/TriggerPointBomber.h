#pragma once
// On the player's first touch: one bomber from the left or the right.
#include "engine/core/GameObject.h"

namespace zivad {

class Collider2D;
class EnemyBomber;

class TriggerPointBomber : public Component {
public:
    int levelInNormal = 1;
    bool isFromLeft = false;
    Ref<Collider2D> sensor;

    void OnTriggerEnter2D(Collider2D& other) override;
    EnemyBomber* Release();
};

}  // namespace zivad
