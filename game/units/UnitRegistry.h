#pragma once
// The stage's units by their scene object, for contacts and area searches
// that find a collider and need its unit: one hash look-up. One per stage
// scene (the stage's game controller forwards its AddUnit/GetUnit/RemoveUnit
// here), and the player's soldier.
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace zivad {

class BaseUnit;

class UnitRegistry : public Component {
public:
    // The stage's registry, made on first use.
    static UnitRegistry& Instance();
    static UnitRegistry* Current();

    void Awake() override;
    void OnDestroy() override;

    // Registers the unit under its own (root) object; a second add replaces.
    void AddUnit(GameObject* object, BaseUnit* unit);
    // The unit of an object, or nullptr (unknown, or its unit is gone).
    BaseUnit* GetUnit(const GameObject* object) const;
    // The unit of a collider's root object: what a contact hit.
    BaseUnit* GetUnitOfRoot(GameObject* object) const;
    void RemoveUnit(const GameObject* object);
    size_t Count() const { return units_.size(); }

    // Switches the components of every registered unit on or off (a paused
    // stage: the soldier's death, the end of a stage). Vehicles are left
    // running: a boat carries on under its rider.
    void SetActiveAllUnits(bool isActive);

    BaseUnit* Player() const { return player_.Get(); }
    void SetPlayer(BaseUnit* player);

private:
    std::unordered_map<const GameObject*, Ref<BaseUnit>> units_;
    Ref<BaseUnit> player_;
    static inline Ref<UnitRegistry> current_;
};

}  // namespace zivad
