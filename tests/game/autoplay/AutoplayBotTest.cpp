// The bot in hand-built arenas: a strip of ground with the real soldier, a
// camera that follows him and the stage's button-to-event bridge. Each case
// asserts what came of its play (how far he got, what died, what he threw),
// never the inputs frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EffectController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticTables.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/weapons/EnemyWeaponTemplates.h"
#include "game/hud/UIController.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/soldier/SoldierSandbox.h"
#include "game/soldier/ZivadTemplate.h"
#include "game/soldier/Zivad_0.h"
#include "game/stage/drops/DropTemplates.h"
#include "game/store/IronSrcAdController.h"
#include "game/store/LocalAdBackend.h"
#include "game/units/DestructibleUnit.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/guns/BaseGun.h"
#include "game/weapons/projectiles/ProjectileTemplates.h"

namespace zivad::test {
namespace {

using S = StaticValue;

// Keeps the view on the soldier, a little ahead of him, as the stage's camera does.
class FollowSoldier : public Component {
public:
    Ref<Zivad> soldier;
    // Only x follows him, so a jump does not move the view: at x = 10 the camera sits at (12, 3).
    // With no soldier set this does nothing, which lets SetUp use the same component as a plain
    // listener.
    void LateUpdate() override {
        if (Zivad* zivad = soldier.Get())
            transform().SetPosition({zivad->transform().position().x + 2.f, 3.f});
    }
};

// A test lays the ground, calls Start() for soldier, camera and bot, adds enemies, then steps
// frames with RunUntil() until an outcome holds. Ground comes before Start() because its settling
// frames would otherwise let him fall; enemies come after it because Enemy() hands them the
// soldier as target.
class BotArena : public GameTest {
protected:
    void SetUp() override {
        S::RegisterLayers();
        OpenProfile();
        ASSERT_TRUE(LoadStaticTables());
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        // The templates have to be registered before Start() and Enemy(), which instantiate the
        // soldier and his foes from prefabs. TearDown clears the prefabs again.
        RegisterProjectileTemplates();
        RegisterWeaponTemplates();
        RegisterEnemyWeaponTemplates();
        RegisterEnemyTemplates();
        RegisterDropTemplates();
        RegisterZivadTemplates();
        SoundManager::Instance();
        EffectController::Instance();
        PoolingController::Instance().InitPool();
        UnitRegistry::Instance();
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = {"1.1", Difficulty::Normal};

        GameObject* ear = GameObject::Create("event ear");
        // The listener needs a component as its owner. This one never gets a soldier, so it stays
        // still and only ties the grenade counter to an object in the arena.
        ear_ = ear->AddComponent<FollowSoldier>();
        EventDispatcher::Instance().RegisterListener(EventID::UseGrenade, ear_,
                                                     [this](Component*, const EventParam&) { ++grenades; });
        GameObject::Create("Controls")->AddComponent<ButtonsToEvents>();
    }
    void TearDown() override {
        // Scripted input is set through static calls and does not belong to any arena object.
        // Releasing the axes and buttons here keeps the next test from starting with a direction
        // or the trigger still held.
        for (auto axis : AXIS_NAMES) Input::SetScriptedAxis(axis, 0.f);
        for (const char* button : {"Shoot", "Jump", "Grenade", "SwitchGun"})
            Input::SetScriptedButton(button, false);
        Prefabs::Clear();
    }

    // Takes edges and turns them into the centre and size the body needs. Ground(-10, 40) becomes
    // a box centred at (15, -0.5) and 50 by 1 in size, so its top lies at y = 0, the height the
    // other positions are measured from.
    GameObject* Block(const char* name, float left, float right, float bottom, float top, int layer) {
        GameObject* block = GameObject::Create(name);
        block->SetLayer(layer);
        block->transform().SetPosition({(left + right) / 2.f, (bottom + top) / 2.f});
        block->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        block->AddComponent<BoxCollider2D>()->SetSize({right - left, top - bottom});
        return block;
    }
    void Ground(float left, float right) { Block("ground", left, right, -1.f, 0.f, S::LAYER_GROUND); }

