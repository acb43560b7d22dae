/*
 * Puts the statics of GameData back to their initial values: flags and counters are assigned,
 * while tables and records are emptied so that the loaders' slot tests find nothing loaded.
 */
#include "game/core/GameData.h"

namespace zivad {

// The values repeat the class's initialisers by hand, so a new field needs a line here too, or its
// old value survives a reset. Emptying a slot only drops this class's share: whoever holds another
// shared_ptr to the record keeps the old one alive.
void GameData::Reset() {
    mode = GameMode::Campaign;
    currentStage = StageData{};
    isAutoFire = false;
    isAutoCollectCoin = false;
    isUseRevive = false;
    isLoseToday = false;
    isShowStarterPack = false;
    isShowSpecialOffer = false;
    isShowingTutorial = false;
    flagLoadingEnd = false;
    playerTournamentData.reset();
    survivalUsingBooster = BoosterType::None;

    questDescriptions.reset();
    rankNames.reset();
    gunValueGem.reset();
    campaignStageLevelData.reset();

    staticRecommendGunData.reset();
    staticZivadData.reset();
    staticZivadSkillData.reset();
    staticGunData.reset();
    staticGrenadeData.reset();
    staticMeleeWeaponData.reset();
    staticCampaignStageData.reset();
    staticCampaignBoxRewardData.reset();
    staticBoosterData.reset();
    staticDailyQuestData.reset();
    staticAchievementData.reset();
    staticRankData.reset();
    staticFreeGiftData.reset();
    staticTournamentRankData.reset();
    tournamentTopRankRewards.reset();

    playerProfile.reset();
    playerResources.reset();
    playerZivads.reset();
    playerZivadSkills.reset();
    playerGuns.reset();
    playerGrenades.reset();
    playerMeleeWeapons.reset();
    playerCampaignProgress.reset();
    playerCampaignStageProgress.reset();
    playerCampaignRewardProgress.reset();
    playerBoosters.reset();
    selectingBoosters.reset();
    playerDailyQuests.reset();
    playerAchievements.reset();
    playerTutorials.reset();

    durationNextGift = 0;
    timeCloseFreeGift = 0.f;
    isInTutorial = false;
    developerMode = false;
}

}  // namespace zivad
