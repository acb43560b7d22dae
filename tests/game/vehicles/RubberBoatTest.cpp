// The rubber boat with the soldier aboard: getting in and out, crash damage
// by difficulty, the stick's dead band, the knock, the jump and its landing,
// crashes while the rider is dead, the revive's grace, parking at the end of
// the water.
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleStage.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/projectiles/BulletUzi.h"

namespace zivad::test {
namespace {

using S = StaticValue;

// Drives a rubber boat and its rider through simulated frames and checks what they do to each
// other: control passes to the boat on boarding, damage passes from the boat to the rider, and
// both come apart on getting out. The first test boards by hand; the others start from
// BoardedBoat. Time moves on through Frames and Seconds, so a state set by an event, a contact or
// a timer is read after stepping. Boat fields, the rider's health and the events counted by the
// recorder are the evidence, and the fixture adds nothing to VehicleStage but the suite's name.
class Boat : public VehicleStage {};

TEST_F(Boat, GettingInSeatsTheSoldierAndGettingOutGivesHimBack) {
    RubberBoat* boat = MakeBoat({0.f, 0.f});
    ASSERT_NE(boat, nullptr);
    EXPECT_TRUE(boat->IsVehicle());
    EXPECT_EQ(boat->gameObject()->tag(), S::TAG_NONE) << "an empty boat draws no enemy fire";
    ASSERT_NE(boat->spawnHeroPosition, nullptr);
    // Turned left beforehand, so that facing right after boarding proves the boat turned him.
    zivad->SetLookDir(false);
    zivad->enableAiming = false;  // left as it is by the boat

    boat->GetIn(zivad);
    Frames(2);
    EXPECT_EQ(boat->gameObject()->tag(), S::TAG_PLAYER);
    EXPECT_EQ(boat->Player(), zivad);
    EXPECT_TRUE(zivad->IsFacingRight());
    EXPECT_EQ(zivad->transform().parent(), boat->spawnHeroPosition);
    EXPECT_NEAR((zivad->transform().position() - boat->spawnHeroPosition->position()).Length(), 0.f, 1e-4f);
    // Kinematic, so gravity does not pull him off the seat he is parented to; the body stays
    // simulated all the same.
    EXPECT_TRUE(zivad->Rigid()->isKinematic());
    EXPECT_TRUE(zivad->Rigid()->simulated()) << "his aim circle still works aboard";
    EXPECT_FALSE(zivad->enableMoving);
    EXPECT_FALSE(zivad->enableJumping);
    EXPECT_FALSE(zivad->enableFlipX);
    EXPECT_FALSE(zivad->enableAiming);
    EXPECT_TRUE(zivad->enableAttack);
    EXPECT_TRUE(zivad->isOnVehicle);
    EXPECT_TRUE(boat->isOnVehicle);
    EXPECT_TRUE(boat->enabled());
    EXPECT_FLOAT_EQ(boat->HpPercent(), zivad->HpPercent());
    AudioSource* engine = boat->audioSource();
    ASSERT_NE(engine, nullptr);
    EXPECT_NE(engine->clip().find(boat->soundMove), std::string::npos);
    EXPECT_TRUE(engine->loop());
    // Enemy fire that finds the player by the root object finds the boat.
    EXPECT_EQ(UnitRegistry::Instance().GetUnitOfRoot(boat->gameObject()), boat);

    // Half a second is long enough for a falling body to leave the seat far behind, which the
    // check two frames after boarding could miss.
    Seconds(0.5);
    EXPECT_NEAR((zivad->transform().position() - boat->spawnHeroPosition->position()).Length(), 0.f, 1e-3f)
        << "he rides along instead of falling through";

    boat->GetOut();
    EXPECT_EQ(boat->gameObject()->tag(), S::TAG_NONE);
    EXPECT_FALSE(boat->enabled());
    EXPECT_EQ(boat->Player(), nullptr);
    EXPECT_EQ(zivad->transform().parent(), nullptr);
    // Boarding made the body kinematic, so getting out has to give back the dynamic type or he
    // would hang in the air.
    EXPECT_EQ(zivad->Rigid()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(zivad->Rigid()->simulated());
    EXPECT_TRUE(zivad->enableMoving);
    EXPECT_TRUE(zivad->enableJumping);
    EXPECT_TRUE(zivad->enableFlipX);
    EXPECT_FALSE(zivad->isOnVehicle);
    EXPECT_TRUE(zivad->enabled());
    EXPECT_FLOAT_EQ(zivad->transform().rotation(), 0.f);
    EXPECT_TRUE(engine->clip().empty()) << "the engine loop is stopped and cleared";
}

TEST_F(Boat, EnemyFireAimedAtThePlayerLandsOnTheBoatAndReachesTheRider) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    GameObject* shooter = GameObject::Create("rifleman");
    shooter->SetTag(S::TAG_ENEMY);
    shooter->transform().SetPosition({6.f, 0.5f});
    BaseUnit* enemy = shooter->AddComponent<BaseUnit>();
    GameObject* muzzle = GameObject::Create("muzzle");
    muzzle->transform().SetPosition({5.f, 0.4f});
    // Half a turn points the muzzle's right axis towards negative x, away from the shooter at 6
    // and back along the water.
    muzzle->transform().SetRotation(180.f);
    const auto fire = [&] {
        BulletUzi* bullet = PoolingController::Instance().Take<BulletUzi>("BulletUzi");
        EXPECT_NE(bullet, nullptr);
        // The guard goes with EXPECT_NE: an empty pool fails the test without a null bullet being
        // used.
        if (bullet) bullet->Active(AttackData(enemy, 7.f), muzzle->transform(), 10.f);
        Seconds(0.6);
    };
    fire();
    // The shot's 7 points come off the soldier's health, not off a pool of the boat's own.
    EXPECT_FLOAT_EQ(zivad->stats.hp, RIDER_HP - 7.f);

    // Once the soldier is out, the empty boat is no target of theirs.
    boat->GetOut();
    // He now stands 13 units to the left of the muzzle. The second shot must cost him nothing,
    // neither directly nor through the boat he has left.
    zivad->transform().SetPosition({-8.f, 0.05f});
    Frames(2);
    fire();
    EXPECT_FLOAT_EQ(zivad->stats.hp, RIDER_HP - 7.f);
}

TEST_F(Boat, CrashesCostTheRiderWhatTheDifficultyAsks) {
    struct Case {
        Difficulty difficulty;
        float obstacle, enemy;
    };
    // Damage in shown points: first for an obstacle, then for an enemy.
    const Case cases[] = {
        {Difficulty::Normal, 30.f, 50.f},
        {Difficulty::Hard, 50.f, 80.f},
        {Difficulty::Crazy, 70.f, 100.f},
    };
    float x = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.difficulty)));
        // Set before boarding, because the boat's damage fields are expected to match the
        // difficulty as soon as BoardedBoat returns.
        GameData::currentStage.difficulty = c.difficulty;
        // Refilled for each difficulty, so the losses of one case don't carry over into the next.
        zivad->stats.hp = RIDER_HP;
        RubberBoat* boat = BoardedBoat({x, 0.f});
        ASSERT_NE(boat, nullptr);
        EXPECT_FLOAT_EQ(boat->obstacleCrashDamage, c.obstacle);
        EXPECT_FLOAT_EQ(boat->bossCrashDamage, c.enemy);

        // Half a unit from the boat's centre, so it touches the hull without the boat having to
        // drive. On Normal the 30 shown points cost 3 stored ones.
        GameObject* crate = Thing(S::TAG_DESTRUCTIBLE_OBSTACLE, {x + 0.5f, 0.3f}, S::LAYER_OBSTACLE);
        Frames(3);
        // Shown points: a tenth of them in the stored hit points.
        EXPECT_FLOAT_EQ(zivad->stats.hp, RIDER_HP - c.obstacle / 10.f);
        EXPECT_FALSE(crate->activeSelf()) << "the crate is smashed out of the way";

        // Health is not refilled in between, so the next check sees both crashes: on Normal (30 +
        // 50) / 10 = 8, on Crazy (70 + 100) / 10 = 17.
        Thing(S::TAG_ENEMY, {x - 0.5f, 0.3f});
        Frames(3);
        EXPECT_FLOAT_EQ(zivad->stats.hp, RIDER_HP - (c.obstacle + c.enemy) / 10.f);
        EXPECT_TRUE(boat->isKnocking);
        // The soldier leaves the seat before the boat is destroyed, since he is parented to it and
        // has to board the next boat.
        boat->GetOut();
        GameObject::Destroy(boat->gameObject());
        Frames(1);
        // The next boat starts 20 units further on, clear of the enemy left behind here.
        x += 20.f;
    }
}

