// Side spawns on map 1 are switched on only once the zone they start in has
// locked. Switched on earlier, they come in behind the zone's start wall and
// are shut out when it rises: a grenadier left outside lobs grenades over the
// wall at a soldier who can neither reach nor see him.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "game/stage/map/StageMapLoader.h"

namespace zivad {
namespace {

class Map1SideSpawns : public ::testing::TestWithParam<const char*> {};

TEST_P(Map1SideSpawns, StartOnlyInsideALockedZone) {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    auto map = LoadStageMap(GetParam());
    ASSERT_TRUE(map.ok()) << map.error();
    for (const TriggerActiveAutoSpawnData& spawn : map->autoSpawnTriggers) {
        if (!spawn.isActiveAutoSpawn) continue;
        const float x = spawn.area.center.x;
        for (const StageZone& zone : map->mainZones) {
            const float start = zone.wallStart.area.center.x;
            for (const StageZoneTrigger& t : zone.triggers) {
                if (t.triggerType != MapTriggerPointType::LockZone) continue;
                EXPECT_FALSE(x >= start && x <= t.area.center.x)
                    << "side spawns switched on at " << x << ", between zone " << zone.id << "'s start wall ("
                    << start << ") and its lock (" << t.area.center.x << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, Map1SideSpawns,
                         ::testing::Values("1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return "Stage" + name;
                         });

}  // namespace
}  // namespace zivad
