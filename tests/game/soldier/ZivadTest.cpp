// The soldier on a strip of ground: standing, running within his speed, the
// stick's zones (steep up jumps at most once a second, steep down crouches),
// firing the gun in hand, the melee takeover, grenades, hits, death, the
// revive and the end of the stage.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticTables.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/data/ItemDropData.h"
#include "game/soldier/ZivadTemplate.h"
#include "game/soldier/Zivad_0.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/guns/BaseGun.h"
#include "game/weapons/projectiles/BulletUzi.h"
#include "game/weapons/projectiles/ProjectileTemplates.h"
#include "support/SoldierReach.h"

namespace zivad::test {
namespace {

using S = StaticValue;

// The screen the soldier talks to, remembering what it was told.
class RecordingHud : public IngameHud {
public:
    void UpdateGunTypeText(bool normal, int ammo) override {
        usingNormal = normal;
        shownAmmo = ammo;
    }
    void UpdateGrenadeText(int remaining) override { grenades = remaining; }
    void ActiveButtonGrenade(bool on) override { grenadeButton = on; }
    void UpdatePlayerHpBar(float percent) override { hp = percent; }
    void ShowLowHpAlarm(bool on) override { alarm = on; }
    void ShowSaveMe() override { ++saveMeShown; }
    // The gun flag starts as true, so a check that it is true does not by itself show that the
    // screen was told.
    bool usingNormal = true, grenadeButton = false, alarm = false;
    // The -1 values stand for "not told yet", which keeps them apart from a real zero. The revive
    // offer is counted instead of flagged, so that a second offer would show up as 2.
    int shownAmmo = -1, grenades = -1, saveMeShown = 0;
    float hp = -1.f;
};

class Soldier : public GameTest {
protected:
    // The order matters: layers come before the ground that uses one, and the tables, records and
    // templates before the soldier made from them. The recording screen is set before he is
    // activated, so it also hears what he reports at his start.
    void SetUp() override {
        StaticValue::RegisterLayers();
        OpenProfile();
        ASSERT_TRUE(LoadStaticTables());
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        IngameHud::Set(&hud);
        RegisterProjectileTemplates();
        RegisterWeaponTemplates();
        RegisterZivadTemplates();
        PoolingController::Instance().InitPool();
        UnitRegistry::Instance();
        GameObject* ground = GameObject::Create("ground");
        ground->SetLayer(S::LAYER_GROUND);
        // The box is 1 high and centred at -0.5, so its top lies at y 0 and the strip runs from x
        // -100 to 100. The heights in the tests are measured from that top.
        ground->transform().SetPosition({0.f, -0.5f});
        ground->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        ground->AddComponent<BoxCollider2D>()->SetSize({200.f, 1.f});
        GameObject* made = Prefabs::Instantiate(GameResourcesUtils::GetZivadPrefab(S::ZIVAD_ID_RUVE), Vec2{0.f, 0.05f});
        ASSERT_NE(made, nullptr);
        zivad = made->GetComponent<Zivad_0>();
        ASSERT_NE(zivad, nullptr);
        zivad->Active(S::ZIVAD_ID_RUVE, 1, {0.f, 0.05f});
        // He is placed 0.05 above the ground. Half a second lets him land, so that each test
        // begins with him standing still.
        Seconds(0.5);
    }
    // The scripted axes and the current screen live outside the fixture. The axes would stay
    // pushed into the next test, and the screen pointer would outlive the member it points to.
    void TearDown() override {
        Input::SetScriptedAxis("Horizontal", 0.f);
        Input::SetScriptedAxis("Vertical", 0.f);
        IngameHud::Set(nullptr);
        Prefabs::Clear();
    }
    // Sets both axes together. The position holds over the following frames until the next call,
    // so a test must centre the stick itself to let go.
    void Stick(float h, float v) {
        Input::SetScriptedAxis("Horizontal", h);
        Input::SetScriptedAxis("Vertical", v);
    }
    float VelocityX() { return zivad->Rigid()->velocity().x; }

