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
    if (!isClaimPending_) return;
    Zivad* rider = rider_.Get();
    if (rider && !rider->started()) return;
    isClaimPending_ = false;
    if (GameObject* made = boat.Get())
        if (auto* rubberBoat = made->GetComponent<RubberBoat>())
            UnitRegistry::Instance().SetPlayer(rubberBoat);
}

}  // namespace zivad
