// Shared constants with behaviour: layers found by name, path formats, and
// the value names of the shared enumerations.
#include "game/core/StaticValue.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "game/core/GameEnums.h"

namespace zivad::test {
namespace {

// Checks constants that do some work when they are used. Layer constants look up their number by
// name on reading; they keep a number once found but not a failure, so the first reads here need a
// table without the game's names. The remaining tests fill path formats, let two routines share
// one static wait, and convert enumerations to names and numbers and back.
TEST(StaticValueLayers, FoundByNameOnceRegistered) {
    // Read before the game names its layers: unknown, and not pinned as such.
    EXPECT_EQ(static_cast<int>(StaticValue::LAYER_GROUND), -1);
    // An unknown layer gives an empty mask, which matches no layer; shifting by -1 would be
    // undefined.
    EXPECT_EQ(StaticValue::LAYER_GROUND.Mask(), 0u);

    StaticValue::RegisterLayers();
    StaticValue::RegisterLayers();  // harmless twice
    const StaticValue::LayerByName* layers[] = {
        &StaticValue::LAYER_OBSTACLE,    &StaticValue::LAYER_GROUND,        &StaticValue::LAYER_BODY_ENEMY,
        &StaticValue::LAYER_FOOT_ENEMY,  &StaticValue::LAYER_VEHICLE_ENEMY, &StaticValue::LAYER_BULLET_ZIVAD,
        &StaticValue::LAYER_BULLET_ENEMY};
    std::set<int> numbers;
    for (const auto* layer : layers) {
        int number = *layer;
        EXPECT_GE(number, StaticValue::FIRST_GAME_LAYER) << layer->name();
        EXPECT_EQ(Layers::Name(number), layer->name());
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), 7u);
    EXPECT_EQ(static_cast<int>(StaticValue::LAYER_GROUND), 9);
    EXPECT_EQ(Layers::Mask({"Body Enemy", "Foot Enemy"}),
              StaticValue::LAYER_BODY_ENEMY.Mask() | StaticValue::LAYER_FOOT_ENEMY.Mask());
    EXPECT_EQ(Layers::Name(StaticValue::LAYER_DEFAULT), "Default");

    // Looked up once: later renaming of the table does not move it.
    Layers::SetName(9, "Renamed");
    EXPECT_EQ(static_cast<int>(StaticValue::LAYER_GROUND), 9);
    // The name table is shared by the whole process, so the name is put back for tests that run
    // later.
    Layers::SetName(9, "Ground");
}

TEST(StaticValuePaths, FormatFillsNumberedPlaceholders) {
    struct Case {
        const char* format;
        // An initializer_list only points at its values. They live as long as the array below
        // because each case is written in place there; a copied Case would not keep them alive.
        std::initializer_list<int> args;
        const char* expected;
    };
    // The number in braces is an index into the arguments, not their order: in "a{1}b{0}" with -5
    // and 6, {1} takes 6 and {0} takes -5.
    const Case cases[] = {
        {StaticValue::FORMAT_PATH_BASE_STATS_ZIVAD, {0, 3}, "Scriptable Object/Zivad/0/zivad_0_lv3"},
        {StaticValue::FORMAT_PATH_BASE_STATS_GUN_M4, {12}, "Scriptable Object/Gun/M4CQB/gun_M4_lv12"},
        {"a{1}b{0}", {-5, 6}, "a6b-5"},
        {"lv{1}", {1}, "lv{1}"},      // no such number: left as written
        {"{x}{}{0", {1}, "{x}{}{0"},  // not placeholders
    };
    for (const Case& c : cases) EXPECT_EQ(StaticValue::FormatPath(c.format, c.args), c.expected) << c.format;
}

Routine WaitHalfSecond(bool* done) {
    co_await StaticValue::waitHalfSec;
    *done = true;
}

TEST(StaticValueWaits, OneSharedWaitServesManyRoutines) {
    Engine engine{EngineConfig{}};
    Component* owner = GameObject::Create("waiter")->AddComponent<Component>();
    bool first = false, second = false;
    owner->StartRoutine(WaitHalfSecond(&first));
    // If the shared wait counted time itself, two routines would advance it twice a frame, and 20
    // frames would pass for 40, beyond the half second.
    owner->StartRoutine(WaitHalfSecond(&second));
    for (int i = 0; i < 20; ++i) engine.RunFrame();  // a third of a second
    EXPECT_FALSE(first || second);
    for (int i = 0; i < 20; ++i) engine.RunFrame();
    EXPECT_TRUE(first && second);
}

TEST(GameEnums, NamesAndNumbersRoundTrip) {
    EXPECT_EQ(EnumName(BoosterType::Hp), "Hp");
    EXPECT_EQ(ParseEnumName<BoosterType>("CoinMagnet"), BoosterType::CoinMagnet);
    EXPECT_EQ(ParseEnumName<BoosterType>("coinmagnet"), std::nullopt);  // exact names only
    EXPECT_EQ(EnumName(MapType::Map_3_Jungle), "Map_3_Jungle");
    EXPECT_EQ(ParseEnumName<Difficulty>("Crazy"), Difficulty::Crazy);
    EXPECT_EQ(EnumFromInt<BoosterType>(-1), BoosterType::None);
    EXPECT_EQ(EnumFromInt<MapType>(0), std::nullopt);
    EXPECT_EQ(EnumName(static_cast<BossType>(7)), "");
    EXPECT_EQ(static_cast<int>(BossType::Monkey), StaticValue::ID_BOSS_MONKEY);
}

}  // namespace
}  // namespace zivad::test