    RecordingHud hud;
    Zivad_0* zivad = nullptr;
};

TEST_F(Soldier, StartsOnTheGroundWithTheNormalGunAndHisGrenades) {
    EXPECT_TRUE(zivad->isGrounded);
    // His position is taken at his feet, so standing on the strip means a y of about 0.
    EXPECT_NEAR(zivad->transform().position().y, 0.f, 0.03f) << "standing on the ground, not in it";
    EXPECT_EQ(zivad->state, PlayerState::Idle);
    EXPECT_EQ(zivad->currentWeaponType, WeaponType::NormalGun);
    ASSERT_TRUE(zivad->normalGun);
    EXPECT_EQ(zivad->normalGun->id, S::GUN_ID_UZI);
    EXPECT_TRUE(hud.usingNormal);
    EXPECT_EQ(zivad->numberOfGrenade, GameData::playerGrenades->GetQuantityHave(S::GRENADE_ID_F1));
    EXPECT_EQ(hud.grenades, zivad->numberOfGrenade);
    EXPECT_GT(zivad->stats.maxHp, 0.f);
    EXPECT_FLOAT_EQ(zivad->stats.hp, zivad->stats.maxHp);
    EXPECT_GT(zivad->stats.attackTimePerSecond, 0.f) << "the gun's rate is part of the soldier's";
}

TEST_F(Soldier, RunsNoFasterThanHisSpeedAndStopsWhenTheStickIsReleased) {
    Stick(1.f, 0.f);
    float fastest = 0.f;
    // The peak is sampled in each frame, so even a single frame above the cap fails the test. A
    // check of the final speed would miss a short overshoot at the start.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        fastest = std::max(fastest, std::fabs(VelocityX()));
    }
    EXPECT_EQ(zivad->state, PlayerState::Move);
    EXPECT_GT(zivad->transform().position().x, 1.f);
    EXPECT_LE(fastest, zivad->stats.moveSpeed + 1e-3f);
    EXPECT_TRUE(zivad->IsFacingRight());
    Stick(-1.f, 0.f);
    Seconds(0.5);
    EXPECT_FALSE(zivad->IsFacingRight());
    Stick(0.f, 0.f);
    Seconds(0.3);
    EXPECT_EQ(zivad->state, PlayerState::Idle);
    EXPECT_NEAR(VelocityX(), 0.f, 1e-3f);
}

TEST_F(Soldier, ASpeedCapDropWithTheStickReleasedKeepsTheDriftsDirection) {
    Stick(-1.f, 0.f);
    Seconds(0.6);
    ASSERT_LT(VelocityX(), 0.f);
    // He has to be in the air when the stick is released, as on the ground he would simply stop
    // and there would be no drift left to check.
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonJump, nullptr);
    Frames(2);
    Stick(0.f, 0.f);
    // The cap now lies below the speed he already has, so his velocity must be cut with no stick
    // to give a direction. The sign has to come from the velocity: a drift of -3 becomes -0.5, not
    // 0.5.
    zivad->stats.moveSpeed = 0.5f;  // a slow takes hold in the air
    Frames(3);
    EXPECT_LT(VelocityX(), 0.f) << "a soldier drifting left is never thrown right";
}

TEST_F(Soldier, SteepStickUpJumpsAtMostOnceASecondAndSteepDownCrouches) {
    Stick(0.f, 1.f);  // no horizontal part: an infinite ratio
    Frames(3);
    EXPECT_FALSE(zivad->isGrounded) << "straight up jumps";
    // Held up: once landed, the next jump waits out the second.
    int jumps = 0;
    // Starts as true because the first jump has already left the ground. That jump is not counted;
    // the loop counts the take-offs that follow a landing.
    bool airborne = true;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        if (airborne && zivad->isGrounded) airborne = false;
        // Only the change from ground to air counts, so a long flight is one jump. At 60 frames a
        // second the loop covers 2.5 seconds.
        if (!airborne && !zivad->isGrounded) {
            ++jumps;
            airborne = true;
        }
    }
    EXPECT_LE(jumps, 3) << "two and a half seconds allow at most one jump a second";
    Stick(0.f, -1.f);
    // He may still be in the air from the last jump, so the wait is long enough to land and then
    // crouch.
    Seconds(1.5);
    EXPECT_EQ(zivad->state, PlayerState::Crouch);
    // Crouching changes the body's collider itself, not just the state, and letting go of the
    // stick must give the full height back.
    EXPECT_NEAR(zivad->colliderBody->size().y, Zivad::CROUCH_HEIGHT, 1e-4f);
    Stick(0.f, 0.f);
    Frames(2);
    EXPECT_NEAR(zivad->colliderBody->size().y, Zivad::STAND_HEIGHT, 1e-4f);
}

