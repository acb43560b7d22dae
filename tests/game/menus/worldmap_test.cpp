// The world map: which stages a player can press, the page it opens on
// (after a won stage, the next stage's panel), the stage panel's tabs,
// rewards and start button, the star boxes, stored progress that is not
// well formed, the main menu's ways in, and keyboard and gamepad reaching
// every button.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/core/BootTestSupport.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/popup/Popup.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/data/StaticTables.h"
#include "game/menus/GameScenes.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapChooser.h"
#include "game/profile/MapUtils.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/records/PlayerCampaignProgressData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerResourcesData.h"

namespace zivad::test {
namespace {

// In the order they open on a stage: winning N opens H, and winning H opens C.
constexpr Difficulty N = Difficulty::Normal, H = Difficulty::Hard, C = Difficulty::Crazy;

class WorldMapTest : public GameTest {
protected:
    // Loads no scene on purpose. Each test first shapes the progress and the navigation requests,
    // then calls StartMenu or OpenWorldMap, because the map picks its page when it is shown.
    void SetUp() override {
        RegisterGameScenes(engine);
        OpenProfile();
        ASSERT_TRUE(LoadStaticTables());
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    }
    // Both requests are static and outlive the fixture's engine. One left over from a failed test
    // would open the world map or a panel in the next.
    void TearDown() override {
        MainMenu::navigation = MainMenuNavigation::None;
        MapChooser::navigation = WorldMapNavigation::None;
    }

    // Won on each of these difficulties.
    static void Pass(const std::string& id, std::initializer_list<Difficulty> difficulties = {N}) {
        // Goes through the game's own unlocking and not through the stored text, so the records
        // must be loaded first. Each difficulty won is worth one star.
        for (Difficulty d : difficulties) ASSERT_TRUE(MapUtils::UnlockCampaignProgress({id, d}));
    }
    // Both ends are included: PassMap(2, 1, 2) wins 2.1 and 2.2 on Normal.
    static void PassMap(int map, int from, int to, std::initializer_list<Difficulty> difficulties = {N}) {
        for (int s = from; s <= to; ++s) Pass(MapUtils::StageId(map, s), difficulties);
    }

    void StartMenu() {
        engine.scenes().LoadScene(StaticValue::SCENE_MENU);
        Frames(2);
        menu = engine.world().FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
        world = menu->worldMap();
        ASSERT_NE(world, nullptr);
    }
    // The menu, then the world map through its CAMPAIGN button.
    void OpenWorldMap() {
        StartMenu();
        ASSERT_TRUE(Click(menu->entryButton(MenuEntry::Campaign)));
        Frames(1);
        ASSERT_TRUE(world->isShown());
    }
    // Finds a stage on any of the three maps, whichever page is showing, so locks and stars can be
    // checked without turning pages.
    StageButton* Stage(const std::string& id) const { return world->FindStageButton(id); }
    StageInformation* Panel() const { return world->stageInfoController(); }
    // Works for open stages; a press on a locked one leaves the panel closed and fails the check
    // below.
    void OpenPanel(const std::string& id) {
        ASSERT_TRUE(Click(Stage(id)->icon()));
        Frames(1);
        ASSERT_TRUE(Panel()->isOpen());
        ASSERT_EQ(Panel()->stageId(), id);
    }
    // What the panel's reward slots show, as "Coin 500" entries.
    std::vector<std::string> ShownRewards() const {
        // Slots that are hidden are skipped, so the list is as long as the number of rewards on
        // show and can be compared with Describe as a whole.
        std::vector<std::string> shown;
        for (int i = 0; i < StageInformation::REWARD_SLOT_COUNT; ++i)
            if (Panel()->isRewardCellShown(i))
                shown.push_back(Panel()->rewardCell(i)->iconCaption->text() + " " +
                                Panel()->rewardCell(i)->value->text());
        return shown;
    }
    // Builds the same "name amount" texts from reward data as ShownRewards reads from the panel,
    // so a mismatch in order, type or amount shows up in one comparison.
    static std::vector<std::string> Describe(const std::vector<RewardData>& rewards) {
        std::vector<std::string> out;
        for (const RewardData& r : rewards)
            out.push_back(std::string(RewardElement::ShortName(r.type)) + " " + FormatThousands(r.value));
        return out;
    }

