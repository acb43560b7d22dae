#pragma once
// A bomb of the survival bomb support item: the skill's bomb, except that it
// blows up on upper floors too.
#include "game/weapons/projectiles/BombSupportSkill.h"

namespace zivad {

class BombSupportSurvival : public BombSupportSkill {
protected:
    void ReturnToPool() override;
    bool PassesThrough(const Collider2D&) const override { return false; }
};

}  // namespace zivad