// His body box is wider than the ground line under his middle. Left with
// its edge on a step's corner and his middle over the drop, he used to hang
// there in the air for good, unable to jump.
TEST_F(Soldier, StandingWithHisBodysEdgeOnAStepsCornerIsStanding) {
    GameObject* step = GameObject::Create("step");
    step->SetLayer(S::LAYER_GROUND);
    step->transform().SetPosition({2.f, 0.5f});
    step->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    step->AddComponent<BoxCollider2D>()->SetSize({2.f, 1.f});  // top 1, corner at x 1
    const float half = zivad->colliderBody->size().x / 2.f;
    // Puts his right edge 0.05 past the corner at x 1. With a body 0.6 wide, half is 0.3 and his
    // middle goes to 0.75: the edge reaches 1.05 while the middle is still 0.25 short of the step.
    // He starts 0.1 above the top and drops onto it.
    zivad->transform().SetPosition({1.f - half + 0.05f, 1.1f});
    zivad->Rigid()->SetVelocity({0.f, 0.f});
    Seconds(0.5);
    const Vec2 rest = zivad->transform().position();
    // Guards the checks below: had he slipped off, he would stand on the strip at y 0 and pass
    // them without touching the corner.
    ASSERT_GT(rest.y, 0.9f) << "he came to rest on the corner";
    EXPECT_TRUE(zivad->isGrounded);
    EXPECT_NE(zivad->state, PlayerState::Jump);
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonJump, nullptr);
    Seconds(0.2);
    EXPECT_GT(zivad->transform().position().y, rest.y + 0.5f) << "he jumps from there";
}

// A wall as high as the stages' steps and pit walls may be: pressed against
// it, one jump takes him up; a gap as wide as theirs is cleared at a run.
TEST_F(Soldier, GetsUpTheHighestStepAndOverTheWidestGapAStageMayHave) {
    // Makes a solid block with its top at the given height and its bottom at -1, level with the
    // underside of the strip. For a top of 2 the centre is at 0.5 and the height is 3, which spans
    // -1 to 2, so no opening is left at its foot.
    auto block = [](const char* name, float left, float right, float top) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(S::LAYER_GROUND);
        object->transform().SetPosition({(left + right) / 2.f, (top - 1.f) / 2.f});
        object->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        object->AddComponent<BoxCollider2D>()->SetSize({right - left, top + 1.f});
    };
    block("wall", 1.5f, 7.f, SOLDIER_STEP);
    Stick(1.f, 0.f);
    Seconds(1.0);
    // The jump must start with him pressed against the wall and no run-up, so he has to be still
    // in front of it after a second of running.
    ASSERT_LT(zivad->transform().position().x, 1.5f) << "the wall stops him";
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonJump, nullptr);
    Seconds(1.5);
    EXPECT_GT(zivad->transform().position().y, SOLDIER_STEP - 0.1f) << "one jump did not take him up";
    EXPECT_GT(zivad->transform().position().x, 2.f);

    // A gap from 7 to 7 + SOLDIER_GAP, the far side as high as this one.
    block("far side", 7.f + SOLDIER_GAP, 40.f, SOLDIER_STEP);
    Seconds(0.1);
    // The stick has been held to the right since before the wall, so he keeps running on top of
    // it. The loop ends 0.3 before the edge at x 7, and the limit of 600 frames keeps a soldier
    // who is stuck from hanging the test.
    for (int frame = 0; frame < 600 && zivad->transform().position().x < 6.7f; ++frame) Frames(1);
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonJump, nullptr);
    Seconds(2.0);
    const float half = zivad->colliderBody->size().x / 2.f;
    // His leading edge is what has to reach the far side, so half his width is added to his
    // middle. The height check below then tells landing from falling past it.
    EXPECT_GT(zivad->transform().position().x + half, 7.f + SOLDIER_GAP) << "short of the far side";
    EXPECT_GT(zivad->transform().position().y, SOLDIER_STEP - 0.1f) << "he fell into the gap";
}

