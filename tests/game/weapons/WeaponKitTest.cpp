// What the weapons add to the soldier, the melee weapons' swing and WHAM,
// and every weapon template: its class, id, points and stat asset.
#include "WeaponTestSupport.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "game/core/SoundManager.h"
#include "game/core/effects/EffectTextWHAM.h"
#include "game/weapons/grenades/BaseGrenade.h"
#include "game/weapons/guns/GunAWP.h"
#include "game/weapons/guns/GunBullpup.h"
#include "game/weapons/guns/GunFamas.h"
#include "game/weapons/guns/GunFireBall.h"
#include "game/weapons/guns/GunFlame.h"
#include "game/weapons/guns/GunKamePower.h"
#include "game/weapons/guns/GunLaser.h"
#include "game/weapons/guns/GunM4.h"
#include "game/weapons/guns/GunP100.h"
#include "game/weapons/guns/GunRocketChaser.h"
#include "game/weapons/guns/GunScarH.h"
#include "game/weapons/guns/GunSniperRifle.h"
#include "game/weapons/guns/GunSplit.h"
#include "game/weapons/guns/GunSpread.h"
#include "game/weapons/guns/GunTesla.h"
#include "game/weapons/guns/GunTeslaMini.h"
#include "game/weapons/guns/GunUzi.h"
#include "game/weapons/guns/Shotgun.h"
#include "game/weapons/melee/Guitar.h"
#include "game/weapons/melee/Knife.h"
#include "game/weapons/melee/Pan.h"
#include "support/AllocationCounter.h"