TEST_F(Boat, OnlyAnEnemysBodyCountsAsACrashNotTheSensorsItWatchesWith) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    struct Case {
        const char* what;
        int layer;
        bool isTrigger;
        bool crashes;
    };
    // Being a trigger does not decide it: the far sensor and the body are both triggers, yet only
    // the body crashes. The hull shows that a solid part on the foot layer doesn't count either.
    const Case cases[] = {
        {"far sensor", S::LAYER_DEFAULT, true, false},
        {"hull", S::LAYER_FOOT_ENEMY, false, false},
        {"body", S::LAYER_BODY_ENEMY, true, true},
    };
    float x = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zivad->stats.hp = RIDER_HP;
        boat->transform().SetPosition({x, 0.f});
        // Cleared by hand because the cases are a few frames apart, while a knock lasts about a
        // second and would show up in the next case.
        boat->isKnocking = false;
        Frames(2);
        // An enemy: a tagged root, its parts untagged children.
        GameObject* enemy = GameObject::Create("enemy");
        enemy->SetTag(S::TAG_ENEMY);
        // The tagged root stays 6 units off, so any contact comes from the part alone.
        enemy->transform().SetPosition({x + 6.f, 0.f});
        enemy->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        GameObject* part = GameObject::Create(c.what, &enemy->transform());
        part->SetLayer(c.layer);
        // Placed after parenting and in world space, so the part lies on the boat in spite of the
        // root's distance. It carries no tag itself; the boat has to find the enemy through the
        // root.
        part->transform().SetPosition({x, 0.3f});
        auto* box = part->AddComponent<BoxCollider2D>();
        box->SetSize({0.6f, 0.6f});
        box->SetTrigger(c.isTrigger);
        Frames(3);
        // Compared as booleans, so one line covers both outcomes: health must drop in the body
        // case and stay full in the other two.
        EXPECT_EQ(zivad->stats.hp < RIDER_HP, c.crashes);
        EXPECT_EQ(boat->isKnocking, c.crashes);
        GameObject::Destroy(enemy);
        x += 20.f;
    }
}