TEST_F(Soldier, HoldingFireShootsAtTheGunsRate) {
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonShoot, nullptr, true);
    int shots = 0;
    float last = zivad->lastTimeShoot;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // A shot is seen as a change of lastTimeShoot between two frames, so at most one is
        // counted per frame.
        if (zivad->lastTimeShoot != last) {
            ++shots;
            last = zivad->lastTimeShoot;
        }
    }
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonShoot, nullptr, false);
    const float rate = zivad->stats.attackTimePerSecond;
    // Sixty frames are one second, so the count should be close to the rate. One shot either way
    // allows for where the first and last fall in that second: a rate of 8.5 is cut to 8 and
    // accepts 7 to 9.
    EXPECT_GE(shots, static_cast<int>(rate) - 1) << "rate " << rate;
    EXPECT_LE(shots, static_cast<int>(rate) + 1);
    std::vector<BulletUzi*> bullets;
    engine.world().FindObjectsOfType(bullets, true);
    EXPECT_FALSE(bullets.empty()) << "the gun fired real bullets";
    Seconds(0.5);
    // The reference is taken half a second after the release, so a shot already under way does not
    // count against him.
    const float quiet = zivad->lastTimeShoot;
    Seconds(0.5);
    EXPECT_EQ(zivad->lastTimeShoot, quiet) << "released: no more shots";
}

TEST_F(Soldier, ThrowsAGrenadeOnlyWhenHeHasOneAndNotDuringTheCooldown) {
    const int before = zivad->numberOfGrenade;
    // With two at the start, one is left after the throw. The refusal at the end is then due to
    // the cooldown and not to an empty pouch.
    ASSERT_GE(before, 2);
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonThrowGrenade, nullptr);
    EXPECT_TRUE(zivad->flagThrowGrenade);
    // Pressed again while the first throw is still under way. The second press must be dropped,
    // not queued, or the count would fall by two.
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonThrowGrenade, nullptr);
    Seconds(1.0);
    EXPECT_EQ(zivad->numberOfGrenade, before - 1) << "one throw at a time";
    EXPECT_TRUE(zivad->isCooldownGrenade);
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(S::GRENADE_ID_F1), before - 1) << "saved at once";
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonThrowGrenade, nullptr);
    Seconds(0.5);
    EXPECT_EQ(zivad->numberOfGrenade, before - 1) << "refused while cooling down";
}

TEST_F(Soldier, HitsLowerHealthBlockWhileImmortalAndDeathOffersTheReviveOnce) {
    int died = 0;
    // Counts the deaths announced, so that a lethal hit which reports twice is caught as well.
    RegisterListener(zivad, EventID::PlayerDie, [&died](Component*, const EventParam&) { ++died; });
    const float max = zivad->stats.maxHp;
    // Takes 85 percent and leaves 15, which is under the fifth where the alarm starts. The screen
    // gets the share, 0.15, and not the points.
    AttackData hit(nullptr, max * 0.85f);
    zivad->TakeDamage(hit);
    EXPECT_NEAR(zivad->stats.hp, max * 0.15f, 1e-3f);
    EXPECT_NEAR(hud.hp, 0.15f, 1e-3f);
    EXPECT_TRUE(hud.alarm) << "below a fifth the alarm sounds";

    zivad->isImmortal = true;
    // As large as his full health, so it would kill him if any part of the shield failed. Health
    // must stay exactly where the first hit left it.
    AttackData blocked(nullptr, max);
    zivad->TakeDamage(blocked);
    EXPECT_NEAR(zivad->stats.hp, max * 0.15f, 1e-3f);
    zivad->isImmortal = false;

    AttackData lethal(nullptr, max);
    zivad->TakeDamage(lethal);
    EXPECT_TRUE(zivad->isDead);
    EXPECT_EQ(died, 1);
    // The offer is checked three seconds after the death, which leaves time for it to appear.
    Seconds(3.0);
    EXPECT_EQ(hud.saveMeShown, 1);

    // The revive takes effect within the post itself, since the checks below run with no frame in
    // between: alive, at half health, shielded and with the normal gun back in hand.
    EventDispatcher::Instance().PostEvent(EventID::ReviveByGem, nullptr);
    EXPECT_FALSE(zivad->isDead);
    EXPECT_NEAR(zivad->stats.hp, zivad->stats.maxHp * 0.5f, 1e-3f);
    EXPECT_TRUE(zivad->isImmortal) << "a moment of safety after the revive";
    EXPECT_EQ(zivad->currentWeaponType, WeaponType::NormalGun);
    EXPECT_GT(zivad->stats.attackTimePerSecond, 0.f) << "the gun counts again";
    // Waits out the shield. The next hit would otherwise be blocked, and the missing second offer
    // would prove nothing.
    Seconds(4.0);
    EXPECT_FALSE(zivad->isImmortal);

    AttackData again(nullptr, zivad->stats.maxHp * 2.f);
    zivad->TakeDamage(again);
    Seconds(3.0);
    EXPECT_EQ(hud.saveMeShown, 1) << "one revive per stage";
}