    // A crate, or a barrel that blows up around it (as the sandbox builds them).
    DestructibleUnit* Destructible(float x, bool explodes) {
        GameObject* object = GameObject::Create(explodes ? "Barrel" : "Crate");
        object->SetTag(S::TAG_DESTRUCTIBLE_OBSTACLE);
        object->SetLayer(S::LAYER_OBSTACLE);
        object->transform().SetPosition({x, 0.4f});
        object->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        // Both boxes are 0.8 high and centred at y = 0.4, so they stand exactly on the ground. The
        // crate reaches 0.4 to either side of x, the barrel 0.3.
        object->AddComponent<BoxCollider2D>()->SetSize(explodes ? Vec2{0.6f, 0.8f} : Vec2{0.8f, 0.8f});
        auto* unit = object->AddComponent<DestructibleUnit>();
        auto stats = std::make_shared<SO_BaseUnitStats>();
        stats->hp = explodes ? 6.f : 10.f;
        stats->damage = 20.f;
        unit->baseStats = stats;
        unit->isDealDamageAround = explodes;
        // The blast mask names enemy bodies and obstacles, not the soldier. How near he stood is
        // therefore checked by distance in the barrel case, not by damage taken.
        unit->layerVictimExplode = S::LAYER_BODY_ENEMY.Mask() | S::LAYER_OBSTACLE.Mask();
        unit->Active(0, 1, {x, 0.4f});
        UnitRegistry::Instance().AddUnit(object, unit);
        return unit;
    }

    // The soldier, the camera on him and the bot; a few frames to settle.
    void Start(float x = 0.f) {
        // He is placed at y = 0.05, just above the ground's top, and drops onto it during the
        // settling frames.
        GameObject* made =
            Prefabs::Instantiate(GameResourcesUtils::GetZivadPrefab(S::ZIVAD_ID_RUVE), Vec2{x, 0.05f});
        ASSERT_NE(made, nullptr);
        zivad = made->GetComponent<Zivad_0>();
        ASSERT_NE(zivad, nullptr);
        zivad->Active(S::ZIVAD_ID_RUVE, 1, {x, 0.05f});
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag(Camera::MAIN_TAG);
        eye->AddComponent<Camera>()->SetOrthographicSize(4.f);
        // The same offset FollowSoldier applies, so the view is already right on the first frame,
        // before the follower has run.
        eye->transform().SetPosition({x + 2.f, 3.f});
        eye->AddComponent<FollowSoldier>()->soldier = zivad;
        // Made last, when the soldier and the main camera are both in place.
        bot = GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
        Frames(5);
    }

    BaseEnemy* Enemy(EnemyKind kind, Vec2 at) {
        GameObject* made = Prefabs::Instantiate(EnemyTemplateName(kind));
        BaseEnemy* enemy = made ? made->GetComponent<BaseEnemy>() : nullptr;
        // A missing template fails the test without stopping it and gives null; callers that use
        // the pointer directly assert on it first.
        EXPECT_NE(enemy, nullptr) << EnemyTemplateName(kind);
        if (!enemy) return nullptr;
        enemy->Active(EnemyIdOfKind(kind), 1, at);
        UnitRegistry::Instance().AddUnit(enemy->gameObject(), enemy);
        // The target is the soldier made by Start(), so an enemy created earlier would be given
        // null.
        enemy->SetTarget(zivad);
        return enemy;
    }

    // Frames until done() holds or the game time runs out; the lowest the
    // soldier's feet went meanwhile.
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        // Time is counted as 60 frames to the second, so 20.0 allows 1200 frames however fast the
        // machine is. The condition is checked before each frame, which costs nothing if it
        // already holds, and once more after the last.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Frames(1);
            if (zivad) lowest = std::min(lowest, zivad->transform().position().y);
        }
        return done();
    }
    float X() const { return zivad->transform().position().x; }
    // A dead unit may still exist or may already be destroyed, and an empty Ref covers the second
    // case. Holding a Ref instead of a raw pointer is what makes the question legal after
    // destruction.
    static bool Gone(const Ref<BaseUnit>& unit) { return !unit || unit->isDead; }

    Zivad_0* zivad = nullptr;
    AutoplayBot* bot = nullptr;
    FollowSoldier* ear_ = nullptr;
    int grenades = 0;
    // Starts far above any real height so the first frame's position replaces it. It carries over
    // from one RunUntil() call to the next within a test.
    float lowest = 1e9f;
};

// ---- the way on ----

