#pragma once
// Everything loaded and every run-wide flag, for the whole process. A table or
// record slot is empty until its loader fills it and is never reloaded: every
// loader tests the slot first.
#include <map>
#include <memory>
#include <string>

#include "game/core/GameEnums.h"
#include "game/data/Records.h"

namespace zivad {

// The stage about to be played.
struct StageData {
    std::string id;  // stage name id, "1.1"
    Difficulty difficulty = Difficulty::Normal;
};

class GameData {
public:
    GameData() = delete;

    static inline GameMode mode = GameMode::Campaign;
    static inline StageData currentStage;
    static inline bool isAutoFire = false;
    static inline bool isAutoCollectCoin = false;
    static inline bool isUseRevive = false;
    static inline bool isLoseToday = false;
    static inline bool isShowStarterPack = false;
    static inline bool isShowSpecialOffer = false;
    static inline bool isShowingTutorial = false;
    // Set when the main menu first logs "loading_end", so it is logged once.
    static inline bool flagLoadingEnd = false;
    // A fresh record per process; made by whoever first needs it.
    static inline std::shared_ptr<PlayerTournamentData> playerTournamentData;
    static inline BoosterType survivalUsingBooster = BoosterType::None;

    static inline std::shared_ptr<std::map<std::string, std::string>> questDescriptions;
    static inline std::shared_ptr<std::map<int, std::string>> rankNames;
    static inline std::shared_ptr<std::map<int, int>> gunValueGem;
    static inline std::shared_ptr<std::map<std::string, int>> campaignStageLevelData;

    static inline std::shared_ptr<_StaticRecommendGunData> staticRecommendGunData;
    static inline std::shared_ptr<_StaticZivadData> staticZivadData;
    static inline std::shared_ptr<_StaticZivadSkillData> staticZivadSkillData;
    static inline std::shared_ptr<_StaticGunData> staticGunData;
    static inline std::shared_ptr<_StaticGrenadeData> staticGrenadeData;
    static inline std::shared_ptr<_StaticMeleeWeaponData> staticMeleeWeaponData;
    static inline std::shared_ptr<_StaticCampaignStageData> staticCampaignStageData;
    static inline std::shared_ptr<_StaticCampaignBoxRewardData> staticCampaignBoxRewardData;
    static inline std::shared_ptr<_StaticBoosterData> staticBoosterData;
    static inline std::shared_ptr<_StaticDailyQuestData> staticDailyQuestData;
    static inline std::shared_ptr<_StaticAchievementData> staticAchievementData;
    static inline std::shared_ptr<_StaticRankData> staticRankData;
    static inline std::shared_ptr<_StaticFreeGiftData> staticFreeGiftData;
    static inline std::shared_ptr<_StaticTournamentRankData> staticTournamentRankData;
    static inline std::shared_ptr<TournamentTopRankRewards> tournamentTopRankRewards;

    static inline std::shared_ptr<_PlayerProfile> playerProfile;
    static inline std::shared_ptr<_PlayerResourcesData> playerResources;
    static inline std::shared_ptr<_PlayerZivadData> playerZivads;
    static inline std::shared_ptr<_PlayerZivadSkillData> playerZivadSkills;
    static inline std::shared_ptr<_PlayerGunData> playerGuns;
    static inline std::shared_ptr<_PlayerGrenadeData> playerGrenades;
    static inline std::shared_ptr<_PlayerMeleeWeaponData> playerMeleeWeapons;
    static inline std::shared_ptr<_PlayerCampaignProgressData> playerCampaignProgress;
    static inline std::shared_ptr<_PlayerCampaignStageProgressData> playerCampaignStageProgress;
    static inline std::shared_ptr<_PlayerCampaignRewardProgressData> playerCampaignRewardProgress;
    static inline std::shared_ptr<_PlayerBoosterData> playerBoosters;
    static inline std::shared_ptr<_PlayerSelectingBooster> selectingBoosters;
    static inline std::shared_ptr<_PlayerDailyQuestData> playerDailyQuests;
    static inline std::shared_ptr<_PlayerAchievementData> playerAchievements;
    static inline std::shared_ptr<_PlayerTutorialData> playerTutorials;

    // Seconds until the next free gift.
    static inline int durationNextGift = 0;
    // When the free-gift panel was closed.
    static inline float timeCloseFreeGift = 0.f;
    static inline bool isInTutorial = false;
    // Developer tools in the menus (the command line's --developer).
    static inline bool developerMode = false;

    // Back to the values of a fresh process, every slot emptied (tests; a
    // restored cloud copy reloads everything through the login scene).
    static void Reset();
};

}  // namespace zivad