TEST_F(Soldier, AfterTheStageIsWonNoHitLands) {
    EventDispatcher::Instance().PostEvent(EventID::FinishStage, nullptr, 0.5f);
    Seconds(1.0);
    zivad->isImmortal = false;  // a shield running out must not expose him
    // Twice his full health, so he can only survive it if the hit is refused altogether.
    AttackData hit(nullptr, zivad->stats.maxHp * 2.f);
    zivad->TakeDamage(hit);
    EXPECT_FALSE(zivad->isDead);
}


// An enemy close enough for the knife.
class Brawler : public BaseUnit {
public:
    // Supplies the stats in code, so the unit needs no asset of its own.
    void LoadScriptableObject() override {
        auto asset = std::make_shared<SO_BaseUnitStats>();
        asset->hp = 1000.f;
        baseStats = asset;
    }
    bool IsEffectMeleeWeapon() const override { return true; }
    // Keeps a copy of each hit and takes no health off, so he stays alive through any number of
    // swings until a test marks him dead. From then on nothing more is recorded.
    void TakeDamage(AttackData& hit) override {
        if (isDead) return;
        hits.push_back(hit);
    }
    std::vector<AttackData> hits;
};

// A knife soldier at arm's length in front of him, registered with the stage.
Brawler* SpawnBrawler() {
    GameObject* body = GameObject::Create("brawler");
    body->SetTag(S::TAG_ENEMY);
    // A kinematic body is not moved by gravity or by being pushed, so he stays at arm's length for
    // the whole test.
    body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    body->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1.5f});
    auto* brawler = body->AddComponent<Brawler>();
    // The box is 1.5 high and centred on his position, so a y of 0.75 puts its lower edge on the
    // ground. Its near side is at x 0.6 - 0.25 = 0.35, close to the soldier at 0.
    brawler->Active(S::ID_ENEMY_KNIFE, 1, {0.6f, 0.75f});
    UnitRegistry::Instance().AddUnit(body, brawler);
    return brawler;
}

TEST_F(Soldier, AnEnemyAtArmsLengthGetsTheMeleeWeaponThenTheGunComesBack) {
    Brawler* brawler = SpawnBrawler();
    GameObject* body = brawler->gameObject();
    Frames(3);
    // Being close is not enough to draw the knife. The enemy is first listed as nearby, and the
    // press of the fire button that follows brings the change of weapon.
    ASSERT_EQ(zivad->nearbyEnemies.size(), 1u);
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonShoot, nullptr, true);
    Frames(2);
    EXPECT_EQ(zivad->currentWeaponType, WeaponType::MeleeWeapon);
    // The weapon changes within two frames but the hit comes later in the swing, so the test waits
    // before it looks for one.
    Seconds(1.5);
    ASSERT_FALSE(brawler->hits.empty()) << "the swing lands at its hit event";
    EXPECT_EQ(brawler->hits.front().weapon, WeaponType::MeleeWeapon);
    EXPECT_EQ(brawler->hits.front().weaponId, S::MELEE_WEAPON_ID_KNIFE);
    EventDispatcher::Instance().PostEvent(EventID::ClickButtonShoot, nullptr, false);
    // The button is released before the enemy goes, so the gun must come back without another
    // press of fire.
    body->SetActive(false);
    Seconds(1.5);
    EXPECT_EQ(zivad->currentWeaponType, WeaponType::NormalGun);
}

