/*
 * Keeps a list of the units inside a trigger area and burns them on a timer. Trigger events fill
 * and empty the list, Update advances the timers, and a due tick strikes a copy of the list with
 * one attack record from the gun. Active and Deactive bracket a burst and reset its state.
 */
#include "game/weapons/projectiles/Flame.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/units/BaseUnit.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

Flame::Flame() {
    victims.reserve(VICTIM_CAPACITY);
    tickVictims_.reserve(VICTIM_CAPACITY);
}

void Flame::Awake() {
    // References already set on the template are kept; the lookup fills the gaps.
    if (!aud) aud = GetComponent<AudioSource>();
    if (!col) col = GetComponent<Collider2D>();
    body_ = GetComponent<Rigidbody2D>();
    if (AudioSource* audio = aud.Get()) {
        if (!soundFire.empty()) audio->SetClip(soundFire);
        audio->SetLoop(true);
    }
    if (BeamGun* owner = gun.Get()) timeApplyDamage = owner->TimeApplyDamage();
}

void Flame::SetGun(BeamGun* beamGun) {
    gun = BeamGunRef(beamGun);
    // Awake reads the same value, so the tick time is right whether the gun is set before or after
    // it.
    if (beamGun) timeApplyDamage = beamGun->TimeApplyDamage();
}

void Flame::Active() {
    gameObject()->SetActive(true);
    isActive = true;
    // Starting from zero means the first burn comes one full tick after ignition, not at once.
    timerDealDamage = 0.f;
    burning_ = 0.f;
    if (AudioSource* audio = aud.Get()) audio->Play();
}

void Flame::Deactive() {
    // Nobody is carried over into the next burst; units must enter the area again to be listed.
    victims.clear();
    isActive = false;
    if (AudioSource* audio = aud.Get()) audio->Stop();
    // The tongues grow again with the next flame.
    if (GameObject* sub = subFlame1.Get()) sub->SetActive(false);
    if (GameObject* sub = subFlame2.Get()) sub->SetActive(false);
    gameObject()->SetActive(false);
}

void Flame::ActiveSubFlame1() {
    if (GameObject* sub = subFlame1.Get(); sub && !sub->activeSelf()) sub->SetActive(true);
}

void Flame::ActiveSubFlame2() {
    if (GameObject* sub = subFlame2.Get(); sub && !sub->activeSelf()) sub->SetActive(true);
}

void Flame::Update() {
    if (!isActive) return;
    // A flame held still falls asleep in the physics world, and a sleeping
    // body meets nothing new that is not moving itself (a crate, a turret).
    if (Rigidbody2D* body = body_.Get()) body->WakeUp();
    const float dt = Time::deltaTime();
    burning_ += dt;
    if (burning_ >= SUB_FLAME_1_AT) ActiveSubFlame1();
    if (burning_ >= SUB_FLAME_2_AT) ActiveSubFlame2();
    ApplyDamageTick(dt);
}

void Flame::ApplyDamageTick(float dt) {
    timerDealDamage += dt;
    if (timerDealDamage < timeApplyDamage) return;
    // The excess is dropped, not carried over: with a 0.3 s tick and 0.08 s frames, the tick fires
    // at 0.32 s and the next count starts from 0.
    timerDealDamage = 0.f;
    // Destroyed or switched-off units go first, so that a list holding just those counts as empty
    // and costs no cartridge.
    std::erase_if(victims,
                  [](const Ref<BaseUnit>& ref) { return !ref || !ref->gameObject()->activeInHierarchy(); });
    if (victims.empty()) return;
    BeamGun* owner = gun.Get();
    if (!owner) return;
    const AttackData record = owner->GetPlainAttackData();
    // A victim that dies and leaves mid-tick changes the list, not this copy.
    tickVictims_.assign(victims.begin(), victims.end());
    for (const Ref<BaseUnit>& ref : tickVictims_)
        if (BaseUnit* unit = ref.Get()) BaseBullet::Strike(*unit, record);
    tickVictims_.clear();
    // One cartridge pays for the whole tick, however many units were struck.
    owner->ConsumeCartridge();
}

void Flame::OnTriggerEnter2D(Collider2D& other) {
    if (!isActive) return;
    BaseUnit* unit = BaseBullet::FindVictim(other);
    // A unit with several colliders can enter more than once; listing it once keeps it to one hit
    // per tick.
    if (unit && std::find(victims.begin(), victims.end(), Ref<BaseUnit>(unit)) == victims.end())
        victims.emplace_back(unit);
}

void Flame::OnTriggerExit2D(Collider2D& other) {
    BaseUnit* unit = BaseBullet::FindVictim(other);
    if (!unit) return;
    auto found = std::find(victims.begin(), victims.end(), Ref<BaseUnit>(unit));
    if (found != victims.end()) victims.erase(found);
}

}  // namespace zivad
