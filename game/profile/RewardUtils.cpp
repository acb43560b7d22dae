/*
 * Gives out rewards by routing each entry to the player record that keeps that kind of thing.
 * Receive walks its own copy of the list and passes each entry by reference to Grant, which
 * switches on the type, fetches the records and tables it needs from GameData through Slot, and
 * returns the record's status. Types that the switch does not handle are tried as guns through
 * GunIdOf. An already owned gun is the one case in which Grant rewrites the entry, so the returned
 * list can differ from the one passed in.
 */
#include "game/profile/RewardUtils.h"

#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticRankData.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerMeleeWeaponData.h"
#include "game/profile/records/PlayerProfile.h"
#include "game/profile/records/PlayerResourcesData.h"

namespace zivad {
namespace {

// Turns a GameData pointer that may be empty into a Result, so a reward granted before its data is
// loaded ends in an error naming the record instead of a null dereference. The raw pointer shares
// no ownership: the GameData slot must keep the object alive while it is used.
template <typename T>
Result<T*> Slot(const std::shared_ptr<T>& slot, const char* what) {
    if (!slot) return MakeError(std::string("rewards: ") + what + " not loaded");
    return slot.get();
}

Status Grant(RewardData& reward) {
    using G = GameData;
    using S = StaticValue;
    auto resources = [] { return Slot(G::playerResources, "player resources"); };
    auto boosters = [](BoosterType type, int32_t n) -> Status {
        auto records = Slot(G::playerBoosters, "player boosters");
        if (!records) return Error{records.error()};
        return (*records)->Receive(type, n);
    };
    switch (reward.type) {
        case RewardType::Coin:
        case RewardType::Gem:
        case RewardType::Stamina:
        case RewardType::Medal:
        case RewardType::TournamentTicket: {
            // These five kinds live in one record, so it is fetched and checked once and the inner
            // switch picks the counter. Its default stands for TournamentTicket, the only label
            // left. A label added to the outer group needs its own inner case, or it would be paid
            // out as tickets.
            auto r = resources();
            if (!r) return Error{r.error()};
            _PlayerResourcesData& res = **r;
            switch (reward.type) {
                case RewardType::Coin: return res.ReceiveCoin(reward.value);
                case RewardType::Gem: return res.ReceiveGem(reward.value);
                case RewardType::Stamina: return res.ReceiveStamina(reward.value);
                case RewardType::Medal: return res.ReceiveMedal(reward.value);
                default: return res.ReceiveTournamentTicket(reward.value);
            }
        }
        case RewardType::Exp: {
            auto profile = Slot(G::playerProfile, "player profile");
            auto ranks = Slot(G::staticRankData, "rank table");
            // Both lookups are checked before ReceiveExp runs, so a missing rank table leaves the
            // profile untouched.
            if (!profile) return Error{profile.error()};
            if (!ranks) return Error{ranks.error()};
            return (*profile)->ReceiveExp(reward.value, **ranks);
        }
        case RewardType::BoosterHp: return boosters(BoosterType::Hp, reward.value);
        case RewardType::BoosterDamage: return boosters(BoosterType::Damage, reward.value);
        case RewardType::BoosterCoinMagnet: return boosters(BoosterType::CoinMagnet, reward.value);
        case RewardType::BoosterSpeed: return boosters(BoosterType::Speed, reward.value);
        case RewardType::BoosterCritical: return boosters(BoosterType::Critical, reward.value);
        case RewardType::GrenadeF1:
        case RewardType::GrenadeTet: {
            auto grenades = Slot(G::playerGrenades, "player grenades");
            auto table = Slot(G::staticGrenadeData, "grenade table");
            if (!grenades) return Error{grenades.error()};
            if (!table) return Error{table.error()};
            // With two labels on this case, anything that is not GrenadeF1 must be GrenadeTet; a
            // third label would need more than this either-or choice.
            const int id = reward.type == RewardType::GrenadeF1 ? S::GRENADE_ID_F1 : S::GRENADE_ID_TET_HOLIDAY;
            return (*grenades)->Receive(id, reward.value, **table);
        }
        case RewardType::MeleeWeaponPan:
        case RewardType::MeleeWeaponGuitar: {
            auto melee = Slot(G::playerMeleeWeapons, "player melee weapons");
            auto table = Slot(G::staticMeleeWeaponData, "melee weapon table");
            if (!melee) return Error{melee.error()};
            if (!table) return Error{table.error()};
            const int id =
                reward.type == RewardType::MeleeWeaponPan ? S::MELEE_WEAPON_ID_PAN : S::MELEE_WEAPON_ID_GUITAR;
            // The entry's value is not passed on here; the id and the table are all this grant
            // uses.
            return (*melee)->ReceiveNewMeleeWeapon(id, **table);
        }
        default: break;
    }
    // Gun types and unknown types both arrive here through the default case, and an empty result
    // from GunIdOf tells them apart.
    const std::optional<int> gunId = RewardUtils::GunIdOf(reward.type);
    if (!gunId) return MakeError("rewards: unknown reward type " + std::to_string(static_cast<int>(reward.type)));
    auto guns = Slot(G::playerGuns, "player guns");
    if (!guns) return Error{guns.error()};
    // For a gun not yet owned the entry stays as it was, and its value plays no part.
    if (!(*guns)->Contains(*gunId)) return (*guns)->ReceiveNewGun(*gunId);
    // Owned already: the entry becomes its gem value (0 when the gun has none).
    int32_t gems = 0;
    // Unlike the tables above, a missing gem value table is no error: gems stays 0 and the grant
    // goes on.
    if (G::gunValueGem)
        if (auto found = G::gunValueGem->find(*gunId); found != G::gunValueGem->end()) gems = found->second;
    // The new entry takes the table's amount, not the old entry's value: a gun listed at 50 gems
    // turns {gun, 1} into {Gem, 50}. The same number then goes to the resources record, which
    // keeps the list and the grant in step.
    reward = RewardData{RewardType::Gem, gems};
    auto r = resources();
    if (!r) return Error{r.error()};
    return (*r)->ReceiveGem(gems);
}

}  // namespace

// Grant relies on this mapping to recognise guns, so a new gun reward type needs a case here or it
// is refused as unknown.
std::optional<int> RewardUtils::GunIdOf(RewardType type) {
    using S = StaticValue;
    switch (type) {
        case RewardType::GunM4: return S::GUN_ID_M4;
        case RewardType::GunSpread: return S::GUN_ID_SPREAD;
        case RewardType::GunScarH: return S::GUN_ID_SCAR_H;
        case RewardType::GunBullpup: return S::GUN_ID_BULLPUP;
        case RewardType::GunKamePower: return S::GUN_ID_KAME_POWER;
        case RewardType::GunSniperRifle: return S::GUN_ID_SNIPER_RIFLE;
        case RewardType::GunTeslaMini: return S::GUN_ID_TESLA_MINI;
        case RewardType::GunLaser: return S::GUN_ID_LASER;
        case RewardType::GunFlame: return S::GUN_ID_FLAME;
        default: return std::nullopt;
    }
}

Result<std::vector<RewardData>> RewardUtils::Receive(std::vector<RewardData> rewards) {
    // The loop variable must be a reference, or the gem entry written by Grant would be lost.
    // Ownership is asked afresh for each gun entry, so an earlier grant can change how a later one
    // is treated.
    for (RewardData& reward : rewards)
        if (auto granted = Grant(reward); !granted) return Error{granted.error()};
    return rewards;
}

}  // namespace zivad
