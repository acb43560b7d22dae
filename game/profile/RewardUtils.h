#pragma once
// Granting a list of rewards to the player's records.
#include <optional>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/RewardData.h"

namespace zivad {

class RewardUtils {
public:
    RewardUtils() = delete;

    // Grants every entry in order, each through its record (which saves
    // itself). A gun the player already owns is given as its gem value, and
    // its entry in the list becomes that Gem entry, so a pop-up showing the
    // list afterwards shows what was really received. The list is taken by
    // value and handed back: a caller granting a static table's rewards can
    // never rewrite the table. Stops at the first record that fails.
    static Result<std::vector<RewardData>> Receive(std::vector<RewardData> rewards);

    // The gun id a gun reward gives; nothing for other kinds.
    static std::optional<int> GunIdOf(RewardType type);
};

}  // namespace zivad