struct WayCase {
    const char* name;
    // Takes the base fixture because BotWay is declared only after this struct, and needs it as a
    // parameter type.
    std::function<void(BotArena&)> build;
    // gtest finds this overload by argument type and prints the case's name in failure messages
    // instead of its raw bytes.
    friend void PrintTo(const WayCase& c, std::ostream* os) { *os << c.name; }
};

// The using-declarations make the protected helpers public, so the builders, which are free
// lambdas, can call them. Their cast from BotArena down to BotWay is valid because the test passes
// its own fixture, which is a BotWay.
class BotWay : public BotArena, public ::testing::WithParamInterface<WayCase> {
public:
    using BotArena::Block;
    using BotArena::Ground;
};

// Past everything the arenas put in the way: the gap ends at 10, the step begins at 15 and the
// hurdle ends at 6.4.
constexpr float FINISH_X = 24.f;

TEST_P(BotWay, RunsOnToTheFinishWithoutFalling) {
    GetParam().build(*this);
    Start();
    EXPECT_TRUE(RunUntil(20.0, [this] { return X() >= FINISH_X; })) << "stopped at x = " << X();
    // The ground's top is at 0 and the gap has no floor, so feet below -0.5 mean he went into it,
    // even if he somehow got on afterwards.
    EXPECT_GT(lowest, -0.5f) << "fell into what it should have jumped";
    // Reaching the finish is not enough: a bot that bumps into things and frees itself would get
    // there too. Zero attempts shows that it jumped in time.
    EXPECT_EQ(bot->unstickAttempts(), 0) << "read the way only by getting stuck on it";
    EXPECT_FALSE(zivad->isDead);
}

INSTANTIATE_TEST_SUITE_P(
    Arenas, BotWay,
    ::testing::Values(WayCase{"Flat", [](BotArena& a) { static_cast<BotWay&>(a).Ground(-10.f, 40.f); }},
                      WayCase{"GapOfTwoUnitsThenAStepOfOne",
                              [](BotArena& a) {
                                  auto& w = static_cast<BotWay&>(a);
                                  w.Ground(-10.f, 8.f);
                                  w.Ground(10.f, 40.f);
                                  // The step runs on to x = 40, so the finish at 24 is on top of
                                  // it and cannot be reached from below.
                                  w.Block("step", 15.f, 40.f, 0.f, 1.f, S::LAYER_GROUND);
                              }},
                      WayCase{"AHurdleOfObstacleLayer",
                              [](BotArena& a) {
                                  auto& w = static_cast<BotWay&>(a);
                                  w.Ground(-10.f, 40.f);
                                  w.Block("hurdle", 6.f, 6.4f, 0.f, 0.9f, S::LAYER_OBSTACLE);
                              }}),
    [](const ::testing::TestParamInfo<WayCase>& info) { return std::string(info.param.name); });

struct BreakableCase {
    const char* name;
    bool explodes;
    // Measured from the centre of the thing at x = 7. For the crate 0.4 is its half width, so he
    // must not be past its front face; the barrel must break with him at x = 5.2 or less.
    float minimumDistance;  // from the soldier when it broke
    friend void PrintTo(const BreakableCase& c, std::ostream* os) { *os << c.name; }
};

class BotBreaksItsWay : public BotArena, public ::testing::WithParamInterface<BreakableCase> {};

TEST_P(BotBreaksItsWay, ShootsWhatBlocksTheWayAndGoesOn) {
    Ground(-10.f, 40.f);
    DestructibleUnit* thing = Destructible(7.f, GetParam().explodes);
    Ref<BaseUnit> ref(thing);
    Start();
    float distanceAtBreak = -1.f;
    ASSERT_TRUE(RunUntil(15.0, [&] {
        // The negative start value marks "not yet broken", so the distance is taken once, on the
        // first check that finds the thing gone. With him at x = 5 that records 2.
        if (Gone(ref) && distanceAtBreak < 0.f) distanceAtBreak = 7.f - X();
        return Gone(ref);
    })) << "never broke it";
    EXPECT_GE(distanceAtBreak, GetParam().minimumDistance);
    EXPECT_TRUE(RunUntil(10.0, [this] { return X() >= 12.f; })) << "did not go on past it";
}

