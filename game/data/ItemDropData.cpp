/*
 * Maps drop kinds to gun ids and reads one drop entry from JSON, checking its numbers as it goes.
 */
#include "game/data/ItemDropData.h"

namespace zivad {

std::optional<int> ItemDropGunId(ItemDropType type) {
    switch (type) {
        case ItemDropType::GunSpread:
            return 100;
        case ItemDropType::GunRocketChaser:
            return 101;
        case ItemDropType::GunFamas:
            return 102;
        case ItemDropType::GunLaser:
            return 103;
        case ItemDropType::GunSplit:
            return 104;
        case ItemDropType::GunFireBall:
            return 105;
        case ItemDropType::GunTesla:
            return 106;
        case ItemDropType::GunKamePower:
            return 107;
        case ItemDropType::GunFlame:
            return 108;
        case ItemDropType::Health:
        case ItemDropType::Ammo:
        case ItemDropType::Coin:
            break;
    }
    return std::nullopt;
}

Result<ItemDropData> JsonReader<ItemDropData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    ItemDropData item;
    in.Field("type", item.type);
    in.Field("value", item.value);
    in.Field("dropRate", item.dropRate);
    // A member that could not be read keeps its default of 0, which passes both range checks, so
    // it adds no second complaint.
    if (item.value < 0.f) in.Fail("value", "must not be negative");
    // Both ends are allowed: 0 and 100 pass, 100.5 is refused. The scale is percent, so 0.5 means
    // half a percent and not an even chance.
    if (item.dropRate < 0.f || item.dropRate > 100.f) in.Fail("dropRate", "must be a percent in 0..100");
    return in.Finish(item);
}

}  // namespace zivad
