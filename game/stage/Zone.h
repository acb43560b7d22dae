#pragma once
// One numbered zone of a map: its two walls, which way each holds the
// camera, whether it is the last, and the props shown once it is cleared.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/stage/map/StageMapData.h"

namespace zivad {

class Collider2D;

class Zone : public Component {
public:
    int id = 0;
    bool isFinalZone = false;
    bool isLockWallEndWhenClear = false;
    Ref<Collider2D> wallStart;
    Ref<Collider2D> wallEnd;
    CameraLockDirection wallStartLockDir = CameraLockDirection::Left;
    CameraLockDirection wallEndLockDir = CameraLockDirection::Right;
    std::vector<Ref<GameObject>> objectAppearWhenClear;

    // Both walls and the cleared-zone props hidden; hears ClearZone.
    void Awake() override;

    void Lock();
    void SetCameraMargin();
    void ShowObjects(bool isShow);
    static void ShowWall(const Ref<Collider2D>& wall, bool isShow);
    static float WallX(const Ref<Collider2D>& wall);
    void OnClearZone(int zoneId);
};

}  // namespace zivad
