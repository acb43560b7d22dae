/*
 * Builds one reward slot and fills it in for a given reward. Create makes the slot with its
 * coloured icon, the caption on the icon and the amount, and keeps references to the three widgets
 * in the element. SetInformation later writes the look of a reward type into those same widgets,
 * so a slot can be filled again for another reward without being rebuilt.
 */
#include "game/core/popup/RewardElement.h"

#include <algorithm>

#include "engine/ui/UiText.h"
#include "game/core/UiKit.h"

namespace zivad {

Color RewardElement::IconColor(RewardType type) {
    switch (type) {
        case RewardType::Coin:
            return {0.98f, 0.78f, 0.2f, 1.f};
        case RewardType::Gem:
            return {0.3f, 0.78f, 1.f, 1.f};
        case RewardType::Exp:
            return {0.42f, 0.85f, 0.4f, 1.f};
        case RewardType::Stamina:
            return {1.f, 0.48f, 0.28f, 1.f};
        case RewardType::Medal:
            return {0.74f, 0.5f, 1.f, 1.f};
        case RewardType::TournamentTicket:
            return {1.f, 0.45f, 0.7f, 1.f};
        case RewardType::BoosterHp:
        case RewardType::BoosterDamage:
        case RewardType::BoosterCoinMagnet:
        case RewardType::BoosterSpeed:
        case RewardType::BoosterCritical:
            return {0.2f, 0.7f, 0.64f, 1.f};
        case RewardType::GrenadeF1:
        case RewardType::GrenadeTet:
            return {0.52f, 0.6f, 0.26f, 1.f};
        case RewardType::MeleeWeaponPan:
        case RewardType::MeleeWeaponGuitar:
            return {0.66f, 0.46f, 0.3f, 1.f};
        default:
            return {0.55f, 0.6f, 0.7f, 1.f};  // guns
    }
}

std::string_view RewardElement::ShortName(RewardType type) {
    switch (type) {
        case RewardType::Coin:
            return "COIN";
        case RewardType::Gem:
            return "GEM";
        case RewardType::Exp:
            return "EXP";
        case RewardType::Stamina:
            return "STAMINA";
        case RewardType::Medal:
            return "MEDAL";
        case RewardType::TournamentTicket:
            return "TICKET";
        case RewardType::BoosterHp:
            return "HP";
        case RewardType::BoosterDamage:
            return "DAMAGE";
        case RewardType::BoosterCoinMagnet:
            return "MAGNET";
        case RewardType::BoosterSpeed:
            return "SPEED";
        case RewardType::BoosterCritical:
            return "CRITICAL";
        case RewardType::GunM4:
            return "M4";
        case RewardType::GunSpread:
            return "SPREAD";
        case RewardType::GunScarH:
            return "SCAR-H";
        case RewardType::GunBullpup:
            return "BULLPUP";
        case RewardType::GunKamePower:
            return "KAME";
        case RewardType::GunSniperRifle:
            return "SNIPER";
        case RewardType::GunTeslaMini:
            return "TESLA";
        case RewardType::GunLaser:
            return "LASER";
        case RewardType::GunFlame:
            return "FLAME";
        case RewardType::GrenadeF1:
            return "F1";
        case RewardType::GrenadeTet:
            return "TET";
        case RewardType::MeleeWeaponPan:
            return "PAN";
        case RewardType::MeleeWeaponGuitar:
            return "GUITAR";
    }
    // Reached by a value that no case above names. The caption then shows a question mark and the
    // slot still works.
    return "?";
}

void RewardElement::SetInformation(const RewardData& data, bool /*isBonus*/) {
    // The three widgets are tested one by one, so a slot that has lost one of them still updates
    // the others.
    if (UiPanel* panel = icon.Get()) panel->color = IconColor(data.type);
    if (UiLabel* caption = iconCaption.Get()) caption->SetText(std::string(ShortName(data.type)));
    if (UiLabel* label = value.Get()) label->SetText(FormatThousands(data.value));
}

RewardElement* RewardElement::Create(Transform& parent, const std::string& name, Vec2 size) {
    GameObject* slot = CreateUiObject(name, &parent);
    GetRectTransform(*slot).sizeDelta = size;
    auto* element = slot->AddComponent<RewardElement>();

    // The icon is a square that leaves 36 units of the height free: 32 for the amount and 4 as a
    // gap. A slot of 120 by 140 gets a side of min(120, 104) = 104, and one of 120 by 200 gets
    // 120. The height has to be above 36, or the side is not positive.
    const float iconSide = std::min(size.x, size.y - 36.f);
    // The coin colour only fills the panel until SetInformation sets the one that belongs to the
    // reward.
    UiPanel* panel =
        UiKit::CreatePanel(slot->transform(), "Icon", IconColor(RewardType::Coin), iconSide * 0.2f);
    GetRectTransform(*panel->gameObject()).Place({0.5f, 0.f}, {0.f, 0.f}, {iconSide, iconSide});
    element->icon = panel;

    UiLabel* caption = UiKit::CreateLabel(panel->gameObject()->transform(), "Caption", "", 18.f,
                                          UiAlign::Center, Color(0.08f, 0.08f, 0.1f, 1.f));
    // A name too long for the icon is cut with an ellipsis to stay inside the square. The amount
    // below does the opposite and may run past the slot's width, since a shortened number would
    // mislead.
    caption->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
    GetRectTransform(*caption->gameObject()).Stretch(4.f, 4.f, 4.f, 4.f);
    element->iconCaption = caption;

    UiLabel* amount = UiKit::CreateLabel(slot->transform(), "Value", "", 24.f, UiAlign::Center);
    amount->horizontalOverflow = UiHorizontalOverflow::Overflow;
    GetRectTransform(*amount->gameObject()).Place({0.5f, 1.f}, {0.f, 0.f}, {size.x, 32.f});
    element->value = amount;
    return element;
}

}  // namespace zivad
