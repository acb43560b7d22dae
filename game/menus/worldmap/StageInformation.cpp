/*
 * Runs the modal panel where the player looks at a stage, picks a difficulty and starts the run.
 * Build creates the widgets and hooks up their presses, and it must come before Open, which writes
 * through the references it stores. Open fills in what belongs to the whole stage, and
 * SetInformation redraws what depends on the selected tab. Play checks whether a start is allowed,
 * then StartMission records the choice in GameData and brings up the loading overlay.
 */
#include "game/menus/worldmap/StageInformation.h"

#include <algorithm>

#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/Loading.h"
#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"
#include "game/core/popup/Popup.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/MapUtils.h"
#include "game/profile/records/PlayerTutorialData.h"

namespace zivad {

namespace {

constexpr Vec2 WINDOW_SIZE{900.f, 590.f};
constexpr Vec2 TAB_SIZE{250.f, 72.f};
// Leaves 22 units between tabs. Three tabs span 2 * 272 + 250 = 794 units, which fits the 900-unit
// window.
constexpr float TAB_STEP = 272.f;
constexpr Vec2 CELL_SIZE{124.f, 150.f};
// Five cells span 4 * 146 + 124 = 708 units, inside the 840-unit reward strip.
constexpr float CELL_STEP = 146.f;
constexpr float STAR_SIZE = 48.f;
constexpr Vec2 START_SIZE{300.f, 80.f};

// The names must follow the order of the Difficulty values, because the tab loop uses one index
// both for the name and for the cast. The index has to be 0 to 2.
const char* DifficultyName(int i) {
    static const char* const NAMES[] = {"NORMAL", "HARD", "CRAZY"};
    return NAMES[i];
}

std::string Title(const std::string& stageId) {
    std::string title = StageInformation::FORMAT_TITLE;
    // Swaps the three characters of the mark for the id, so "1.1" gives "STAGE 1.1". FORMAT_TITLE
    // must keep the mark: without it, find returns npos and replace throws.
    title.replace(title.find("{0}"), 3, stageId);
    return title;
}

}  // namespace

StageInformation* StageInformation::Create(Transform* parent, UiLayer layer, int sortOrder) {
    return UiKit::CreateModalPanel<StageInformation>("StageInformationCanvas", parent, layer, sortOrder);
}

StageInformation* StageInformation::Current() {
    StageInformation* panel = current_.Get();
    // A closed panel still exists and is still referenced, so its active state is what decides
    // whether it counts as current.
    return panel && panel->isOpen() ? panel : nullptr;
}

void StageInformation::Build() {
    // The panel built last becomes the one that Current reports.
    current_ = this;
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    UiKit::ModalWindow modal = UiKit::CreateModalWindow(transform(), WINDOW_SIZE, "", 46.f, 20.f);
    Transform& w = *modal.window;
    textStageNameId_ = modal.title;

    UiLabel* mapName = UiKit::CreateLabel(w, "MapName", "", 24.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*mapName->gameObject()).Place({0.5f, 0.f}, {0.f, 78.f}, {WINDOW_SIZE.x - 80.f, 30.f});
    textMapName_ = mapName;

    // Empty star slots with the earned ones over them.
    for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
        // Gives offsets of -58, 0 and 58. The slot and the earned star share the same place, so
        // hiding the star reveals the empty slot.
        const float x = (static_cast<float>(i) - 1.f) * (STAR_SIZE + 10.f);
        GameObject* slot = CreateUiObject("StarSlot" + std::to_string(i), &w);
        GetRectTransform(*slot).Place({0.5f, 0.f}, {x, 112.f}, {STAR_SIZE, STAR_SIZE});
        slot->AddComponent<StarShape>()->lit = false;
        GameObject* star = CreateUiObject("Star" + std::to_string(i), &w);
        GetRectTransform(*star).Place({0.5f, 0.f}, {x, 112.f}, {STAR_SIZE, STAR_SIZE});
        stars_[static_cast<size_t>(i)] = star->AddComponent<StarShape>();
    }

    for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
        const auto d = static_cast<Difficulty>(i);
        UiButton* tab = UiKit::CreateButton(w, std::string("Tab") + DifficultyName(i), DifficultyName(i),
                                            UiKit::NEUTRAL, 30.f);
        GetRectTransform(*tab->gameObject())
            .Place({0.5f, 0.f}, {(static_cast<float>(i) - 1.f) * TAB_STEP, 180.f}, TAB_SIZE);
        tab->selectedLook.color = UiKit::ACCENT;
        // The difficulty is captured by value, so each tab keeps its own after the loop ends.
        // Locked tabs are connected as well, which lets the player view their rewards.
        tab->onClick.Connect(this, [this, d] {
            SoundManager::Instance().PlaySfxClick();
            SelectDifficulty(d);
        });
        tabs_[Index(d)] = tab;

