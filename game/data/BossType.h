#pragma once
// The six bosses by kind. The enumeration itself lives with the other small
// shared enumerations (game/core/GameEnums.h, with its EnumNames); this header
// is where code that reads bosses from content includes it, and where its
// numbers are held to the boss template ids that spawning looks up.
#include "game/core/GameEnums.h"
#include "game/core/StaticValue.h"

namespace zivad {

static_assert(static_cast<int>(BossType::None) == 0);
static_assert(static_cast<int>(BossType::Megatron) == StaticValue::ID_BOSS_MEGATRON);
static_assert(static_cast<int>(BossType::Megatank) == StaticValue::ID_BOSS_MEGATANK);
static_assert(static_cast<int>(BossType::Venom) == StaticValue::ID_BOSS_VENOM);
static_assert(static_cast<int>(BossType::Submarine) == StaticValue::ID_BOSS_SUBMARINE);
static_assert(static_cast<int>(BossType::Professor) == StaticValue::ID_BOSS_PROFESSOR);
static_assert(static_cast<int>(BossType::Monkey) == StaticValue::ID_BOSS_MONKEY);
static_assert(EnumNames<BossType>::table.size() == 7, "None and the six bosses");

}  // namespace zivad
