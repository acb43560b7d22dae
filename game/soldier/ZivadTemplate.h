#pragma once
// The soldier's template "Zivad/zivad_0": his body and skeleton, physics
// body and body collider, the auto-aim and close-range sensors, the stun and
// immortality marks, and the skill soldier with his tree.
namespace zivad {

// Registers the template (and the skill tree's); safe to call again.
void RegisterZivadTemplates();

}  // namespace zivad
