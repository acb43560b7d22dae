/*
 * Builds one star box as a button with a chest picture and a label, and repaints it from the map's
 * records. A press goes from the button to Claim, which just posts an event carrying the box
 * index; no flag is changed here. The box therefore keeps its look until LoadState is called again
 * with updated progress.
 */
#include "game/menus/worldmap/CampaignBoxReward.h"

#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"

namespace zivad {

CampaignBoxReward* CampaignBoxReward::Create(Transform& parent, int index, Vec2 topLeft) {
    UiButton* button = UiKit::CreateButton(parent, "Box" + std::to_string(index + 1), "", UiKit::PANEL);
    GetRectTransform(*button->gameObject()).Place({0.f, 0.f}, topLeft, SIZE);
    // The chest is the picture: the button only frames it.
    button->SetColors(Color(0.f, 0.f, 0.f, 0.35f), Color(1.f, 1.f, 1.f, 0.25f), Color(0.f, 0.f, 0.f, 0.5f),
                      Color(0.f, 0.f, 0.f, 0.35f));
    auto* self = button->gameObject()->AddComponent<CampaignBoxReward>();
    self->index_ = index;
    self->requireStar_ = STARS_PER_BOX * (index + 1);
    self->button_ = button;

    GameObject* chest = CreateUiObject("Chest", &button->transform());
    GetRectTransform(*chest).Stretch(14.f, 4.f, 14.f, 26.f);
    self->chest_ = chest->AddComponent<ChestPicture>();

    UiLabel* label = UiKit::ButtonLabel(*button);
    GetRectTransform(*label->gameObject()).Place({0.5f, 1.f}, {0.f, -2.f}, {SIZE.x, 26.f});
    label->fontSize = 22.f;
    label->SetText(std::to_string(self->requireStar_) + " STARS");
    self->requireLabel_ = label;

    button->onClick.Connect(self, [self] {
        SoundManager::Instance().PlaySfxClick();
        self->Claim();
    });
    return self;
}

void CampaignBoxReward::LoadState(int currentStar, const std::vector<bool>& progress) {
    requireStar_ = STARS_PER_BOX * (index_ + 1);
    const auto i = static_cast<size_t>(index_);
    const bool opened = i < progress.size() && progress[i];
    // Opened wins over ready. With 16 stars and progress {true}, index 0 shows Opened, index 1
    // needs 16 and shows Ready, and index 2 needs 24 and stays Normal.
    const bool ready = !opened && currentStar >= requireStar_;
    chest_->look = opened ? ChestLook::Opened : ready ? ChestLook::Ready : ChestLook::Normal;
    // Unearned and opened boxes are both switched off here, so the ready state alone decides
    // whether a press can reach Claim.
    button_->SetInteractable(ready);
    requireLabel_->SetText(opened ? "OPENED" : std::to_string(requireStar_) + " STARS");
    requireLabel_->color = ready ? UiKit::TITLE : UiKit::TEXT;
}

void CampaignBoxReward::Claim() {
    PostEvent(this, EventID::ClaimCampaignBox, index_);
}

}  // namespace zivad
