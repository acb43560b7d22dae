/*
 * Adds the skill tree's effects to the base soldier. Passive skills are looked up in the tree
 * whenever a value is asked for, and a missing tree or skill leaves that value unchanged. The
 * timed skills arrive as events: each tests its own ready flag, starts a cool-down on the shared
 * skill button, and runs its effect in a routine that undoes its own changes at the end.
 * AfterHitTaken and OnVictoryStarted pass control to skills at fixed moments of the base soldier's
 * life.
 */
#include "game/soldier/Zivad_0.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/EventDispatcher.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/StageCamera.h"
#include "game/weapons/projectiles/BombSupportSkill.h"

namespace zivad {

// Creates the tree on a child object only if none was assigned beforehand. Init has to come before
// activeSkill is read, because the button shows the icon of whichever skill is active after it;
// without one the button is disabled.
void Zivad_0::Awake() {
    Zivad::Awake();
    if (!skillTree) {
        GameObject* holder = GameObject::Create(SkillTreeZivad_0::PREFAB_NAME, &transform());
        skillTree = SkillTreeZivad_0::AddTo(*holder);
    }
    if (SkillTreeZivad_0* tree = skillTree.Get()) {
        tree->Init(id);
        if (BaseSkill* active = tree->activeSkill.Get()) {
            IngameHud::Current().SetSkillIcon(active->id);
            IngameHud::Current().EnableSkill(true);
        } else {
            IngameHud::Current().EnableSkill(false);
        }
    }
}

void Zivad_0::RegisterLifeListeners() {
    Zivad::RegisterLifeListeners();
    RegisterListener(this, EventID::ActiveReflectShield, [this](Component*, const EventParam&) { ActiveReflectShield(); });
    RegisterListener(this, EventID::ActiveBomb, [this](Component*, const EventParam&) { ActiveBomb(); });
    RegisterListener(this, EventID::ActiveRage, [this](Component*, const EventParam&) { ActiveRage(); });
}

void Zivad_0::OnActiveSkill() {
    if (isDead) return;
    if (SkillTreeZivad_0* tree = skillTree.Get())
        if (BaseSkill* active = tree->activeSkill.Get()) active->Excute();
}

float Zivad_0::GetReviveImmortalDuration() const {
    const SkillTreeZivad_0* tree = skillTree.Get();
    const S_IncreaseImmortalDuration* skill = tree ? tree->increaseImmortalDuration.Get() : nullptr;
    return skill ? skill->ReviveImmortalDuration(defaultReviveImmortalTime) : defaultReviveImmortalTime;
}

float Zivad_0::GrenadeCooldown(float assetCooldown) const {
    const SkillTreeZivad_0* tree = skillTree.Get();
    const S_DecreaseCooldownGrenade* skill = tree ? tree->decreaseCooldownGrenade.Get() : nullptr;
    return skill ? skill->Apply(assetCooldown) : assetCooldown;
}

// Feeds 1 through the skill, so the result is a plain multiplier and 1 means healing items keep
// their own value.
float Zivad_0::ItemHealthFactor() const {
    const SkillTreeZivad_0* tree = skillTree.Get();
    const S_BonusItemHealthValue* skill = tree ? tree->bonusItemHealthValue.Get() : nullptr;
    return skill ? skill->Apply(1.f) : 1.f;
}

// The cool-down is handed over before TryStart so that the skill starts with this soldier's
// setting. The callback holds a Ref and not a bare pointer, since healing may still arrive after
// he has been destroyed.
void Zivad_0::AfterHitTaken() {
    SkillTreeZivad_0* tree = skillTree.Get();
    S_RecoverAtLowHP* regen = tree ? tree->recoverAtLowHP.Get() : nullptr;
    if (!regen || isDead) return;
    regen->cooldown = cooldownRegen;
    Ref<Zivad_0> self = this;
    if (regen->TryStart(*this, [self](float amount) {
            if (Zivad_0* z = self.Get()) z->RestoreHP(amount, false);
        }))
        isReadyRegen = false;
}

void Zivad_0::Renew() {
    Zivad::Renew();
    isReflect = false;
    if (GameObject* effect = effectRage.Get()) effect->SetActive(false);
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetSkin(skinDefault);
}

// Takes a pointer to the ready flag, so one routine serves all three skills. For 60 seconds the
// first step shows a fill of 0 and the text 60, the last a fill of 59/60 and the text 1; then the
// button and the flag come back together.
void Zivad_0::StartCooldown(int seconds, bool Zivad_0::*ready) {
    this->*ready = false;
    IngameHud::Current().EnableSkill(false);
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda and be gone after the first
    // wait.
    StartRoutine([](Zivad_0* self, int length, bool Zivad_0::*flag) -> Routine {
        for (int i = 0; i < length; ++i) {
            IngameHud::Current().SetCooldownSkill(std::clamp(static_cast<float>(i) / static_cast<float>(length), 0.f, 1.f));
            IngameHud::Current().SetTextCooldownSkill(static_cast<float>(length - i));
            co_await WaitForSeconds(1.f);
        }
        IngameHud::Current().EnableSkill(true);
        self->*flag = true;
    }(this, seconds, ready));
}

void Zivad_0::ActiveReflectShield() {
    if (!isReadyReflect || isDead) return;
    const SkillTreeZivad_0* tree = skillTree.Get();
    const S_CreateReflectShield* skill = tree ? tree->createReflectShield.Get() : nullptr;
    // Without the skill the length is 0, so the loop below makes no wait.
    const int seconds = skill ? skill->ShieldSeconds() : 0;
    StartCooldown(cooldownReflect, &Zivad_0::isReadyReflect);
    StartRoutine([](Zivad_0* self, int length) -> Routine {
        self->isReflect = true;
        self->isImmortal = true;
        if (GameObject* effect = self->effectImmortal.Get()) effect->SetActive(true);
        for (int i = 0; i < length; ++i) co_await WaitForSeconds(1.f);
        self->isReflect = false;
        self->isImmortal = false;
        if (GameObject* effect = self->effectImmortal.Get()) effect->SetActive(false);
    }(this, seconds));
}

// Drops one bomb at a random place across the camera's current width, starting above its top edge.
// With no camera edges, no pool or no bomb to take, this drop is simply left out.
void Zivad_0::DropBomb() {
    auto edges = StageCamera::Edges();
    if (!edges) return;
    PoolingController* pools = PoolingController::Current();
    BombSupportSkill* bomb = pools ? pools->Take<BombSupportSkill>(bombPrefab, pools->groupBullet()) : nullptr;
    if (!bomb) return;
    Random& random = Random::Game();
    const Vec2 at{random.Range(edges->left, edges->right), edges->top + S_ActiveBomb::BOMB_DROP_HEIGHT};
    bomb->Active(at, random.Range(S_ActiveBomb::BOMB_DAMAGE_MIN, S_ActiveBomb::BOMB_DAMAGE_MAX),
                 pools->groupBullet());
}

void Zivad_0::ActiveBomb() {
    if (!isReadyBomb || isDead) return;
    const SkillTreeZivad_0* tree = skillTree.Get();
    const S_ActiveBomb* skill = tree ? tree->activeBomb.Get() : nullptr;
    const float v = skill ? skill->value : 0.f;
    StartCooldown(cooldownBomb, &Zivad_0::isReadyBomb);
    StartRoutine([](Zivad_0* self, float t, float interval) -> Routine {
        // The test comes before the subtraction, so a remainder smaller than one share still drops
        // a bomb: a value worth 2.5 shares gives three bombs, and a value of 0 gives none.
        while (t > 0.f) {
            t -= S_ActiveBomb::BOMB_SHARE;
            self->DropBomb();
            co_await WaitForSeconds(interval);
        }
    }(this, v, bombInterval));
}

void Zivad_0::ActiveRage() {
    if (!isReadyRage || isDead) return;
    SkillTreeZivad_0* tree = skillTree.Get();
    S_Rage* skill = tree ? tree->rage.Get() : nullptr;
    // This return stands before StartCooldown, so a missing skill costs no cool-down.
    if (!skill) return;
    StartCooldown(cooldownRage, &Zivad_0::isReadyRage);
    const auto modifiers = skill->Modifiers();
    isRage = true;
    if (GameObject* effect = effectRage.Get()) {
        // Switching off first gives an effect that is still showing a fresh activation.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetSkin(skinRage);
    for (const ModifierData& m : modifiers) AddModifier(m);
    ReloadStats();
    // The routine keeps its own copy of the modifiers, so it removes exactly those that were
    // added. ReloadStats must follow the change both times, or the stats would not reflect it.
    StartRoutine([](Zivad_0* self, std::array<ModifierData, 3> added) -> Routine {
        for (int i = 0; i < S_Rage::MAX_SECONDS && !self->isDead; ++i) co_await WaitForSeconds(1.f);
        self->isRage = false;
        if (GameObject* effect = self->effectRage.Get()) effect->SetActive(false);
        if (SkeletonAnimation* skeleton = self->skeletonAnimation.Get()) skeleton->SetSkin(self->skinDefault);
        for (const ModifierData& m : added) self->RemoveModifier(m);
        self->ReloadStats();
    }(this, modifiers));
}

void Zivad_0::OnVictoryStarted() {
    const SkillTreeZivad_0* tree = skillTree.Get();
    if (!tree) return;
    if (const S_BonusCoinCollect* coin = tree->bonusCoin.Get()) coin->PostStageWinBonus(this);
    if (const S_BonusExp* exp = tree->bonusExp.Get()) exp->PostStageWinBonus(this);
}

}  // namespace zivad