        GameObject* highlight = CreateUiObject("Highlight", &tab->transform());
        // Negative margins make the outline 6 units larger than the tab on each side, so it frames
        // the tab instead of covering its edge.
        GetRectTransform(*highlight).Stretch(-6.f, -6.f, -6.f, -6.f);
        highlights_[Index(d)] = highlight->AddComponent<OutlineShape>();
        highlights_[Index(d)]->color = UiKit::TITLE;
        GameObject* lock = CreateUiObject("Lock", &tab->transform());
        GetRectTransform(*lock).Place({1.f, 0.5f}, {-14.f, 0.f}, {30.f, 36.f});
        locks_[Index(d)] = lock->AddComponent<PadlockShape>();
        GameObject* tick = CreateUiObject("Tick", &tab->transform());
        GetRectTransform(*tick).Place({1.f, 0.5f}, {-12.f, 0.f}, {36.f, 36.f});
        ticks_[Index(d)] = tick->AddComponent<TickShape>();
    }

    UiLabel* heading = UiKit::CreateLabel(w, "RewardHeading", "", 26.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*heading->gameObject()).Place({0.5f, 0.f}, {0.f, 272.f}, {WINDOW_SIZE.x - 80.f, 34.f});
    rewardHeading_ = heading;
    UiPanel* strip = UiKit::CreatePanel(w, "RewardStrip", Color(0.f, 0.f, 0.f, 0.25f), 16.f);
    GetRectTransform(*strip->gameObject()).Place({0.5f, 0.f}, {0.f, 310.f}, {WINDOW_SIZE.x - 60.f, 164.f});
    for (int i = 0; i < REWARD_SLOT_COUNT; ++i) {
        RewardElement* cell =
            RewardElement::Create(strip->gameObject()->transform(), "Reward" + std::to_string(i), CELL_SIZE);
        // All cells start at the centre of the strip; SetInformation spreads out the ones it
        // shows.
        GetRectTransform(*cell->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, CELL_SIZE);
        rewardCells_[static_cast<size_t>(i)] = cell;
    }

    UiButton* start = UiKit::CreateButton(w, "BtnStart", "START", UiKit::CONFIRM, 36.f);
    GetRectTransform(*start->gameObject()).Place({0.5f, 1.f}, {0.f, -24.f}, START_SIZE);
    start->onClick.Connect(this, [this] { Play(); });
    btnStartEnable_ = start;
    // Takes the same place and size as the start button. SetInformation shows exactly one of the
    // two, so the spot is never empty or doubled.
    UiButton* locked = UiKit::CreateButton(w, "BtnStartLocked", "LOCKED", UiKit::NEUTRAL, 36.f);
    GetRectTransform(*locked->gameObject()).Place({0.5f, 1.f}, {0.f, -24.f}, START_SIZE);
    UiKit::SetButtonEnabled(*locked, false);
    btnStartDisable_ = locked;

    UiButton* close = UiKit::CreateButton(w, "BtnClose", "X", UiKit::DECLINE, 32.f);
    GetRectTransform(*close->gameObject()).Place({1.f, 0.f}, {-16.f, 16.f}, {64.f, 64.f});
    close->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        Close();
    });
    btnClose_ = close;
    canvas->SetDefaultFocus(start);
    // Cancelling closes the panel without the click sound that the close button plays.
    canvas->onCancel.Connect(this, [this] { Close(); });
}

void StageInformation::Open(const std::string& stageId) {
    stageId_ = stageId;
    textStageNameId_->SetText(Title(stageId));
    textMapName_->SetText(MapUtils::GetMapName(MapUtils::GetMapType(stageId)));
    // Both values are set directly because SelectDifficulty returns early when the difficulty is
    // unchanged, which would skip the redraw on reopening. They must be set before the lock loop
    // and SetInformation, which read them.
    highestPlayableDifficulty_ = selectingDifficulty_ = MapUtils::GetHighestPlayableDifficulty(stageId);
    for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
        const auto d = static_cast<Difficulty>(i);
        const bool passed = MapUtils::IsStagePassed(stageId, d);
        // Every difficulty above the highest playable one gets a padlock. If that is the middle
        // one, only the third tab is locked.
        locks_[Index(d)]->gameObject()->SetActive(i > static_cast<int>(highestPlayableDifficulty_));
        ticks_[Index(d)]->gameObject()->SetActive(passed);
    }
    const int stars = MapUtils::GetNumberOfStar(stageId);
    for (int i = 0; i < DIFFICULTY_COUNT; ++i)
        stars_[static_cast<size_t>(i)]->gameObject()->SetActive(i < stars);
    // Fills in the tabs, rewards and start button before the panel is made visible, so it does not
    // appear with the previous stage's content.
    SetInformation();
    gameObject()->SetActive(true);
}

void StageInformation::Close() {
    gameObject()->SetActive(false);
}

