#pragma once
// One hit as it travels from the attacker to the victim, its side effects,
// and what a death reports.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/Ref.h"

namespace zivad {

class BaseUnit;

// The kind of weapon a hit came from.
enum class WeaponType : int32_t {
    None = 0,
    NormalGun = 1,
    SpecialGun = 2,
    MeleeWeapon = 3,
    Grenade = 4,
    // A gun picked up from a drop; its shots count as SpecialGun.
    DropGun = 5,
};

enum class DebuffType : int32_t {
    None = 0,
    Stun = 1,
    Freeze = 2,
    Knockback = 3,
    Burn = 4,
    Electric = 5,
    // damage holds a percentage added to hits on a victim at half health or more.
    TakeMoreDamageWhenHighHP = 6,
    // A hit sent back by the reflect shield.
    Reflect = 7,
};

struct DebuffData {
    DebuffType type = DebuffType::None;
    float duration = 0.f;  // seconds
    float damage = 0.f;    // meaning depends on the type
    bool operator==(const DebuffData&) const = default;
};

// A hit's side effects, held inline: hits are made every frame and must not
// allocate. Four is more than any weapon gives.
class DebuffList {
public:
    static constexpr size_t CAPACITY = 4;
    // False (and nothing kept) when full.
    bool Add(const DebuffData& debuff) {
        if (count_ == CAPACITY) return false;
        items_[count_++] = debuff;
        return true;
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const DebuffData* begin() const { return items_.data(); }
    const DebuffData* end() const { return items_.data() + count_; }
    bool operator==(const DebuffList& other) const {
        if (count_ != other.count_) return false;
        for (size_t i = 0; i < count_; ++i)
            if (!(items_[i] == other.items_[i])) return false;
        return true;
    }

private:
    std::array<DebuffData, CAPACITY> items_{};
    size_t count_ = 0;
};

struct AttackData {
    AttackData() = default;
    AttackData(Ref<BaseUnit> attacker, float damage, float radiusDealDamage = 0.f, bool isCritical = false,
               WeaponType weapon = WeaponType::NormalGun, int32_t weaponId = -1, DebuffList debuffs = {})
        : attacker(std::move(attacker)),
          weapon(weapon),
          debuffs(debuffs),
          damage(damage),
          radiusDealDamage(radiusDealDamage),
          isCritical(isCritical),
          weaponId(weaponId) {}

    // Hits from an attacker that has died are ignored by their victims.
    Ref<BaseUnit> attacker;
    WeaponType weapon = WeaponType::NormalGun;
    DebuffList debuffs;
    // At one tenth of the number shown; a victim may change it while taking it.
    float damage = 0.f;
    // Area hits (grenades, bombs); 0 for a single victim.
    float radiusDealDamage = 0.f;
    bool isCritical = false;
    // The gun or melee weapon used; -1 otherwise.
    int32_t weaponId = -1;
};

// Payload of UnitDie. attackData is empty (no attacker) for a death from
// plain damage.
struct UnitDieData {
    Ref<BaseUnit> unit;
    AttackData attackData;
    bool hasAttackData = false;
};

}  // namespace zivad
