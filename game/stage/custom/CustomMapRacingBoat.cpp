#include "game/stage/custom/CustomMapRacingBoat.h"

#include "engine/resources/Resources.h"
#include "game/core/Utility.h"
#include "game/soldier/Zivad.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/stage/StageRig.h"
#include "game/units/UnitRegistry.h"
#include "game/vehicles/RubberBoat.h"

namespace zivad {

void CustomMapRacingBoat::Init(Map& map) {
    GameController* game = GameController::Current();
    if (!game) return;
    const Vec2 start = map.layout.playerSpawnPoint;
    GameObject* made = Prefabs::Instantiate(boatPrefab, start);
    RubberBoat* rubberBoat = made ? made->GetComponent<RubberBoat>() : nullptr;
    if (!rubberBoat) {
        if (made) GameObject::Destroy(made);
        DebugCustom::LogError("the boat stage has no boat template \"" + boatPrefab + "\"");
        return;
    }
    boat = made;
    rubberBoat->autoMove = isBoatAutoMoveFirst;
    if (map.layout.playerStopPoint) rubberBoat->playerStopPoint = *map.layout.playerStopPoint;
    UnitRegistry::Instance().SetPlayer(rubberBoat);
    game->AddUnit(made, rubberBoat);
    Transform* seat = rubberBoat->spawnHeroPosition ? rubberBoat->spawnHeroPosition : &made->transform();
    Zivad* zivad = game->CreatePlayer(seat->position());
    // CreatePlayer made the soldier the player; the boat stays it while he rides.
    UnitRegistry::Instance().SetPlayer(rubberBoat);
    if (zivad) rubberBoat->GetIn(zivad);
    StageRig::SetTarget(&made->transform());
    // The soldier claims the player's slot when he starts (next frame):
    // the boat takes it back then, as its rider sits on it.
    rider_ = zivad;
    isClaimPending_ = zivad != nullptr;
}

void CustomMapRacingBoat::Update() {
    Zivad* rider = rider_.Get();
    GameObject* made = boat.Get();
    auto* rubberBoat = made ? made->GetComponent<RubberBoat>() : nullptr;
    if (isClaimPending_) {
        if (rider && !rider->started()) return;
        isClaimPending_ = false;
        if (rubberBoat) UnitRegistry::Instance().SetPlayer(rubberBoat);
        return;
    }
    // The boat stays the player while it carries him; a parked boat is
    // scenery, and the stage goes on with him on foot.
    if (isAshore_ || !rider || !rubberBoat || !rubberBoat->IsParked() || rider->isOnVehicle) return;
    isAshore_ = true;
    UnitRegistry::Instance().SetPlayer(rider);
    StageRig::SetTarget(&rider->transform());
}

}  // namespace zivad
