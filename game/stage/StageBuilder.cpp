/*
 * Turns a StageMapData into scene objects under one root and returns the Map component on it.
 * BuildStage creates the root switched off, fills it through small helpers for shapes, solids,
 * walls, sensors and props, and switches it on at the end. Props are made before zones and
 * triggers, which refer to them by index. The zone flow does not start here: that takes a call to
 * Map::Init on the result. ParallaxLayer afterwards moves the backdrops with the camera.
 */
#include "game/stage/StageBuilder.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/stage/MapTriggerPoint.h"
#include "game/stage/Zone.h"
#include "game/stage/camera/CameraFollow.h"
#include "game/stage/custom/CustomMapRacingBoat.h"
#include "game/stage/drops/ItemDropController.h"
#include "game/stage/props/PropFactory.h"
#include "game/stage/triggers/TriggerLockType2.h"
#include "game/stage/triggers/TriggerPointActiveAutoSpawn.h"
#include "game/stage/triggers/TriggerPointBoss.h"
#include "game/stage/triggers/TriggerPointSpawnWaveEnemy.h"

namespace zivad {
namespace {

using S = StaticValue;

// Makes one child per piece, so the whole shape can be switched through its parent. The points are
// used as they stand, since the callers set no position on the object, unlike Box, which places
// its object at the area's center.
void DrawShape(GameObject* object, const StageShape& shape, int sortingOrder) {
    for (const auto& piece : shape.pieces) {
        GameObject* part = GameObject::Create("piece", &object->transform());
        auto* sprite = part->AddComponent<SpriteRenderer>();
        sprite->shape = SpriteShape::Polygon;
        sprite->polygon = piece;
        sprite->color = shape.color;
        sprite->SetSortingOrder(sortingOrder);
    }
}

// One static body carries a collider per piece; a piece the collider refuses is logged and the
// others still go in. A wall gets colliders but no drawing, so it blocks unseen. Other solids are
// drawn at -5, behind decorations (-3) and water (2).
GameObject* Solid(const StageSolid& solid, Transform* parent) {
    GameObject* object =
        GameObject::Create(solid.shape.source.name.empty() ? "solid" : solid.shape.source.name, parent);
    object->SetLayer(solid.isLedge ? S::LAYER_LEDGE : S::LAYER_GROUND);
    object->SetTag(S::TAG_MAP);
    object->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
    for (const auto& piece : solid.shape.pieces) {
        auto* collider = object->AddComponent<PolygonCollider2D>();
        if (Status set = collider->SetPoints(piece); !set)
            DebugCustom::LogWarning("map object " + std::to_string(solid.shape.source.id) + ": " +
                                    set.error());
    }
    if (!solid.isWall) DrawShape(object, solid.shape, -5);
    return object;
}

// A box collider object: a wall (solid) or a sensor (trigger).
Collider2D* Box(const char* name, const WorldRect& area, Transform* parent, bool isTrigger, int layer) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(layer);
    object->transform().SetPosition(area.center);
    object->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetSize(area.size);
    box->SetTrigger(isTrigger);
    return box;
}

// Carries the same tag as the solids but is not drawn, so zone and boss walls are invisible.
Collider2D* Wall(const StageWall& wall, Transform* parent) {
    Collider2D* box = Box("wall", wall.area, parent, false, S::LAYER_GROUND);
    box->gameObject()->SetTag(S::TAG_MAP);
    return box;
}

// Keeps the order of the indices. With 5 props, indices 1 and 7 give one entry and a warning for
// 7. An entry can still be an empty Ref when that prop was not made, so users must check it.
std::vector<Ref<GameObject>> PropsAt(const std::vector<size_t>& indices,
                                     const std::vector<Ref<GameObject>>& props, const std::string& what) {
    std::vector<Ref<GameObject>> out;
    for (size_t i : indices) {
        if (i >= props.size()) {
            DebugCustom::LogWarning(what + ": prop " + std::to_string(i) + " does not exist; skipped");
            continue;
        }
        out.push_back(props[i]);
    }
    return out;
}

GameObject* Prop(const StageProp& prop, Transform* parent) {
    const Vec2 center = prop.shape.bounds.center;
    switch (prop.kind) {
        case StagePropKind::Crate:
            // Crates and barrels take only the center of the shape; its outline and size are not
            // passed on.
            return CreateBreakableProp(center, false, parent);
        case StagePropKind::Barrel:
            return CreateBreakableProp(center, true, parent);
        case StagePropKind::GetOutVehicle: {
            Collider2D* sensor = Box("Get out Vehicle", prop.shape.bounds, parent, true, S::LAYER_SENSOR);
            sensor->gameObject()->SetTag(S::TAG_GETOUT_VEHICLE);
            return sensor->gameObject();
        }
        case StagePropKind::Water:
        case StagePropKind::Decoration: {
            GameObject* object =
                GameObject::Create(prop.kind == StagePropKind::Water ? "Water" : "Decoration", parent);
            DrawShape(object, prop.shape, prop.kind == StagePropKind::Water ? 2 : -3);
            return object;
        }
    }
    // Reached only by a value outside the listed kinds; BuildStage stores it as an empty Ref.
    return nullptr;
}

// The stage's camera rig, unless the scene already has one.
void EnsureCamera() {
    if (!CameraFollow::Current()) CreateStageCamera(CameraFollow::CAMPAIGN_SIZE);
}

}  // namespace

