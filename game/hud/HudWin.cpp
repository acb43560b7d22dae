/*
 * Builds and runs the screen shown after a won stage. Create lays everything out once and leaves
 * it hidden; Open fills in the rewards, quests and difficulty and starts the star sequence, which
 * Update then plays frame by frame. A finished rewarded advert grants the rewards again, once per
 * screen. Two flags keep the buttons apart: a pending advert blocks every way out, and the first
 * way out taken blocks the others and the advert.
 */
#include "game/hud/HudWin.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"
#include "game/core/popup/RewardElement.h"
#include "game/hud/ResultScreens.h"
#include "game/hud/StarAnimationEvent.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapChooser.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/RewardUtils.h"
#include "game/stage/quests/QuestController.h"

namespace zivad {
namespace {

namespace RS = ResultScreens;

constexpr Vec2 WINDOW{880.f, 660.f};
constexpr float STAR_Y = 192.f;
constexpr float STAR_STEP = 124.f;
constexpr float STAR_SIZE = 112.f;
constexpr Vec2 CELL{100.f, 110.f};
constexpr float CELL_GAP = 16.f;
constexpr Color STAR_GOLD{1.f, 0.8f, 0.18f, 1.f};
constexpr Color STAR_EMPTY{0.25f, 0.28f, 0.35f, 1.f};
constexpr Color QUEST_BACK{0.08f, 0.09f, 0.13f, 1.f};
constexpr Color TICK{0.36f, 0.86f, 0.4f, 1.f};
constexpr const char* STAR = "\u2605";
constexpr const char* DIFFICULTY_NAMES[] = {"NORMAL", "HARD", "CRAZY"};
constexpr Color DIFFICULTY_COLORS[] = {
    {0.24f, 0.64f, 0.32f, 1.f}, {0.9f, 0.55f, 0.14f, 1.f}, {0.82f, 0.2f, 0.2f, 1.f}};

// Turns the stage's difficulty into an index from 0, used both to pick the badge and to count the
// stars. The clamp keeps an unexpected value inside the star array.
int PlayedDifficulty() {
    return std::clamp(static_cast<int>(GameData::currentStage.difficulty), 0, HudWin::STAR_COUNT - 1);
}

// A reference that no longer yields an object is skipped, so callers need not check first.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void LogTutorialClick(const char* event) {
    if (GameData::isInTutorial)
        FirebaseAnalyticsHelper::LogEventFirstDay(event, {FirebaseAnalyticsHelper::SecondsSinceStartup()});
}

// The stars stand in an arc: the middle one higher.
Vec2 StarPlace(int i) {
    // Gives (-124, 192), (0, 178) and (124, 192) for i = 0, 1 and 2. Y grows downwards here, so
    // the smaller value lifts the middle star.
    return {STAR_STEP * static_cast<float>(i - 1), STAR_Y - (i == 1 ? 14.f : 0.f)};
}

UiLabel* CreateStarLabel(Transform& parent, const std::string& name, Color color, int i) {
    UiLabel* label = UiKit::CreateLabel(parent, name, STAR, STAR_SIZE, UiAlign::Center, color);
    label->horizontalOverflow = UiHorizontalOverflow::Overflow;
    label->raycastTarget = false;
    RectTransform& rect = GetRectTransform(*label->gameObject());
    // The anchor is the middle of the row's top edge, but the pivot is the star's own centre, so
    // Update's scaling shrinks it around its middle and not towards a corner.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {STAR_SIZE + 20.f, STAR_SIZE + 20.f};
    rect.SetAnchoredPosition(StarPlace(i));
    return label;
}

}  // namespace

HudWin* HudWin::Create(Transform& parent) {
    GameObject* object = CreateUiObject("HudWin", &parent);
    GetRectTransform(*object).Stretch();
    auto* win = object->AddComponent<HudWin>();
    win->Build();
    // Set only after Build, so Current never hands out a screen without its parts. A later Create
    // replaces the earlier screen here.
    current_ = win;
    return win;
}

// A screen already marked for destruction counts as none, so callers do not start work on one that
// is about to go.
HudWin* HudWin::Current() {
    HudWin* win = current_.Get();
    return win && !win->isPendingDestroy() ? win : nullptr;
}