namespace zivad::test {
namespace {

using WeaponKit = WeaponTest;

// Wraps a type check in a plain function, so its address can sit in a table beside other data. A
// null component gives false, and a class derived from T gives true.
template <typename T>
bool Is(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

// Each row is built at level 3 and held against its expected class, type and ammo rule, then
// against the stat asset of that same level.
TEST_F(WeaponKit, EveryGunTemplateBuildsItsMemberWithItsPointsAndAsset) {
    struct Case {
        int id;
        // Points at one instantiation of Is, which lets a single loop test a different class per
        // row.
        bool (*isMember)(const Component*);
        GunType type;
        // Decides the ammo rule: special guns must have limited ammo and the others infinite.
        bool special;
    };
    using S = StaticValue;
    const Case cases[] = {
        {S::GUN_ID_UZI, Is<GunUzi>, GunType::Pistol, false},
        {S::GUN_ID_M4, Is<GunM4>, GunType::Rifle, false},
        {S::GUN_ID_SCAR_H, Is<GunScarH>, GunType::Rifle, false},
        {S::GUN_ID_AWP, Is<GunAWP>, GunType::Rifle, false},
        {S::GUN_ID_SHOTGUN, Is<Shotgun>, GunType::Rifle, false},
        {S::GUN_ID_P100, Is<GunP100>, GunType::Pistol, false},
        {S::GUN_ID_BULLPUP, Is<GunBullpup>, GunType::Rifle, false},
        {S::GUN_ID_SNIPER_RIFLE, Is<GunSniperRifle>, GunType::Rifle, false},
        {S::GUN_ID_TESLA_MINI, Is<GunTeslaMini>, GunType::Pistol, false},
        {S::GUN_ID_SPREAD, Is<GunSpread>, GunType::Rifle, true},
        {S::GUN_ID_ROCKET_CHASER, Is<GunRocketChaser>, GunType::Rifle, true},
        {S::GUN_ID_FAMAS, Is<GunFamas>, GunType::Rifle, true},
        {S::GUN_ID_LASER, Is<GunLaser>, GunType::Rifle, true},
        {S::GUN_ID_SPLIT, Is<GunSplit>, GunType::Rifle, true},
        {S::GUN_ID_FIRE_BALL, Is<GunFireBall>, GunType::Rifle, true},
        {S::GUN_ID_TESLA, Is<GunTesla>, GunType::Rifle, true},
        {S::GUN_ID_KAME_POWER, Is<GunKamePower>, GunType::Rifle, true},
        {S::GUN_ID_FLAME, Is<GunFlame>, GunType::Rifle, true},
    };
    for (const Case& c : cases) {
        // Adds the prefab name to failures inside this round, as the checks themselves do not say
        // which gun they concern.
        SCOPED_TRACE(GameResourcesUtils::GetGunPrefab(c.id));
        BaseGun* gun = MakeGun(c.id, 3);
        // An ASSERT leaves the whole test, not just this round, so the rows after a failing one
        // are not checked.
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(c.isMember(gun));
        EXPECT_EQ(gun->id, c.id);
        EXPECT_EQ(gun->gunType, c.type);
        EXPECT_FALSE(gun->equipmentName.empty());
        EXPECT_EQ(gun->isInfinityAmmo, !c.special);
        // Fatal, unlike the muzzle check below it, because the reach check further down
        // dereferences the fire point.
        ASSERT_TRUE(gun->firePoint);
        EXPECT_TRUE(gun->muzzlePoint);
        EXPECT_FALSE(gun->attackSounds.empty());
        for (const std::string& sound : gun->attackSounds)
            EXPECT_TRUE(SoundManager::Instance().HasSfx(sound)) << sound;
        // An empty name is allowed and means there is no prefab to look for; a name that is given
        // must be a registered template.
        EXPECT_TRUE(gun->muzzlePrefab.empty() || Prefabs::Has(gun->muzzlePrefab)) << gun->muzzlePrefab;
        EXPECT_TRUE(gun->bulletPrefab.empty() || Prefabs::Has(gun->bulletPrefab)) << gun->bulletPrefab;
        // The level's own asset, its numbers copied.
        auto asset = GameResourcesUtils::GetGunStats(c.id, 3);
        ASSERT_TRUE(asset) << asset.error();
        // Compares the asset pointers, so a copy with equal numbers would fail: the gun must hold
        // the very object the lookup returns. The lines below then check that the numbers were
        // also copied into the gun's own fields.
        EXPECT_EQ(gun->baseStats, *asset);
        EXPECT_FLOAT_EQ(gun->damage, (*asset)->damage);
        EXPECT_FLOAT_EQ(gun->bulletSpeed, (*asset)->bulletSpeed);
        EXPECT_EQ(gun->hasCartouche, (*asset)->hasCartouche);
        // A rifle reaches farther from the hand than a pistol.
        const float reach = gun->firePoint->transform().localPosition().x;
        // The lower bound is shared by both types and only the upper one differs. A pistol's fire
        // point must lie between 0.25 and 0.45, a rifle's between 0.25 and 0.9.
        EXPECT_GT(reach, 0.25f);
        EXPECT_LT(reach, c.type == GunType::Pistol ? 0.45f : 0.9f);
        // Removes the gun before the next row, so the guns do not pile up in the scene.
        GameObject::Destroy(gun->gameObject());
    }
}

// The stats start at six different values, so an option added to the wrong field shows up. Damage,
// for example, must go from 1 to 1 plus the gun's damage, while move speed and health must stay at
// 5 and 6.
TEST_F(WeaponKit, ApplyOptionsAddsTheFourNumbersToTheUnitsStats) {
    auto* gun = MakeGun(StaticValue::GUN_ID_M4);
    soldier->stats.damage = 1.f;
    soldier->stats.attackTimePerSecond = 2.f;
    soldier->stats.criticalRate = 3.f;
    soldier->stats.criticalDamageBonus = 4.f;
    soldier->stats.moveSpeed = 5.f;
    soldier->stats.hp = 6.f;
    gun->ApplyOptions(*soldier);
    EXPECT_FLOAT_EQ(soldier->stats.damage, 1.f + gun->damage);
    EXPECT_FLOAT_EQ(soldier->stats.attackTimePerSecond, 2.f + gun->attackTimePerSecond);
    EXPECT_FLOAT_EQ(soldier->stats.criticalRate, 3.f + gun->criticalRate);
    EXPECT_FLOAT_EQ(soldier->stats.criticalDamageBonus, 4.f + gun->criticalDamageBonus);
    EXPECT_FLOAT_EQ(soldier->stats.moveSpeed, 5.f);
    EXPECT_FLOAT_EQ(soldier->stats.hp, 6.f);

    BaseGrenade* grenade =
        BaseGrenade::Create(GameResourcesUtils::GetGrenadePrefab(StaticValue::GRENADE_ID_F1));
    grenade->Init(1);
    grenade->ApplyOptions(*soldier);
    // The expected value is still the sum left by the gun, so anything the grenade added would
    // break the equality.
    EXPECT_FLOAT_EQ(soldier->stats.damage, 1.f + gun->damage) << "a grenade adds nothing";
}

// Init with the level already loaded must keep the same asset object, and a new level must replace
// it.
TEST_F(WeaponKit, AnotherLevelLoadsItsOwnAssetOnce) {
    auto* gun = MakeGun(StaticValue::GUN_ID_UZI, 1);
    auto first = gun->baseStats;
    gun->Init(1);
    // Compares which object is held, not the numbers inside it.
    EXPECT_EQ(gun->baseStats, first);
    gun->Init(4);
    EXPECT_EQ(gun->baseStats, *GameResourcesUtils::GetGunStats(StaticValue::GUN_ID_UZI, 4));
    // The level asked for and the level whose asset is loaded are separate values, and both must
    // follow the change.
    EXPECT_EQ(gun->level, 4);
    EXPECT_EQ(gun->loadedLevel(), 4);
}

// Runs the same checks for the three melee weapons at level 2, first on the weapon's own fields
// and then on what it adds to the soldier.
TEST_F(WeaponKit, MeleeWeaponsTakeTheirAssetsNumbers) {
    struct Case {
        int id;
        MeleeWeaponType type;
    };
    const Case cases[] = {{StaticValue::MELEE_WEAPON_ID_KNIFE, MeleeWeaponType::Knife},
                          {StaticValue::MELEE_WEAPON_ID_PAN, MeleeWeaponType::Pan},
                          {StaticValue::MELEE_WEAPON_ID_GUITAR, MeleeWeaponType::Guitar}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GameObject* made =
            Prefabs::Instantiate(GameResourcesUtils::GetMeleeWeaponPrefab(c.id), &soldier->transform());
        ASSERT_NE(made, nullptr);
        auto* melee = made->GetComponent<BaseMeleeWeapon>();
        ASSERT_NE(melee, nullptr);
        EXPECT_EQ(melee->id, c.id);
        EXPECT_EQ(melee->type, c.type);
        EXPECT_TRUE(melee->windEffect);
        // The number checks below depend on this call; the id, type and swing checked above come
        // from the template alone.
        melee->Init(2);
        auto asset = GameResourcesUtils::GetMeleeWeaponStats(c.id, 2);
        ASSERT_TRUE(asset);
        EXPECT_EQ(melee->baseStats, *asset);
        EXPECT_FLOAT_EQ(melee->damage, (*asset)->damage);
        EXPECT_FLOAT_EQ(melee->attackTimePerSecond, (*asset)->attackTimePerSecond);
        EXPECT_FLOAT_EQ(melee->criticalRate, (*asset)->criticalRate);
        EXPECT_FLOAT_EQ(melee->criticalDamageBonus, (*asset)->criticalDamageBonus);
        // The soldier is shared by all rounds, so damage is reset here. Otherwise the second
        // weapon's sum would still contain the first one's.
        soldier->stats.damage = 0.f;
        melee->ApplyOptions(*soldier);
        EXPECT_FLOAT_EQ(soldier->stats.damage, (*asset)->damage);
    }
}

// Follows one swing through its whole life: attached to a bone, played to its end, cut short, and
// finally missing.
TEST_F(WeaponKit, TheSwingFollowsItsBonePlaysOnceAndHides) {
    // The smallest body that will do: a root and a hand 0.4 to the side and 1.0 up. Those offsets
    // return below as the swing's expected distance from the soldier.
    auto data = SkeletonData::Parse(
        Json::parse(
            R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 0.4, "y": 1.0}]})"),
        "test body");
    ASSERT_TRUE(data) << data.error();
    auto* body = soldier->gameObject()->AddComponent<SkeletonAnimation>(*data);
    GameObject* made = Prefabs::Instantiate(
        GameResourcesUtils::GetMeleeWeaponPrefab(StaticValue::MELEE_WEAPON_ID_KNIFE), &soldier->transform());
    auto* knife = made->GetComponent<BaseMeleeWeapon>();
    WindBlade* swing = knife->windEffect.Get();
    ASSERT_NE(swing, nullptr);
    // Ties the swing to the hand bone and moves it out of the weapon, to sit beside it under the
    // soldier.
    knife->InitEffect(body, "hand");
    // With the weapon switched off, the checks that follow show that the swing does not depend on
    // it. A swing still under the weapon would be inactive along with it.
    made->SetActive(false);
    EXPECT_EQ(swing->transform().parent(), &soldier->transform()) << "no longer under the weapon";
    // The swing's position is read only after a frame has run, so that it has had a chance to
    // follow the bone.
    Frames(1);
    EXPECT_NEAR(
        Vec2::Distance(swing->transform().position(), soldier->transform().position() + Vec2{0.4f, 1.f}), 0.f,
        1e-4f);

