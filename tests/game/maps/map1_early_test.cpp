// The first four stages of map 1: each loads with its enemy layout, keeps
// the promises of its place in the campaign (who fights there, how it is
// entered) and has ground a soldier can cross: steps he can climb, gaps he
// can jump, room under what hangs overhead, enemies standing on something.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/MapData.h"
#include "game/stage/map/StageMapLoader.h"
#include "support/SoldierReach.h"

namespace zivad {
namespace {

constexpr int32_t RIFLE = 0, GENERAL = 1, GRENADE = 2, KNIFE = 3, SNIPER = 4, BAZOOKA = 11, TANK = 102;

// What the soldier manages (held to the real soldier in the soldier tests):
// he gets up a step or a pit's wall this high and jumps a gap this wide; he
// needs this much room above his feet to pass under something.
constexpr float MAX_STEP = test::SOLDIER_STEP;
constexpr float MAX_GAP = test::SOLDIER_GAP;
constexpr float HEADROOM = 2.f;
// Half the campaign view: a pack's enemies stand farther than this from
// their trigger so they do not pop up on screen.
constexpr float HALF_VIEW = 7.1f;
constexpr float SAMPLE = 0.05f;

struct StageCase {
    const char* id;
    std::set<int32_t> kinds;      // every kind the layout may use
    std::set<int32_t> newcomers;  // kinds the stage introduces: at least one of each
    bool onJet;
};

const StageCase STAGES[] = {
    {"1.1", {RIFLE, KNIFE}, {RIFLE, KNIFE}, false},
    {"1.2", {RIFLE, KNIFE, GRENADE}, {GRENADE}, false},
    {"1.3", {RIFLE, KNIFE, GRENADE, GENERAL, SNIPER}, {GENERAL, SNIPER}, true},
    {"1.4", {RIFLE, KNIFE, GRENADE, GENERAL, SNIPER, BAZOOKA, TANK}, {BAZOOKA, TANK}, false},
};

void PrintTo(const StageCase& stage, std::ostream* out) {
    *out << "stage " << stage.id;
}

class Map1Early : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override { Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS); }
};

