/*
 * Closes and opens a zone's walls and turns their positions into camera margins. Everything starts
 * hidden in Awake; Lock raises both walls and sends their x to StageRig, and the ClearZone event,
 * posted when CameraFollow ends its slide, lowers the end wall.
 */
#include "game/stage/Zone.h"

#include "engine/physics/Collider2D.h"
#include "game/core/EventDispatcher.h"
#include "game/stage/StageRig.h"

namespace zivad {

void Zone::Awake() {
    ShowWall(wallStart, false);
    ShowWall(wallEnd, false);
    ShowObjects(false);
    RegisterListener<int>(this, EventID::ClearZone,
                          [this](Component*, const int& zoneId) { OnClearZone(zoneId); });
}

// Every zone hears every ClearZone, so the id picks out its own. The start wall stays up, and a
// final zone keeps its end wall too.
void Zone::OnClearZone(int zoneId) {
    if (zoneId == id && !isFinalZone) ShowWall(wallEnd, false);
}

void Zone::Lock() {
    ShowWall(wallStart, true);
    ShowWall(wallEnd, true);
    SetCameraMargin();
}

void Zone::SetCameraMargin() {
    using D = CameraLockDirection;
    // The start wall may be on either side. Walls at 10 and 40 locking Left and Right give margins
    // 10 to 40; a zone played leftwards has its start at 40 and end at 10 and gives the same
    // margins. Other pairs leave the margins unchanged.
    if (wallStartLockDir == D::Left && wallEndLockDir == D::Right) {
        StageRig::SetMarginLeft(WallX(wallStart));
        StageRig::SetMarginRight(WallX(wallEnd));
    } else if (wallStartLockDir == D::Right && wallEndLockDir == D::Left) {
        StageRig::SetMarginRight(WallX(wallStart));
        StageRig::SetMarginLeft(WallX(wallEnd));
    }
}

void Zone::ShowObjects(bool isShow) {
    for (Ref<GameObject>& object : objectAppearWhenClear)
        if (GameObject* o = object.Get()) o->SetActive(isShow);
}

void Zone::ShowWall(const Ref<Collider2D>& wall, bool isShow) {
    if (Collider2D* collider = wall.Get()) collider->gameObject()->SetActive(isShow);
}

float Zone::WallX(const Ref<Collider2D>& wall) {
    Collider2D* collider = wall.Get();
    return collider ? collider->transform().position().x : 0.f;
}

}  // namespace zivad