    knife->ActiveEffect(true);
    EXPECT_TRUE(swing->gameObject()->activeSelf());
    SkeletonAnimation* arc = swing->skeletonAnimation.Get();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->CurrentAnimationName(0), swing->animAttack);
    // The time scale speeds up playback, so it divides the length: an animation of 0.5 seconds at
    // scale 2 would be over in 0.25.
    const float length = arc->GetCurrent(0).duration() / swing->animTimeScale;
    Seconds(length * 0.5f);
    EXPECT_TRUE(swing->gameObject()->activeSelf());
    // Together with the first half this runs 0.05 seconds past the end, a margin for the end
    // falling between two frames.
    Seconds(length * 0.5f + 0.05f);
    EXPECT_FALSE(swing->gameObject()->activeSelf()) << "it hides when the swing ends";

    knife->ActiveEffect(true);
    // No frame runs between the two calls, so switching off must hide the swing at once and not
    // wait for the animation.
    knife->ActiveEffect(false);
    EXPECT_FALSE(swing->gameObject()->activeSelf());

    // Nothing is expected after this line; the test passes if both calls cope with the missing
    // swing.
    knife->windEffect = nullptr;
    knife->ActiveEffect(true);  // a weapon without a swing strikes without one
    knife->InitEffect(body, "hand");
}

