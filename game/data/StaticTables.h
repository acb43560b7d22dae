#pragma once
// The start-up read of every static table into its GameData slot. A slot
// that is already filled is left alone, so a reload of the login scene (a
// restored cloud copy) reads nothing twice.
#include "engine/core/Result.h"

namespace zivad {

// In the fixed order: guns, grenades, melee weapons, campaign stages and
// boxes, recommended guns, soldiers, skills, boosters, daily quests,
// achievements, ranks, free gifts, tournament ranks and top-rank rewards,
// stage-quest texts, rank names, weapon gem values, stage enemy levels.
// Stops at the first table that fails, with its error (the file and field).
Status LoadStaticTables();

}  // namespace zivad
