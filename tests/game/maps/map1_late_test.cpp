// The second half of map 1 "STORM DESERT" (stages 1.5 to 1.8): each loads
// and passes the map checks with its enemy layout, is a fair desert stage
// (length, zones, walkable ground, enemies standing where they can fight),
// and keeps the promise its stage makes (bombers, the boat run, tanks and an
// ambush, the boss arena).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/MapData.h"
#include "game/stage/map/StageMapLoader.h"
#include "support/SoldierReach.h"

namespace zivad {
namespace {

const char* const STAGES[] = {"1.5", "1.6", "1.7", "1.8"};

// The soldier gets up a step this high and clears a gap this wide (held to
// the real soldier in the soldier tests).
constexpr float MAX_STEP = test::SOLDIER_STEP;
constexpr float MAX_GAP = test::SOLDIER_GAP;
// Half the campaign view: an enemy closer than this to its pack's trigger
// would pop up on screen.
constexpr float HALF_VIEW = 7.1f;
// Enemies are dropped onto their ground from no higher than this.
constexpr float MAX_DROP = 1.5f;
// The floor of a gap lies below every ground that is walked on (the line of
// play, a river bed), so a surface this low is a gap to jump.
constexpr float GAP_FLOOR_TOP = 1.2f;

struct Loaded {
    StageMapData map;
    MapData layout;
};

Loaded Load(const std::string& id) {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    auto map = LoadStageMap(id);
    EXPECT_TRUE(map.ok()) << map.error();
    auto layout = LoadMapData(MapDataPath(id));
    EXPECT_TRUE(layout.ok()) << layout.error();
    if (!map.ok() || !layout.ok()) return {};
    return {*map, *layout};
}

// The top of a convex piece on the vertical line at x, if the line meets it.
std::optional<float> PieceTop(const std::vector<Vec2>& piece, float x) {
    std::optional<float> top;
    for (size_t i = 0; i < piece.size(); ++i) {
        Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        float y = a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        top = top ? std::max(*top, y) : y;
    }
    return top;
}

// The highest standing surface at x at or below `below`; ledges count when asked.
float SurfaceAt(const StageMapData& map, float x, bool withLedges,
                float below = std::numeric_limits<float>::max()) {
    float best = -1.f;
    for (const StageSolid& s : map.solids) {
        if (s.isWall || (s.isLedge && !withLedges)) continue;
        for (const auto& piece : s.shape.pieces)
            if (auto top = PieceTop(piece, x); top && *top <= below + 0.01f) best = std::max(best, *top);
    }
    return best;
}

int CountKind(const MapData& layout, int32_t kind) {
    return static_cast<int>(std::count_if(layout.enemyData.begin(), layout.enemyData.end(),
                                          [&](const EnemySpawnData& e) { return e.id == kind; }));
}

const StageZoneTrigger* PackTrigger(const StageMapData& map, int32_t pack) {
    for (const auto& zone : map.mainZones)
        for (const auto& t : zone.triggers)
            if (t.triggerType == MapTriggerPointType::LoadNextEnemyPack && t.nextZoneId == pack) return &t;
    return nullptr;
}

class LateDesertStage : public ::testing::TestWithParam<const char*> {};

TEST_P(LateDesertStage, IsAFullStageWithZonesScenery) {
    const std::string id = GetParam();
    Loaded s = Load(id);
    const StageMapData& map = s.map;
    EXPECT_EQ(map.stageNameId, id);
    EXPECT_GE(map.worldSize.x, 150.f);
    EXPECT_LE(map.worldSize.x, 260.f);

    ASSERT_GE(map.mainZones.size(), 3u);
    ASSERT_LE(map.mainZones.size(), 6u);
    EXPECT_TRUE(map.mainZones.back().isFinalZone) << "the last zone ends the stage";
    for (size_t i = 0; i + 1 < map.mainZones.size(); ++i) {
        const StageZone& zone = map.mainZones[i];
        EXPECT_FALSE(zone.isFinalZone) << "zone " << zone.id;
        // Zones follow on: one ends where the next starts.
        EXPECT_FLOAT_EQ(zone.wallEnd.area.center.x, map.mainZones[i + 1].wallStart.area.center.x);
    }
    for (size_t i = 1; i < map.mainZones.size(); ++i) {
        std::set<MapTriggerPointType> kinds;
        for (const auto& t : map.mainZones[i].triggers) kinds.insert(t.triggerType);
        EXPECT_TRUE(kinds.count(MapTriggerPointType::EnterZone) && kinds.count(MapTriggerPointType::LockZone))
            << "zone " << map.mainZones[i].id << " announces and locks itself";
    }

    // Sky band, far dunes, near dunes: each scrolls faster than the one behind.
    ASSERT_EQ(map.backdrops.size(), 3u);
    EXPECT_LT(map.backdrops[0].parallaxX, 0.1f);
    EXPECT_LT(map.backdrops[0].parallaxX, map.backdrops[1].parallaxX);
    EXPECT_LT(map.backdrops[1].parallaxX, map.backdrops[2].parallaxX);
    EXPECT_LT(map.backdrops[2].parallaxX, 1.f);

    int crates = 0, barrels = 0, decorations = 0;
    for (const auto& p : map.props) {
        crates += p.kind == StagePropKind::Crate;
        barrels += p.kind == StagePropKind::Barrel;
        decorations += p.kind == StagePropKind::Decoration;
    }
    EXPECT_GE(crates, 5);
    EXPECT_GE(barrels, 4);
    EXPECT_GE(decorations, 5);

    EXPECT_FALSE(map.autoSpawnTriggers.empty()) << "side spawns are switched somewhere";
    EXPECT_FALSE(map.enemyAutoSpawnPrefabs.empty());
}

TEST_P(LateDesertStage, GroundCanBeWalkedAndJumpedEndToEnd) {
    Loaded s = Load(GetParam());
    const StageMapData& map = s.map;
    ASSERT_FALSE(map.solids.empty());
    constexpr float DX = 0.05f;
    float previous = SurfaceAt(map, 0.6f, false);
    // Where the gap being crossed began (meaningful while inPit).
    bool inPit = false;
    float pitStart = 0.f;
    for (float x = 0.6f + DX; x < map.worldSize.x - 0.6f; x += DX) {
        const float top = SurfaceAt(map, x, false);
        ASSERT_GE(top, 0.f) << "no ground at x " << x;
        EXPECT_LE(top - previous, MAX_STEP + 0.01f) << "a step too high at x " << x;
        EXPECT_LE(previous - top, MAX_STEP + 0.01f) << "a drop that cannot be climbed back at x " << x;
        if (top <= GAP_FLOOR_TOP && !inPit) {
            inPit = true;
            pitStart = x;
        }
        if (top > GAP_FLOOR_TOP && inPit) {
            EXPECT_LE(x - pitStart, MAX_GAP + 0.01f) << "a gap too wide at x " << pitStart;
            inPit = false;
        }
        previous = top;
    }
    EXPECT_FALSE(inPit) << "the ground never comes back after x " << pitStart;
}

TEST_P(LateDesertStage, EnemiesStandInTheirZoneAndComeInOutOfView) {
    Loaded s = Load(GetParam());
    const StageMapData& map = s.map;
    std::set<int32_t> zonesWithMainUnits;
    for (const EnemySpawnData& e : s.layout.enemyData) {
        SCOPED_TRACE("enemy " + std::to_string(e.index) + " kind " + std::to_string(e.id));
        const float x = e.position.x, y = e.position.y;
        EXPECT_GE(y, SurfaceAt(map, x, false)) << "placed inside the ground";
        const float support = SurfaceAt(map, x, true, y);
        ASSERT_GE(support, 0.f) << "nothing under it";
        EXPECT_LE(y - support, MAX_DROP) << "dropped from too high";

        const auto zone = std::find_if(map.mainZones.begin(), map.mainZones.end(),
                                       [&](const StageZone& z) { return z.id == e.zoneId; });
        ASSERT_NE(zone, map.mainZones.end());
        EXPECT_GE(x, zone->wallStart.area.center.x);
        EXPECT_LE(x, zone->wallEnd.area.center.x);
        if (e.isMainUnit) zonesWithMainUnits.insert(e.zoneId);

        if (e.packId > 0) {
            const StageZoneTrigger* pack = PackTrigger(map, e.packId);
            ASSERT_NE(pack, nullptr);
            EXPECT_GT(x - pack->area.center.x, HALF_VIEW) << "in view when pack " << e.packId << " loads";
        }
    }
    for (const StageZone& zone : map.mainZones)
        EXPECT_TRUE(zonesWithMainUnits.count(zone.id)) << "zone " << zone.id << " has nobody to fight";

    // An enemy drops at most one thing, tried from the last entry back: an
    // entry listed before a sure drop could never come out.
    int healthKits = 0, coinCarriers = 0;
    for (const EnemySpawnData& e : s.layout.enemyData) {
        for (size_t i = 1; i < e.items.size(); ++i)
            EXPECT_LT(e.items[i].dropRate, 100.f) << "enemy " << e.index << " hides its earlier drops";
        if (e.items.empty()) continue;
        healthKits += e.items.back().type == ItemDropType::Health;
        coinCarriers += e.items.back().type == ItemDropType::Coin;
    }
    EXPECT_GE(healthKits, 3);
    EXPECT_GE(coinCarriers, 2);
}

INSTANTIATE_TEST_SUITE_P(Map1Late, LateDesertStage, ::testing::ValuesIn(STAGES),
                         [](const auto& info) { return "Stage" + std::string(1, info.param[2]); });

TEST(Map1LateStages, DuskDunesBringTheFirstBombers) {
    Loaded s = Load("1.5");
    EXPECT_EQ(s.map.controllerType, ControllerType::Zivad);
    EXPECT_GE(s.layout.bomberData.size(), 2u);
    EXPECT_TRUE(std::any_of(s.layout.bomberData.begin(), s.layout.bomberData.end(),
                            [](const BomberPointData& b) { return b.isFromLeft; }))
        << "one comes from behind";
    for (int32_t kind : {0, 1, 2, 3, 4, 11}) EXPECT_GT(CountKind(s.layout, kind), 0) << "kind " << kind;
}

TEST(Map1LateStages, OasisRiverIsABoatRunEndingOnFoot) {
    Loaded s = Load("1.6");
    const StageMapData& map = s.map;
    EXPECT_EQ(map.controllerType, ControllerType::Boat);
    EXPECT_FALSE(map.isZivadStartOnJet);
    ASSERT_TRUE(map.playerStopPoint.has_value());
    const StageProp* sensor = nullptr;
    float waterEnd = 0, waterLength = 0;
    int floating = 0;
    for (const auto& p : map.props) {
        if (p.kind == StagePropKind::GetOutVehicle) sensor = &p;
        if (p.kind == StagePropKind::Water) {
            waterEnd = std::max(waterEnd, p.shape.bounds.Right());
            waterLength += p.shape.bounds.size.x;
        }
    }
    for (const auto& p : map.props)
        floating += (p.kind == StagePropKind::Crate || p.kind == StagePropKind::Barrel) &&
                    p.shape.bounds.Right() < waterEnd;
    ASSERT_NE(sensor, nullptr);
    EXPECT_GT(waterLength, map.worldSize.x * 0.6f);
    EXPECT_GE(floating, 8) << "crates and barrels float on the river";
    // The boat parks on the shore just past the sensor, in the last zone, which is fought on foot.
    const StageZone& last = map.mainZones.back();
    EXPECT_GT(map.playerStopPoint->x, sensor->shape.bounds.Left());
    EXPECT_GE(map.playerStopPoint->x, waterEnd);
    EXPECT_LT(last.wallStart.area.center.x, map.playerStopPoint->x);
    EXPECT_GT(last.wallEnd.area.center.x, map.playerStopPoint->x);
    for (const EnemySpawnData& e : s.layout.enemyData) {
        if (e.zoneId == last.id) {
            EXPECT_GT(e.position.x, waterEnd) << "enemy " << e.index << " waits ashore";
        }
    }
    EXPECT_GE(SurfaceAt(map, map.playerStopPoint->x, false), 2.f) << "the stop point is on dry land";

    // Over the water the enemies hold the banks; they cannot walk off a ledge.
    int onBanks = 0;
    for (const EnemySpawnData& e : s.layout.enemyData)
        if (e.position.x < waterEnd) {
            EXPECT_TRUE(e.id == 0 || e.id == 11) << "enemy " << e.index << " on the river is kind " << e.id;
            EXPECT_FALSE(e.isCanMove) << "enemy " << e.index;
            EXPECT_GT(SurfaceAt(map, e.position.x, true, e.position.y), SurfaceAt(map, e.position.x, false))
                << "enemy " << e.index << " stands on a bank";
            onBanks += 1;
        }
    EXPECT_GE(onBanks, 8);
    ASSERT_FALSE(s.layout.helicopterData.empty());
    EXPECT_LT(s.layout.helicopterData[0].position.x, waterEnd);
    // Side spawns would land in the river: they are only switched on past the boat's stop.
    for (const auto& t : map.autoSpawnTriggers) {
        if (t.isActiveAutoSpawn) {
            EXPECT_GT(t.area.center.x, map.playerStopPoint->x);
        }
    }
}

TEST(Map1LateStages, StormCanyonHasTanksAHelicopterAndAnAmbush) {
    Loaded s = Load("1.7");
    EXPECT_GE(CountKind(s.layout, 102), 3);
    for (int32_t kind : {0, 1, 2, 3, 4, 11}) EXPECT_GT(CountKind(s.layout, kind), 0) << "kind " << kind;
    EXPECT_FALSE(s.layout.helicopterData.empty());
    EXPECT_FALSE(s.layout.bomberData.empty());
    ASSERT_FALSE(s.map.waveTriggers.empty());
    for (const auto& w : s.map.waveTriggers) {
        EXPECT_GE(w.totalEnemies, 3);
        // The wave stands up where the player is heading, inside the map.
        EXPECT_GT(w.spawnPointCenter.x - 5.f, w.area.center.x);
        EXPECT_LT(w.spawnPointCenter.x + 5.f, s.map.worldSize.x);
    }
}

TEST(Map1LateStages, NightConvoyEndsInTheBossArena) {
    Loaded s = Load("1.8");
    const StageMapData& map = s.map;
    ASSERT_EQ(map.bossTriggers.size(), 1u);
    const TriggerBossData& boss = map.bossTriggers[0];
    EXPECT_EQ(boss.bossId, 100) << "the helicopter stands in for the boss";
    EXPECT_EQ(boss.levelInNormal, 4);
    const StageZone& last = map.mainZones.back();
    ASSERT_TRUE(last.isFinalZone);
    // The arena lies in the final zone, and the boss comes before its guards can be reached.
    EXPECT_GT(boss.area.center.x, last.wallStart.area.center.x);
    EXPECT_GE(boss.lockWallLeft.area.center.x, last.wallStart.area.center.x);
    EXPECT_LE(boss.lockWallRight.area.center.x, last.wallEnd.area.center.x);
    EXPECT_LT(boss.lockWallLeft.area.center.x, boss.area.center.x);
    EXPECT_GT(boss.spawnPosition.x, boss.area.center.x + HALF_VIEW);
    for (const EnemySpawnData& e : s.layout.enemyData) {
        if (e.zoneId == last.id) {
            EXPECT_GT(e.position.x - boss.area.center.x, HALF_VIEW) << "enemy " << e.index;
        }
    }
}

TEST(Map1LateStages, FightsGrowAlongTheMap) {
    // The on-foot stages: each brings more enemies and more tanks than the one before.
    Loaded dusk = Load("1.5"), storm = Load("1.7"), night = Load("1.8");
    EXPECT_LT(dusk.layout.enemyData.size(), storm.layout.enemyData.size());
    EXPECT_LT(storm.layout.enemyData.size(), night.layout.enemyData.size());
    EXPECT_LT(CountKind(dusk.layout, 102), CountKind(storm.layout, 102));
    EXPECT_LE(CountKind(storm.layout, 102), CountKind(night.layout, 102));
}

}  // namespace
}  // namespace zivad
