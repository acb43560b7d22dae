/*
 * Keeps a list of the player units inside the flame, slowing each one on entry and striking all of
 * them at a fixed interval. Active must run before anything counts, because the trigger entry and
 * the tick both test isActive. Entry and exit keep a contact count per unit, and Update drives the
 * damage and ends the flame once its owner is gone or dead. Every way of ending it goes through
 * ReleaseVictims, which takes back the slows still held in the list.
 */
#include "game/enemies/weapons/Fire.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticValue.h"
#include "game/data/stats/SO_UnitStats.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

Fire::Fire() {
    victims_.reserve(VICTIM_CAPACITY);
    tickVictims_.reserve(VICTIM_CAPACITY);
}

void Fire::Awake() {
    if (!aud) aud = GetComponent<AudioSource>();
    if (!col) col = GetComponent<Collider2D>();
    body_ = GetComponent<Rigidbody2D>();
    if (AudioSource* audio = aud.Get()) {
        if (!soundFire.empty()) audio->SetClip(soundFire);
        audio->SetLoop(true);
    }
    // May find no owner or no fire asset yet; the field defaults then stand until Active reads
    // again.
    ReadOwnerStats();
    RegisterListener(this, EventID::PlayerDie, [this](Component*, const EventParam&) { Deactive(); });
}

void Fire::ReadOwnerStats() {
    if (!owner) owner = transform().root()->gameObject()->GetComponent<BaseUnit>();
    const BaseUnit* unit = owner.Get();
    const auto* asset = unit ? dynamic_cast<const SO_EnemyFireStats*>(unit->baseStats.get()) : nullptr;
    if (!asset) return;
    timeApplyDamage = asset->timeApplyDamage;
    // The asset holds whole percents: 30 becomes 0.3, and anything outside 0 to 100 is clamped, so
    // the slow can neither speed a unit up nor take more than its full base speed.
    slowPercent = Mathf::Clamp01(asset->slowPercent / 100.f);
}

void Fire::Active() {
    gameObject()->SetActive(true);
    // The asset is the owner's current level's: it is loaded when the owner
    // is activated, after the flame was made.
    ReadOwnerStats();
    timeOut = 0.f;
    isActive = true;
    if (AudioSource* audio = aud.Get()) audio->Play();
}

// Can be called repeatedly: the second release finds an empty list. Switching the object off also
// leads to OnDisable, which repeats the release harmlessly.
void Fire::Deactive() {
    ReleaseVictims();
    isActive = false;
    if (AudioSource* audio = aud.Get()) audio->Stop();
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void Fire::OnDisable() {
    // Switched off with its owner (pooled): no one keeps its slow.
    ReleaseVictims();
    isActive = false;
}

void Fire::OnDestroy() {
    ReleaseVictims();
}

bool Fire::IsVictim(const BaseUnit* unit) const {
    return std::any_of(victims_.begin(), victims_.end(),
                       [unit](const Victim& v) { return v.unit.Get() == unit; });
}

void Fire::ReleaseVictims() {
    for (Victim& victim : victims_) {
        if (BaseUnit* unit = victim.unit.Get()) {
            unit->RemoveModifier(victim.slow);
            unit->ReloadStats();
        }
    }
    victims_.clear();
}

// Looks up the unit by the collider's root object, so different colliders of one player give the
// same unit. Returns null with no registry, no unit or another tag.
BaseUnit* Fire::PlayerOf(const Collider2D& other) const {
    UnitRegistry* registry = UnitRegistry::Current();
    BaseUnit* unit = registry ? registry->GetUnit(other.rootObject()) : nullptr;
    return unit && unit->gameObject()->CompareTag(StaticValue::TAG_PLAYER) ? unit : nullptr;
}

void Fire::OnTriggerEnter2D(Collider2D& other) {
    if (!isActive || !gameObject()->activeInHierarchy()) return;
    BaseUnit* unit = PlayerOf(other);
    if (!unit) return;
    auto found = std::find_if(victims_.begin(), victims_.end(),
                              [unit](const Victim& v) { return v.unit.Get() == unit; });
    if (found != victims_.end()) {
        // A second collider of the same unit only raises the count, so the slow is never stacked.
        ++found->contacts;
        return;
    }
    const ModifierData slow{StatsType::MoveSpeed, ModifierType::AddPercentBase, -slowPercent};
    victims_.push_back({Ref<BaseUnit>(unit), slow, 1});
    unit->AddModifier(slow);
    unit->ReloadStats();
}

void Fire::OnTriggerExit2D(Collider2D& other) {
    BaseUnit* unit = PlayerOf(other);
    if (!unit) return;
    auto found = std::find_if(victims_.begin(), victims_.end(),
                              [unit](const Victim& v) { return v.unit.Get() == unit; });
    // With two colliders inside, the first exit takes contacts from 2 to 1 and returns; the second
    // reaches 0 and lifts the slow.
    if (found == victims_.end() || --found->contacts > 0) return;
    // Copied first, since erase invalidates the iterator.
    const ModifierData slow = found->slow;
    victims_.erase(found);
    unit->RemoveModifier(slow);
    unit->ReloadStats();
}

void Fire::Update() {
    if (!isActive) return;
    BaseUnit* unit = owner.Get();
    if (!unit || unit->isDead) {
        Deactive();
        return;
    }
    // A flame held still falls asleep in the physics world, and a sleeping
    // body meets nothing new that is not moving itself.
    if (Rigidbody2D* body = body_.Get()) body->WakeUp();
    const double now = Time::time();
    // The clock runs even with no one inside, so a player who steps in waits for the next tick
    // rather than being hit at once.
    if (now - lastTimeDealDamage > timeApplyDamage) {
        lastTimeDealDamage = now;
        DealDamage();
    }
}

void Fire::DealDamage() {
    BaseUnit* unit = owner.Get();
    if (!unit || victims_.empty()) return;
    const float damage = unit->baseStats ? unit->baseStats->damage : 0.f;
    const AttackData record(unit, damage, 0.f, false, WeaponType::NormalGun, -1);
    // A victim that dies and drops out mid-tick changes the list, not this copy.
    tickVictims_.clear();
    for (const Victim& victim : victims_) tickVictims_.push_back(victim.unit);
    for (const Ref<BaseUnit>& ref : tickVictims_)
        if (BaseUnit* victim = ref.Get()) BaseBullet::Strike(*victim, record);
    tickVictims_.clear();
}

}  // namespace zivad