TEST_F(Boat, TheStickSteersOnlyBeyondTheDeadBandAndOnlyWithARider) {
    struct Case {
        float stick;
        bool steers;
    };
    // The band's edge belongs to the band: 0.2 does nothing, 0.21 steers, and the same holds to
    // the left.
    const Case cases[] = {{0.2f, false}, {0.21f, true}, {-0.2f, false}, {-0.21f, true}, {1.f, true}};
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    ASSERT_FALSE(boat->autoMove);
    const float dt = Time::fixedDeltaTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        // Stopped before each case, so speed from the one before can't pass for steering, above
        // all where 0 is expected.
        boat->Rigid()->SetVelocity({0.f, 0.f});
        Input::SetScriptedAxis("Horizontal", c.stick);
        Frames(3);
        // Beyond the band the stick counts in full and is not measured from the edge: 0.21 gives
        // 0.21 * moveForce * dt, not 0.01 of it. The speed is one step's worth even after three
        // frames, so it does not build up.
        EXPECT_NEAR(BoatVelocityX(boat), c.steers ? c.stick * boat->moveForce * dt : 0.f, 1e-4f);
    }
    Input::SetScriptedAxis("Horizontal", 1.f);
    boat->GetOut();
    // GetOut switched the component off, which alone would stop it. Switching it on again leaves
    // the missing rider as the reason for standing still.
    boat->SetEnabled(true);  // even switched on, an empty boat is nobody's to steer
    boat->Rigid()->SetVelocity({0.f, 0.f});
    Frames(3);
    EXPECT_FLOAT_EQ(BoatVelocityX(boat), 0.f);
}

