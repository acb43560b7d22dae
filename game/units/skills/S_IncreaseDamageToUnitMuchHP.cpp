/*
 * Here value goes in the last field, as a percentage, and the middle one stays 0.
 */
#include "game/units/skills/S_IncreaseDamageToUnitMuchHP.h"

namespace zivad {

bool S_IncreaseDamageToUnitMuchHP::AppendDebuff(DebuffList& debuffs) const {
    if (!IsLearnt()) return false;
    return debuffs.Add(DebuffData{DebuffType::TakeMoreDamageWhenHighHP, 0.f, value});
}

}  // namespace zivad