// Adds the share of the camera's position that the layer follows: factor 1 leaves it at origin,
// factor 0 moves it fully along, so it looks fixed on screen. With origin.x 2, camera x 10 and
// factorX 0.75 it sits at 2 + 10 * 0.25 = 4.5. Working from origin each time keeps errors from
// adding up.
void ParallaxLayer::LateUpdate() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec2 view = camera->transform().position();
    transform().SetPosition({origin.x + view.x * (1.f - factorX), origin.y + view.y * (1.f - factorY)});
}

Map* BuildStage(const StageMapData& data) {
    // Switched off until the last step, so the parts do not run while they are still being wired
    // together.
    GameObject* root = GameObject::Create("Map " + data.stageNameId, nullptr, false);
    Map* map = root->AddComponent<Map>();
    // A copy, so the Map no longer depends on data after this call; Init reads the margins and the
    // stage id from it.
    map->layout = data;
    Transform* at = &root->transform();
    // Comes before the background color, which can only be set on an existing main camera.
    EnsureCamera();
    if (Camera* camera = Camera::Main()) camera->backgroundColor = data.backgroundColor;

    GameObject* ground = GameObject::Create("Ground", at);
    for (const StageSolid& solid : data.solids) Solid(solid, &ground->transform());

    GameObject* props = GameObject::Create("Props", at);
    std::vector<Ref<GameObject>> made;
    for (const StageProp& prop : data.props) {
        GameObject* object = Prop(prop, &props->transform());
        // Hidden props are made all the same, because zones and camera bound triggers refer to
        // them and may show them later.
        if (object && !prop.isVisible) object->SetActive(false);
        // An empty Ref is stored too, so made[i] matches data.props[i]; leaving one out would
        // shift the indices PropsAt uses.
        made.emplace_back(object);
    }

    for (const StageBackdrop& backdrop : data.backdrops) {
        GameObject* layer =
            GameObject::Create(backdrop.source.name.empty() ? "backdrop" : backdrop.source.name, at);
        // The shift puts backdrops behind the solids at -5 while their own order is below 95:
        // order 3 becomes -97.
        for (const StageShape& shape : backdrop.shapes) DrawShape(layer, shape, backdrop.sortingOrder - 100);
        auto* parallax = layer->AddComponent<ParallaxLayer>();
        parallax->factorX = backdrop.parallaxX;
        parallax->factorY = backdrop.parallaxY;
    }

    for (const StageZone& source : data.mainZones) {
        // Stays off until its walls, flags and triggers are set. Zones join mainZones in the order
        // of the data, which is the place GetZoneIndex returns.
        GameObject* object = GameObject::Create("Zone " + std::to_string(source.id), at, false);
        auto* zone = object->AddComponent<Zone>();
        zone->id = source.id;
        zone->isFinalZone = source.isFinalZone;
        zone->isLockWallEndWhenClear = source.isLockWallEndWhenClear;
        zone->wallStart = Wall(source.wallStart, &object->transform());
        zone->wallEnd = Wall(source.wallEnd, &object->transform());
        zone->wallStartLockDir = source.wallStartLockDir;
        zone->wallEndLockDir = source.wallEndLockDir;
        zone->objectAppearWhenClear =
            PropsAt(source.objectAppearWhenClear, made, "zone " + std::to_string(source.id));
        for (const StageZoneTrigger& t : source.triggers) {
            Collider2D* sensor = Box("trigger", t.area, &object->transform(), true, S::LAYER_SENSOR);
            // MapTriggerPoint itself loads the pack by its nextZoneId field, not by this name.
            if (t.triggerType == MapTriggerPointType::LoadNextEnemyPack)
                sensor->gameObject()->SetName(std::to_string(t.nextZoneId));
            auto* trigger = sensor->gameObject()->AddComponent<MapTriggerPoint>();
            trigger->triggerType = t.triggerType;
            // Set here, so MapTriggerPoint::Start need not look for the zone on the parent.
            trigger->mainZone = zone;
            trigger->nextZoneId = t.nextZoneId;
        }
        object->SetActive(true);
        map->mainZones.emplace_back(zone);
    }

    GameObject* triggers = GameObject::Create("Trigger Points", at);
    for (const TriggerSpawnWaveData& w : data.waveTriggers) {
        Collider2D* sensor = Box("wave", w.area, &triggers->transform(), true, S::LAYER_SENSOR);
        auto* wave = sensor->gameObject()->AddComponent<TriggerPointSpawnWaveEnemy>();
        wave->totalEnemies = w.totalEnemies;
        wave->minLevel = w.minLevel;
        wave->maxLevel = w.maxLevel;
        wave->spawnPointCenter = w.spawnPointCenter;
        // Holds enemy ids, despite the field's name.
        wave->enemyPrefabs = w.enemyIds;
        wave->col = sensor;
    }
    for (const TriggerBossData& b : data.bossTriggers) {
        // Put together by hand because Box has no way to create its object switched off, and this
        // one stays off until the boss fields are filled.
        GameObject* object = GameObject::Create("boss", &triggers->transform(), false);
        object->SetLayer(S::LAYER_SENSOR);
        object->transform().SetPosition(b.area.center);
        object->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize(b.area.size);
        box->SetTrigger(true);
        auto* boss = object->AddComponent<TriggerPointBoss>();
        boss->bossId = b.bossId;
        boss->levelInNormal = b.levelInNormal;
        // The walls sit beside the trigger, not under it: they move with the map.
        boss->lockWallLeft = Wall(b.lockWallLeft, at);
        boss->lockWallRight = Wall(b.lockWallRight, at);
        boss->lockPointTop = b.lockPointTop;
        boss->playerStandPosition = b.playerStandPosition;
        boss->spawnPosition = b.spawnPosition;
        boss->basePosition = b.basePosition;
        boss->isAutoSpawnEnemy = b.isAutoSpawnEnemy;
        boss->extraPoints = b.extraPoints;
        boss->sensor = box;
        object->SetActive(true);
    }
    for (const TriggerActiveAutoSpawnData& a : data.autoSpawnTriggers) {
        Collider2D* sensor = Box("auto spawn", a.area, &triggers->transform(), true, S::LAYER_SENSOR);
        sensor->gameObject()->AddComponent<TriggerPointActiveAutoSpawn>()->isActiveAutoSpawn =
            a.isActiveAutoSpawn;
    }
    for (const TriggerLockType2Data& l : data.lockType2Triggers) {
        Collider2D* sensor = Box("lock type 2", l.area, &triggers->transform(), true, S::LAYER_SENSOR);
        auto* lock = sensor->gameObject()->AddComponent<TriggerLockType2>();
        lock->col = sensor;
        lock->objShow = PropsAt(l.objShow, made, "camera bound trigger");
        lock->objHide = PropsAt(l.objHide, made, "camera bound trigger");
        lock->cameraMarginPoint = l.cameraMarginPoint;
    }

    if (data.controllerType == ControllerType::Boat) {
        // Sits on the same root as Map. For other controller types customMap stays empty.
        auto* boat = root->AddComponent<CustomMapRacingBoat>();
        boat->isBoatAutoMoveFirst = data.isBoatAutoMoveFirst;
        map->customMap = boat;
    }

    ItemDropController& drops = ItemDropController::Instance();
    // Without a GameController the map is still built, just without the drops link and the aim
    // marker.
    if (GameController* game = GameController::Current()) {
        game->itemDropController = &drops;
        // A marker already set is kept, so building another stage does not add a second one. It is
        // created outside the map's root and starts hidden.
        if (!game->autoAimIcon) {
            GameObject* marker = GameObject::Create("Auto Aim Icon");
            auto* ring = marker->AddComponent<SpriteRenderer>();
            ring->shape = SpriteShape::Circle;
            ring->size = {0.6f, 0.6f};
            ring->color = Color(1.f, 0.2f, 0.2f, 0.7f);
            ring->SetSortingOrder(50);
            marker->SetActive(false);
            game->autoAimIcon = marker;
        }
    }
    root->SetActive(true);
    return map;
}

}  // namespace zivad