// Checks where the text appears, that it goes away by itself, and that a second call brings back
// the same object.
TEST_F(WeaponKit, AMeleeKillShowsWhamWhereAsked) {
    GameObject* made =
        Prefabs::Instantiate(GameResourcesUtils::GetMeleeWeaponPrefab(StaticValue::MELEE_WEAPON_ID_PAN));
    auto* pan = made->GetComponent<BaseMeleeWeapon>();
    Transform* group = PoolingController::Instance().groupText();
    pan->SpawnEffectText({2.f, 3.f}, group);
    EffectTextWHAM* wham = nullptr;
    // The text is found by searching the world's objects for a shown one. The isShown check
    // matters because a hidden text may also be in the world.
    for (const auto& object : Engine::Current().world().objects())
        if (auto* text = object->GetComponent<EffectTextWHAM>(); text && text->isShown()) wham = text;
    ASSERT_NE(wham, nullptr);
    EXPECT_EQ(wham->transform().position(), (Vec2{2.f, 3.f}));
    EXPECT_EQ(wham->transform().parent(), group);
    // The extra 0.1 seconds carries the clock safely past the lifetime before the text is expected
    // to be hidden.
    Seconds(wham->lifetime + 0.1f);
    EXPECT_FALSE(wham->isShown());
    // No parent is given this time, which must be accepted as well. Checking the old pointer, not
    // searching again, is what proves the reuse.
    pan->SpawnEffectText({0.f, 0.f}, nullptr);
    EXPECT_TRUE(wham->isShown()) << "the pooled text is used again";
}

