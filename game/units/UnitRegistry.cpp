/*
 * Keeps a hash map from scene object to unit, plus a separate reference to the player. Entries
 * hold Refs, so a look-up can find an entry and still return nullptr when its unit is gone.
 */
#include "game/units/UnitRegistry.h"

#include <vector>

#include "game/core/Singleton.h"
#include "game/units/BaseUnit.h"

namespace zivad {

UnitRegistry& UnitRegistry::Instance() { return Singleton<UnitRegistry>::Instance(); }
UnitRegistry* UnitRegistry::Current() { return current_.Get(); }

void UnitRegistry::Awake() {
    current_ = this;
    Singleton<UnitRegistry>::Hold(this);
}

void UnitRegistry::OnDestroy() {
    // Only the registry that is still current clears the pointer; one that has since taken over in
    // Awake is left in place.
    if (current_.Get() == this) current_.Reset();
}

void UnitRegistry::AddUnit(GameObject* object, BaseUnit* unit) {
    if (!object || !unit) return;
    units_[object] = Ref<BaseUnit>(unit);
}

BaseUnit* UnitRegistry::GetUnit(const GameObject* object) const {
    auto found = units_.find(object);
    return found == units_.end() ? nullptr : found->second.Get();
}

BaseUnit* UnitRegistry::GetUnitOfRoot(GameObject* object) const {
    if (!object) return nullptr;
    return GetUnit(object->transform().root()->gameObject());
}

void UnitRegistry::RemoveUnit(const GameObject* object) { units_.erase(object); }

void UnitRegistry::SetActiveAllUnits(bool isActive) {
    // A copy: a unit switched on or off may register or leave meanwhile.
    std::vector<Ref<BaseUnit>> units;
    units.reserve(units_.size());
    for (auto& [object, unit] : units_) units.push_back(unit);
    // Each Ref is asked again at its turn, as an earlier switch may have removed the unit. Units
    // registered during the loop are not switched.
    for (Ref<BaseUnit>& unit : units)
        if (BaseUnit* u = unit.Get(); u && !u->IsVehicle()) u->SetEnabled(isActive);
}

void UnitRegistry::SetPlayer(BaseUnit* player) { player_ = player; }

}  // namespace zivad
