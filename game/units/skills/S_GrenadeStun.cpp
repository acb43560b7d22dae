/*
 * Stun carries value as its duration; the last field stays 0.
 */
#include "game/units/skills/S_GrenadeStun.h"

namespace zivad {

bool S_GrenadeStun::AppendDebuff(DebuffList& debuffs) const {
    if (!IsLearnt()) return false;
    return debuffs.Add(DebuffData{DebuffType::Stun, value, 0.f});
}

}  // namespace zivad
