/*
 * Runs a fixed list of load steps at start-up, each filling one shared slot in GameData. A step
 * passes its slot and a loader to Fill, which skips the loader when the slot is already set. The
 * first error ends the run and goes back to the caller, while slots filled before it keep their
 * tables.
 */
#include "game/data/StaticTables.h"

#include <memory>
#include <utility>

#include "game/core/GameData.h"
#include "game/data/MixData.h"
#include "game/data/StaticAchievementData.h"
#include "game/data/StaticBoosterData.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/data/StaticDailyQuestData.h"
#include "game/data/StaticFreeGiftData.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticRankData.h"
#include "game/data/StaticRecommendGunData.h"
#include "game/data/StaticTournamentRankData.h"
#include "game/data/StaticZivadData.h"

namespace zivad {
namespace {

// The loader comes in as a callable so that nothing is read for a filled slot.
template <typename T, typename Load>
Status Fill(std::shared_ptr<T>& slot, Load load) {
    if (slot) return Ok{};
    auto loaded = load();
    if (!loaded) return Error{loaded.error()};
    // Assigned only after a successful load: a failed table leaves its slot empty, and the next
    // call tries it again.
    slot = std::make_shared<T>(std::move(loaded).value());
    return Ok{};
}

}  // namespace

Status LoadStaticTables() {
    using G = GameData;
    using Step = Status (*)();
    // Lambdas without captures convert to plain function pointers, so steps for different table
    // types fit one array. The inner lambda lets Load use its default path, which a pointer to
    // Load would not carry.
    static constexpr Step steps[] = {
        [] { return Fill(G::staticGunData, [] { return _StaticGunData::Load(); }); },
        [] { return Fill(G::staticGrenadeData, [] { return _StaticGrenadeData::Load(); }); },
        [] { return Fill(G::staticMeleeWeaponData, [] { return _StaticMeleeWeaponData::Load(); }); },
        [] { return Fill(G::staticCampaignStageData, [] { return _StaticCampaignStageData::Load(); }); },
        [] { return Fill(G::staticCampaignBoxRewardData, [] { return _StaticCampaignBoxRewardData::Load(); }); },
        [] { return Fill(G::staticRecommendGunData, [] { return _StaticRecommendGunData::Load(); }); },
        [] { return Fill(G::staticZivadData, [] { return _StaticZivadData::Load(); }); },
        [] { return Fill(G::staticZivadSkillData, [] { return _StaticZivadSkillData::Load(); }); },
        [] { return Fill(G::staticBoosterData, [] { return _StaticBoosterData::Load(); }); },
        [] { return Fill(G::staticDailyQuestData, [] { return _StaticDailyQuestData::Load(); }); },
        [] { return Fill(G::staticAchievementData, [] { return _StaticAchievementData::Load(); }); },
        [] { return Fill(G::staticRankData, [] { return _StaticRankData::Load(); }); },
        [] { return Fill(G::staticFreeGiftData, [] { return _StaticFreeGiftData::Load(); }); },
        [] { return Fill(G::staticTournamentRankData, [] { return _StaticTournamentRankData::Load(); }); },
        [] { return Fill(G::tournamentTopRankRewards, [] { return LoadTournamentTopRankRewards(); }); },
        [] { return Fill(G::questDescriptions, [] { return LoadQuestDescriptions(); }); },
        [] { return Fill(G::rankNames, [] { return LoadRankNames(); }); },
        [] { return Fill(G::gunValueGem, [] { return LoadGunValueGem(); }); },
        [] { return Fill(G::campaignStageLevelData, [] { return LoadCampaignStageLevelData(); }); },
    };
    // If staticRankData, the twelfth step, fails, the eleven slots before it stay filled; a second
    // call passes over them and resumes at the ranks.
    for (Step step : steps)
        if (auto done = step(); !done) return done;
    return Ok{};
}

}  // namespace zivad