TEST_F(Boat, RacesByItselfOnceStartedAndRecoversFromAKnockInASecond) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    boat->StartMove();
    EXPECT_TRUE(boat->autoMove);
    EXPECT_TRUE(boat->moveSplash->isPlaying());
    EXPECT_TRUE(boat->anim->IsPlaying(boat->moveAnimName));
    Frames(3);
    // The force times one fixed step. Racing holds this speed rather than gaining on it with
    // further steps.
    const float cruise = RubberBoat::AUTO_MOVE_FORCE * Time::fixedDeltaTime();
    EXPECT_NEAR(BoatVelocityX(boat), cruise, 1e-4f);

    boat->AddForce(boat->transform().right(), RubberBoat::KNOCK_FORCE, ForceMode2D::Impulse);
    EXPECT_TRUE(boat->isKnocking);
    EXPECT_TRUE(boat->anim->IsPlaying(boat->knockBackAnimName));
    Frames(1);
    EXPECT_GT(BoatVelocityX(boat), cruise + 1.f) << "the knock's push";
    // With the frame before, a little over 0.9 s into the knock: still knocked. The 0.15 s that
    // follow take it past one second, where it ends.
    Seconds(0.9);
    EXPECT_TRUE(boat->isKnocking);
    Seconds(0.15);
    EXPECT_FALSE(boat->isKnocking);
    // Back at zero, so the next knock gets its full second.
    EXPECT_FLOAT_EQ(boat->timerKnocking, 0.f);
    Frames(2);
    EXPECT_NEAR(BoatVelocityX(boat), cruise, 1e-4f) << "racing again";
    Seconds(0.5);
    EXPECT_TRUE(boat->anim->IsPlaying(boat->moveAnimName)) << "the knock clip hands back to the move clip";
}

// The hull is a trigger: without its own look ahead the boat sailed through
// a locked zone's wall, past the enemies the zone holds.
TEST_F(Boat, AZoneWallHoldsItRacingOrSteeredUntilTheWallGoes) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    // One unit wide around x = 5, so the near face is at 4.5. The bow, which is the boat's centre
    // plus hullHalfLength, must come to rest between 4 and 4.5.
    GameObject* wall = Thing(StaticValue::TAG_MAP, {5.f, 2.f}, StaticValue::LAYER_GROUND, {1.f, 10.f});
    boat->StartMove();
    Seconds(3.0);
    const float bow = boat->transform().position().x + boat->hullHalfLength;
    EXPECT_LT(bow, 4.5f) << "short of the wall's face";
    EXPECT_GT(bow, 4.f) << "it drove up to the wall";
    EXPECT_FLOAT_EQ(BoatVelocityX(boat), 0.f);

    // Racing is switched off so that the stick does the driving; the wall must hold against both.
    boat->autoMove = false;
    Input::SetScriptedAxis("Horizontal", 1.f);
    Seconds(0.5);
    EXPECT_LT(boat->transform().position().x + boat->hullHalfLength, 4.5f) << "the stick cannot push it through";
    // The wall blocks one direction only. A boat held both ways would be stuck at it for good.
    Input::SetScriptedAxis("Horizontal", -1.f);
    Seconds(0.3);
    EXPECT_LT(BoatVelocityX(boat), 0.f) << "backing away is free";

    // The stick is let go first, so that racing alone carries the boat through the gap.
    Input::SetScriptedAxis("Horizontal", 0.f);
    boat->autoMove = true;
    wall->SetActive(false);
    Seconds(1.5);
    EXPECT_GT(boat->transform().position().x, 5.f) << "the opened zone lets it on";

    // A lock wall that comes up under the hull (just behind a trigger the
    // bow touched) must not pin the boat where it stands.
    const float x = boat->transform().position().x;
    // This wall spans x - 0.2 to x + 0.8 and so overlaps the boat's centre. A wall already inside
    // the hull must not count as one ahead: the boat has to get more than 2 units on within the
    // second.
    Thing(StaticValue::TAG_MAP, {x + 0.3f, 2.f}, StaticValue::LAYER_GROUND, {1.f, 10.f});
    Seconds(1.0);
    EXPECT_GT(boat->transform().position().x, x + 2.f);
}