// Where a vertical line at x crosses a convex piece, as [low, high].
std::optional<std::pair<float, float>> Span(const std::vector<Vec2>& piece, float x) {
    std::optional<std::pair<float, float>> span;
    auto add = [&](float y) {
        if (!span) span = {y, y};
        span->first = std::min(span->first, y);
        span->second = std::max(span->second, y);
    };
    for (size_t i = 0; i < piece.size(); ++i) {
        Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        if (a.x == b.x) {
            add(a.y);
            add(b.y);
        } else {
            add(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
        }
    }
    return span;
}

std::vector<std::pair<float, float>> SpansAt(const StageMapData& map, float x) {
    std::vector<std::pair<float, float>> spans;
    for (const StageSolid& solid : map.solids) {
        if (solid.isWall) continue;
        for (const auto& piece : solid.shape.pieces)
            if (auto s = Span(piece, x)) spans.push_back(*s);
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

// The top of the ground that rises without a break from the map's bottom
// edge: what the soldier walks on when he does not climb onto a platform.
float Floor(const StageMapData& map, float x) {
    float top = 0.f;
    for (const auto& [low, high] : SpansAt(map, x))
        if (low <= top + 0.01f) top = std::max(top, high);
    return top;
}

TEST_P(Map1Early, LoadsWithItsLayoutAndKeepsItsPromises) {
    const StageCase& stage = GetParam();
    auto map = LoadStageMap(stage.id);
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(map->stageNameId, stage.id);
    EXPECT_EQ(map->controllerType, ControllerType::Zivad);
    EXPECT_GE(map->worldSize.x, 150.f);
    EXPECT_LE(map->worldSize.x, 260.f);

    EXPECT_EQ(map->isZivadStartOnJet, stage.onJet);
    if (stage.onJet) {
        ASSERT_TRUE(map->jetStartPoint && map->jetDestination);
        // The jet flies in from the left and drops him above where he starts.
        EXPECT_LT(map->jetStartPoint->x, map->jetDestination->x);
        EXPECT_NEAR(map->jetDestination->x, map->playerSpawnPoint.x, 1.f);
        EXPECT_GT(map->jetDestination->y, map->playerSpawnPoint.y + 3.f);
    }

    ASSERT_GE(map->mainZones.size(), 3u);
    ASSERT_LE(map->mainZones.size(), 6u);
    for (size_t i = 0; i + 1 < map->mainZones.size(); ++i) EXPECT_FALSE(map->mainZones[i].isFinalZone);
    EXPECT_TRUE(map->mainZones.back().isFinalZone);

    // Three scrolling backdrops, the farthest scrolling slowest.
    ASSERT_GE(map->backdrops.size(), 3u);
    EXPECT_LT(map->backdrops[0].parallaxX, map->backdrops[1].parallaxX);
    EXPECT_LT(map->backdrops[1].parallaxX, map->backdrops[2].parallaxX);
    EXPECT_LT(map->backdrops[2].parallaxX, 1.f);

    // Side spawns are switched on somewhere and off again before the end.
    ASSERT_FALSE(map->autoSpawnTriggers.empty());
    EXPECT_TRUE(map->isAutoSpawnEnemy);
    EXPECT_TRUE(std::any_of(map->autoSpawnTriggers.begin(), map->autoSpawnTriggers.end(),
                            [](const auto& t) { return t.isActiveAutoSpawn; }));

    auto layout = LoadMapData(MapDataPath(stage.id));
    ASSERT_TRUE(layout.ok()) << layout.error();
    std::set<int32_t> used;
    int healthKits = 0, coinCarriers = 0;
    std::map<int32_t, int> mainUnits;
    for (const EnemySpawnData& e : layout->enemyData) {
        used.insert(e.id);
        EXPECT_TRUE(stage.kinds.count(e.id)) << "enemy " << e.index << " is kind " << e.id;
        if (e.isMainUnit) ++mainUnits[e.zoneId];
        for (const ItemDropData& drop : e.items) {
            healthKits += drop.type == ItemDropType::Health && drop.dropRate > 0.f;
            coinCarriers += drop.type == ItemDropType::Coin && drop.dropRate > 0.f && drop.value > 0.f;
        }
    }
    for (int32_t kind : stage.newcomers) EXPECT_TRUE(used.count(kind)) << "no enemy of kind " << kind;
    EXPECT_GE(healthKits, 3);
    EXPECT_GE(coinCarriers, 3);
    // Every zone is a fight: one with nobody to kill would open at once.
    for (const StageZone& zone : map->mainZones) EXPECT_GT(mainUnits[zone.id], 0) << "zone " << zone.id;
}

TEST_P(Map1Early, PacksWaitOutOfViewAndZonesLockBehindThePlayer) {
    auto map = LoadStageMap(GetParam().id);
    ASSERT_TRUE(map.ok()) << map.error();
    auto layout = LoadMapData(MapDataPath(GetParam().id));
    ASSERT_TRUE(layout.ok()) << layout.error();

    std::map<int32_t, float> packTrigger;
    for (const StageZone& zone : map->mainZones) {
        std::optional<float> pack, enter, lock;
        for (const StageZoneTrigger& t : zone.triggers) {
            const float x = t.area.Left();
            EXPECT_GT(x, zone.wallStart.area.center.x) << "zone " << zone.id;
            EXPECT_LT(x, zone.wallEnd.area.center.x) << "zone " << zone.id;
            switch (t.triggerType) {
                case MapTriggerPointType::LoadNextEnemyPack:
                    packTrigger[t.nextZoneId] = x;
                    if (!pack || x < *pack) pack = x;
                    break;
                case MapTriggerPointType::EnterZone:
                    enter = x;
                    break;
                case MapTriggerPointType::LockZone:
                    lock = x;
                    break;
            }
        }
        if (zone.id == 1) continue;
        ASSERT_TRUE(pack && enter && lock) << "zone " << zone.id;
        EXPECT_LE(*pack, *enter) << "zone " << zone.id;
        EXPECT_LT(*enter, *lock) << "zone " << zone.id;
    }
    for (const EnemySpawnData& e : layout->enemyData) {
        if (e.packId == 0) continue;
        ASSERT_TRUE(packTrigger.count(e.packId));
        EXPECT_GT(e.position.x - packTrigger[e.packId], HALF_VIEW)
            << "enemy " << e.index << " appears in view when pack " << e.packId << " loads";
    }
}

// Steps and pits a soldier gets up, gaps he clears, room under what hangs
// over the floor.
void ExpectFairGround(const std::string& stageId) {
    SCOPED_TRACE("stage " + stageId);
    auto map = LoadStageMap(stageId);
    ASSERT_TRUE(map.ok()) << map.error();
    const float end = map->worldSize.x - 0.5f;

    // Every rise is one he gets up, so no pit or step holds him. A drop deeper
    // than a step whose floor comes back within two jumps is a gap, and its
    // far rim lies within a jump; one that does not come back is a way down.
    constexpr float SLACK = 0.01f;
    float previous = Floor(*map, 0.5f);
    bool inGap = false;
    float gapStart = 0.f;  // meaningful while inGap
    float rim = 0.f;
    for (float x = 0.5f + SAMPLE; x < end; x += SAMPLE) {
        const float floor = Floor(*map, x);
        EXPECT_LE(floor - previous, MAX_STEP + SLACK) << "a step or a pit's wall too high to get up at x = " << x;
        if (!inGap && floor < previous - MAX_STEP - SLACK) {
            inGap = true;
            gapStart = x;
            rim = previous;
        } else if (inGap && floor >= rim - MAX_STEP - SLACK) {
            EXPECT_LE(x - gapStart, MAX_GAP + SAMPLE) << "a gap too wide at x = " << gapStart;
            inGap = false;
        } else if (inGap && x - gapStart > 2.f * MAX_GAP) {
            inGap = false;
        }
        previous = floor;
    }

    // Anything over the floor leaves room to walk under it.
    for (float x = 0.5f; x < end; x += SAMPLE) {
        const float floor = Floor(*map, x);
        for (const auto& [low, high] : SpansAt(*map, x)) {
            if (low > floor + 0.01f) {
                EXPECT_GE(low - floor, HEADROOM) << "a low ceiling at x = " << x;
            }
        }
    }
}

TEST_P(Map1Early, GroundIsFairToCross) { ExpectFairGround(GetParam().id); }

// The practice stage on foot is held to the same ground (the boat's is water).
TEST(PracticeGround, JetDropIsFairToCross) { ExpectFairGround("0.1"); }

TEST_P(Map1Early, EnemiesStandOnGround) {
    auto map = LoadStageMap(GetParam().id);
    ASSERT_TRUE(map.ok()) << map.error();
    auto layout = LoadMapData(MapDataPath(GetParam().id));
    ASSERT_TRUE(layout.ok()) << layout.error();
    for (const EnemySpawnData& e : layout->enemyData) {
        // Feet just above a top surface: not in the air, not inside rock.
        bool standing = false;
        for (const auto& [low, high] : SpansAt(*map, e.position.x)) {
            const float above = e.position.y - high;
            standing = standing || (above > 0.2f && above < 0.9f);
        }
        EXPECT_TRUE(standing) << "enemy " << e.index << " at (" << e.position.x << ", " << e.position.y
                              << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, Map1Early, ::testing::ValuesIn(STAGES), [](const auto& info) {
    std::string name = std::string("Stage") + info.param.id;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

// Later stages field more: at least as many enemies and more kinds.
TEST(Map1EarlyRamp, EachStageOutnumbersTheOneBefore) {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    size_t lastCount = 0, lastKinds = 0;
    for (const StageCase& stage : STAGES) {
        auto layout = LoadMapData(MapDataPath(stage.id));
        ASSERT_TRUE(layout.ok()) << layout.error();
        std::set<int32_t> kinds;
        for (const EnemySpawnData& e : layout->enemyData) kinds.insert(e.id);
        EXPECT_GT(layout->enemyData.size(), lastCount) << stage.id;
        EXPECT_GT(kinds.size(), lastKinds) << stage.id;
        lastCount = layout->enemyData.size();
        lastKinds = kinds.size();
    }
}

}  // namespace
}  // namespace zivad