void StageInformation::SelectDifficulty(Difficulty difficulty) {
    const int i = static_cast<int>(difficulty);
    // The range test protects the arrays indexed by difficulty, and pressing the tab that is
    // already selected redraws nothing.
    if (i < 0 || i >= DIFFICULTY_COUNT || difficulty == selectingDifficulty_) return;
    selectingDifficulty_ = difficulty;
    SetInformation();
}

void StageInformation::SetInformation() {
    for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
        const bool selected = i == static_cast<int>(selectingDifficulty_);
        highlights_[static_cast<size_t>(i)]->gameObject()->SetActive(selected);
        tabs_[static_cast<size_t>(i)]->SetSelected(selected);
    }
    // Passing is judged for the selected difficulty alone, so switching tabs on one stage can
    // change both the heading and the reward list.
    const bool passed = MapUtils::IsStagePassed(stageId_, selectingDifficulty_);
    const std::vector<RewardData> rewards =
        passed ? MapUtils::GetStaticRewards(stageId_, selectingDifficulty_)
               : MapUtils::GetFirstTimeRewards(stageId_, selectingDifficulty_);
    rewardHeading_->SetText(passed ? HEADING_REWARDS : HEADING_FIRST_TIME);
    // The shown slots centred as a row.
    const float shown = static_cast<float>(std::min(rewards.size(), rewardCells_.size()));
    for (size_t i = 0; i < rewardCells_.size(); ++i) {
        RewardElement* cell = rewardCells_[i].Get();
        // Every cell is hidden first, so cells left from a longer list do not linger when the next
        // difficulty has fewer rewards.
        cell->gameObject()->SetActive(false);
        if (i < rewards.size()) {
            cell->gameObject()->SetActive(true);
            cell->SetInformation(rewards[i], false);
            // Centres the row around zero: three rewards land at -146, 0 and 146, two at -73 and
            // 73. The count is capped at the number of cells, so rewards beyond the fifth are not
            // drawn.
            const float x = (static_cast<float>(i) - (shown - 1.f) * 0.5f) * CELL_STEP;
            GetRectTransform(*cell->gameObject()).SetAnchoredPosition({x, 0.f});
        }
    }
    const bool usable = canStart();
    btnStartEnable_->gameObject()->SetActive(usable);
    btnStartDisable_->gameObject()->SetActive(!usable);
}

bool StageInformation::canStart() const {
    // Relies on the Difficulty values rising from easiest to hardest.
    return static_cast<int>(selectingDifficulty_) <= static_cast<int>(highestPlayableDifficulty_);
}

void StageInformation::Play() {
    if (!isOpen() || !canStart()) return;
    // StartMission shows this overlay, so a second press finds it showing and stops here, before
    // currentStage is written again.
    if (Popup::Instance().loading().isShowing()) return;
    GameData::mode = GameMode::Campaign;
    StartMission();
    // Runs after the start has gone through, so a refused press never completes the tutorial step.
    if (GameData::isShowingTutorial && stageId_ == "1.1") {
        PostEvent(this, EventID::CompleteStep, TutorialType::WorldMap);
        FirebaseAnalyticsHelper::LogEventFirstDay("tutorial_start_stage11",
                                                  {FirebaseAnalyticsHelper::SecondsSinceStartup()});
    }
}

void StageInformation::StartMission() {
    // The stage and the target scene are both stored before the overlay is shown, so the choice is
    // in place when loading begins.
    GameData::currentStage = StageData{stageId_, selectingDifficulty_};
    SoundManager::Instance().PlaySfx(SFX_START_MISSION, 0.f);
    Loading::nextScene = SCENE_TO_LOAD;
    Popup::Instance().loading().Show();
}

bool StageInformation::isHighlighted(Difficulty d) const {
    return highlights_[Index(d)]->gameObject()->activeSelf();
}
bool StageInformation::isLocked(Difficulty d) const {
    return locks_[Index(d)]->gameObject()->activeSelf();
}
bool StageInformation::isTicked(Difficulty d) const {
    return ticks_[Index(d)]->gameObject()->activeSelf();
}

int StageInformation::shownStars() const {
    int shown = 0;
    // Counts the earned stars only, not the empty slots behind them. It reads each star's own
    // flag, so the count does not change when the panel is closed.
    for (const auto& star : stars_) shown += star->gameObject()->activeSelf() ? 1 : 0;
    return shown;
}

RewardElement* StageInformation::rewardCell(int index) const {
    // An index outside 0 to 4 gives nullptr, which isRewardCellShown reports as not shown.
    return index >= 0 && index < REWARD_SLOT_COUNT ? rewardCells_[static_cast<size_t>(index)].Get() : nullptr;
}

bool StageInformation::isRewardCellShown(int index) const {
    RewardElement* cell = rewardCell(index);
    return cell && cell->gameObject()->activeSelf();
}

}  // namespace zivad
