/*
 * Shows one stage as a round button and turns a press into an event. Create builds the child
 * objects once, and Load then sets lock, stars, pointer and colours together from the campaign
 * records, so it has to run again whenever progress changes. SelectStage trusts the isLock_ value
 * stored by the last Load, and that value starts as locked, so a button that was never loaded
 * opens nothing.
 */
#include "game/menus/worldmap/StageButton.h"

#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"
#include "game/profile/MapUtils.h"

namespace zivad {

namespace {

constexpr Color LOCKED{0.36f, 0.37f, 0.4f, 1.f};
constexpr float STAR_SIZE = 26.f;

// Scales the colour channels and leaves alpha alone. Brightening can overshoot, so each channel is
// capped: 0.86 * 1.25 = 1.075 becomes 1.
Color Shade(Color c, float factor) {
    return {std::min(1.f, c.r * factor), std::min(1.f, c.g * factor), std::min(1.f, c.b * factor), c.a};
}

}  // namespace

bool StageButton::IsUnlocked(const std::string& stageId, const std::string& currentProgressStageId) {
    const auto stage = MapUtils::ParseStageId(stageId);
    if (!stage) return false;
    if (MapUtils::IsStagePassed(stageId, Difficulty::Normal) || stageId == currentProgressStageId)
        return true;
    const auto current = MapUtils::ParseStageId(currentProgressStageId);
    // Only the map is compared. With the reached stage on map 2, every stage of map 1 is open,
    // while a later, unpassed stage on map 2 stays shut.
    return current && stage->map < current->map;
}

StageButton* StageButton::Create(Transform& parent, const std::string& stageId, Vec2 centre, MapType map) {
    GameObject* object = CreateUiObject("Stage_" + stageId, &parent);
    // Turns the centre into a top-left corner: (160, 540) becomes (116, 496) for a size of 88.
    GetRectTransform(*object).Place({0.f, 0.f}, {centre.x - SIZE * 0.5f, centre.y - SIZE * 0.5f},
                                    {SIZE, SIZE});
    auto* self = object->AddComponent<StageButton>();
    self->stageNameId_ = stageId;
    self->map_ = map;

    UiButton* icon = UiKit::CreateButton(object->transform(), "Icon", "", LOCKED, 26.f);
    icon->cornerRadius = SIZE * 0.5f;
    GetRectTransform(*icon->gameObject()).Stretch();
    icon->onClick.Connect(self, [self] { self->SelectStage(); });
    self->icon_ = icon;
    self->textStageName_ = UiKit::ButtonLabel(*icon);

    GameObject* lock = CreateUiObject("Lock", &icon->transform());
    GetRectTransform(*lock).Place({1.f, 0.f}, {6.f, -6.f}, {32.f, 36.f});
    self->lock_ = lock->AddComponent<PadlockShape>();

    GameObject* focus = CreateUiObject("Focus", &object->transform());
    GetRectTransform(*focus).Place({0.5f, 0.f}, {0.f, -46.f}, {40.f, 34.f});
    self->focus_ = focus->AddComponent<FocusPointerShape>();

    for (int i = 0; i < STAR_COUNT; ++i) {
        GameObject* star = CreateUiObject("Star" + std::to_string(i), &object->transform());
        // Gives offsets of -28, 0 and 28, which leaves 2 units between neighbouring stars.
        const float x = (static_cast<float>(i) - 1.f) * (STAR_SIZE + 2.f);
        // The middle star sits a little lower, along the button's curve.
        const float y = i == 1 ? 8.f : 0.f;
        GetRectTransform(*star).Place({0.5f, 1.f}, {x, STAR_SIZE + y - 6.f}, {STAR_SIZE, STAR_SIZE});
        self->stars_[static_cast<size_t>(i)] = star->AddComponent<StarShape>();
    }
    return self;
}

void StageButton::Load() {
    textStageName_->SetText(stageNameId_);
    const std::string current = MapUtils::GetCurrentProgressStageId();
    const bool passed = MapUtils::IsStagePassed(stageNameId_, Difficulty::Normal);
    isLock_ = !IsUnlocked(stageNameId_, current);
    // Stars are looked up only once Normal is passed; before that the row is empty.
    ActiveStars(passed ? MapUtils::GetNumberOfStar(stageNameId_) : 0);
    focus_->gameObject()->SetActive(stageNameId_ == current);
    lock_->gameObject()->SetActive(isLock_);
    const Color color = isLock_ ? LOCKED : WorldMapArt::MapAccent(map_);
    // A locked stage gets the lighter and darker shades too, because it still reacts to a press.
    icon_->SetColors(color, Shade(color, 1.25f), Shade(color, 0.75f), LOCKED);
    textStageName_->color = isLock_ ? UiKit::TEXT_DIM : UiKit::TEXT;
}

void StageButton::SelectStage() {
    SoundManager::Instance().PlaySfxClick();
    if (isLock_) return;
    PostEvent(this, EventID::ClickStageOnWorldMap, stageNameId_);
    // Posted after the click event, and never for a locked stage because of the return above.
    if (GameData::isShowingTutorial && stageNameId_ == "1.1") PostEvent(this, EventID::SubStepSelectStage);
}

void StageButton::ActiveStars(int number) {
    // With number = 2, stars 0 and 1 light up. Zero or less clears the row, and anything above
    // three lights all of it.
    for (int i = 0; i < STAR_COUNT; ++i) stars_[static_cast<size_t>(i)]->lit = i < number;
}

bool StageButton::isFocused() const {
    // The pointer object's active flag is the only record of focus; Load sets it.
    return focus_->gameObject()->activeSelf();
}

int StageButton::litStars() const {
    int lit = 0;
    for (const auto& star : stars_) lit += star->lit ? 1 : 0;
    return lit;
}

}  // namespace zivad