TEST_F(Boat, AJumpLiftsTheHullAndItsLandingPostsOnce) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    boat->StartMove();
    Frames(2);
    // The jump's height is read from the Hull child; the boat's own transform is not what is
    // expected to rise.
    Transform& hull = *boat->anim->gameObject()->transform().root()->Find("Hull");
    PostEvent(recorder, EventID::ClickButtonJump);
    EXPECT_TRUE(boat->isJumping);
    EXPECT_TRUE(boat->jumpSplash->isPlaying());
    EXPECT_FALSE(boat->moveSplash->isPlaying());
    EXPECT_EQ(boat->moveSplash->particleCount(), 0) << "stopped and cleared";
    EXPECT_TRUE(boat->anim->IsPlaying(boat->jumpAnimName));
    Seconds(0.2);
    const float sprayTime = boat->jumpSplash->cycleTime();
    const float lifted = hull.localPosition().y;
    EXPECT_GT(lifted, 0.5f);

    // A second press restarts the clip but not the spray.
    PostEvent(recorder, EventID::ClickButtonJump);
    // The clip is back near its start, so the landing is now due a full jump after this second
    // press.
    EXPECT_LT(boat->anim->time(), 0.02f);
    Frames(1);
    // The spray's clock ran on past the value taken before the press; a restarted spray would be
    // close to zero.
    EXPECT_GT(boat->jumpSplash->cycleTime(), sprayTime);
    EXPECT_EQ(recorder->Count(EventID::BoatTriggerWater), 0);

    // Counted from the second press: 0.6 of a jump here, still in the air, and 1.2 after the next
    // wait, down again.
    Seconds(vehicles::BOAT_JUMP_DURATION * 0.6);
    const float xBeforeLanding = boat->transform().position().x;
    EXPECT_GT(hull.localPosition().y, 1.f) << "high in the air";
    EXPECT_NEAR((zivad->transform().position() - boat->spawnHeroPosition->position()).Length(), 0.f, 1e-3f)
        << "the rider goes up with the hull";
    Seconds(vehicles::BOAT_JUMP_DURATION * 0.6);
    EXPECT_FALSE(boat->isJumping);
    // One landing for two presses: the interrupted first jump must not post one of its own.
    EXPECT_EQ(recorder->Count(EventID::BoatTriggerWater), 1);
    // The boat keeps racing through the air, so the landing point is only bracketed: not before
    // the position taken in flight, not beyond the present one.
    EXPECT_GE(recorder->lastPosition.x, xBeforeLanding) << "where it landed";
    EXPECT_LE(recorder->lastPosition.x, boat->transform().position().x);
    EXPECT_FLOAT_EQ(recorder->lastPosition.y, boat->transform().position().y);
    EXPECT_TRUE(boat->dropSplash->isAlive());
    EXPECT_TRUE(boat->moveSplash->isPlaying());
    EXPECT_EQ(LastSfx(), S::SOUND_SFX_TRIGGER_WATER);
    EXPECT_NEAR(MixerDb(SoundManager::SFX_PARAMETER_NAME), RubberBoat::SOUND_DECIBEL, 1e-3f);
    Seconds(0.3);
    EXPECT_NEAR(hull.localPosition().y, 0.f, 0.05f);
    EXPECT_TRUE(boat->anim->IsPlaying(boat->moveAnimName));
    EXPECT_EQ(recorder->Count(EventID::BoatTriggerWater), 1);
}

