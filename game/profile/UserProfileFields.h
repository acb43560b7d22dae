#pragma once
// The profile's stored values, once, in the order they are created (which is
// the order of the saved cloud copy's members). Each line: stored-value type,
// plain type, field name, stored key name, default. UserProfile and
// RawUserProfile are both generated from this list, so they cannot drift.
// Key names are the stored format: never rename one.
//
// Needs DateTime and StaticValue::defaultDate where it is expanded.

// clang-format off
#define ZIVAD_USER_PROFILE_FIELDS(X)                                                                     \
    X(IntProfileData, int32_t, zivadId, "current_zivad_id", 0)                                            \
    X(IntProfileData, int32_t, gunSpecialId, "gun_special_id", -1)                                        \
    X(IntProfileData, int32_t, gunNormalId, "gun_normal_id", 0)                                           \
    X(IntProfileData, int32_t, grenadeId, "grenade_id", 500)                                              \
    X(IntProfileData, int32_t, meleeWeaponId, "melee_weapon_id", 600)                                     \
    X(StringProfileData, std::string, playerProfile, "player_profile", "")                                \
    X(StringProfileData, std::string, playerZivadData, "player_zivad_data", "")                           \
    X(StringProfileData, std::string, playerGunData, "player_gun_data", "")                               \
    X(StringProfileData, std::string, playerGrenadeData, "player_grenades_data", "")                      \
    X(StringProfileData, std::string, playerMeleeWeaponData, "player_melee_weapon_data", "")              \
    X(StringProfileData, std::string, playerCampaignProgessData, "player_campaign_progress_data", "")     \
    X(StringProfileData, std::string, playerCampaignStageProgessData, "player_campaign_stage_progress_data", "") \
    X(StringProfileData, std::string, playerCampaignRewardProgessData, "player_campaign_reward_progress_data", "") \
    X(StringProfileData, std::string, playerResourcesData, "player_resources_data", "")                   \
    X(StringProfileData, std::string, playerBoosterData, "player_booster_data", "")                       \
    X(StringProfileData, std::string, playerSelectingBooster, "player_selecting_booster", "")             \
    X(StringProfileData, std::string, playerDailyQuestData, "player_daily_quest_data", "")                \
    X(StringProfileData, std::string, playerAchievementData, "player_achievement_data", "")               \
    X(StringProfileData, std::string, playerZivadSkillData, "player_zivad_skill_data", "")                \
    X(StringProfileData, std::string, playerTutorialData, "player_tutorial_data", "")                     \
    X(DateTimeProfileData, DateTime, dateLastLogin, "data_last_login", StaticValue::defaultDate)          \
    X(DateTimeProfileData, DateTime, dateGetGift, "date_get_gift", StaticValue::defaultDate)              \
    X(IntProfileData, int32_t, getDailyGiftDay, "get_daily_gift_day", 1)                                  \
    X(BoolProfileData, bool, isReceivedDailyGiftToday, "is_received_daily_gift_today", false)             \
    X(BoolProfileData, bool, isPassFirstWeek, "is_pass_first_week", false)                                \
    X(IntProfileData, int32_t, countViewAdsFreeCoin, "count_view_ads_free_coin", 0)                       \
    X(IntProfileData, int32_t, countShareFacebook, "count_share_facebook", 0)                             \
    X(IntProfileData, int32_t, countRewardInterstitialAds, "count_reward_interstitial_ads", 0)            \
    X(FloatProfileData, float, soundVolume, "sound_volume", 1.f)                                          \
    X(FloatProfileData, float, musicVolume, "music_volume", 1.f)                                          \
    X(BoolProfileData, bool, isRemoveAds, "remove_ads", false)                                            \
    X(StringProfileData, std::string, weekLastLogin, "week_last_login", "")                               \
    X(IntProfileData, int32_t, countPlayTournament, "count_play_tournament", 0)                           \
    X(BoolProfileData, bool, isClaimedRank1, "is_claimed_rank_1", false)                                  \
    X(BoolProfileData, bool, isClaimedRank2, "is_claimed_rank_2", false)                                  \
    X(BoolProfileData, bool, isClaimedRank3, "is_claimed_rank_3", false)                                  \
    X(BoolProfileData, bool, isClaimedRank4, "is_claimed_rank_4", false)                                  \
    X(BoolProfileData, bool, isClaimedRank5, "is_claimed_rank_5", false)                                  \
    X(BoolProfileData, bool, isClaimedRank6, "is_claimed_rank_6", false)                                  \
    X(BoolProfileData, bool, isShowUnlockTournament, "is_show_unlock_tournament", false)                  \
    X(StringProfileData, std::string, tournamentGunProfile, "tournament_gun_profile", "")                 \
    X(BoolProfileData, bool, isNoLongerRate, "is_no_longer_rate", false)                                  \
    X(BoolProfileData, bool, isShowRateMap1, "is_show_rate_map_1", false)                                 \
    X(BoolProfileData, bool, isShowRateMap2, "is_show_rate_map_2", false)                                 \
    X(BoolProfileData, bool, isShowRateMap3, "is_show_rate_map_3", false)                                 \
    X(BoolProfileData, bool, isFirstBuyGem100, "is_first_buy_gem_100", false)                             \
    X(BoolProfileData, bool, isFirstBuyGem300, "is_first_buy_gem_300", false)                             \
    X(BoolProfileData, bool, isFirstBuyGem500, "is_first_buy_gem_500", false)                             \
    X(BoolProfileData, bool, isFirstBuyGem1000, "is_first_buy_gem_1000", false)                           \
    X(BoolProfileData, bool, isFirstBuyGem2500, "is_first_buy_gem_2500", false)                           \
    X(BoolProfileData, bool, isFirstBuyGem5000, "is_first_buy_gem_5000", false)                           \
    X(BoolProfileData, bool, isPurchasedStarterPack, "is_purchased_starter_pack", false)                  \
    X(BoolProfileData, bool, isPurchasedPackEverybodyFavorite, "is_purchased_pack_everybody_favorite", false) \
    X(BoolProfileData, bool, isPurchasedPackDragonBreath, "is_purchased_pack_dragon_breath", false)       \
    X(BoolProfileData, bool, isPurchasedPackLetThereBeFire, "is_purchased_pack_let_there_be_fire", false) \
    X(BoolProfileData, bool, isPurchasedPackSnippingForDummies, "is_purchased_pack_snipping_for_dummies", false) \
    X(BoolProfileData, bool, isPurchasedPackTaserLaser, "is_purchased_pack_taser_laser", false)           \
    X(BoolProfileData, bool, isPurchasedPackShockingSale, "is_purchased_pack_shocking_sale", false)       \
    X(BoolProfileData, bool, isPurchasedPackUpgradeEnthusiast, "is_purchased_pack_upgrade_enthusiast", false)
// clang-format on
