#pragma once
// Map variants with a start of their own. The racing boat: the player's
// soldier rides a rubber boat from the spawn point, the camera on the boat.
// Once the boat has parked and he is ashore, he is the player again and the
// camera follows him on foot.
#include <string>

#include "engine/core/GameObject.h"

namespace zivad {

class Map;
class Zivad;

class BaseCustomMap : public Component {
public:
    virtual void Init(Map& /*map*/) {}
    virtual void Init() {}
};

class CustomMapRacingBoat : public BaseCustomMap {
public:
    std::string boatPrefab = "Vehicles/rubber_boat";
    bool isBoatAutoMoveFirst = true;
    Ref<GameObject> boat;

    void Init(Map& map) override;

    void Update() override;

private:
    Ref<Zivad> rider_;
    bool isClaimPending_ = false;
    bool isAshore_ = false;
};

}  // namespace zivad