TEST_F(Boat, JumpsOverAnObstacleInsteadOfCrashing) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    PostEvent(recorder, EventID::ClickButtonJump);
    Seconds(0.3);
    // Made after take-off, right under a boat that has not started to move. It overlaps the place
    // for three frames, and without the jump it would be smashed.
    GameObject* crate = Thing(S::TAG_DESTRUCTIBLE_OBSTACLE, {0.f, 0.3f}, S::LAYER_OBSTACLE);
    Frames(3);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_FLOAT_EQ(zivad->stats.hp, RIDER_HP);
    EXPECT_EQ(recorder->Count(EventID::BoatTriggerObstacle), 0);
}

TEST_F(Boat, AnObstacleHitWhileTheRiderIsDeadIsHiddenQuietly) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    boat->StartMove();
    // The first crash, with a living rider, sets the standard: the crate goes, the event is posted
    // and the camera shakes.
    GameObject* crate = Thing(S::TAG_DESTRUCTIBLE_OBSTACLE, {2.f, 0.3f}, S::LAYER_OBSTACLE);
    Seconds(1.0);
    ASSERT_FALSE(crate->activeSelf());
    EXPECT_EQ(recorder->Count(EventID::BoatTriggerObstacle), 1);
    EXPECT_TRUE(camera->shaking());
    // Lets the shake run out, or what is left of it would be mistaken for a shake from the second
    // crate.
    Seconds(1.2);
    ASSERT_FALSE(camera->shaking());

    // The rider's death reaches the boat at once, with no frame in between: it stops and can't be
    // hurt.
    zivad->Die();
    EXPECT_TRUE(boat->isEmergencyStop);
    EXPECT_TRUE(boat->isImmortal);
    // Taken after his death, so the comparison shows what the crate costs and not what dying did.
    const float hp = zivad->stats.hp;
    const Vec2 ahead = boat->transform().position() + Vec2{0.3f, 0.3f};
    GameObject* second = Thing(S::TAG_DESTRUCTIBLE_OBSTACLE, ahead, S::LAYER_OBSTACLE);
    Frames(3);
    EXPECT_FALSE(second->activeSelf());
    // Still the one from the first crate: the second is cleared away without an event.
    EXPECT_EQ(recorder->Count(EventID::BoatTriggerObstacle), 1);
    EXPECT_FALSE(camera->shaking());
    EXPECT_FLOAT_EQ(zivad->stats.hp, hp);

    // Nor does an enemy knock a stopped boat.
    Thing(S::TAG_ENEMY, boat->transform().position() + Vec2{0.f, 0.3f});
    Frames(3);
    EXPECT_FALSE(boat->isKnocking);
}

TEST_F(Boat, AfterARevivalItWaitsASecondToDriveAndStaysImmortalTwoMore) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    boat->StartMove();
    Seconds(0.5);
    zivad->Die();
    // The boat was racing when he died; this gives it time to brake before the revive.
    Seconds(1.0);
    EXPECT_NEAR(BoatVelocityX(boat), 0.f, 0.05f) << "it brakes to a halt under its dead rider";
    EXPECT_NEAR((zivad->lastDiePosition - boat->spawnHeroPosition->position()).Length(), 0.f, 1e-3f)
        << "a revive puts him back on the seat";

    PostEvent(recorder, EventID::ReviveByGem);
    EXPECT_FALSE(zivad->isDead);
    // From the revive on, the waits add up: stopped at 0.9 s, driving at 1.1, still immortal at
    // 1.6, and open to damage at 3.1, past the one second plus two.
    Seconds(0.9);
    EXPECT_TRUE(boat->isEmergencyStop);
    EXPECT_NEAR(BoatVelocityX(boat), 0.f, 0.05f) << "no driving in the first second";
    Seconds(0.2);
    EXPECT_FALSE(boat->isEmergencyStop);
    EXPECT_NEAR(BoatVelocityX(boat), RubberBoat::AUTO_MOVE_FORCE * Time::fixedDeltaTime(), 1e-4f);
    EXPECT_TRUE(boat->isImmortal);

    // The rider's own shield is down: only the boat's keeps the hit off.
    Seconds(0.5);
    zivad->isImmortal = false;
    const float hp = zivad->stats.hp;
    boat->TakeDamage(1.f);
    EXPECT_FLOAT_EQ(zivad->stats.hp, hp);
    Seconds(1.5);
    EXPECT_FALSE(boat->isImmortal);
    // Cleared once more, so that nothing of the rider's own keeps this hit off.
    zivad->isImmortal = false;
    boat->TakeDamage(1.f);
    // The same hit that did nothing before now passes through the boat and takes its 1 point from
    // the rider.
    EXPECT_FLOAT_EQ(zivad->stats.hp, hp - 1.f);
}

