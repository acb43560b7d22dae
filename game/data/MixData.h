#pragma once
// Small plain dictionaries read beside the static tables.
#include <map>
#include <string>

#include "engine/core/Result.h"

namespace zivad {

inline constexpr const char* PATH_JSON_STAGE_QUEST_DESCRIPTION = "JSON/Mix/stage_quest_description";
inline constexpr const char* PATH_JSON_RANK_NAME = "JSON/Mix/rank_name";
inline constexpr const char* PATH_JSON_WEAPON_EXCHANGE_TO_GEM = "JSON/Mix/weapon_exchange_to_gem";
inline constexpr const char* PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA = "JSON/Mix/campaign_stage_level_data";

Result<std::map<std::string, std::string>> LoadQuestDescriptions(
    const std::string& resourcePath = PATH_JSON_STAGE_QUEST_DESCRIPTION);
// Rank level to name.
Result<std::map<int, std::string>> LoadRankNames(const std::string& resourcePath = PATH_JSON_RANK_NAME);
// Weapon id to its value in gems.
Result<std::map<int, int>> LoadGunValueGem(
    const std::string& resourcePath = PATH_JSON_WEAPON_EXCHANGE_TO_GEM);
// Stage id to the base level of its enemies.
Result<std::map<std::string, int>> LoadCampaignStageLevelData(
    const std::string& resourcePath = PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA);

}  // namespace zivad
