/*
 * Holds a unit's running stats over a shared, read-only asset. Field maps a StatsType to its
 * member, and the getter and both setters go through it, so a new stat needs a case there.
 */
#include "game/units/UnitStats.h"

#include <algorithm>

namespace zivad {

void UnitStats::Init(std::shared_ptr<const SO_BaseUnitStats> baseStats) {
    baseStats_ = std::move(baseStats);
    ResetToBaseStats();
    // Must follow the reset, which sets maxHp but leaves hp alone so that a later re-assembly does
    // not heal the unit.
    hp = maxHp;
}

void UnitStats::ResetToBaseStats() {
    if (!baseStats_) return;
    maxHp = baseStats_->hp;
    damage = baseStats_->damage;
    attackTimePerSecond = baseStats_->attackTimePerSecond;
    criticalRate = baseStats_->criticalRate;
    criticalDamageBonus = baseStats_->criticalDamageBonus;
    moveSpeed = baseStats_->moveSpeed;
}

float* UnitStats::Field(StatsType type) {
    switch (type) {
        case StatsType::Damage: return &damage;
        case StatsType::Hp: return &hp;
        case StatsType::MaxHp: return &maxHp;
        case StatsType::MoveSpeed: return &moveSpeed;
        case StatsType::AttackTimePerSecond: return &attackTimePerSecond;
        case StatsType::CriticalRate: return &criticalRate;
        case StatsType::CriticalDamageBonus: return &criticalDamageBonus;
    }
    return nullptr;
}

float UnitStats::Get(StatsType type) const {
    const float* field = const_cast<UnitStats*>(this)->Field(type);
    return field ? *field : 0.f;
}

void UnitStats::AdjustStats(float value, StatsType type) {
    float* field = Field(type);
    if (!field) return;
    // Move speed 1 with -2 ends at 0.2, while damage 3 with -5 ends at 0. There is no upper limit.
    const float floor = type == StatsType::MoveSpeed ? MIN_MOVE_SPEED : 0.f;
    *field = std::max(floor, *field + value);
}

void UnitStats::SetStats(float value, StatsType type) {
    if (float* field = Field(type)) *field = value;
}

}  // namespace zivad
