#pragma once
// The stage's breakable props, shared by the stage builder and the soldier
// sandbox: a wooden crate that breaks and a red barrel that blows up.
#include "engine/core/GameObject.h"

namespace zivad {

// A crate (explodes false) or a barrel standing with its centre at `at`.
GameObject* CreateBreakableProp(Vec2 at, bool explodes, Transform* parent = nullptr);

}  // namespace zivad
