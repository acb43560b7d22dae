#pragma once
// The static tables and player records that GameData holds. Their layouts
// live with their loaders; GameData only needs the names.
#include <map>
#include <vector>

namespace zivad {

// Static tables, read once from content.
struct _StaticRecommendGunData;
struct _StaticZivadData;
struct _StaticZivadSkillData;
struct _StaticGunData;
struct _StaticGrenadeData;
struct _StaticMeleeWeaponData;
struct _StaticCampaignStageData;
struct _StaticCampaignBoxRewardData;
struct _StaticBoosterData;
struct _StaticDailyQuestData;
struct _StaticAchievementData;
struct _StaticRankData;
struct _StaticFreeGiftData;
struct _StaticTournamentRankData;
struct RewardData;
// Top-three rewards of the tournament: key 0 is first place.
using TournamentTopRankRewards = std::map<int, std::vector<RewardData>>;

// Player records, saved in the profile.
struct _PlayerProfile;
struct _PlayerResourcesData;
struct _PlayerZivadData;
struct _PlayerZivadSkillData;
struct _PlayerGunData;
struct _PlayerGrenadeData;
struct _PlayerMeleeWeaponData;
struct _PlayerCampaignProgressData;
struct _PlayerCampaignStageProgressData;
struct _PlayerCampaignRewardProgressData;
struct _PlayerBoosterData;
struct _PlayerSelectingBooster;
struct _PlayerDailyQuestData;
struct _PlayerAchievementData;
struct _PlayerTutorialData;
// In memory only: this run's tournament standing.
struct PlayerTournamentData;

}  // namespace zivad
