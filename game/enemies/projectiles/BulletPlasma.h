#pragma once
// The tank boss's plasma shot: a plain flight with a heavy shake.
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class BulletPlasma : public BaseBulletEnemy {
public:
    BulletPlasma();

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
