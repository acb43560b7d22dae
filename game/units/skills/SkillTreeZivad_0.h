#pragma once
// The playable soldier's tree: eighteen slots, skill ids 0 to 17 in slot
// order (Offense 0-5, Defense 6-11, Utility 12-17); activeBomb,
// createReflectShield and rage are the active ones.
//
// The soldier makes it from the PREFAB_NAME template under itself at
// creation (RegisterPrefab registers it) and calls Init with its id at stage
// start; the combat code reads the slots through CombatFormula.
#include "game/units/skills/BaseSkillTree.h"
#include "game/units/skills/S_ActiveBomb.h"
#include "game/units/skills/S_BonusCoinCollect.h"
#include "game/units/skills/S_BonusExp.h"
#include "game/units/skills/S_BonusItemHealthValue.h"
#include "game/units/skills/S_CreateReflectShield.h"
#include "game/units/skills/S_DecreaseCooldownGrenade.h"
#include "game/units/skills/S_Evade.h"
#include "game/units/skills/S_GrenadeStun.h"
#include "game/units/skills/S_IncreaseDamageToUnitMuchHP.h"
#include "game/units/skills/S_IncreaseHP.h"
#include "game/units/skills/S_IncreaseImmortalDuration.h"
#include "game/units/skills/S_IncreaseMeleeWeaponDamage.h"
#include "game/units/skills/S_IncreaseNormalGunDamage.h"
#include "game/units/skills/S_IncreaseSpecialGunDamage.h"
#include "game/units/skills/S_IncreaseSpeed.h"
#include "game/units/skills/S_Rage.h"
#include "game/units/skills/S_RecoverAtLowHP.h"
#include "game/units/skills/S_ReduceTakenDamage.h"

namespace zivad {

class SkillTreeZivad_0 : public BaseSkillTree {
public:
    static constexpr const char* PREFAB_NAME = "SkillTreeZivad_0";
    static constexpr int SLOT_COUNT = 18;

    // Offense
    Ref<S_IncreaseMeleeWeaponDamage> increaseMeleeWeaponDamage;
    Ref<S_IncreaseNormalGunDamage> increaseNormalGunDamage;
    Ref<S_IncreaseSpecialGunDamage> increaseSpecialGunDamage;
    Ref<S_GrenadeStun> grenadeStun;
    Ref<S_IncreaseDamageToUnitMuchHP> increaseDamageUnitMuchHP;
    Ref<S_ActiveBomb> activeBomb;
    // Defense
    Ref<S_IncreaseImmortalDuration> increaseImmortalDuration;
    Ref<S_IncreaseHP> increaseHP;
    Ref<S_Evade> evade;
    Ref<S_ReduceTakenDamage> reduceDamageTaken;
    Ref<S_RecoverAtLowHP> recoverAtLowHP;
    Ref<S_CreateReflectShield> createReflectShield;
    // Utility
    Ref<S_BonusCoinCollect> bonusCoin;
    Ref<S_BonusExp> bonusExp;
    Ref<S_IncreaseSpeed> increaseSpeed;
    Ref<S_BonusItemHealthValue> bonusItemHealthValue;
    Ref<S_DecreaseCooldownGrenade> decreaseCooldownGrenade;
    Ref<S_Rage> rage;

    // Puts the eighteen skills and the tree on the object, each skill with
    // its slot's id and type, and fills `skills` in slot order.
    static SkillTreeZivad_0* AddTo(GameObject& object);
    // Registers PREFAB_NAME, built by AddTo.
    static void RegisterPrefab();
};

}  // namespace zivad