// Both grenades must meet the same rules, and after that only their colours are told apart.
TEST_F(WeaponKit, TheGrenadeTemplatesThrowAlikeAndLookApart) {
    for (int id : {StaticValue::GRENADE_ID_F1, StaticValue::GRENADE_ID_TET_HOLIDAY}) {
        SCOPED_TRACE(id);
        BaseGrenade* grenade = BaseGrenade::Create(GameResourcesUtils::GetGrenadePrefab(id));
        ASSERT_NE(grenade, nullptr);
        EXPECT_FALSE(grenade->gameObject()->activeSelf()) << "pooled things start switched off";
        EXPECT_EQ(grenade->id, id);
        EXPECT_TRUE(grenade->rigid);
        grenade->Init(2);
        auto asset = GameResourcesUtils::GetGrenadeStats(id, 2);
        ASSERT_TRUE(asset);
        EXPECT_EQ(grenade->baseStats, *asset);
        // layerVictim is a bit mask, so this asks only that the enemy body layer is among its
        // bits; other layers may be set too.
        EXPECT_NE(grenade->layerVictim & StaticValue::LAYER_BODY_ENEMY.Mask(), 0u);
    }
    // Relies on the template having a child named Shell that carries the sprite, so renaming that
    // child breaks this lookup.
    auto colour = [](int id) {
        GameObject* made = Prefabs::Instantiate(GameResourcesUtils::GetGrenadePrefab(id));
        return made->transform().Find("Shell")->gameObject()->GetComponent<SpriteRenderer>()->color;
    };
    const Color f1 = colour(StaticValue::GRENADE_ID_F1);
    const Color tet = colour(StaticValue::GRENADE_ID_TET_HOLIDAY);
    // Compares two channels instead of exact values, so a shade can be adjusted as long as the
    // main colour still leads.
    EXPECT_GT(f1.g, f1.r) << "the F1 is green";
    EXPECT_GT(tet.r, tet.g) << "the Tet grenade is red";
}

// Fires two equal rounds and measures only the second, when everything that is made once already
// exists.
TEST_F(WeaponKit, AWarmGunFiresWithoutAllocating) {
    // The ammo is set before the gun is made, and the last check counts down from this 1000.
    Own(StaticValue::GUN_ID_FAMAS, 1000);
    auto* gun = MakeGun(StaticValue::GUN_ID_FAMAS);
    // Attacks on every sixth frame, starting with the first: 120 frames give i = 0, 6, up to 114,
    // which is 20 shots.
    auto fire = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 6 == 0) gun->Attack(Shot(soldier));
            Frames(1);
        }
    };
    // The HUD's records grow as the gun fires, so room is reserved to keep their growth out of the
    // count. Two rounds make 40 shots, well under 100.
    hud.ammoShown.reserve(100);
    hud.normalShown.reserve(100);
    // Shots leave the screen and come back from the pool; the pool, the
    // flash, the cases and the sound are made in the first round.
    fire(120);
    const uint64_t before = AllocationCount();
    fire(120);
    EXPECT_EQ(AllocationCount() - before, 0u);
    // Two rounds of 20 shots at one unit of ammo each. This also shows that no attack was refused,
    // which would have made the allocation check easier to pass.
    EXPECT_EQ(gun->ammo, 1000 - 40);
}

}  // namespace
}  // namespace zivad::test