void HudWin::Build() {
    // Above the HUD, below the pop-ups (the reward dialog, the rate prompt).
    Canvas* canvas = UiKit::CreateCanvas("WinCanvas", &transform(), UiLayer::Menus, 20, true);
    canvas_ = canvas->gameObject();
    UiLabel* title = nullptr;
    UiLabel* stage = nullptr;
    Transform& w = RS::CreateWindow(canvas->transform(), WINDOW, "STAGE CLEAR", UiKit::TITLE, &title, &stage);
    title_ = title;
    stageName_ = stage;

    // All the badges sit on the same spot in the corner; SetIconDifficulty leaves just the played
    // one visible.
    for (int d = 0; d < 3; ++d) {
        UiPanel* badge =
            UiKit::CreatePanel(w, std::string("Icon") + DIFFICULTY_NAMES[d], DIFFICULTY_COLORS[d], 12.f);
        badge->raycastTarget = false;
        GetRectTransform(*badge->gameObject()).Place({1.f, 0.f}, {-26.f, 30.f}, {150.f, 46.f});
        UiLabel* name = UiKit::CreateLabel(badge->transform(), "Name", DIFFICULTY_NAMES[d], 28.f);
        GetRectTransform(*name->gameObject()).Stretch();
        icons_[static_cast<size_t>(d)] = badge->gameObject();
    }

    GameObject* row = CreateUiObject("Stars", &w);
    GetRectTransform(*row).Stretch();
    starEvents_ = row->AddComponent<StarAnimationEvent>();
    // The empty slots are made before the gold stars and share their places, so each gold star
    // draws over its slot when it lands. Merging the two loops would change the sibling order.
    for (int i = 0; i < STAR_COUNT; ++i)
        CreateStarLabel(row->transform(), "Slot" + std::to_string(i + 1), STAR_EMPTY, i);
    for (int i = 0; i < STAR_COUNT; ++i) {
        UiLabel* star = CreateStarLabel(row->transform(), "Star" + std::to_string(i + 1), STAR_GOLD, i);
        star->gameObject()->SetActive(false);
        stars_[static_cast<size_t>(i)] = star->gameObject();
    }

    UiPanel* quests = UiKit::CreatePanel(w, "Quests", QUEST_BACK, 14.f);
    quests->raycastTarget = false;
    GetRectTransform(*quests->gameObject()).Place({0.5f, 0.f}, {0.f, 268.f}, {800.f, 128.f});
    questPanel_ = quests->gameObject();
    for (int i = 0; i < QUEST_LINE_COUNT; ++i) {
        GameObject* line = CreateUiObject("Quest" + std::to_string(i + 1), &quests->transform());
        // Lines start at 6, 46 and 86. The third ends at 124, just inside the panel's height of
        // 128, so a fourth would need a taller panel.
        GetRectTransform(*line).Place({0.f, 0.f}, {0.f, 6.f + 40.f * static_cast<float>(i)}, {800.f, 38.f});
        Transform& l = line->transform();
        UiPanel* box = UiKit::CreatePanel(l, "Box", UiKit::NEUTRAL, 6.f);
        box->raycastTarget = false;
        GetRectTransform(*box->gameObject()).Place({0.f, 0.5f}, {18.f, 0.f}, {30.f, 30.f});
        // The tick is a child of the box, so hiding it for an unfinished quest leaves an empty box
        // in place.
        UiLabel* tick = UiKit::CreateLabel(box->transform(), "Tick", "\u2714", 28.f, UiAlign::Center, TICK);
        GetRectTransform(*tick->gameObject()).Stretch();
        UiLabel* text = UiKit::CreateLabel(l, "Description", "", 28.f, UiAlign::Left, UiKit::TEXT);
        // The description spans x 64 to 624 and the progress text 630 to 780, so a long
        // description is cut with dots before it reaches the figures.
        text->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
        GetRectTransform(*text->gameObject()).Place({0.f, 0.5f}, {64.f, 0.f}, {560.f, 36.f});
        UiLabel* progress = UiKit::CreateLabel(l, "Progress", "", 28.f, UiAlign::Right, UiKit::TITLE);
        GetRectTransform(*progress->gameObject()).Place({1.f, 0.5f}, {-20.f, 0.f}, {150.f, 36.f});
        questLines_[static_cast<size_t>(i)] = line;
        questTicks_[static_cast<size_t>(i)] = tick->gameObject();
        questTexts_[static_cast<size_t>(i)] = text;
        questProgress_[static_cast<size_t>(i)] = progress;
    }

    GameObject* cells = CreateUiObject("Rewards", &w);
    GetRectTransform(*cells).Place({0.5f, 0.f}, {0.f, 410.f}, {800.f, CELL.y});
    for (int i = 0; i < REWARD_CELL_COUNT; ++i) {
        RewardElement* cell = RewardElement::Create(cells->transform(), "Cell" + std::to_string(i + 1), CELL);
        // Every cell starts in the centre of the row; ShowRewards spreads them once it knows how
        // many are used.
        GetRectTransform(*cell->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, CELL);
        cell->gameObject()->SetActive(false);
        cells_[static_cast<size_t>(i)] = cell;
    }

    btnWatchAds_ = RS::CreateButton(w, "BtnWatchAds", "WATCH AD: x2 REWARDS", UiKit::ACCENT, {0.f, 556.f},
                                    {400.f, 54.f}, 28.f);
    btnWatchAds_->gameObject()->SetActive(false);
    // Four across the window's foot, the way on to the right.
    const Vec2 size{200.f, 64.f};
    // With a step of 210 the centres fall at -315, -105, 105 and 315. The outer edges reach 415,
    // inside the window's half width of 440.
    const float step = size.x + 10.f;
    const char* names[] = {"BtnHome", "BtnRetry", "BtnSelectStage", "BtnNextStage"};
    const char* texts[] = {"HOME", "RETRY", "STAGES", "NEXT STAGE"};
    Ref<UiButton>* slots[] = {&btnHome_, &btnRetry_, &btnSelectStage_, &btnNextStage_};
    for (int i = 0; i < 4; ++i)
        *slots[i] = RS::CreateButton(w, names[i], texts[i], i == 3 ? UiKit::CONFIRM : UiKit::NEUTRAL,
                                     {step * (static_cast<float>(i) - 1.5f), 620.f}, size, 27.f);
    // Hangs on the home button, so it must come after the loop that fills the button references.
    notification_ = RS::CreateNotificationDot(*btnHome_.Get());
    btnWatchAds_->onClick.Connect(this, [this] { WatchAdsX2Reward(); });
    btnHome_->onClick.Connect(this, [this] { BackToMainMenu(); });
    btnRetry_->onClick.Connect(this, [this] { Retry(); });
    btnSelectStage_->onClick.Connect(this, [this] { SelectStage(); });
    btnNextStage_->onClick.Connect(this, [this] { NextStage(); });
    canvas->SetDefaultFocus(btnNextStage_.Get());
    // Only the canvas is switched off, not the object that carries this component, so Update
    // checks isOpen_ for itself.
    canvas->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- opening

void HudWin::Open(const std::vector<RewardData>& rewards) {
    // Kept as a member because ShowRewards reads it below and OnAdvertResult grants the same list
    // again later. It must be set before ShowRewards.
    winRewards = rewards;
    isOpen_ = true;
    canvas_->SetActive(true);
    if (UiLabel* stage = stageName_.Get()) stage->SetText(RS::StageLine());
    SetStar();
    SetIconDifficulty();
    SetNotification();
    ShowRewards();
    ShowQuests();
    ShowButtons(true);
    RS::ShowIngameControls(false);
    SoundManager::Instance().PlaySfx(SFX_TEXT_TYPING);
    // When drawAdvertChance is set it supplies the number in place of the random draw, which makes
    // the offer predictable.
    const int draw = drawAdvertChance ? drawAdvertChance() : Random::Game().Range(1, 100);
    if (UiButton* advert = btnWatchAds_.Get()) {
        // The offer needs both a reward not yet doubled and a draw that IsAdvertOffered accepts.
        // Otherwise the button stays hidden, and WatchAdsX2Reward then refuses to run.
        advert->gameObject()->SetActive(!isRewardDoubled_ && IsAdvertOffered(draw));
        advert->SetInteractable(true);
    }
    if (GameData::mode == GameMode::Campaign)
        FirebaseAnalyticsHelper::LogEventFirstDay("firstday_win_" + GameData::currentStage.id,
                                                  {FirebaseAnalyticsHelper::SecondsSinceStartup()});
}

void HudWin::SetStar() {
    // The stars come in one by one from Update; until then only the slots show.
    const int played = PlayedDifficulty();
    // Index 0 earns one star and index 2 earns three. Update stops once starsLanded_ reaches this
    // number.
    starsToLand_ = played + 1;
    starsLanded_ = 0;
    starClock_ = 0.f;
    for (int i = 0; i < STAR_COUNT; ++i) {
        GameObject* star = stars_[static_cast<size_t>(i)].Get();
        if (!star) continue;
        star->SetActive(false);
        star->transform().SetLocalScale({1.f, 1.f});
    }
}

void HudWin::SetIconDifficulty() {
    const int played = PlayedDifficulty();
    for (int d = 0; d < 3; ++d) SetActive(icons_[static_cast<size_t>(d)], d == played);
}

void HudWin::SetNotification() {
    SetActive(notification_, ResultHooks::HasSomethingToClaim());
}

void HudWin::ShowRewards() {
    // Rewards beyond the last cell are not drawn, but they stay in winRewards and are still
    // granted with the doubled reward.
    const int shown = std::min(static_cast<int>(winRewards.size()), REWARD_CELL_COUNT);
    // Three cells take 3 * 100 + 2 * 16 = 332 units. The max stops an empty list from counting a
    // negative gap.
    const float rowWidth =
        static_cast<float>(shown) * CELL.x + static_cast<float>(std::max(shown - 1, 0)) * CELL_GAP;
    for (int i = 0; i < REWARD_CELL_COUNT; ++i) {
        RewardElement* cell = cells_[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        const bool used = i < shown;
        cell->gameObject()->SetActive(used);
        if (!used) continue;
        cell->SetInformation(winRewards[static_cast<size_t>(i)], false);
        // Centres the row on its parent: for three cells the centres are -116, 0 and 116, and a
        // single cell lands on 0.
        const float x = -rowWidth * 0.5f + CELL.x * 0.5f + static_cast<float>(i) * (CELL.x + CELL_GAP);
        GetRectTransform(*cell->gameObject()).SetAnchoredPosition({x, 0.f});
    }
}

void HudWin::ShowQuests() {
    QuestController* quests = QuestController::Current();
    // Without a quest controller the count is 0, which hides the panel and every line. The loop's
    // continue then also keeps the null pointer from being used.
    const int count = quests ? std::min(quests->QuestCount(), QUEST_LINE_COUNT) : 0;
    SetActive(questPanel_, count > 0);
    for (int i = 0; i < QUEST_LINE_COUNT; ++i) {
        const auto at = static_cast<size_t>(i);
        SetActive(questLines_[at], i < count);
        if (i >= count) continue;
        // The win's own record of the set, read when the stage was won.
        const bool done = quests->IsResultCompleted(i);
        if (UiLabel* text = questTexts_[at].Get()) text->SetText(quests->GetDescription(i));
        if (UiLabel* progress = questProgress_[at].Get()) progress->SetText(quests->GetProgress(i));
        SetActive(questTicks_[at], done);
    }
}

// Covers just the four ways out. The advert button is left alone because its visibility follows
// the offer, not these.
void HudWin::ShowButtons(bool isShow) {
    for (const Ref<UiButton>& button : {btnRetry_, btnHome_, btnNextStage_, btnSelectStage_})
        if (UiButton* b = button.Get()) b->gameObject()->SetActive(isShow);
}

void HudWin::Update() {
    if (!isOpen_ || starsLanded_ >= starsToLand_) return;
    // Real time: the stage's clock may be held behind the screen.
    starClock_ += Time::unscaledDeltaTime();
    // Starts at the first star that has not landed and breaks at the first one still waiting or
    // moving, so stars land strictly in order. After a long frame, several can land in one call.
    for (int i = starsLanded_; i < starsToLand_; ++i) {
        GameObject* star = stars_[static_cast<size_t>(i)].Get();
        if (!star) break;
        const float begins = STAR_FIRST_DELAY + STAR_INTERVAL * static_cast<float>(i);
        if (starClock_ < begins) break;
        // Capped at 1 so that a late frame cannot carry the scale past its final size.
        const float t = std::min((starClock_ - begins) / STAR_LAND_TIME, 1.f);
        star->SetActive(true);
        // Squaring t makes the star start slowly and speed up into its slot: at t = 0.5 it has
        // covered only a quarter of the change from STAR_START_SCALE to 1.
        const float scale = STAR_START_SCALE + (1.f - STAR_START_SCALE) * t * t;
        star->transform().SetLocalScale({scale, scale});
        if (t < 1.f) break;
        // The count goes up before the event fires and the next pass starts from it, so each
        // landing is reported once.
        starsLanded_ = i + 1;
        if (StarAnimationEvent* events = starEvents_.Get()) events->StarAnimationFinish(i);
    }
}

// ---------------------------------------------------------------- the doubled reward

void HudWin::WatchAdsX2Reward() {
    if (!isOpen_ || isRewardDoubled_ || isWatchingAdvert_ || isLeaving_) return;
    UiButton* advert = btnWatchAds_.Get();
    // The tap is honoured only while the offer is showing, so a call made in any other way cannot
    // start an advert that was never offered.
    if (!advert || !advert->gameObject()->activeSelf()) return;
    SoundManager::Instance().PlaySfxClick();
    advert->SetInteractable(false);
    // Must be set before the request below: OnAdvertResult drops any answer that arrives while
    // this is false, including one given straight away inside the call.
    isWatchingAdvert_ = true;
    // No way out while the advert plays: its answer must find the screen.
    ShowButtons(false);
    // The answer may come after the screen has gone, so the callback holds a Ref and does nothing
    // when it yields null, where a captured this would dangle.
    Ref<HudWin> self(this);
    auto answer = [self](ShowResult result) {
        if (HudWin* win = self.Get()) win->OnAdvertResult(result);
    };
    // When showRewardedAd is set it takes the place of the advert controller; both receive the
    // same callback.
    if (showRewardedAd)
        showRewardedAd(answer);
    else
        IronSrcAdController::Instance().ShowRewardedVideoAd(answer);
}

void HudWin::OnAdvertResult(ShowResult result) {
    // One answer per request; a late or repeated one pays nothing.
    if (!isWatchingAdvert_) return;
    isWatchingAdvert_ = false;
    ShowButtons(true);
    UiButton* advert = btnWatchAds_.Get();
    // Any result but Finished pays nothing and gives the button back, so the player can try again.
    // The ways out have already returned by then.
    if (result != ShowResult::Finished || isRewardDoubled_) {
        if (advert) advert->SetInteractable(true);
        return;
    }
    // Set before the event is posted and the rewards are granted, so a listener that calls back
    // into this screen cannot start a second payout.
    isRewardDoubled_ = true;
    PostEvent(this, EventID::ViewAdsx2CoinEndGame, true);
    if (advert) advert->gameObject()->SetActive(false);
    // Starts as the plain list and is replaced by what Receive returns, so after a successful
    // grant the dialog shows what was actually handed over.
    std::vector<RewardData> received = winRewards;
    if (Result<std::vector<RewardData>> granted = RewardUtils::Receive(winRewards))
        received = std::move(granted).value();
    else
        DebugCustom::LogError("the doubled rewards could not be granted: " + granted.error());
    // The dialog plays the reward sound itself.
    Popup::Instance().ShowReward(received);
    FirebaseAnalyticsHelper::LogEvent("N_ViewAdsX2Reward");
}

// ---------------------------------------------------------------- the ways on

bool HudWin::BeginLeaving() {
    if (!isOpen_ || isLeaving_ || isWatchingAdvert_) return false;
    isLeaving_ = true;
    return true;
}

void HudWin::NextStage() {
    if (!BeginLeaving()) return;
    SoundManager::Instance().PlaySfxClick();
    // Both targets are static, so they outlast this screen. They are set before GoToMenu so that
    // they are in place when the change of scene begins.
    MainMenu::navigation = MainMenuNavigation::OpenWorldMap;
    MapChooser::navigation = WorldMapNavigation::NextStageFromGame;
    LogTutorialClick("tutorial_battle_result_next_click");
    RS::GoToMenu();
}

void HudWin::SelectStage() {
    if (!BeginLeaving()) return;
    SoundManager::Instance().PlaySfxClick();
    MainMenu::navigation = MainMenuNavigation::OpenWorldMap;
    // Written out even though it asks for nothing special, so a NextStageFromGame left from an
    // earlier win does not carry over.
    MapChooser::navigation = WorldMapNavigation::None;
    RS::GoToMenu();
}

// Home and retry set no navigation target: both statics keep whatever value they had. Only the two
// ways through the world map write them.
void HudWin::BackToMainMenu() {
    if (!BeginLeaving()) return;
    SoundManager::Instance().PlaySfxClick();
    LogTutorialClick("tutorial_battle_result_home_click");
    RS::GoToMenu();
}

void HudWin::Retry() {
    if (!BeginLeaving()) return;
    LogTutorialClick("tutorial_battle_result_retry_click");
    RS::GoToRetry();
}

}  // namespace zivad