TEST_F(Soldier, AFoeThatDiesOrIsPooledAtArmsLengthNoLongerHoldsTheKnife) {
    // Both rounds use the same soldier, so each must end as it began: fire released, enemy
    // destroyed and the gun in hand.
    for (const bool pooled : {false, true}) {
        SCOPED_TRACE(pooled ? "pooled" : "dead");
        Brawler* brawler = SpawnBrawler();
        GameObject* body = brawler->gameObject();
        Frames(3);
        // In the second round, exactly one also shows that the first enemy has left the list.
        ASSERT_EQ(zivad->nearbyEnemies.size(), 1u);
        EventDispatcher::Instance().PostEvent(EventID::ClickButtonShoot, nullptr, true);
        Frames(2);
        ASSERT_EQ(zivad->currentWeaponType, WeaponType::MeleeWeapon);
        // Neither a death nor a return to the pool is a contact that ends.
        if (pooled)
            body->SetActive(false);
        else
            brawler->isDead = true;
        // Fire is still held during this wait. The return to the gun must therefore come from the
        // enemy being dropped from the list, not from the button being let go.
        Seconds(1.5);
        EXPECT_EQ(zivad->currentWeaponType, WeaponType::NormalGun) << "the gun fires again";
        EXPECT_TRUE(zivad->nearbyEnemies.empty());
        EventDispatcher::Instance().PostEvent(EventID::ClickButtonShoot, nullptr, false);
        GameObject::Destroy(body);
        // Gives the destruction a frame to complete before the next enemy is put in the same
        // place.
        Frames(1);
    }
}

TEST_F(Soldier, AHealthKitHealsAtLeastItsFloorAndNeverPastFull) {
    zivad->stats.maxHp = 2000.f;
    zivad->stats.hp = 1800.f;
    // The amount healed is the larger of 500 and half the missing health, cut at the maximum. At
    // 1800 of 2000 half the gap is only 100, so 500 applies and 2300 is held to 2000. At 200 the
    // gap is 1800, so 900 is added and he ends at 1100.
    ItemDropData kit{ItemDropType::Health, 0.f, 100.f};
    EventDispatcher::Instance().PostEvent(EventID::GetItemDrop, nullptr, kit);
    EXPECT_FLOAT_EQ(zivad->stats.hp, 2000.f) << "500 at least, held to the maximum";
    zivad->stats.hp = 200.f;
    EventDispatcher::Instance().PostEvent(EventID::GetItemDrop, nullptr, kit);
    EXPECT_FLOAT_EQ(zivad->stats.hp, 1100.f) << "half of what is missing";
    // With no health at all, half the gap would be 1000, so a kit that still worked would show
    // clearly.
    zivad->isDead = true;
    zivad->stats.hp = 0.f;
    EventDispatcher::Instance().PostEvent(EventID::GetItemDrop, nullptr, kit);
    EXPECT_FLOAT_EQ(zivad->stats.hp, 0.f) << "no healing while dead";
}

TEST_F(Soldier, RageEndsEarlyOnDeathAndTakesItsModifiersAlong) {
    ASSERT_TRUE(zivad->skillTree && zivad->skillTree->rage);
    // The skill is given a level and a value by hand, so the test does not depend on what the
    // profile has learned. The check above comes first because both pointers are followed here.
    zivad->skillTree->rage->level = 1;
    zivad->skillTree->rage->value = 20.f;
    const float damage = zivad->stats.damage;
    EventDispatcher::Instance().PostEvent(EventID::ActiveRage, nullptr);
    EXPECT_TRUE(zivad->isRage);
    // Rage adds three modifiers at once, and the damage is recalculated in the same call. Counting
    // them here makes the empty list at the end meaningful.
    EXPECT_EQ(zivad->listModifier.size(), 3u);
    EXPECT_GT(zivad->stats.damage, damage);
    Seconds(2.0);
    AttackData lethal(nullptr, zivad->stats.maxHp * 3.f);
    zivad->TakeDamage(lethal);
    ASSERT_TRUE(zivad->isDead);
    // He dies two seconds into the rage. This wait gives it time to end and take its modifiers out
    // of the list.
    Seconds(1.5);
    EXPECT_FALSE(zivad->isRage);
    EXPECT_TRUE(zivad->listModifier.empty());
    EventDispatcher::Instance().PostEvent(EventID::ActiveRage, nullptr);
    EXPECT_FALSE(zivad->isRage) << "the cool-down runs";
}

}  // namespace
}  // namespace zivad::test
