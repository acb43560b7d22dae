#pragma once
// Small units for the combat and skill suites: a unit that records the stuns
// it is given, and the playable soldier's skill tree with chosen levels.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/BootTestSupport.h"
#include "game/units/BaseUnit.h"
#include "game/units/skills/SkillTreeZivad_0.h"

namespace zivad::test {

class StunRecordingUnit : public BaseUnit {
public:
    void GetStun(float duration) override { stuns.push_back(duration); }
    std::vector<float> stuns;
};

class CombatUnitsTest : public GameTest {
protected:
    ~CombatUnitsTest() override { Random::Game().Seed(1); }

    StunRecordingUnit* MakeUnit(const char* name = "unit", float hp = 100.f, float maxHp = 100.f) {
        auto* unit = GameObject::Create(name)->AddComponent<StunRecordingUnit>();
        unit->stats.hp = hp;
        unit->stats.maxHp = maxHp;
        return unit;
    }

    // A tree whose skills are all unlearnt, on its own object.
    SkillTreeZivad_0* MakeTree() { return SkillTreeZivad_0::AddTo(*GameObject::Create("skills")); }

    // Sets one slot's level and value by hand, as SetSkillInfo would.
    static void Learn(BaseSkill* skill, float value, int level = 1) {
        skill->level = level;
        skill->value = value;
    }
};

}  // namespace zivad::test
