/*
 * Gives a dropped gun its look and its end. Active lets the base class place and wake the object,
 * then turns the record's type into a gun id and shows either that gun's icon or a tinted crate. A
 * pick-up or the end of a wave leads to Deactive, which uses StoreSelf to put the object back for
 * reuse.
 */
#include "game/stage/drops/ItemDropGun.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PoolingController.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"

namespace zivad {

void ItemDropGun::Awake() {
    BaseItemDrop::Awake();
    // One listener for the object's whole life; a stored drop ignores it.
    RegisterListener(this, EventID::CompleteWave, [this](Component*, const EventParam&) { Deactive(); });
}

// The look is chosen anew on each activation, because a pooled object may last have shown another
// gun.
void ItemDropGun::Active(const ItemDropData& itemData, Vec2 position) {
    BaseItemDrop::Active(itemData, position);
    if (auto gunId = ItemDropGunId(itemData.type)) ShowGun(*gunId);
}

void ItemDropGun::ShowGun(int gunId) {
    SpriteRenderer* icon = gunImage.Get();
    // The lookup only tests that the picture can be had; SetPicture then takes it by path, with
    // the id appended.
    const bool hasIcon = icon && GameResourcesUtils::GetGunImage(gunId).ok();
    if (hasIcon) icon->SetPicture(StaticValue::PATH_IMAGE_GUN + std::to_string(gunId));
    if (icon) icon->gameObject()->SetActive(hasIcon);
    // The crate (the drop's own sprite) stands in when there is no icon.
    SpriteRenderer* crate = spr.Get();
    // If one sprite plays both parts, the line below would undo the visibility just set for the
    // icon.
    if (!crate || crate == icon) return;
    crate->gameObject()->SetActive(!hasIcon);
    if (auto color = GunColor(gunId)) crate->color = *color;
}

// An empty result makes ShowGun leave the crate's colour alone.
std::optional<Color> ItemDropGun::GunColor(int gunId) {
    using S = StaticValue;
    switch (gunId) {
        case S::GUN_ID_SPREAD:
            return Color::RGBA8(235, 70, 95);
        case S::GUN_ID_ROCKET_CHASER:
            return Color::RGBA8(150, 155, 165);
        case S::GUN_ID_FAMAS:
            return Color::RGBA8(215, 175, 80);
        case S::GUN_ID_LASER:
            return Color::RGBA8(230, 45, 45);
        case S::GUN_ID_SPLIT:
            return Color::RGBA8(110, 220, 90);
        case S::GUN_ID_FIRE_BALL:
            return Color::RGBA8(250, 140, 30);
        case S::GUN_ID_TESLA:
            return Color::RGBA8(90, 200, 250);
        case S::GUN_ID_KAME_POWER:
            return Color::RGBA8(80, 130, 245);
        case S::GUN_ID_FLAME:
            return Color::RGBA8(250, 95, 25);
        default:
            return std::nullopt;
    }
}

bool ItemDropGun::StoreSelf() {
    PoolingController* pools = PoolingController::Current();
    // With false, Deactive destroys the object instead.
    if (!pools) return false;
    pools->Pool<ItemDropGun>().Store(this);
    return true;
}

}  // namespace zivad
