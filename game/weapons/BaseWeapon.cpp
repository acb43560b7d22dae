#include "game/weapons/BaseWeapon.h"

#include "engine/core/Random.h"
#include "game/core/SoundManager.h"
#include "game/core/Utility.h"
#include "game/units/BaseUnit.h"

namespace zivad {

void BaseWeapon::Init(int weaponLevel) {
    level = weaponLevel;
    // A new level (an upgrade between two stages, a preview) needs its own
    // asset; the same level is never read twice.
    if (isLoadedScriptableObject && loadedLevel_ == level) return;
    LoadScriptableObject();
    isLoadedScriptableObject = true;
    loadedLevel_ = level;
}

void BaseWeapon::ApplyOptions(BaseUnit& unit) {
    Init(level);
    unit.stats.AdjustStats(damage, StatsType::Damage);
    unit.stats.AdjustStats(attackTimePerSecond, StatsType::AttackTimePerSecond);
    unit.stats.AdjustStats(criticalRate, StatsType::CriticalRate);
    unit.stats.AdjustStats(criticalDamageBonus, StatsType::CriticalDamageBonus);
}

int BaseWeapon::PickAttackSound() const {
    if (attackSounds.empty()) return -1;
    // One sound needs no draw: shots do not disturb the game's random numbers.
    if (attackSounds.size() == 1) return 0;
    return Random::Game().RangeExclusive(0, static_cast<int>(attackSounds.size()));
}

void BaseWeapon::PlaySoundAttack() {
    const int picked = PickAttackSound();
    if (picked < 0) return;
    SoundManager::Instance().PlaySfx(attackSounds[static_cast<size_t>(picked)]);
}

void BaseWeapon::ReportLoadError(const std::string& error) const {
    DebugCustom::LogError(equipmentName + " (id " + std::to_string(id) + ", level " + std::to_string(level) +
                          "): " + error);
}

}  // namespace zivad
