#pragma once
// A special gun left on the ground: it shows which gun it is (the gun's icon,
// or a crate in the gun's colour when the icon cannot be had) and waits
// until picked up. A survival wave's end takes every one still lying there.
#include <optional>

#include "game/stage/drops/BaseItemDrop.h"

namespace zivad {

class ItemDropGun : public BaseItemDrop {
public:
    // Shows the gun's icon; hidden while the crate stands in for it.
    Ref<SpriteRenderer> gunImage;

    void Awake() override;
    // Also shows the gun of the record's kind; a kind that is no gun keeps
    // the look it has.
    void Active(const ItemDropData& itemData, Vec2 position) override;

    // The crate's colour for a special gun id; nothing for another id.
    static std::optional<Color> GunColor(int gunId);

protected:
    bool StoreSelf() override;
    const char* PickSound() const override { return "sfx_pickup_gun"; }

private:
    void ShowGun(int gunId);
};

}  // namespace zivad
