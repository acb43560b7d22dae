#include "game/stage/triggers/TriggerLockType2.h"

#include "engine/physics/Collider2D.h"
#include "game/stage/MapTriggerPoint.h"
#include "game/stage/StageRig.h"

namespace zivad {

void TriggerLockType2::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = col.Get();
    if (own && !own->enabled()) return;
    // Only the player's touch uses it up: an enemy or a bullet passing
    // first must not spend the bound.
    if (!IsPlayerCollider(other)) return;
    for (Ref<GameObject>& object : objShow)
        if (GameObject* o = object.Get()) o->SetActive(true);
    for (Ref<GameObject>& object : objHide)
        if (GameObject* o = object.Get()) o->SetActive(false);
    StageRig::SetMarginLeft(cameraMarginPoint.x);
    if (own) own->SetEnabled(false);
}

}  // namespace zivad
