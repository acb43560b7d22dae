/*
 * Checks that ids for guns, enemies, ranks, skills and rewards turn into the right picture files,
 * and that what is kept between look-ups never goes stale. A fixture case points the content root
 * at a temp folder, gives a fresh engine a headless renderer, writes icons, then compares the
 * texture id a look-up returns with the id the renderer gives for the expected path. The picture
 * cache is static and outlives a case, so it is emptied on both sides. The last test leaves the
 * temp folder and walks the shipped icons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "game/core/StaticValue.h"
#include "game/data/DataTestSupport.h"
#include "game/data/GameResourcesUtils.h"

namespace zivad {
namespace {

namespace fs = std::filesystem;
using S = StaticValue;

// Source of every valid picture the fixture writes. It has to be a real image, since one case
// below runs with a renderer that decodes.
const std::string SHIPPED_ICON = std::string(ZIVAD_DEFAULT_ASSETS) + "/Resources/Sprites/Gun/0.png";

// Pictures in a temp content root, looked up through a headless engine's
// null renderer (it checks files without decoding them).
class GameResourcesImagesTest : public test::DataTableTest {
protected:
    // Order matters: the base class moves the content root first, the cache then drops pictures
    // kept by earlier cases, and only then is the engine built whose renderer the look-ups will
    // use.
    void SetUp() override {
        DataTableTest::SetUp();
        // Read after the base SetUp, so it is the temp folder. Read earlier it would name the real
        // content root, and WritePicture would copy files into that.
        root_ = Resources::AssetsRoot();
        GameResourcesUtils::ClearCache();
        engine_ = std::make_unique<Engine>();
        // Borrowed from the render system inside engine_. Any test that replaces the engine must
        // set this pointer again before calling Texture().
        renderer_ = &RenderSystem::InstallHeadless(*engine_)->renderer();
    }
    // Undoes SetUp backwards. Emptying the cache keeps the next case from being handed a texture
    // id that belonged to this case's renderer.
    void TearDown() override {
        // From here renderer_ dangles, so Texture() must not be called until a new engine is in
        // place.
        engine_.reset();
        GameResourcesUtils::ClearCache();
        DataTableTest::TearDown();
    }

    // A real icon copied to <root>/Resources/<resourcePath>.png.
    void WritePicture(const std::string& resourcePath) {
        fs::path file = fs::path(root_) / "Resources" / (resourcePath + ".png");
        // A new temp root has no folders, and copy_file does not create them. Folders that already
        // exist are no error.
        fs::create_directories(file.parent_path());
        // Without the overwrite option copy_file reports an error when the target exists, so a
        // case could not write the same path twice.
        fs::copy_file(SHIPPED_ICON, file, fs::copy_options::overwrite_existing);
    }
    // What the renderer itself hands out for a path.
    TextureId Texture(const std::string& resourcePath) { return renderer_->GetPicture(resourcePath).id; }

    std::string root_;
    std::unique_ptr<Engine> engine_;
    // Not owned, and null until SetUp has run.
    Renderer* renderer_ = nullptr;
};

// The look-up tries "<id>-<map>" first and "<id>" second. Enemy 5 has its own look for map 2 only,
// so maps 1 and 3 get the plain icon. Since all files are copies of one image, only the texture id
// shows which path was used.
TEST_F(GameResourcesImagesTest, EnemyIconPrefersTheMapsOwnLookAndFallsBackToThePlainOne) {
    WritePicture("Sprites/Enemy Icon/5");
    WritePicture("Sprites/Enemy Icon/5-2");
    WritePicture("Sprites/Enemy Icon/1000-3");

    struct Case {
        int32_t id;
        MapType map;
        const char* expected;
    } cases[] = {
        {5, MapType::Map_1_Desert, "Sprites/Enemy Icon/5"},
        {5, MapType::Map_2_Lab, "Sprites/Enemy Icon/5-2"},
        {5, MapType::Map_3_Jungle, "Sprites/Enemy Icon/5"},
        // A map's own look needs no plain icon beside it.
        {1000, MapType::Map_3_Jungle, "Sprites/Enemy Icon/1000-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " on map " + std::to_string(static_cast<int>(c.map)));
        auto picture = GameResourcesUtils::GetEnemyImage(c.id, c.map);
        // Stops the test on a failed look-up, so the lines below never read a picture that is not
        // there.
        ASSERT_TRUE(picture) << picture.error();
        EXPECT_FALSE(picture->missing);
        EXPECT_EQ(picture->id, Texture(c.expected));
    }

    // Neither file: the error names both places looked at.
    auto none = GameResourcesUtils::GetEnemyImage(1000, MapType::Map_1_Desert);
    // Enemy 1000 has a file for map 3 only, so map 1 finds neither "1000-1" nor "1000".
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().find("'Sprites/Enemy Icon/1000-1'"), std::string::npos) << none.error();
    // The closing quote is part of the search: without it the text "1000-1" would satisfy this
    // check as well, and a message that leaves out the plain path would pass.
    EXPECT_NE(none.error().find("'Sprites/Enemy Icon/1000'"), std::string::npos) << none.error();
}

// The result is kept under enemy and map together, even when it came from the plain icon. Art
// added later is therefore seen only by a map not yet asked for, or after ClearCache.
TEST_F(GameResourcesImagesTest, EnemyIconIsKeptPerKindAndMapEvenAfterFallingBack) {
    WritePicture("Sprites/Enemy Icon/5");
    auto first = GameResourcesUtils::GetEnemyImage(5, MapType::Map_1_Desert);
    ASSERT_TRUE(first) << first.error();
    // Noted before the new art is written, as the id that map 1 must go on returning.
    const TextureId plain = Texture("Sprites/Enemy Icon/5");
    ASSERT_EQ(first->id, plain);

    // Art for both maps arrives while the game runs.
    WritePicture("Sprites/Enemy Icon/5-1");
    // With both map files on disk, the different answers for maps 1 and 2 below can only come from
    // what was kept.
    WritePicture("Sprites/Enemy Icon/5-2");

    // Map 1 was looked up once and keeps its fallback.
    auto again = GameResourcesUtils::GetEnemyImage(5, MapType::Map_1_Desert);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->id, plain);
    // Map 2 has its own key: the fallback kept for map 1 does not answer for it.
    auto lab = GameResourcesUtils::GetEnemyImage(5, MapType::Map_2_Lab);
    ASSERT_TRUE(lab) << lab.error();
    EXPECT_EQ(lab->id, Texture("Sprites/Enemy Icon/5-2"));
    EXPECT_NE(lab->id, plain);

    // After clearing, map 1 finds its own file. This also shows that the first, failed try for
    // "5-1" left nothing behind in the renderer.
    GameResourcesUtils::ClearCache();
    auto cleared = GameResourcesUtils::GetEnemyImage(5, MapType::Map_1_Desert);
    ASSERT_TRUE(cleared) << cleared.error();
    EXPECT_EQ(cleared->id, Texture("Sprites/Enemy Icon/5-1"));
}

// Asks for the same gun before and after its file exists, with no ClearCache between, so a
// remembered failure would make the second look-up fail.
TEST_F(GameResourcesImagesTest, MissingPictureFailsClearlyAndIsFoundOnceAdded) {
    auto missing = GameResourcesUtils::GetGunImage(7);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("'Sprites/Gun/7'"), std::string::npos) << missing.error();

    // The failure was not kept, neither here nor as a magenta box in the renderer.
    WritePicture("Sprites/Gun/7");
    auto found = GameResourcesUtils::GetGunImage(7);
    ASSERT_TRUE(found) << found.error();
    EXPECT_FALSE(found->missing);
    EXPECT_TRUE(found->Drawable());
}

TEST_F(GameResourcesImagesTest, EachLookUpReadsItsOwnFolderAndNumber) {
    using Lookup = Result<Picture> (*)(int32_t);
    // Holds look-ups that take just a number. Enemy and reward look-ups have other parameters and
    // are tested on their own.
    struct Case {
        const char* name;
        Lookup lookup;
        int32_t number;
        std::string path;
    } cases[] = {
        {"gun", GameResourcesUtils::GetGunImage, 104, "Sprites/Gun/104"},
        {"grenade", GameResourcesUtils::GetGrenadeImage, 501, "Sprites/Grenade/501"},
        {"melee", GameResourcesUtils::GetMeleeWeaponImage, 602, "Sprites/Melee Weapon/602"},
        {"rank", GameResourcesUtils::GetRankImage, 30, "Sprites/Rank Icon/30"},
        {"tournament", GameResourcesUtils::GetTournamentRankImage, 0, "Sprites/Tournament Rank Icon/0"},
        {"skill lock", GameResourcesUtils::GetSkillLockImage, 17, "Sprites/Skill Lock/17"},
        {"skill unlock", GameResourcesUtils::GetSkillUnlockImage, 17, "Sprites/Skill Unlock/17"},
    };
    // All files are written before the first look-up. One that reads a neighbour's folder with the
    // same number, such as skill lock 17 for unlock 17, then shows up as a wrong id.
    for (const Case& c : cases) WritePicture(c.path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = c.lookup(c.number);
        ASSERT_TRUE(picture) << picture.error();
        EXPECT_EQ(picture->id, Texture(c.path));
        // No file is written for the next number, for example gun 105 beside 104, so a look-up
        // that ignores its number and repeats the last picture fails here.
        EXPECT_FALSE(c.lookup(c.number + 1)) << "found a picture for " << c.number + 1;
    }
    // Lock and unlock share numbers but not pictures.
    EXPECT_NE(GameResourcesUtils::GetSkillLockImage(17)->id, GameResourcesUtils::GetSkillUnlockImage(17)->id);
}

// A texture id means something only to the renderer that gave it out, so pictures kept from an
// earlier renderer must be looked up again when the engine changes.
TEST_F(GameResourcesImagesTest, PicturesOfAnEarlierRendererAreNotHandedOut) {
    WritePicture("Sprites/Gun/0");
    WritePicture("Sprites/Gun/1");
    ASSERT_TRUE(GameResourcesUtils::GetGunImage(0));

    // A new engine with its own renderer; its handles are numbered afresh.
    engine_.reset();
    // The old engine is destroyed before this one is built, so the two never exist side by side.
    engine_ = std::make_unique<Engine>();
    renderer_ = &RenderSystem::InstallHeadless(*engine_)->renderer();
    // Gun 1 is loaded first on purpose. It can then take the number gun 0 had in the old renderer,
    // and a kept id for gun 0 would draw gun 1.
    const TextureId other = Texture("Sprites/Gun/1");
    auto picture = GameResourcesUtils::GetGunImage(0);
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->id, Texture("Sprites/Gun/0"));
    EXPECT_NE(picture->id, other);
}

// Goes from no engine, to an engine without a render system, to a complete one, asking for the
// same gun at each step. The two failures have different messages and must not block the last
// look-up.
TEST_F(GameResourcesImagesTest, WithoutARendererALookUpFailsAndKeepsNothing) {
    // The file is there from the start, so the failures below cannot be blamed on a missing
    // picture.
    WritePicture("Sprites/Gun/0");
    engine_.reset();
    auto noEngine = GameResourcesUtils::GetGunImage(0);
    ASSERT_FALSE(noEngine);
    EXPECT_NE(noEngine.error().find("no engine"), std::string::npos) << noEngine.error();

    engine_ = std::make_unique<Engine>();
    auto noRenderer = GameResourcesUtils::GetGunImage(0);
    ASSERT_FALSE(noRenderer);
    EXPECT_NE(noRenderer.error().find("no renderer"), std::string::npos) << noRenderer.error();

    renderer_ = &RenderSystem::InstallHeadless(*engine_)->renderer();
    auto found = GameResourcesUtils::GetGunImage(0);
    ASSERT_TRUE(found) << found.error();
}

// A file the decoder cannot read is an error, not a magenta box; for an
// enemy the plain icon stands in for a broken map look.
TEST_F(GameResourcesImagesTest, UnreadablePictureIsAnError) {
    // The null renderer checks only that a file exists, so this case needs one that decodes. It is
    // skipped where SDL cannot make one.
    auto made = SdlRenderer::CreateOffscreen({64, 64});
    if (!made) GTEST_SKIP() << "no SDL software renderer: " << made.error();
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    // The engine takes ownership of the new render system, and renderer_ is pointed at the
    // renderer inside it so that Texture() asks the same one as the look-ups.
    renderer_ =
        &engine_->AddSystem(std::make_unique<RenderSystem>(std::move(made.value())), RenderSystem::ORDER)
             ->renderer();

    const fs::path icons = fs::path(root_) / "Resources/Sprites/Enemy Icon";
    fs::create_directories(icons);
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // look-up opens it. The file exists but does not decode.
    std::ofstream(icons / "2-1.png") << "not a picture";
    WritePicture("Sprites/Enemy Icon/2");
    fs::create_directories(fs::path(root_) / "Resources/Sprites/Gun");
    std::ofstream(fs::path(root_) / "Resources/Sprites/Gun/3.png") << "not a picture";

    // A gun has a single path and nothing to fall back on, so the decoding failure reaches the
    // caller.
    auto broken = GameResourcesUtils::GetGunImage(3);
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("could not be read"), std::string::npos) << broken.error();

    // "2-1" exists but is broken, so the look-up goes on to "2", just as it does when the map's
    // file is absent.
    auto enemy = GameResourcesUtils::GetEnemyImage(2, MapType::Map_1_Desert);
    ASSERT_TRUE(enemy) << enemy.error();
    EXPECT_TRUE(enemy->Drawable());
    EXPECT_EQ(enemy->id, Texture("Sprites/Enemy Icon/2"));
}

// Label for failure messages. A value without an enum name gives an empty string, and its number
// is shown instead.
std::string Describe(RewardType type) {
    std::string name(EnumName(type));
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : name;
}

// Every reward type, with the icon name it must give (none for Stamina).
const struct RewardIconCase {
    RewardType type;
    // Empty means the type has no icon, and then both the name and the picture look-up must fail.
    std::optional<std::string> name;
} REWARD_ICONS[] = {
    {RewardType::Coin, "coin"},
    {RewardType::Gem, "gem"},
    {RewardType::Exp, "exp"},
    {RewardType::Stamina, std::nullopt},
    {RewardType::Medal, "medal"},
    {RewardType::TournamentTicket, "tournament_ticket"},
    {RewardType::BoosterHp, "booster_hp"},
    {RewardType::BoosterDamage, "booster_damage"},
    {RewardType::BoosterCoinMagnet, "booster_coin_magnet"},
    {RewardType::BoosterSpeed, "booster_speed"},
    {RewardType::BoosterCritical, "booster_critical"},
    {RewardType::GunM4, "gun_m4"},
    {RewardType::GunSpread, "gun_spread"},
    {RewardType::GunScarH, "gun_scar_H"},
    {RewardType::GunBullpup, "gun_bullpup"},
    {RewardType::GunKamePower, "gun_kame_power"},
    {RewardType::GunSniperRifle, "gun_sniper_rifle"},
    {RewardType::GunTeslaMini, "gun_tesla_mini"},
    {RewardType::GunLaser, "gun_laser"},
    {RewardType::GunFlame, "gun_flame"},
    {RewardType::GrenadeF1, "grenade_f1"},
    {RewardType::GrenadeTet, "grenade_tet"},
    {RewardType::MeleeWeaponPan, "melee_weapon_pan"},
    {RewardType::MeleeWeaponGuitar, "melee_weapon_guitar"},
};

// Runs in three passes: check the names and write a picture for each, check that the table covers
// the whole enum, then look the pictures up. The last pass relies on files written by the first.
TEST_F(GameResourcesImagesTest, RewardIconNamePerType) {
    for (const auto& c : REWARD_ICONS) {
        SCOPED_TRACE(Describe(c.type));
        auto name = GameResourcesUtils::RewardIconName(c.type);
        // Once both sides agree on whether there is a name, the row's own value is enough to
        // decide if the result may be read.
        ASSERT_EQ(name.has_value(), c.name.has_value());
        if (c.name) {
            EXPECT_EQ(*name, *c.name);
            // Built from the constant here but spelled out as "Sprites/Reward Icon/reward_" in the
            // look-up pass, so a changed constant is noticed.
            WritePicture(GameResourcesUtils::PATH_IMAGE_REWARD_ICON + *c.name);
        }
    }
    // A reward type added later must get a row above.
    for (const auto& [type, typeName] : EnumNames<RewardType>::table) {
        bool listed = false;
        for (const auto& c : REWARD_ICONS) listed = listed || c.type == type;
        EXPECT_TRUE(listed) << typeName << " has no row in the reward icon table";
    }

    // Every icon is on disk by now, so a mixed-up name returns another reward's picture and fails
    // on the id.
    for (const auto& c : REWARD_ICONS) {
        SCOPED_TRACE(Describe(c.type));
        auto picture = GameResourcesUtils::GetRewardImage(c.type);
        if (c.name) {
            ASSERT_TRUE(picture) << picture.error();
            EXPECT_EQ(picture->id, Texture("Sprites/Reward Icon/reward_" + *c.name));
        } else {
            ASSERT_FALSE(picture);
            EXPECT_NE(picture.error().find("Stamina"), std::string::npos) << picture.error();
        }
    }

    // A number from a content file that names no reward.
    const auto unknown = static_cast<RewardType>(999);
    EXPECT_FALSE(GameResourcesUtils::RewardIconName(unknown));
    auto none = GameResourcesUtils::GetRewardImage(unknown);
    // With no enum name to print, the error has to carry the raw number.
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().find("999"), std::string::npos) << none.error();
}

// The shipped content: every icon a menu can ask for is there, decodes and
// has the tile size the menus lay out for.
TEST(GameResourcesShippedImages, EveryIconTheLookUpsCanAskForIsShipped) {
    // This test has no fixture, so it sets the root and empties the cache itself. The root needs
    // no restoring because it is the default one.
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    GameResourcesUtils::ClearCache();
    Engine engine;
    auto made = SdlRenderer::CreateOffscreen({64, 64});
    // Without SDL's software renderer the null one still checks every file is there.
    std::unique_ptr<Renderer> renderer;
    if (made) {
        renderer = std::move(made.value());
    } else {
        renderer = std::make_unique<NullRenderer>(PixelSize{64, 64});
    }
    // Must be asked before the next line moves the renderer into the engine and leaves this
    // pointer empty.
    const bool decodes = renderer->HasPixels();
    engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)), RenderSystem::ORDER);

    // ASSERT_TRUE returns from the lambda only, so the loops below carry on and one run reports
    // every missing icon.
    auto check = [&](const std::string& what, const Result<Picture>& picture) {
        ASSERT_TRUE(picture) << what << ": " << picture.error();
        EXPECT_TRUE(picture->Drawable()) << what;
        // The size is compared only when the files were really decoded.
        if (decodes) {
            EXPECT_EQ(picture->width, 128) << what;
            EXPECT_EQ(picture->height, 128) << what;
        }
    };

    const int32_t guns[] = {
        S::GUN_ID_UZI,        S::GUN_ID_M4,     S::GUN_ID_SCAR_H,        S::GUN_ID_AWP,
        S::GUN_ID_SHOTGUN,    S::GUN_ID_P100,   S::GUN_ID_BULLPUP,       S::GUN_ID_SNIPER_RIFLE,
        S::GUN_ID_TESLA_MINI, S::GUN_ID_SPREAD, S::GUN_ID_ROCKET_CHASER, S::GUN_ID_FAMAS,
        S::GUN_ID_LASER,      S::GUN_ID_SPLIT,  S::GUN_ID_FIRE_BALL,     S::GUN_ID_TESLA,
        S::GUN_ID_KAME_POWER, S::GUN_ID_FLAME};
    for (int32_t id : guns) check("gun " + std::to_string(id), GameResourcesUtils::GetGunImage(id));
    for (int32_t id : {S::GRENADE_ID_F1, S::GRENADE_ID_TET_HOLIDAY})
        check("grenade " + std::to_string(id), GameResourcesUtils::GetGrenadeImage(id));
    for (int32_t id : {S::MELEE_WEAPON_ID_KNIFE, S::MELEE_WEAPON_ID_PAN, S::MELEE_WEAPON_ID_GUITAR})
        check("melee " + std::to_string(id), GameResourcesUtils::GetMeleeWeaponImage(id));

    const int32_t units[] = {
        S::ID_ENEMY_RIFLE,   S::ID_ENEMY_GENERAL,     S::ID_ENEMY_GRENADE,     S::ID_ENEMY_KNIFE,
        S::ID_ENEMY_SNIPER,  S::ID_ENEMY_FIRE,        S::ID_ENEMY_PARACHUTIST, S::ID_ENEMY_MONKEY,
        S::ID_ENEMY_SPIDER,  S::ID_ENEMY_MARINE,      S::ID_ENEMY_BAZOOKA,     S::ID_ENEMY_HELICOPTER,
        S::ID_ENEMY_BOMBER,  S::ID_ENEMY_TANK,        S::ID_ENEMY_TANK_CANNON, S::ID_BOSS_MEGATRON,
        S::ID_BOSS_MEGATANK, S::ID_BOSS_VENOM,        S::ID_BOSS_SUBMARINE,    S::ID_BOSS_PROFESSOR,
        S::ID_BOSS_MONKEY,   S::ID_BOSS_MONKEY_MINION};
    // 22 units on 3 maps make 66 look-ups. A unit passes with a look for that map or with a plain
    // icon.
    for (int32_t id : units)
        for (MapType map : {MapType::Map_1_Desert, MapType::Map_2_Lab, MapType::Map_3_Jungle})
            check("enemy " + std::to_string(id) + " on map " + std::to_string(static_cast<int>(map)),
                  GameResourcesUtils::GetEnemyImage(id, map));

    // Ranks count from 1, while the tournament ranks and skills below count from 0.
    for (int32_t level = 1; level <= 30; ++level)
        check("rank " + std::to_string(level), GameResourcesUtils::GetRankImage(level));
    for (int32_t index = 0; index <= 6; ++index)
        check("tournament rank " + std::to_string(index), GameResourcesUtils::GetTournamentRankImage(index));
    for (int32_t skill = 0; skill <= 17; ++skill) {
        check("locked skill " + std::to_string(skill), GameResourcesUtils::GetSkillLockImage(skill));
        check("skill " + std::to_string(skill), GameResourcesUtils::GetSkillUnlockImage(skill));
    }
    // Rows without a name are skipped, as their look-up is meant to fail.
    for (const auto& c : REWARD_ICONS)
        if (c.name) check("reward " + *c.name, GameResourcesUtils::GetRewardImage(c.type));

    // Drops the kept pictures while the local engine that owns their renderer is still alive.
    GameResourcesUtils::ClearCache();
}

}  // namespace
}  // namespace zivad