TEST_F(Boat, ParksAtTheStopPointAndLetsTheSoldierOutOnce) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    boat->playerStopPoint = {5.f, 0.f};
    // Both exits lie short of the stop point at x = 5. The first at 3 begins the parking, and the
    // boat meets the second at 4 on its way in.
    Thing(S::TAG_GETOUT_VEHICLE, {3.f, 0.5f}, S::LAYER_DEFAULT, {0.5f, 4.f}, true);
    Thing(S::TAG_GETOUT_VEHICLE, {4.f, 0.5f}, S::LAYER_DEFAULT, {0.5f, 4.f}, true);
    boat->StartMove();
    // Bounded at 600 frames, so a boat that never reaches the exit fails the ASSERT below instead
    // of hanging the suite.
    for (int i = 0; i < 600 && !boat->breakMove; ++i) Frames(1);
    ASSERT_TRUE(boat->breakMove);
    EXPECT_EQ(recorder->Count(EventID::BoatStop), 1);
    // Kinematic while it glides to its place; once parked the body becomes static and the rider is
    // released.
    EXPECT_TRUE(boat->Rigid()->isKinematic());
    EXPECT_EQ(boat->Player(), zivad) << "still aboard while parking";
    PostEvent(recorder, EventID::ClickButtonJump);
    EXPECT_FALSE(boat->isJumping) << "no jumping while parking";

    for (int i = 0; i < 600 && !boat->IsParked(); ++i) Frames(1);
    ASSERT_TRUE(boat->IsParked());
    // Compared exactly, so the boat must end on the point itself and not merely near it.
    EXPECT_EQ(boat->transform().position(), boat->playerStopPoint);
    EXPECT_EQ(boat->Rigid()->bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(boat->Player(), nullptr);
    EXPECT_EQ(zivad->transform().parent(), nullptr);
    EXPECT_FALSE(zivad->isOnVehicle);
    EXPECT_TRUE(boat->anim->IsPlaying(boat->idleAnimName));
    EXPECT_FALSE(boat->moveSplash->isPlaying());
    Seconds(1.0);
    EXPECT_EQ(recorder->Count(EventID::BoatStop), 1) << "the second exit trigger changes nothing";
    EXPECT_EQ(boat->transform().position(), boat->playerStopPoint);
}

TEST_F(Boat, WithoutAStopPointItParksWhereTheExitStoppedIt) {
    RubberBoat* boat = BoardedBoat();
    ASSERT_NE(boat, nullptr);
    // An unset point is not the same as a point at the origin, and the boat has to tell them
    // apart.
    ASSERT_FALSE(boat->playerStopPoint.has_value());
    Thing(S::TAG_GETOUT_VEHICLE, {3.f, 0.5f}, S::LAYER_DEFAULT, {0.5f, 4.f}, true);
    boat->StartMove();
    for (int i = 0; i < 600 && !boat->breakMove; ++i) Frames(1);
    ASSERT_TRUE(boat->breakMove);
    // Taken in the frame the exit stopped it, before parking has had time to move it.
    const Vec2 stopped = boat->transform().position();
    // Well away from the origin, or the comparison below could not tell staying put from sailing
    // back.
    EXPECT_GT(stopped.x, 1.f);
    Frames(2);
    EXPECT_TRUE(boat->IsParked());
    EXPECT_EQ(boat->transform().position(), stopped) << "not sailed back to the origin";
    EXPECT_EQ(boat->Player(), nullptr);
}

}  // namespace
}  // namespace zivad::test
