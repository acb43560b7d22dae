#pragma once
// A camera bound moved by the player's touch: shows and hides props and
// sets the left margin. Only the player's touch uses it up.
#include <vector>

#include "engine/core/GameObject.h"

namespace zivad {

class Collider2D;

class TriggerLockType2 : public Component {
public:
    Ref<Collider2D> col;
    std::vector<Ref<GameObject>> objShow;
    std::vector<Ref<GameObject>> objHide;
    Vec2 cameraMarginPoint;

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace zivad
