#pragma once
// A one-shot trigger of the zone flow, touched by the player: announce the
// zone, lock it, or load an enemy pack.
#include "engine/core/GameObject.h"
#include "game/stage/map/StageMapData.h"

namespace zivad {

class Zone;

class MapTriggerPoint : public Component {
public:
    MapTriggerPointType triggerType = MapTriggerPointType::EnterZone;
    Ref<Zone> mainZone;
    int nextZoneId = 0;

    // The zone on the parent, when none was given.
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

// True for a collider whose root object carries the tag "Player".
bool IsPlayerCollider(const Collider2D& collider);

}  // namespace zivad
