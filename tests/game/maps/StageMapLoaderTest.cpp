/*
 * Checks the way from a .tmj map file to StageMapData, and the rules that a map and its enemy
 * layout must keep. A small fixture map is first read whole and compared with known values. A
 * table of edits then breaks fresh copies of its JSON, and the loader must refuse every copy with
 * a message naming the file and the place at fault. The enemy layout is tested the same way,
 * starting from a valid base. The last tests read the shipped maps through the assets root, a
 * setting that outlives a single test, so whoever moves it has to put it back.
 */
#include "game/stage/map/StageMapLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "game/data/ContentValidator.h"
#include "support/TempDir.h"

namespace zivad {
namespace {

namespace fs = std::filesystem;

// The file's stem, tiny, is also its stage id; the loader compares the two, so renaming the
// fixture means changing its stageNameId property and the \"tiny\" passed to ReadStageMap as well.
const std::string FIXTURE = std::string(ZIVAD_TEST_FIXTURES) + "/maps/tiny.tmj";
// How the broken copies are named in messages.
const std::string FILE_LABEL = "Map/tiny.tmj";

// Parses the file anew on every call, so an edit made for one case cannot leak into the next. If
// the file cannot be opened the text is empty and parse throws, which fails the test that asked
// for it.
Json LoadFixture() {
    std::ifstream in(FIXTURE);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Searches depth first, since zone groups hold further layers. The result points into the document
// itself, so edits through it change the map; adding to or erasing from the array that holds the
// object makes the pointer stale.
Json* FindObject(Json& layers, int id) {
    for (Json& layer : layers) {
        if (layer.contains("objects"))
            for (Json& o : layer["objects"])
                if (o["id"] == id) return &o;
        if (layer.contains("layers"))
            if (Json* found = FindObject(layer["layers"], id)) return found;
    }
    return nullptr;
}

// Throws instead of returning null, so a case aimed at an id that has left the fixture fails
// loudly rather than testing an unbroken map.
Json& Object(Json& map, int id) {
    Json* o = FindObject(map["layers"], id);
    if (!o) throw std::runtime_error("fixture has no object " + std::to_string(id));
    return *o;
}

// Layer ids and object ids are separate number ranges: layer 6 is the group of zone 2, while
// object 6 is the barrel. The layer's own id is compared before its children are searched, so a
// group can be found as well as a layer inside it.
Json& Layer(Json& map, int id) {
    std::function<Json*(Json&)> find = [&](Json& layers) -> Json* {
        for (Json& layer : layers) {
            if (layer["id"] == id) return &layer;
            if (layer.contains("layers"))
                if (Json* found = find(layer["layers"])) return found;
        }
        return nullptr;
    };
    Json* layer = find(map["layers"]);
    if (!layer) throw std::runtime_error("fixture has no layer " + std::to_string(id));
    return *layer;
}

// Overwrites a property that is already there, because a second entry of the same name would trip
// the \"given twice\" check before the rule a case is after. An owner without properties gets the
// array on the first push_back: indexing the missing key makes a null, which loops zero times and
// then turns into an array.
void SetProp(Json& owner, const std::string& name, const std::string& type, const Json& value) {
    for (Json& p : owner["properties"])
        if (p["name"] == name) {
            p["type"] = type;
            p["value"] = value;
            return;
        }
    owner["properties"].push_back({{"name", name}, {"type", type}, {"value", value}});
}

// Erases the first property of that name and stops at once, as the indexes after it have shifted.
// Nothing happens when the name is absent.
void RemoveProp(Json& owner, const std::string& name) {
    Json& props = owner["properties"];
    for (size_t i = 0; i < props.size(); ++i)
        if (props[i]["name"] == name) {
            props.erase(i);
            return;
        }
}

// Erasing needs the array around the object, which FindObject does not give, so this walks the
// layers itself. The true result travels up through the groups and ends each loop as soon as one
// object is gone. References other objects hold to the id stay in the map.
void RemoveObject(Json& map, int id) {
    std::function<bool(Json&)> remove = [&](Json& layers) {
        for (Json& layer : layers) {
            if (layer.contains("objects")) {
                Json& objects = layer["objects"];
                for (size_t i = 0; i < objects.size(); ++i)
                    if (objects[i]["id"] == id) {
                        objects.erase(i);
                        return true;
                    }
            }
            if (layer.contains("layers") && remove(layer["layers"])) return true;
        }
        return false;
    };
    remove(map["layers"]);
}

// Shoelace sum, positive for counter-clockwise corners with y up. For the floor piece (0,0),
// (20,0), (20,2), (0,2) the terms are 0, 40, 40 and 0, so the area is 80 / 2 = 40.
double Area(const std::vector<Vec2>& piece) {
    double twice = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return twice / 2;
}

// Returns a reference into map.props, so the map must outlive it. A missing name throws, since
// there is no prop to return.
const StageProp& PropNamed(const StageMapData& map, const std::string& name) {
    for (const auto& p : map.props)
        if (p.shape.source.name == name) return p;
    throw std::runtime_error("no prop " + name);
}

// Pixel y grows downwards and world y upwards, so a pixel y becomes (320 - y) / 32 here, with 320
// being 10 tiles of 32 px. A loader that only scaled would put the floor at the top of the map.
TEST(StageMapLoader, ReadsTheFixtureInWorldUnitsWithYUp) {
    auto loaded = LoadStageMapFile(FIXTURE);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const StageMapData& map = *loaded;

    // 20 x 10 tiles of 32 px; pixel y 256 is 2 units above the bottom edge.
    EXPECT_EQ(map.worldSize, Vec2(20, 10));
    EXPECT_EQ(map.playerSpawnPoint, Vec2(2, 2));
    EXPECT_EQ(map.mapEndPoint, Vec2(19, 2));
    EXPECT_EQ(map.marginTop, Vec2(10, 10));
    EXPECT_EQ(map.marginBottom, Vec2(10, 0));
    ASSERT_TRUE(map.cameraInitialPoint.has_value());
    EXPECT_EQ(*map.cameraInitialPoint, Vec2(7, 4));
    EXPECT_FALSE(map.jetStartPoint.has_value());
    EXPECT_FALSE(map.playerStopPoint.has_value());

    // The floor rectangle: its top-left pixel corner (0, 256) is the world (0, 2).
    ASSERT_EQ(map.solids.size(), 3u);
    // The solids are expected in a fixed order: floor, U, then the wall. The indexes used below
    // and in the ground kind test rely on it.
    const StageShape& floor = map.solids[0].shape;
    EXPECT_EQ(floor.source.id, 2);
    EXPECT_EQ(floor.bounds.center, Vec2(10, 1));
    EXPECT_EQ(floor.bounds.size, Vec2(20, 2));
    ASSERT_EQ(floor.pieces.size(), 1u);
    // Vector equality also pins the starting corner and the direction: bottom left first, then
    // counter-clockwise, although the rectangle was flipped on its way from pixels.
    EXPECT_EQ(floor.pieces[0], (std::vector<Vec2>{{0, 0}, {20, 0}, {20, 2}, {0, 2}}));
    EXPECT_EQ(floor.color, Color::RGBA8(0x10, 0x20, 0x30, 0xff));
    EXPECT_FALSE(map.solids[0].isWall);
    EXPECT_TRUE(map.solids[2].isWall);

    // The concave U is cut into convex pieces that add up to its 10 square units.
    const StageShape& u = map.solids[1].shape;
    EXPECT_GT(u.pieces.size(), 1u);
    double area = 0;
    for (const auto& piece : u.pieces) {
        EXPECT_LE(piece.size(), MAP_MAX_PIECE_CORNERS);
        EXPECT_GT(Area(piece), 0.0);
        area += Area(piece);
    }
    // The bounds below span 6 x 3 = 18 square units, so a total of 10 shows that the hollow of the
    // U was left open and that no two pieces cover the same ground twice.
    EXPECT_NEAR(area, 10.0, 1e-4);
    EXPECT_EQ(u.bounds.center, Vec2(7, 3.5f));
    EXPECT_EQ(u.bounds.size, Vec2(6, 3));

    EXPECT_EQ(map.backgroundColor, Color::RGBA8(0x33, 0x66, 0x99));
    ASSERT_EQ(map.backdrops.size(), 1u);
    EXPECT_EQ(map.backdrops[0].parallaxX, 0.5f);
    EXPECT_EQ(map.backdrops[0].parallaxY, 0.25f);
    EXPECT_LT(map.backdrops[0].sortingOrder, 0);
    EXPECT_EQ(map.backdrops[0].shapes[0].color, Color::RGBA8(0x80, 0xa0, 0x60));
}

// An object without a type and one typed Ground must read the same, and wall and ledge exclude
// each other. The edit is made on object 2, the floor, which comes out as solids[0].
TEST(StageMapLoader, ReadsTheGroundKindFromTheObjectType) {
    const struct {
        const char* type;
        bool isWall, isLedge;
    } CASES[] = {{"", false, false}, {"Ground", false, false}, {"Wall", true, false}, {"Ledge", false, true}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.type);
        Json json = LoadFixture();
        Object(json, 2)["type"] = c.type;
        auto map = ReadStageMap(json, FILE_LABEL, "tiny");
        ASSERT_TRUE(map.ok()) << map.error();
        EXPECT_EQ(map->solids[0].isWall, c.isWall);
        EXPECT_EQ(map->solids[0].isLedge, c.isLedge);
    }
}

// Map properties land in typed fields, whereas a prop keeps its own as text in a map sorted by
// name.
TEST(StageMapLoader, ReadsTypedPropertiesOfMapAndProps) {
    auto map = LoadStageMapFile(FIXTURE);
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(map->stageNameId, "tiny");
    EXPECT_EQ(map->controllerType, ControllerType::Zivad);
    EXPECT_FALSE(map->isAutoSpawnEnemy);
    EXPECT_EQ(map->timeAutoSpawn, 4.f);  // an int property where a float is read
    EXPECT_EQ(map->minLevelAutoSpawn, 2);
    EXPECT_EQ(map->maxLevelAutoSpawn, 4);
    EXPECT_EQ(map->enemyPerSpawn, 2);
    EXPECT_EQ(map->enemyPrefabs, (std::vector<int32_t>{0, 3, 11}));
    EXPECT_EQ(map->enemyAutoSpawnPrefabs, (std::vector<int32_t>{0}));
    EXPECT_TRUE(map->isBoatAutoMoveFirst);  // absent: the default

    const StageProp& crate = PropNamed(*map, "crate");
    EXPECT_EQ(crate.kind, StagePropKind::Crate);
    EXPECT_TRUE(crate.isVisible);
    // The whole map is compared, so an extra or lost entry fails too. Every value is text whatever
    // its type in the file: the bool is \"true\", the number \"1.5\", and owner, a reference to an
    // object, is the bare id \"6\".
    EXPECT_EQ(crate.properties, (std::map<std::string, std::string>{{"heavy", "true"},
                                                                    {"hp", "3"},
                                                                    {"label", "box"},
                                                                    {"owner", "6"},
                                                                    {"sprite", "crate.png"},
                                                                    {"tint", "#80ff0000"},
                                                                    {"weight", "1.5"}}));
    EXPECT_FALSE(PropNamed(*map, "barrel").isVisible);  // hidden in the editor
    EXPECT_FALSE(PropNamed(*map, "lamp").isVisible);    // the `visible` property wins
}

// References are written in the file as object ids, but the loaded data holds what they lead to: a
// position for a point, an area for a wall, an index for a prop.
TEST(StageMapLoader, ReadsZonesAndTriggersWithTheirReferences) {
    auto loaded = LoadStageMapFile(FIXTURE);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const StageMapData& map = *loaded;

    ASSERT_EQ(map.mainZones.size(), 2u);
    const StageZone& first = map.mainZones[0];
    EXPECT_EQ(first.id, 1);
    EXPECT_FALSE(first.isFinalZone);
    EXPECT_EQ(first.source.id, 4);
    // A centre of 9.75 and a width of 0.5 put the wall from x 9.5 to 10, at the full height of the
    // map.
    EXPECT_EQ(first.wallEnd.area.center.x, 9.75f);
    EXPECT_EQ(first.wallEnd.area.size, Vec2(0.5f, 10));
    ASSERT_EQ(first.triggers.size(), 1u);
    EXPECT_EQ(first.triggers[0].triggerType, MapTriggerPointType::LockZone);
    ASSERT_EQ(first.objectAppearWhenClear.size(), 1u);
    // objectAppearWhenClear holds indexes into map.props, not object ids. The flag must load
    // hidden, as it is to appear only once the zone is cleared.
    const StageProp& flag = map.props[first.objectAppearWhenClear[0]];
    EXPECT_EQ(flag.shape.source.name, "flag");
    EXPECT_FALSE(flag.isVisible);

    const StageZone& last = map.mainZones[1];
    EXPECT_TRUE(last.isFinalZone);
    EXPECT_TRUE(last.isLockWallEndWhenClear);
    ASSERT_EQ(last.triggers.size(), 2u);
    EXPECT_EQ(last.triggers[0].triggerType, MapTriggerPointType::LoadNextEnemyPack);
    EXPECT_EQ(last.triggers[0].nextZoneId, 2);

    ASSERT_EQ(map.waveTriggers.size(), 1u);
    // The property refers to the point object \"wave center\"; the trigger keeps only that point's
    // position, in world units.
    EXPECT_EQ(map.waveTriggers[0].spawnPointCenter, Vec2(14, 3));
    EXPECT_EQ(map.waveTriggers[0].enemyIds, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(map.waveTriggers[0].area.center, Vec2(12.5f, 5));

    ASSERT_EQ(map.bossTriggers.size(), 1u);
    const TriggerBossData& boss = map.bossTriggers[0];
    EXPECT_EQ(boss.bossId, 1005);
    EXPECT_EQ(boss.levelInNormal, 4);
    EXPECT_TRUE(boss.isAutoSpawnEnemy);
    EXPECT_EQ(boss.lockWallLeft.source.name, "lock left");
    EXPECT_EQ(boss.lockWallRight.area.center.x, 19.25f);
    EXPECT_FALSE(boss.lockPointTop.has_value());
    EXPECT_EQ(boss.playerStandPosition, Vec2(17, 2));
    EXPECT_EQ(boss.spawnPosition, Vec2(18.75f, 2));
    // Comparing the whole map also shows that the stand and spawn positions, which have fields of
    // their own, are not repeated here.
    EXPECT_EQ(boss.extraPoints, (std::map<std::string, Vec2>{{"minionSpawnPoint", {17, 2}}}));

    ASSERT_EQ(map.autoSpawnTriggers.size(), 1u);
    EXPECT_FALSE(map.autoSpawnTriggers[0].isActiveAutoSpawn);

    ASSERT_EQ(map.lockType2Triggers.size(), 1u);
    // objShow is a string of object ids split by commas, and the loader turns it into indexes into
    // map.props. The barrel is expected before the lamp, so the order counts.
    const TriggerLockType2Data& gate = map.lockType2Triggers[0];
    EXPECT_EQ(gate.cameraMarginPoint, Vec2(7, 4));
    ASSERT_EQ(gate.objShow.size(), 2u);
    EXPECT_EQ(map.props[gate.objShow[0]].shape.source.name, "barrel");
    EXPECT_EQ(map.props[gate.objShow[1]].shape.source.name, "lamp");
    ASSERT_EQ(gate.objHide.size(), 1u);
    EXPECT_EQ(map.props[gate.objHide[0]].shape.source.name, "crate");
}

// One edit and the message it must lead to. The name only labels the case in a failure report;
// place and phrase are checked apart, so the wording around the phrase may change while the place
// must match exactly.
struct Broken {
    const char* name;
    std::function<void(Json&)> mutate;
    std::string place;   // what the message names after the file
    std::string phrase;  // what it says
};

// The unedited fixture loads, so the error comes from the entry's own edit. Rules on the whole map
// are reported at \"map\", others at the object or layer, with its id and name as they stand after
// the edit: object 6 given the id 5 is reported as object 5 \"barrel\". Two numbers to know: the
// highest object id is 31, so a next id of 20 is too low; a margin moved to pixel y 160 lies at
// world y (320 - 160) / 32 = 5, which leaves 5 units between margins that need 8.
const Broken BROKEN[] = {
    // The file itself.
    {"not a 32 px tile", [](Json& m) { m["tilewidth"] = 16; }, "map", "must be 32"},
    {"infinite", [](Json& m) { m["infinite"] = true; }, "map", "infinite maps are not read"},
    {"next object id in use", [](Json& m) { m["nextobjectid"] = 20; }, "map",
     "not above the highest object id 31"},
    {"two objects with one id", [](Json& m) { Object(m, 6)["id"] = 5; }, "object 5 \"barrel\"",
     "another object has the same id"},
    {"property named twice",
     [](Json& m) {
         // Pushed by hand, because SetProp would replace the hp the crate already has and leave no
         // duplicate.
         Object(m, 5)["properties"].push_back({{"name", "hp"}, {"type", "int"}, {"value", 1}});
     },
     "object 5 \"crate\"", "property \"hp\": given twice"},
    {"template instance", [](Json& m) { Object(m, 5)["template"] = "crate.tx"; }, "object 5 \"crate\"",
     "object templates are not read"},
    {"class property", [](Json& m) { SetProp(Object(m, 5), "stats", "class", Json::object()); },
     "object 5 \"crate\"", "type 'class' is not supported"},
    {"bad colour", [](Json& m) { SetProp(Object(m, 5), "tint", "color", "#12"); }, "object 5 \"crate\"",
     "is not a colour"},
    // The stage header.
    {"stage id of another file", [](Json& m) { SetProp(m, "stageNameId", "string", "other"); }, "map",
     "is \"other\", but the file is stage \"tiny\""},
    {"misspelt map property", [](Json& m) { SetProp(m, "timeAutoSpwan", "float", 3.0); }, "map",
     "unknown property \"timeAutoSpwan\""},
    {"map property of the wrong type", [](Json& m) { SetProp(m, "isAutoSpawnEnemy", "string", "true"); },
     "map", "property \"isAutoSpawnEnemy\": expected a bool, got a string"},
    {"unknown kind in enemyPrefabs", [](Json& m) { SetProp(m, "enemyPrefabs", "string", "0,6"); }, "map",
     "unknown enemy id 6"},
    {"jet entry without its points", [](Json& m) { SetProp(m, "isZivadStartOnJet", "bool", true); }, "map",
     "no point \"jetStartPoint\""},
    {"boat stage without a stop point", [](Json& m) { SetProp(m, "controllerType", "string", "Boat"); },
     "map", "no point \"playerStopPoint\""},
    // Layers and types.
    {"misspelt layer", [](Json& m) { Layer(m, 2)["name"] = "grond"; }, "layer 2 \"grond\"",
     "unknown layer name"},
    {"zone drawn as an object layer",
     [](Json& m) {
         // A group and an object layer differ by their type string. The empty objects array makes
         // this a well-formed object layer, so that only its kind is wrong.
         Json& zone = Layer(m, 6);
         zone["type"] = "objectgroup";
         zone["objects"] = Json::array();
     },
     "layer 6 \"zone 2\"", "must be a group, not an object layer"},
    {"misspelt prop type", [](Json& m) { Object(m, 5)["type"] = "Crat"; }, "object 5 \"crate\"",
     "unknown prop type \"Crat\""},
    {"misspelt trigger type", [](Json& m) { Object(m, 30)["type"] = "TriggerPointActiveAutoSpwan"; },
     "object 30 \"spawn off\"", "unknown trigger type"},
    {"rotated ground", [](Json& m) { Object(m, 2)["rotation"] = 15; }, "object 2 \"floor\"",
     "rotation is not allowed"},
    {"ellipse as ground", [](Json& m) { Object(m, 2)["ellipse"] = true; }, "object 2 \"floor\"",
     "must be a rectangle or a polygon, not an ellipse"},
    {"self-intersecting polygon",
     [](Json& m) {
         // Corners are pixel offsets from the object's position, with negative y going up. The
         // edge from (0,0) to (64,-64) meets the one from (64,0) to (0,-64) at (32,-32).
         Object(m, 3)["polygon"] =
             Json::parse(R"([{"x":0,"y":0},{"x":64,"y":-64},{"x":64,"y":0},{"x":0,"y":-64}])");
     },
     "object 3 \"U\"", "edges cross"},
    {"flat polygon",
     [](Json& m) {
         Object(m, 3)["polygon"] = Json::parse(R"([{"x":0,"y":0},{"x":32,"y":0},{"x":64,"y":0}])");
     },
     "object 3 \"U\"", "has no area"},
    // Points.
    {"missing required point", [](Json& m) { RemoveObject(m, 17); }, "map", "no point \"mapEndPoint\""},
    {"point given twice", [](Json& m) { Object(m, 22)["name"] = "mapEndPoint"; }, "object 22 \"mapEndPoint\"",
     "a second point of this name"},
    {"margins lower than the view", [](Json& m) { Object(m, 20)["y"] = 160; }, "map", "at least 8 units"},
    {"helper point nobody refers to",
     [](Json& m) { SetProp(Object(m, 23), "spawnPointCenter", "object", 28); }, "object 24 \"wave center\"",
     "no trigger refers to it"},
    // Zones.
    {"zone without wallEnd", [](Json& m) { RemoveObject(m, 13); }, "layer 6 \"zone 2\"",
     "no \"wallEnd\" rectangle"},
    {"walls crossed", [](Json& m) { Object(m, 9)["x"] = 0; }, "object 9 \"wallEnd\"", "right of wallStart"},
    {"two final zones", [](Json& m) { SetProp(Layer(m, 4), "isFinalZone", "bool", true); },
     "layer 6 \"zone 2\"", "a second final zone"},
    {"no final zone", [](Json& m) { SetProp(Layer(m, 6), "isFinalZone", "bool", false); }, "map",
     "no final zone"},
    {"zone id twice",
     [](Json& m) {
         // Name and id change together: with the id alone changed, the group would break the rule
         // that both must agree, which has its own case below.
         Layer(m, 6)["name"] = "zone 1";
         SetProp(Layer(m, 6), "id", "int", 1);
     },
     "layer 6 \"zone 1\"", "zone id 1 is used by another zone"},
    {"zone ids with a hole",
     [](Json& m) {
         // Again both change, leaving zones 1 and 3. No single layer is at fault for the gap, so
         // the message is placed at the map.
         Layer(m, 6)["name"] = "zone 3";
         SetProp(Layer(m, 6), "id", "int", 3);
     },
     "map", "there is no \"zone 2\""},
    {"zone id and name apart", [](Json& m) { SetProp(Layer(m, 6), "id", "int", 5); }, "layer 6 \"zone 2\"",
     "property \"id\" is 5, but the group is named \"zone 2\""},
    {"pack not a number", [](Json& m) { Object(m, 14)["name"] = "two"; }, "object 14 \"two\"",
     "named by its pack number"},
    {"pack twice",
     [](Json& m) {
         // Zone 2 already has a LoadNextEnemyPack trigger named 2, object 14. Object 15 needs both
         // the name and the trigger type to become its double.
         Object(m, 15)["name"] = "2";
         SetProp(Object(m, 15), "triggerType", "string", "LoadNextEnemyPack");
     },
     "object 15 \"2\"", "pack 2 has a second LoadNextEnemyPack trigger"},
    {"prop in a zone that never appears", [](Json& m) { RemoveProp(Object(m, 11), "appearWhenClear"); },
     "object 11 \"flag\"", "needs the bool property appearWhenClear true"},
    {"appearWhenClear outside a zone",
     [](Json& m) { SetProp(Object(m, 7), "appearWhenClear", "bool", true); }, "object 7 \"lamp\"",
     "only for a prop inside a \"zone N\" group"},
    // References and trigger settings.
    {"reference to nothing", [](Json& m) { SetProp(Object(m, 23), "spawnPointCenter", "object", 99); },
     "object 23 \"wave\"", "property \"spawnPointCenter\" refers to object 99, which is not in the map"},
    {"prop reference to nothing", [](Json& m) { SetProp(Object(m, 5), "owner", "object", 77); },
     "object 5 \"crate\"", "refers to object 77"},
    {"reference to a rectangle where a point is needed",
     [](Json& m) { SetProp(Object(m, 23), "spawnPointCenter", "object", 26); }, "object 23 \"wave\"",
     "refers to object 26 \"lock left\", which is not a point"},
    {"wave of an unknown kind", [](Json& m) { SetProp(Object(m, 23), "enemyIds", "string", "0,6"); },
     "object 23 \"wave\"", "unknown enemy id 6"},
    {"wave levels upside down", [](Json& m) { SetProp(Object(m, 23), "minLevel", "int", 3); },
     "object 23 \"wave\"", "minLevel <= maxLevel"},
    {"unknown boss", [](Json& m) { SetProp(Object(m, 25), "bossId", "int", 999); }, "object 25 \"boss\"",
     "999 is no boss or enemy kind"},
    {"boss lock walls swapped",
     [](Json& m) {
         // Both references are exchanged. Changing one alone would make left and right the same
         // rectangle, which is a different mistake from a swapped pair.
         SetProp(Object(m, 25), "lockWallLeft", "object", 27);
         SetProp(Object(m, 25), "lockWallRight", "object", 26);
     },
     "object 25 \"boss\"", "lockWallLeft must be left of lockWallRight"},
    {"lock trigger showing a non-prop", [](Json& m) { SetProp(Object(m, 31), "objShow", "string", "6, 23"); },
     "object 31 \"gate\"", "property \"objShow\": object 23 is not a prop"},
};

// Feeds every broken copy to ReadStageMap under a fixed label, so the messages do not depend on
// where the fixture lies on disk.
TEST(StageMapLoader, RefusesBrokenMapsNamingTheObject) {
    for (const Broken& b : BROKEN) {
        SCOPED_TRACE(b.name);
        Json json = LoadFixture();
        b.mutate(json);
        auto map = ReadStageMap(json, FILE_LABEL, "tiny");
        // An ASSERT, since a map that was accepted has no error to read below. It ends the whole
        // test, so the entries after a failing one are not run.
        ASSERT_FALSE(map.ok());
        const std::string prefix = FILE_LABEL + ": " + b.place + ": ";
        // rfind with position 0 can match only at the start, which makes this a \"begins with\"
        // check. A full message looks like Map/tiny.tmj: layer 6 \"zone 2\": no \"wallEnd\"
        // rectangle.
        EXPECT_EQ(map.error().rfind(prefix, 0), 0u) << map.error();
        EXPECT_NE(map.error().find(b.phrase), std::string::npos) << map.error();
    }
}

// Builds an enemy that is a main unit of level 1; the default position (5, 2.5) lies inside the 20
// x 10 fixture. The index has to equal the enemy's place in enemyData, so callers number them from
// 0.
EnemySpawnData Enemy(int32_t index, int32_t id, int32_t zone, int32_t pack, Vec2 at = {5, 2.5f}) {
    EnemySpawnData e;
    e.index = index;
    e.id = id;
    e.level = 1;
    e.zoneId = zone;
    e.packId = pack;
    e.isMainUnit = true;
    e.position = at;
    return e;
}

// The map is loaded once and stays as it is; the cases change only the layout.
TEST(StageMapLoader, ChecksTheEnemyLayoutAgainstTheMap) {
    auto map = LoadStageMapFile(FIXTURE);
    ASSERT_TRUE(map.ok()) << map.error();
    const std::string file = "JSON/Map Enemy Data/tiny";
    // A layout that fits the fixture: kinds 0 and 3 are in its enemyPrefabs, zone 1 uses pack 0
    // and zone 2 uses pack 2, which has a trigger. It is a lambda so that each case starts from a
    // fresh copy.
    auto base = [] {
        MapData layout;
        layout.enemyData = {Enemy(0, 0, 1, 0), Enemy(1, 3, 2, 2, {15, 2.5f})};
        layout.helicopterData = {{{12, 5}, 1, false}};
        return layout;
    };
    // The base has to pass before the cases mean anything; otherwise they could be refused for a
    // fault they all share.
    ASSERT_TRUE(CheckEnemyLayout(*map, base(), file).ok()) << CheckEnemyLayout(*map, base(), file).error();

    struct Case {
        const char* name;
        std::function<void(MapData&)> mutate;
        std::string error;
    };
    // Each case edits one field. Kind 4 is refused because this map lists only 0, 3 and 11, and
    // the last case works because enemyData[1] is the only enemy in zone 2: once it is no main
    // unit, the final zone has none.
    const Case cases[] = {
        {"zone not in the map", [](MapData& l) { l.enemyData[1].zoneId = 7; },
         file + ": enemyData[1].zoneId: the map has no zone 7"},
        {"pack without a trigger", [](MapData& l) { l.enemyData[1].packId = 5; },
         file + ": enemyData[1].packId: no LoadNextEnemyPack trigger is named 5"},
        {"kind the map does not list", [](MapData& l) { l.enemyData[0].id = 4; },
         file + ": enemyData[0].id: enemy kind 4 is not in the map's enemyPrefabs"},
        {"index apart from its position", [](MapData& l) { l.enemyData[1].index = 0; },
         file + ": enemyData[1].index: is 0, expected its position 1"},
        {"zone 1 enemy in a pack (spawned twice)", [](MapData& l) { l.enemyData[0].packId = 2; },
         file + ": enemyData[0].packId: zone 1 is spawned at the start"},
        {"later zone without a pack (never spawned)", [](MapData& l) { l.enemyData[1].packId = 0; },
         file + ": enemyData[1].packId: pack 0 is only for zone 1"},
        {"outside the map",
         [](MapData& l) {
             // Only x is out of range, 25 on a map 20 wide; y stays inside.
             l.enemyData[0].position = {25, 2};
         },
         file + ": enemyData[0].position: lies outside the map"},
        {"level out of range", [](MapData& l) { l.helicopterData[0].levelInNormal = 0; },
         file + ": helicopterData[0].levelInNormal: must be 1..20"},
        {"final zone entered with nobody in it", [](MapData& l) { l.enemyData[1].isMainUnit = false; },
         file + ": enemyData: the final zone 2 has no main unit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapData layout = base();
        c.mutate(layout);
        auto checked = CheckEnemyLayout(*map, layout, file);
        ASSERT_FALSE(checked.ok());
        EXPECT_EQ(checked.error().rfind(c.error, 0), 0u) << checked.error();
    }
}

// Points the assets root at the shipped content before each test, so these tests do not depend on
// what ran before them. Nothing is put back afterwards.
class ShippedMaps : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS); }
};

int CountKind(const MapData& layout, int32_t kind) {
    return static_cast<int>(std::count_if(layout.enemyData.begin(), layout.enemyData.end(),
                                          [&](const EnemySpawnData& e) { return e.id == kind; }));
}

// Pins the make-up of one shipped stage and its enemy layout. Editing that map may require new
// numbers here.
TEST_F(ShippedMaps, JetDropLoadsWithEveryTriggerKind) {
    auto map = LoadStageMap("0.1");
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(map->file, "Map/0.1.tmj");
    EXPECT_EQ(map->controllerType, ControllerType::Zivad);
    EXPECT_TRUE(map->isZivadStartOnJet);
    ASSERT_EQ(map->mainZones.size(), 4u);
    EXPECT_TRUE(map->mainZones.back().isFinalZone);
    int packs = 0;
    for (const auto& zone : map->mainZones)
        for (const auto& t : zone.triggers) packs += t.triggerType == MapTriggerPointType::LoadNextEnemyPack;
    EXPECT_EQ(packs, 2);
    EXPECT_EQ(map->waveTriggers.size(), 1u);
    EXPECT_EQ(map->lockType2Triggers.size(), 1u);
    ASSERT_EQ(map->autoSpawnTriggers.size(), 2u);
    EXPECT_TRUE(map->autoSpawnTriggers[0].isActiveAutoSpawn);
    EXPECT_FALSE(map->autoSpawnTriggers[1].isActiveAutoSpawn);
    ASSERT_EQ(map->bossTriggers.size(), 1u);
    EXPECT_EQ(map->bossTriggers[0].bossId, 102);
    EXPECT_EQ(map->bossTriggers[0].levelInNormal, 1);
    const StageZone& final = map->mainZones.back();
    // The boss area must begin its fight inside the final zone: its centre lies right of the wall
    // at which that zone starts.
    EXPECT_GT(map->bossTriggers[0].area.center.x, final.wallStart.area.center.x);

    auto layout = LoadMapData(MapDataPath("0.1"));
    ASSERT_TRUE(layout.ok()) << layout.error();
    // Lower bounds rather than exact counts, so enemies can be added or moved without touching
    // this test, as long as each kind below still appears.
    EXPECT_GE(layout->enemyData.size(), 20u);
    for (int32_t kind : {0, 1, 2, 3, 4, 11}) EXPECT_GT(CountKind(*layout, kind), 0) << "kind " << kind;
    EXPECT_FALSE(layout->bomberData.empty());
    ASSERT_FALSE(layout->helicopterData.empty());
    EXPECT_FALSE(layout->helicopterData[0].isFinalBoss);
}

TEST_F(ShippedMaps, RiverRunIsABoatStageEndingOnFoot) {
    auto map = LoadStageMap("0.2");
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(map->controllerType, ControllerType::Boat);
    ASSERT_TRUE(map->playerStopPoint.has_value());
    // Points into map->props, which lives to the end of the test. If several props had this kind,
    // the last one would be used.
    const StageProp* sensor = nullptr;
    float water = 0;
    for (const auto& p : map->props) {
        if (p.kind == StagePropKind::GetOutVehicle) sensor = &p;
        if (p.kind == StagePropKind::Water) water += p.shape.bounds.size.x;
    }
    ASSERT_NE(sensor, nullptr);
    // Widths are simply summed, so overlapping water would count twice. On a map 100 units wide
    // the sum has to pass 60.
    EXPECT_GT(water, map->worldSize.x * 0.6f) << "water along most of the stage";
    // The boat parks past the sensor, in the final zone's reach.
    EXPECT_GT(map->playerStopPoint->x, sensor->shape.bounds.Left());
    EXPECT_TRUE(map->mainZones.back().isFinalZone);
    EXPECT_LT(map->playerStopPoint->x, map->mainZones.back().wallEnd.area.center.x);

    auto layout = LoadMapData(MapDataPath("0.2"));
    ASSERT_TRUE(layout.ok()) << layout.error();
    EXPECT_GT(CountKind(*layout, 0), 0);
    EXPECT_GT(CountKind(*layout, 11), 0);
    EXPECT_FALSE(layout->helicopterData.empty());
    // The banks the riflemen stand on are ledges: shots from the boat below
    // would end on their undersides otherwise.
    int ledges = 0;
    for (const auto& solid : map->solids) ledges += solid.isLedge;
    EXPECT_GE(ledges, 5);
}

// Runs ValidateStageMaps over the shipped content first, where it must find nothing, then over a
// temporary assets root that holds a single broken map.
TEST(StageMapValidation, ShippedMapsAreCleanAndABrokenOneIsReported) {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    ContentReport clean;
    // Keys are paths below Resources without the extension. A key already in the set keeps that
    // file out of the count, though its layout is still counted.
    std::set<std::string> read{"Map/0.2"};  // as if the caller had read it already
    ValidateStageMaps(clean, read);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(clean.errors.empty()) << clean.errors.front();
    int shipped = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ZIVAD_DEFAULT_ASSETS) / "Resources" / "Map"))
        shipped += entry.path().extension() == ".tmj";
    // Each map and its layout, but 0.2's map: that one was counted before.
    EXPECT_EQ(clean.filesChecked, 2 * shipped - 1);
    EXPECT_TRUE(read.count("Map/0.1") && read.count("JSON/Map Enemy Data/0.1"));

    test::TempDir dir;
    // The loader looks for Resources/Map below the root, so the temporary tree has to copy that
    // shape.
    const fs::path resources = dir.path() / "Resources";
    fs::create_directories(resources / "Map");
    Json json = LoadFixture();
    RemoveObject(json, 13);
    // The unnamed stream is closed at the end of this statement, so the file is fully written
    // before the validator reads it.
    std::ofstream(resources / "Map" / "tiny.tmj") << json.dump(1);
    Resources::SetAssetsRoot(dir.str());
    ContentReport broken;
    std::set<std::string> none;
    ValidateStageMaps(broken, none);
    // Put back before the checks: the ASSERT below returns at once on failure and would leave
    // later tests reading from the temporary directory.
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_EQ(broken.errors[0], "content error: Map/tiny.tmj: layer 6 \"zone 2\": no \"wallEnd\" rectangle");
    // The refused map still counts as checked. No layout was written for it, and that adds neither
    // a file to the count nor a second error.
    EXPECT_EQ(broken.filesChecked, 1);
}

}  // namespace
}  // namespace zivad