INSTANTIATE_TEST_SUITE_P(Arenas, BotBreaksItsWay,
                         ::testing::Values(BreakableCase{"Crate", false, 0.4f},
                                           BreakableCase{"BarrelFromASafeDistance", true, 1.8f}),
                         [](const ::testing::TestParamInfo<BreakableCase>& info) {
                             // This becomes the last part of the test's name, so case names must
                             // be unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

// ---- fighting ----

TEST_F(BotArena, KillsThreeRiflemenAhead) {
    Ground(-10.f, 40.f);
    Start();
    std::vector<Ref<BaseUnit>> riflemen;
    for (float x : {9.f, 11.f, 13.f}) riflemen.emplace_back(Enemy(EnemyKind::Rifle, {x, 0.1f}));
    EXPECT_TRUE(RunUntil(40.0, [&] { return std::all_of(riflemen.begin(), riflemen.end(), Gone); }));
}

TEST_F(BotArena, ThrowsAGrenadeIntoAGroupOfFourButNotAtOne) {
    Ground(-10.f, 40.f);
    Start();
    // Set after Start(), and so after the soldier's own Active() call. The checks below count down
    // from this 3.
    zivad->numberOfGrenade = 3;
    Ref<BaseUnit> lone(Enemy(EnemyKind::Rifle, {4.f, 0.1f}));
    ASSERT_TRUE(RunUntil(20.0, [&] { return Gone(lone); }));
    EXPECT_EQ(grenades, 0) << "one enemy is no group";

    const float x = X();
    // Placed from where he stands now, since the first fight may have moved him. The four are 0.6
    // apart, a group 1.8 wide that begins 3 ahead of him.
    for (float dx : {3.f, 3.6f, 4.2f, 4.8f}) Enemy(EnemyKind::Rifle, {x + dx, 0.1f});
    EXPECT_TRUE(RunUntil(6.0, [this] { return zivad->numberOfGrenade < 3; })) << "no grenade for the group";
    // The event count and the soldier's stock are checked apart: one throw announced, one grenade
    // spent.
    EXPECT_EQ(grenades, 1);
    EXPECT_EQ(zivad->numberOfGrenade, 2);
}

TEST_F(BotArena, ShootsUpAtAHelicopterOverhead) {
    Ground(-20.f, 40.f);
    Start();
    BaseEnemy* helicopter = Enemy(EnemyKind::Helicopter, {X() + 1.5f, 5.5f});
    ASSERT_NE(helicopter, nullptr);
    const float full = helicopter->stats.hp;
    Ref<BaseUnit> ref(helicopter);
    // The result is ignored on purpose, because a kill is not required: taking more than half its
    // health is enough. The check below reads ref only when the helicopter is still there.
    RunUntil(10.0, [&] { return Gone(ref); });
    EXPECT_TRUE(Gone(ref) || ref->stats.hp < full * 0.5f) << "it hardly touched the helicopter";
}

TEST_F(BotArena, KillsALoneKnifeSoldierAndStrikesWhatComesWithinReach) {
    Ground(-10.f, 40.f);
    Start();
    Ref<BaseUnit> far(Enemy(EnemyKind::Knife, {9.f, 0.1f}));
    EXPECT_TRUE(RunUntil(20.0, [&] { return Gone(far); }));
    // Read after the first fight, so a knife stroke in that one does not count. The second soldier
    // appears 0.7 away, and only a later stroke passes.
    const float before = zivad->lastTimeMeleeAttack;
    Ref<BaseUnit> close(Enemy(EnemyKind::Knife, {X() + 0.7f, 0.1f}));
    EXPECT_TRUE(RunUntil(10.0, [&] { return Gone(close); }));
    EXPECT_GT(zivad->lastTimeMeleeAttack, before) << "the knife never came out up close";
}

TEST_F(BotArena, WalksUpToAnEnemyItCannotHitFromWhereItStands) {
    Ground(-10.f, 40.f);
    // Higher than the gun's line, low enough to jump: shots from here only hit the wall.
    Block("parapet", 3.f, 3.4f, 0.f, 1.15f, S::LAYER_GROUND);
    Start();
    BaseEnemy* rifleman = Enemy(EnemyKind::Rifle, {6.5f, 0.1f});
    ASSERT_NE(rifleman, nullptr);
    // Held in place so he cannot come round to the bot's side of the parapet; the bot has to be
    // the one that closes in.
    rifleman->canMove = false;
    Ref<BaseUnit> ref(rifleman);
    EXPECT_TRUE(RunUntil(30.0, [&] { return Gone(ref); })) << "fired into the wall; x = " << X();
}

// A foe up on a tower ahead is climbed to. Backing off as from a platform
// overhead, the bot lost sight of it, walked back in and backed off again
// until the stage's time ran out.
TEST_F(BotArena, ClimbsATowerToAFoeStandingOnItsStep) {
    Ground(-10.f, 40.f);
    Block("tower foot", 5.f, 10.f, 0.f, 1.f, S::LAYER_GROUND);
    // Together the blocks make a step at height 1 and a top at height 2. The rifleman at x = 9.3
    // stands on the step's far side, behind the top block, so the soldier coming from the left has
    // two rises of 1 before him.
    Block("tower top", 6.5f, 8.5f, 1.f, 2.f, S::LAYER_GROUND);
    Start();
    BaseEnemy* rifleman = Enemy(EnemyKind::Rifle, {9.3f, 1.1f});
    ASSERT_NE(rifleman, nullptr);
    rifleman->canMove = false;
    Ref<BaseUnit> ref(rifleman);
    EXPECT_TRUE(RunUntil(30.0, [&] { return Gone(ref); })) << "never got at it; x = " << X();
}

TEST_F(BotArena, TakesTheSpecialGunToATankAndPutsItAwayAfter) {
    // The gun is chosen, owned and loaded in the profile before Start(), because the soldier must
    // already carry it when he is made; the assertion after Start() confirms that he does.
    ASSERT_TRUE(ProfileManager::Profile().gunSpecialId.Set(S::GUN_ID_SPREAD));
    ASSERT_TRUE(GameData::playerGuns->ReceiveNewGun(S::GUN_ID_SPREAD));
    ASSERT_TRUE(GameData::playerGuns->SetGunAmmo(S::GUN_ID_SPREAD, 400));
    Ground(-10.f, 40.f);
    Start();
    ASSERT_TRUE(zivad->specialGun);
    const int ammo = zivad->specialGun->ammo;
    Ref<BaseUnit> tank(Enemy(EnemyKind::Tank, {9.f, 0.1f}));
    bool usedSpecial = false;
    RunUntil(40.0, [&] {
        // Remembered across frames, since the gun may be put away again before the loop ends. The
        // soldier's death also ends the loop, as nothing more can be learned then.
        usedSpecial = usedSpecial || zivad->currentWeaponType == WeaponType::SpecialGun;
        return Gone(tank) || zivad->isDead;
    });
    EXPECT_TRUE(usedSpecial);
    EXPECT_LT(zivad->specialGun->ammo, ammo) << "the special gun never fired at the tank";
    // Putting the gun away can be judged only if the tank fell and he survived.
    if (Gone(tank) && !zivad->isDead) {
        EXPECT_TRUE(RunUntil(2.0, [this] { return zivad->currentWeaponType == WeaponType::NormalGun; }))
            << "kept the special gun out with nothing to spend it on";
    }
}

// ---- getting loose ----

TEST_F(BotArena, AStepTheProbesCannotSeeIsClimbedByTheStuckRules) {
    Ground(-10.f, 40.f);
    // On a layer the way-ahead casts ignore, but the soldier still bumps into it.
    Block("unseen step", 6.f, 40.f, 0.f, 0.8f, S::LAYER_DEFAULT);
    Start();
    EXPECT_TRUE(RunUntil(20.0, [this] { return X() >= 12.f; })) << "stuck at x = " << X();
    // The opposite of the check in BotWay: here an attempt must be counted, which shows that he
    // got over by the stuck rules and did not see the step after all.
    EXPECT_GE(bot->unstickAttempts(), 1);
}

TEST_F(BotArena, AWallTooHighToJumpTurnsItRound) {
    Ground(-30.f, 30.f);
    Block("wall", 6.f, 7.f, 0.f, 6.f, S::LAYER_GROUND);
    Start();
    // The wall is 6 high and begins at x = 6, to the right of his start at 0. Reaching -6 takes a
    // real walk back, more than a short recoil from the wall.
    EXPECT_TRUE(RunUntil(40.0, [this] { return X() <= -6.f; })) << "never turned round; x = " << X();
    EXPECT_FALSE(bot->isForwardRight());
    EXPECT_GE(bot->unstickAttempts(), 2);
}

// ---- the revive ----

struct ReviveCase {
    const char* name;
    int gems;
    bool revived;
    int gemsAfter;
    friend void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name; }
};

class BotRevive : public BotArena, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(BotRevive, TakesTheGemReviveOnlyWhenItCanPay) {
    Ground(-10.f, 40.f);
    Start();
    // Set just before the blow, so the gems he has at the moment of death are exactly the case's.
    GameData::playerResources->gem = GetParam().gems;
    // Far more damage than he has health, so one call kills him whatever his level gives.
    zivad->TakeDamage(1e6f);
    ASSERT_TRUE(zivad->isDead);
    // The result is ignored because one case expects no revive; that one runs the full eight
    // seconds to show that none comes late.
    RunUntil(8.0, [this] { return !zivad->isDead; });
    EXPECT_EQ(!zivad->isDead, GetParam().revived);
    // Exactly one, so a second revive within the same wait would fail the test.
    EXPECT_EQ(zivad->countRevive, GetParam().revived ? 1 : 0);
    EXPECT_EQ(GameData::playerResources->gem, GetParam().gemsAfter);
    if (GetParam().revived) {
        EXPECT_TRUE(RunUntil(10.0, [this] { return X() > 6.f; }))
            << "the bot did not play on after the revive";
    }
}

// The price is 30 gems: 30 leaves 0 and 45 leaves 15, while 29 is one short and must stay
// untouched.
INSTANTIATE_TEST_SUITE_P(Gems, BotRevive,
                         ::testing::Values(ReviveCase{"ExactlyThePrice", 30, true, 0},
                                           ReviveCase{"MoreThanThePrice", 45, true, 15},
                                           ReviveCase{"OneShort", 29, false, 29}),
                         [](const ::testing::TestParamInfo<ReviveCase>& info) {
                             return std::string(info.param.name);
                         });

// With the stage's HUD up the bot answers on the revive screen, as a player
// does: the gem button when it can pay, else the free advert, watched to its
// end; with no advert to show the offer runs out.
struct ScreenReviveCase {
    const char* name;
    int gems;
    // Handed to the local advert backend, and decides whether there is an advert to show.
    bool advertFill;
    bool revived;
    int gemsAfter;
    friend void PrintTo(const ScreenReviveCase& c, std::ostream* os) { *os << c.name; }
};

class BotReviveScreen : public BotArena, public ::testing::WithParamInterface<ScreenReviveCase> {};

TEST_P(BotReviveScreen, PaysWithGemsElseWatchesTheAdvert) {
    // The backend is in place before the UI is created and before the second of waiting, so the
    // advert that loads comes from it.
    IronSrcAdController::Instance().SetBackend(std::make_unique<LocalAdBackend>(GetParam().advertFill, 0.5));
    // This is what sets the case apart from BotRevive, which has no UIController.
    GameObject::Create("UIController")->AddComponent<UIController>();
    Ground(-10.f, 40.f);
    Start();
    Seconds(1.0);  // the advert loads
    GameData::playerResources->gem = GetParam().gems;
    zivad->TakeDamage(1e6f);
    ASSERT_TRUE(zivad->isDead);
    // Longer than the eight seconds in BotRevive, since an advert may have to be watched to its
    // end first.
    RunUntil(12.0, [this] { return !zivad->isDead; });
    EXPECT_EQ(!zivad->isDead, GetParam().revived);
    EXPECT_EQ(zivad->countRevive, GetParam().revived ? 1 : 0);
    EXPECT_EQ(GameData::playerResources->gem, GetParam().gemsAfter);
}

// With 40 gems an advert is on offer too, yet 30 are spent and 10 remain, so gems come first. With
// 29 the advert revives him and the gems stay at 29. Without an advert he stays dead, and again
// nothing is spent.
INSTANTIATE_TEST_SUITE_P(
    Answers, BotReviveScreen,
    ::testing::Values(ScreenReviveCase{"GemsWhenItCanPay", 40, true, true, 10},
                      ScreenReviveCase{"TheAdvertWhenItCannot", 29, true, true, 29},
                      ScreenReviveCase{"NeitherWithNoAdvertToShow", 29, false, false, 29}),
    [](const ::testing::TestParamInfo<ScreenReviveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zivad::test