    MainMenu* menu = nullptr;
    MapChooser* world = nullptr;
};

// ---------------------------------------------------------------- stage buttons

TEST_F(WorldMapTest, ANewPlayerSeesMapOneWithOnlyTheFirstStageOpen) {
    OpenWorldMap();
    EXPECT_EQ(world->currentMapIndex(), 0);
    EXPECT_EQ(world->mapName()->text(), "STORM DESERT");
    EXPECT_EQ(world->currentStar()->text(), "0");
    // Eight stages with three difficulties each give 24 stars per map.
    EXPECT_EQ(world->maxStar()->text(), "24");
    EXPECT_TRUE(world->isPageDotActive(0));
    EXPECT_FALSE(world->isPageDotActive(1));
    // On the first page there is nowhere to go back to, so the arrow is hidden, not merely
    // disabled.
    EXPECT_FALSE(world->btnPreviousMap()->gameObject()->activeSelf());
    EXPECT_TRUE(world->btnNextMap()->gameObject()->activeSelf());
    EXPECT_TRUE(GameData::playerCampaignRewardProgress->Contains(MapType::Map_1_Desert))
        << "the map's boxes are recorded the first time it is shown";

    // Goes through all 24 stages of the three maps. Stage 1.1 must be open and focused, and each
    // other stage must be neither.
    for (int map = 1; map <= 3; ++map)
        for (int s = 1; s <= 8; ++s) {
            const std::string id = MapUtils::StageId(map, s);
            StageButton* button = Stage(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->textStageName()->text(), id);
            EXPECT_EQ(button->isLock(), id != "1.1") << id;
            EXPECT_EQ(button->isFocused(), id == "1.1") << id;
            EXPECT_EQ(button->litStars(), 0) << id;
        }

    // A locked stage only clicks.
    ASSERT_TRUE(Click(Stage("1.2")->icon()));
    EXPECT_EQ(LastSfx(), SoundManager::SFX_BUTTON_CLICK);
    EXPECT_FALSE(Panel()->isOpen());
    // The same rule has to hold in the method itself, because callers other than the stage button
    // can reach it; an empty id counts as no stage.
    EXPECT_FALSE(world->ShowStageInformation("1.2")) << "nor can it be opened from outside";
    EXPECT_FALSE(world->ShowStageInformation(""));

    OpenPanel("1.1");
    EXPECT_EQ(Panel()->textStageNameId()->text(), "STAGE 1.1");
    ASSERT_TRUE(Click(Panel()->btnClose()));
    EXPECT_FALSE(Panel()->isOpen());
    ASSERT_TRUE(Click(world->btnBack()));
    EXPECT_FALSE(world->isShown());
    EXPECT_TRUE(Click(menu->entryButton(MenuEntry::Survival))) << "the main menu is usable again";
}

TEST_F(WorldMapTest, PagesTurnWithTheArrowsAndShowEachMapsStars) {
    // Eight stages on two difficulties make the 16 stars expected for map 1, and the two wins on
    // map 2 make its 2. The stage to play next is then 2.3, which decides the opening page.
    PassMap(1, 1, 8, {N, H});
    PassMap(2, 1, 2);
    OpenWorldMap();
    EXPECT_EQ(world->currentMapIndex(), 1) << "the page of the stage reached, 2.3";
    EXPECT_EQ(world->currentStar()->text(), "2");
    ASSERT_TRUE(Click(world->btnPreviousMap()));
    EXPECT_EQ(LastSfx(), SoundManager::SFX_BUTTON_CLICK);
    EXPECT_EQ(world->currentMapIndex(), 0);
    EXPECT_EQ(world->currentStar()->text(), "16");
    EXPECT_TRUE(world->mapOverview(0)->isActive());
    EXPECT_FALSE(world->mapOverview(1)->isActive());
    // Called directly because the arrow is hidden on this page; the method has to stop at the
    // first page by itself. NextMap is tried the same way on the last.
    world->PreviousMap();
    EXPECT_EQ(world->currentMapIndex(), 0) << "no page before the first";
    ASSERT_TRUE(Click(world->btnNextMap()));
    ASSERT_TRUE(Click(world->btnNextMap()));
    EXPECT_EQ(world->currentMapIndex(), 2);
    EXPECT_EQ(world->mapName()->text(), "SILENT JUNGLE");
    EXPECT_FALSE(world->btnNextMap()->gameObject()->activeSelf());
    world->NextMap();
    EXPECT_EQ(world->currentMapIndex(), 2);
    EXPECT_TRUE(world->isPageDotActive(2));
}

TEST_F(WorldMapTest, AStageSkippedOnAnEarlierMapStaysOpen) {
    // Leaves a gap: 1.1 to 1.6 are won on all difficulties, 1.7 not at all, 1.8 on Normal, then
    // 2.1 and 2.2. The furthest stage, 2.3, takes the focus, yet 1.7 must stay playable with no
    // stars.
    PassMap(1, 1, 6, {N, H, C});
    Pass("1.8");
    PassMap(2, 1, 2);
    OpenWorldMap();
    EXPECT_EQ(world->currentMapIndex(), 1);
    EXPECT_FALSE(Stage("1.7")->isLock());
    EXPECT_EQ(Stage("1.7")->litStars(), 0);
    EXPECT_EQ(Stage("1.6")->litStars(), 3);
    EXPECT_EQ(Stage("1.8")->litStars(), 1);
    EXPECT_TRUE(Stage("2.3")->isFocused());
    EXPECT_FALSE(Stage("2.3")->isLock());
    // One past the focused stage is already locked: being on the page that is reached does not
    // open it.
    EXPECT_TRUE(Stage("2.4")->isLock());
    EXPECT_TRUE(Stage("3.1")->isLock());
    EXPECT_TRUE(world->ShowStageInformation("1.7")) << "on another page: the map turns to it";
    EXPECT_EQ(world->currentMapIndex(), 0);
    EXPECT_EQ(Panel()->stageId(), "1.7");
}

// ---------------------------------------------------------------- navigation

TEST_F(WorldMapTest, AfterAWinTheNextStagesPageOpensWithItsPanel) {
    PassMap(1, 1, 8);
    // 1.8 is the last stage of map 1, so "next" has to carry over to 2.1, which is page index 1.
    GameData::currentStage = {"1.8", Difficulty::Hard};
    // Two requests work together: this one makes the main menu show the world map, and the one
    // below tells the map to open the panel of the stage after currentStage.
    MainMenu::navigation = MainMenuNavigation::OpenWorldMap;
    MapChooser::navigation = WorldMapNavigation::NextStageFromGame;
    StartMenu();
    EXPECT_TRUE(world->isShown()) << "the main menu opens the world map at once";
    EXPECT_EQ(world->currentMapIndex(), 1);
    ASSERT_TRUE(Panel()->isOpen());
    EXPECT_EQ(Panel()->stageId(), "2.1");
    // Both requests are used up by the opening. Without that, each later return to the menu would
    // jump to the map again.
    EXPECT_EQ(MainMenu::navigation, MainMenuNavigation::None);
    EXPECT_EQ(MapChooser::navigation, WorldMapNavigation::None);

    // Shown again later (back, then CAMPAIGN), it follows the progress only.
    ASSERT_TRUE(Click(Panel()->btnClose()));
    // The panel is closed by now, so the back key reaches the world map itself.
    shell.ui->Cancel();
    EXPECT_FALSE(world->isShown()) << "the back key leaves the world map";
    ASSERT_TRUE(Click(menu->entryButton(MenuEntry::Campaign)));
    EXPECT_FALSE(Panel()->isOpen());
    EXPECT_EQ(world->currentMapIndex(), 1);
}

// Progress alone would lead to 2.4 on the second page. The request goes by currentStage instead,
// so the replayed 1.3 leads to 1.4 on the first page.
TEST_F(WorldMapTest, AWinReplayedOnAnEarlierMapOffersTheStageAfterIt) {
    PassMap(1, 1, 8);
    PassMap(2, 1, 3);
    GameData::currentStage = {"1.3", Difficulty::Normal};
    MapChooser::navigation = WorldMapNavigation::NextStageFromGame;
    MainMenu::navigation = MainMenuNavigation::OpenWorldMap;
    StartMenu();
    EXPECT_EQ(world->currentMapIndex(), 0);
    EXPECT_EQ(Panel()->stageId(), "1.4");
}

struct MenuNavigationCase {
    const char* name;
    MainMenuNavigation navigation;
    // Whether the world map must be showing right after the menu has started.
    bool worldMap;
    // Whether the "coming soon" panel must be open for UPGRADES; the three upgrade requests all
    // end there.
    bool upgrades;
};

class MenuNavigationValues : public WorldMapTest, public ::testing::WithParamInterface<MenuNavigationCase> {};

TEST_P(MenuNavigationValues, StartOpensWhatTheStageAskedForOnce) {
    const MenuNavigationCase& c = GetParam();
    MainMenu::navigation = c.navigation;
    StartMenu();
    EXPECT_EQ(world->isShown(), c.worldMap);
    // Holds for OpenWorldMap too: without a request in MapChooser::navigation the map opens with
    // no stage panel.
    EXPECT_FALSE(Panel()->isOpen());
    EXPECT_EQ(menu->comingSoon()->isOpen(), c.upgrades);
    if (c.upgrades) {
        EXPECT_EQ(menu->comingSoon()->featureLabel()->text(), "UPGRADES");
    }
    EXPECT_EQ(MainMenu::navigation, MainMenuNavigation::None);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MenuNavigationValues,
    ::testing::Values(
        MenuNavigationCase{"None", MainMenuNavigation::None, false, false},
        MenuNavigationCase{"OpenWorldMap", MainMenuNavigation::OpenWorldMap, true, false},
        MenuNavigationCase{"ShowUpgradeWeapon", MainMenuNavigation::ShowUpgradeWeapon, false, true},
        MenuNavigationCase{"ShowUpgradeSoldier", MainMenuNavigation::ShowUpgradeSoldier, false, true},
        MenuNavigationCase{"ShowUpgradeSkill", MainMenuNavigation::ShowUpgradeSkill, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the panel

TEST_F(WorldMapTest, APanelOfAStagePassedOnNormalAndHardOffersCrazy) {
    PassMap(1, 1, 2);
    // Two of the three difficulties are won, so the panel must show two stars, tick N and H, and
    // preselect C, the one still to win.
    Pass("1.3", {N, H});
    OpenWorldMap();
    OpenPanel("1.3");
    StageInformation* panel = Panel();
    EXPECT_EQ(panel->selectingDifficulty(), C);
    EXPECT_EQ(panel->highestPlayableDifficulty(), C);
    EXPECT_EQ(panel->shownStars(), 2);
    for (Difficulty d : {N, H, C}) {
        EXPECT_EQ(panel->isTicked(d), d != C);
        EXPECT_FALSE(panel->isLocked(d));
    }

    struct TabCase {
        Difficulty difficulty;
        // Decides which list is expected: the repeatable rewards for a difficulty already won, the
        // first-time rewards otherwise.
        bool passed;
    };
    // Crazy first (as opened), then the two passed ones by their tabs.
    for (TabCase tab : {TabCase{C, false}, TabCase{N, true}, TabCase{H, true}}) {
        SCOPED_TRACE(static_cast<int>(tab.difficulty));
        // C is selected when the panel opens, so its case checks that state without a press; N and
        // H are then reached through their tabs.
        if (tab.difficulty != panel->selectingDifficulty()) {
            ASSERT_TRUE(Click(panel->difficultyTab(tab.difficulty)));
        }
        for (Difficulty d : {N, H, C}) EXPECT_EQ(panel->isHighlighted(d), d == tab.difficulty);
        const std::vector<RewardData> want = tab.passed
                                                 ? MapUtils::GetStaticRewards("1.3", tab.difficulty)
                                                 : MapUtils::GetFirstTimeRewards("1.3", tab.difficulty);
        // Two empty lists would compare equal and prove nothing, so the expected one must hold
        // something.
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(ShownRewards(), Describe(want));
        EXPECT_EQ(panel->rewardHeading()->text(),
                  tab.passed ? StageInformation::HEADING_REWARDS : StageInformation::HEADING_FIRST_TIME);
        EXPECT_TRUE(panel->btnStartEnable()->gameObject()->activeSelf());
        EXPECT_FALSE(panel->btnStartDisable()->gameObject()->activeSelf());
    }
}

TEST_F(WorldMapTest, HardOnANeverPassedStageShowsItsFirstTimeRewardsButCannotStart) {
    OpenWorldMap();
    OpenPanel("1.1");
    StageInformation* panel = Panel();
    EXPECT_EQ(panel->selectingDifficulty(), N);
    EXPECT_EQ(panel->shownStars(), 0);
    EXPECT_FALSE(panel->isLocked(N));
    EXPECT_TRUE(panel->isLocked(H));
    EXPECT_TRUE(panel->isLocked(C));
    // A locked difficulty can still be selected to look at its rewards; the lock shows in the
    // start button, where the disabled one takes the place of the enabled one.
    ASSERT_TRUE(Click(panel->difficultyTab(H)));
    EXPECT_EQ(panel->selectingDifficulty(), H);
    EXPECT_EQ(ShownRewards(), Describe(MapUtils::GetFirstTimeRewards("1.1", H)));
    EXPECT_FALSE(panel->btnStartEnable()->gameObject()->activeSelf());
    EXPECT_TRUE(panel->btnStartDisable()->gameObject()->activeSelf());
    EXPECT_FALSE(panel->btnStartDisable()->IsInteractable());

    // A static that may still hold a scene from an earlier load, so the test compares before and
    // after instead of expecting an empty name.
    const std::string before = Loading::nextScene;
    // Called directly, since no enabled button leads here; Play has to check the lock for itself.
    panel->Play();
    EXPECT_EQ(Loading::nextScene, before) << "a locked difficulty never starts";
    EXPECT_FALSE(Popup::Instance().loading().isShowing());

    ASSERT_TRUE(Click(panel->difficultyTab(N)));
    EXPECT_TRUE(panel->btnStartEnable()->gameObject()->activeSelf());
}

TEST_F(WorldMapTest, StartSetsTheStageAndLoadsTheStageSceneOnce) {
    // 1.2 is won on Normal, which is what opens the Hard tab chosen below.
    PassMap(1, 1, 2);
    OpenWorldMap();
    OpenPanel("1.2");
    ASSERT_TRUE(Click(Panel()->difficultyTab(H)));
    // Set to another mode first, so that the check for Campaign shows that starting the stage
    // really sets it.
    GameData::mode = GameMode::Survival;
    ASSERT_TRUE(Click(Panel()->btnStartEnable()));
    EXPECT_EQ(GameData::mode, GameMode::Campaign);
    EXPECT_EQ(GameData::currentStage.id, "1.2");
    EXPECT_EQ(GameData::currentStage.difficulty, H);
    EXPECT_EQ(LastSfx(), StageInformation::SFX_START_MISSION);
    EXPECT_EQ(Loading::nextScene, StaticValue::SCENE_GAME_PLAY);
    EXPECT_TRUE(Popup::Instance().loading().isShowing());

    // A second tap while loading changes nothing.
    EXPECT_FALSE(Click(Panel()->btnStartEnable())) << "the loading overlay covers the panel";
    // These calls go round the overlay that stops the pointer. If Play ran a second time it would
    // overwrite the difficulty with N, although the scene is already loading for H.
    Panel()->SelectDifficulty(N);
    Panel()->Play();
    EXPECT_EQ(GameData::currentStage.difficulty, H) << "the start already under way stands";

    // The loading screen stays up for at least this minimum; the extra second leaves time for the
    // scene change.
    Seconds(Loading::MIN_SHOW_SECONDS + 1.0);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), StaticValue::SCENE_GAME_PLAY);
}

// ---------------------------------------------------------------- star boxes

struct BoxCase {
    const char* name;
    int stars;
    // The expected look of boxes 0, 1 and 2, in that order.
    std::array<ChestLook, 3> looks;
};

class StarBoxes : public WorldMapTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(StarBoxes, EachBoxIsReadyAtItsStarCount) {
    const BoxCase& c = GetParam();
    // Stars filled stage by stage, difficulty by difficulty.
    int left = c.stars;
    // The count left runs across both loops. For 16 stars, N takes stages 1.1 to 1.8, H takes them
    // again, and C adds nothing; for 7 stars, N stops after 1.7.
    for (Difficulty d : {N, H, C})
        for (int s = 1; s <= 8 && left > 0; ++s, --left) Pass(MapUtils::StageId(1, s), {d});
    OpenWorldMap();
    // With 7 stars the map already opens on its first page, where this call does nothing.
    world->PreviousMap();  // from the page reached, map 2 once map 1 is done
    ASSERT_EQ(world->currentMapIndex(), 0);
    ASSERT_EQ(world->currentStar()->text(), std::to_string(c.stars));
    for (int i = 0; i < MapChooser::BOX_COUNT; ++i) {
        CampaignBoxReward* box = world->box(i);
        // The boxes ask for 8, 16 and 24 stars, and the cases hit each threshold exactly, plus 7
        // as one short of the first.
        EXPECT_EQ(box->requireStar(), 8 * (i + 1));
        EXPECT_EQ(box->look(), c.looks[static_cast<size_t>(i)]) << "box " << i;
        EXPECT_EQ(box->button()->IsInteractable(), c.looks[static_cast<size_t>(i)] == ChestLook::Ready);
    }
}

constexpr ChestLook SHUT = ChestLook::Normal, READY = ChestLook::Ready;
INSTANTIATE_TEST_SUITE_P(Stars, StarBoxes,
                         ::testing::Values(BoxCase{"Seven", 7, {SHUT, SHUT, SHUT}},
                                           BoxCase{"Eight", 8, {READY, SHUT, SHUT}},
                                           BoxCase{"Sixteen", 16, {READY, READY, SHUT}},
                                           BoxCase{"TwentyFour", 24, {READY, READY, READY}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldMapTest, ABoxOpensOnceFromACopyOfItsRewards) {
    PassMap(1, 1, 8);
    // Already owned, so the box's M4 arrives as gems.
    ASSERT_TRUE(GameData::playerGuns->ReceiveNewGun(1));
    // Copied out of the table, so that a claim which altered the table itself would be caught by
    // the comparison further down.
    const std::vector<RewardData> table =
        *GameData::staticCampaignBoxRewardData->GetRewards(MapType::Map_1_Desert, 0);
    // The sums below rely on the box's order: coins at 0, gems at 1, the gun at 2.
    ASSERT_EQ(table[2].type, RewardType::GunM4);
    const int coins = GameData::playerResources->coin, gems = GameData::playerResources->gem;
    // Key 1 is the gun received above, the one this box would hand out again.
    const int m4Gems = GameData::gunValueGem->at(1);
    OpenWorldMap();
    ASSERT_TRUE(Click(world->btnPreviousMap()));

    ASSERT_TRUE(Click(world->box(0)->button()));
    EXPECT_EQ(LastSfx(), MapChooser::SFX_GET_REWARD);
    EXPECT_EQ(GameData::playerResources->coin, coins + table[0].value);
    // Three parts add up: the gems held before, the box's own gems, and the gun's worth in gems. A
    // claim that dropped the gun without paying for it would fall short by m4Gems.
    EXPECT_EQ(GameData::playerResources->gem, gems + table[1].value + m4Gems);
    ASSERT_TRUE(Popup::Instance().IsShowing());
    EXPECT_EQ(Popup::Instance().rewardCell(2)->iconCaption->text(), RewardElement::ShortName(RewardType::Gem))
        << "the pop-up shows what was received";
    EXPECT_EQ(*GameData::staticCampaignBoxRewardData->GetRewards(MapType::Map_1_Desert, 0), table)
        << "the table still holds the gun";
    EXPECT_EQ(world->box(0)->look(), ChestLook::Opened);
    EXPECT_FALSE(world->box(0)->button()->IsInteractable());

    // Pressed again (a double tap, or the event posted twice): nothing more.
    world->box(0)->Claim();
    // The opened box's button takes no more presses, so both ways into the claim are called
    // directly, and each must notice that the box is spent.
    world->OnClaimBoxReward(0);
    EXPECT_EQ(GameData::playerResources->coin, coins + table[0].value);

    // Saved: a fresh load of the records still has it opened, and a recount
    // with more stars keeps it so while the next box gets ready.
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    EXPECT_EQ(GameData::playerCampaignRewardProgress->Find(MapType::Map_1_Desert)->at(0), true);
    // Eight more wins on Hard raise map 1 from 8 to 16 stars, just enough for the second box.
    PassMap(1, 1, 8, {H});
    // The stars were added while the map was on screen, so it has to be told to count again.
    world->UpdateWorldMapInformation();
    EXPECT_EQ(world->box(0)->look(), ChestLook::Opened);
    EXPECT_EQ(world->box(1)->look(), ChestLook::Ready);
}

TEST_F(WorldMapTest, ABoxThatIsNotReadyGrantsNothing) {
    // Seven stars, one fewer than the first box needs.
    PassMap(1, 1, 7);
    OpenWorldMap();
    const int coins = GameData::playerResources->coin;
    world->OnClaimBoxReward(0);
    // The valid boxes are 0 to 2, so 5 and -1 must be turned away before they are used as an
    // index.
    world->OnClaimBoxReward(5);
    world->OnClaimBoxReward(-1);
    EXPECT_EQ(GameData::playerResources->coin, coins);
    EXPECT_FALSE(GameData::playerCampaignRewardProgress->Find(MapType::Map_1_Desert)->at(0));
}

// ---------------------------------------------------------------- stored data

TEST_F(WorldMapTest, StoredStageIdsThatAreNotStageIdsAreSkipped) {
    // Two of the six entries count: 1.1 with one star and 1.2 with two, hence the total of 3 and
    // the focus on 1.3. The rest have letters, no stage number, a map number too large for a
    // 32-bit int, or a negative stage. Counting "x.y" would add three stars.
    ASSERT_TRUE(ProfileManager::Profile().playerCampaignStageProgessData.Set(
        R"({"1.1":[true,false,false],"x.y":[true,true,true],"1.":[true,false,false],)"
        R"("99999999999.2":[true,false,false],"1.2":[true,true,false],"2.-1":[true,false,false]})"));
    // The text set above reaches the record when the records are loaded again.
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    // A stage scene that left a malformed stage behind.
    GameData::currentStage = {"garbage", Difficulty::Normal};
    // Asks for the stage after "garbage", which does not exist, so the map has to fall back on the
    // progress and leave the panel closed.
    MapChooser::navigation = WorldMapNavigation::NextStageFromGame;
    OpenWorldMap();
    EXPECT_EQ(world->currentMapIndex(), 0);
    EXPECT_FALSE(Panel()->isOpen());
    EXPECT_EQ(world->currentStar()->text(), "3");
    EXPECT_TRUE(Stage("1.3")->isFocused());
    EXPECT_EQ(Stage("1.2")->litStars(), 2);
    EXPECT_TRUE(Stage("1.4")->isLock());
    EXPECT_FALSE(world->ShowStageInformation("x.y"));
    // Well formed this time, but there is no map 9.
    EXPECT_FALSE(world->ShowStageInformation("9.1"));
}

// ---------------------------------------------------------------- keys and pads

TEST_F(WorldMapTest, KeysReachEveryButtonOfTheMapAndThePanel) {
    StartMenu();
    UiSystem& ui = *shell.ui;
    // The campaign is the menu's default focus: show it, then press it.
    ui.Navigate(UiDirection::Down);
    ASSERT_EQ(ui.focused(), menu->entryButton(MenuEntry::Campaign));
    ASSERT_TRUE(ui.Submit());
    Frames(1);
    ASSERT_TRUE(world->isShown());

    // Walk the focus in every direction from everything it reaches.
    auto reachable = [&ui] {
        // Each widget is expanded once. The set also ends the walk, since going left and then
        // right leads back to a widget already seen.
        std::set<UiWidget*> seen;
        std::vector<UiWidget*> todo;
        ui.Navigate(UiDirection::Up);  // shows (or moves) the focus
        if (ui.focused()) todo.push_back(ui.focused());
        while (!todo.empty()) {
            UiWidget* at = todo.back();
            todo.pop_back();
            // insert reports false for a widget already in the set, which may have been queued
            // several times by its neighbours.
            if (!seen.insert(at).second) continue;
            for (UiDirection d :
                 {UiDirection::Up, UiDirection::Down, UiDirection::Left, UiDirection::Right}) {
                // Navigate moves the focus, so it is put back before each direction; otherwise the
                // second step would start from a neighbour.
                ui.SetFocus(at);
                if (ui.Navigate(d) && ui.focused()) todo.push_back(ui.focused());
            }
        }
        return seen;
    };
    // The previous-page button is not asked for, because it is hidden on the first page.
    std::set<UiWidget*> onMap = reachable();
    EXPECT_TRUE(onMap.count(world->btnBack()));
    EXPECT_TRUE(onMap.count(world->btnNextMap()));
    for (const auto& button : world->mapOverview(0)->stageButtons())
        EXPECT_TRUE(onMap.count(button->icon())) << button->stageNameId() << " is reachable, locked or not";

    ui.SetFocus(Stage("1.1")->icon());
    ASSERT_TRUE(ui.Submit());
    Frames(1);
    ASSERT_TRUE(Panel()->isOpen());
    // The same walk again with the panel open. It must stay inside the panel, or a player on a
    // gamepad could press buttons underneath.
    std::set<UiWidget*> onPanel = reachable();
    for (Difficulty d : {N, H, C}) EXPECT_TRUE(onPanel.count(Panel()->difficultyTab(d)));
    EXPECT_TRUE(onPanel.count(Panel()->btnStartEnable()));
    EXPECT_TRUE(onPanel.count(Panel()->btnClose()));
    EXPECT_FALSE(onPanel.count(world->btnBack())) << "the panel keeps the focus to itself";

    // Each press of back removes one layer: first the stage panel, then the world map.
    ASSERT_TRUE(ui.Cancel());
    EXPECT_FALSE(Panel()->isOpen());
    EXPECT_TRUE(world->isShown()) << "the back key closes the panel first";
    ASSERT_TRUE(ui.Cancel());
    EXPECT_FALSE(world->isShown());
}

}  // namespace
}  // namespace zivad::test
