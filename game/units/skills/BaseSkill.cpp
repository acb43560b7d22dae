#include "game/units/skills/BaseSkill.h"

namespace zivad {

void BaseSkill::Excute() {}

}  // namespace zivad
