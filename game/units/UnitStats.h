#pragma once
// One unit's fighting numbers, reset from its per-level stat asset and moved
// by boosters, skills and modifiers. Hit points and damage are at one tenth
// of the numbers shown.
#include <cstdint>
#include <memory>

#include "game/data/stats/SO_UnitStats.h"

namespace zivad {

enum class StatsType : int32_t {
    Damage = 0,
    Hp = 1,
    MaxHp = 2,
    MoveSpeed = 3,
    AttackTimePerSecond = 4,
    CriticalRate = 5,
    CriticalDamageBonus = 6,
};

class UnitStats {
public:
    // Move speed never drops under this, whatever slows the unit.
    static constexpr float MIN_MOVE_SPEED = 0.2f;

    // Keeps the asset, resets from it and fills the hit points.
    void Init(std::shared_ptr<const SO_BaseUnitStats> baseStats);
    // Every field from the asset except the current hit points.
    void ResetToBaseStats();
    // Adds (or takes away) and clamps: move speed at MIN_MOVE_SPEED, every
    // other stat at 0.
    void AdjustStats(float value, StatsType type);
    // Sets without clamping.
    void SetStats(float value, StatsType type);
    float Get(StatsType type) const;

    float Damage() const { return damage; }
    float HP() const { return hp; }
    float MaxHp() const { return maxHp; }
    float MoveSpeed() const { return moveSpeed; }
    float AttackTimePerSecond() const { return attackTimePerSecond; }
    float CriticalRate() const { return criticalRate; }
    float CriticalDamageBonus() const { return criticalDamageBonus; }
    // Seconds between two attacks; infinite for a unit that never attacks.
    float AttackRate() const { return 1.f / attackTimePerSecond; }
    const SO_BaseUnitStats* baseStats() const { return baseStats_.get(); }

    float damage = 0.f;
    float hp = 0.f;
    float maxHp = 0.f;
    float moveSpeed = 0.f;
    float attackTimePerSecond = 0.f;
    float criticalRate = 0.f;
    float criticalDamageBonus = 0.f;

private:
    float* Field(StatsType type);
    std::shared_ptr<const SO_BaseUnitStats> baseStats_;
};

enum class ModifierType : int32_t { AddPoint = 0, AddPercentBase = 1 };

// A lasting change to one stat. AddPercentBase values are fractions (0.15 is
// 15 %). Two modifiers are the same when all three fields are equal.
struct ModifierData {
    StatsType stats = StatsType::Damage;
    ModifierType type = ModifierType::AddPoint;
    float value = 0.f;
    bool operator==(const ModifierData&) const = default;
};

// The modifier as a value object: a percentage of a reference amount, or a
// flat amount. Units keep ModifierData lists; these give the arithmetic.
class BaseModifier {
public:
    BaseModifier(float value, StatsType stats, ModifierType type) : Value(value), Type(type), Stats(stats) {}
    virtual ~BaseModifier() = default;
    virtual int Priority() const = 0;
    virtual float GetModStatsValue(StatsType stats, float baseStats) const = 0;

    float Value;
    ModifierType Type;
    StatsType Stats;
};

class ModifierPercent final : public BaseModifier {
public:
    ModifierPercent(float value, StatsType stats) : BaseModifier(value, stats, ModifierType::AddPercentBase) {}
    int Priority() const override { return 0; }
    float GetModStatsValue(StatsType, float baseStats) const override { return Value * baseStats; }
};

class ModifierValue final : public BaseModifier {
public:
    ModifierValue(float value, StatsType stats) : BaseModifier(value, stats, ModifierType::AddPoint) {}
    int Priority() const override { return 1; }
    float GetModStatsValue(StatsType, float) const override { return Value; }
};

}  // namespace zivad
