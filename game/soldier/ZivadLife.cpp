// The soldier's life: hits, healing, stun and knock-back, death and the
// revive offer, revive, renew, kills and combos, pick-ups, support items,
// survival boosters, the end of the stage.
#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EffectController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/core/effects/TextDamage.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/soldier/Zivad.h"
#include "game/data/ItemDropData.h"
#include "game/units/CombatFormula.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/guns/BaseGun.h"
#include "game/weapons/melee/BaseMeleeWeapon.h"

namespace zivad {

using S = StaticValue;

namespace {

// Share of full health that counts as low. The comparisons are strict, so exactly 0.2 is not yet
// low.
constexpr float LOW_HP = 0.2f;
constexpr float TEXT_POINTS = 3.5f;
const Color YELLOW(1.f, 0.9f, 0.1f);
const Color GREY(0.7f, 0.7f, 0.7f);
const Color GREEN(0.3f, 1.f, 0.35f);

}  // namespace

// Hooks the life half up to the game's events. Several handlers call virtual methods, so a derived
// soldier changes the reaction by overriding the method and needs no second subscription.
void Zivad::RegisterLifeListeners() {
    using E = EventID;
    RegisterListener<UnitDieData>(this, E::UnitDie, [this](Component*, const UnitDieData& d) { OnUnitDie(d); });
    // Both counters fall back to zero together. They are raised in OnUnitDie, so the next counted
    // kill after this event starts again at 1.
    RegisterListener(this, E::TimeOutComboKill, [this](Component*, const EventParam&) {
        countComboKill = 0;
        countComboKillBySpecialGun = 0;
    });
    RegisterListener<ItemDropData>(this, E::GetItemDrop,
                                   [this](Component*, const ItemDropData& d) { OnGetItemDrop(d); });
    RegisterListener(this, E::ReviveByGem, [this](Component*, const EventParam&) { OnReviveByGem(); });
    RegisterListener(this, E::ReviveByAds, [this](Component*, const EventParam&) { OnReviveByAds(); });
    RegisterListener<float>(this, E::FinishStage, [this](Component*, const float& delay) { OnFinishStage(delay); });
    RegisterListener(this, E::ZivadActiveSkill, [this](Component*, const EventParam&) { OnActiveSkill(); });
    RegisterListener(this, E::UseSupportItemHP, [this](Component*, const EventParam&) { OnUseSupportHP(); });
    RegisterListener<int>(this, E::UseSupportItemGrenade,
                          [this](Component*, const int& quantity) { OnUseSupportGrenade(quantity); });
    RegisterListener(this, E::UseSupportItemBomb, [this](Component*, const EventParam&) { OnUseSupportBomb(); });
    RegisterListener<BoosterType>(this, E::UseSupportItemBooster,
                                  [this](Component*, const BoosterType& type) { OnUseSupportBooster(type); });
    RegisterListener(this, E::CompleteWave, [this](Component*, const EventParam&) { OnCompleteSurvivalWave(); });
    // Heals 40% of maximum health, not of what is missing: with maxHp 1000 that is 400, cut at the
    // maximum. Passing false keeps RestoreHP from replacing the amount with its pick-up formula.
    RegisterListener(this, E::UseBoosterHP,
                     [this](Component*, const EventParam&) { RestoreHP(stats.maxHp * 0.4f, false); });
}

void Zivad::ShowText(const char* text, Color color) {
    EffectController::Instance().SpawnTextTMP(BodyCenterPoint(), color, text, TEXT_POINTS);
}

// ---------------------------------------------------------------- hits

void Zivad::TakeDamage(AttackData& attackData) {
    if (isStageFinished) return;
    // The outcome is settled before anything is shown or subtracted. Only Taken leaves the switch
    // and reaches the damage code below; the other results return from inside it.
    const PlayerHitOutcome outcome = ResolveHitOnPlayer(*this, attackData, IsReflectShieldUp(), Skills());
    switch (outcome.result) {
        case PlayerHitResult::Ignored: return;
        case PlayerHitResult::Blocked:
            ShowText("BLOCK", YELLOW);
            if (outcome.hasReflect)
                if (BaseUnit* attacker = attackData.attacker.Get()) {
                    // TakeDamage wants a changeable AttackData while the outcome is const, so the
                    // reflected hit is copied first. It then goes through the attacker's own
                    // damage handling like any other hit.
                    AttackData reflected = outcome.reflect;
                    attacker->TakeDamage(reflected);
                }
            return;
        case PlayerHitResult::Evaded: ShowText("EVADE", GREY); return;
        case PlayerHitResult::Taken: break;
    }
    EffectTakeDamage();
    ShowTextDamageTaken(attackData.damage);
    // Clamped at zero: 30 health hit for 50 leaves 0, not -20, so the bar never gets a negative
    // share and the death test below still holds.
    stats.hp = std::max(0.f, stats.hp - attackData.damage);
    UpdateHealthBar(false);
    // A hit can only turn the alarm on here. Turning it off belongs to healing, revive, renew and
    // death, so a killing hit starts it and Die stops it again.
    if (HpPercent() < LOW_HP) SetLowHpWarning(true);
    if (stats.hp <= 0.f) {
        BaseUnit* attacker = attackData.attacker.Get();
        // Campaign deaths to a final boss are reported before Die runs. Boss id 7 on stage "1-8"
        // with difficulty value 0 would give "ID=7,1-8-0"; snprintf cuts anything that does not
        // fit the buffer.
        if (GameData::mode == GameMode::Campaign && attacker && attacker->IsFinalBoss()) {
            char text[96];
            std::snprintf(text, sizeof text, "ID=%d,%s-%d", attacker->id, GameData::currentStage.id.c_str(),
                          static_cast<int>(GameData::currentStage.difficulty));
            FirebaseAnalyticsHelper::LogEvent("N_KilledByFinalBoss", {std::string(text)});
        }
        Die();
        return;
    }
    // Reached only with health left, because the lethal branch has returned. An override that
    // heals here therefore cannot bring back a soldier who has just died.
    AfterHitTaken();
}

// Damage that has no attacker. It is wrapped in an AttackData so that the same resolver judges it,
// with the reflecting shield passed as down, since there is nobody to send a hit back to.
void Zivad::TakeDamage(float damage) {
    if (isDead || isStageFinished) return;
    AttackData plain(nullptr, damage);
    const PlayerHitOutcome outcome = ResolveHitOnPlayer(*this, plain, false, Skills());
    if (outcome.result == PlayerHitResult::Blocked) {
        ShowText("BLOCK", YELLOW);
        return;
    }
    if (outcome.result == PlayerHitResult::Evaded) {
        ShowText("EVADE", GREY);
        return;
    }
    // After the two cases above this catches Ignored, which ends without text or loss of health.
    if (outcome.result != PlayerHitResult::Taken) return;
    EffectTakeDamage();
    ShowTextDamageTaken(plain.damage);
    stats.hp = std::max(0.f, stats.hp - plain.damage);
    UpdateHealthBar(false);
    if (stats.hp <= 0.f) {
        Die();
        return;
    }
    AfterHitTaken();
}

void Zivad::EffectTakeDamage() {
    IngameHud::Current().PlayTakeDamageEffect();
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    // One blink at a time: hits that land during the 0.1 seconds still play the screen effect but
    // start no second tween. The tween takes green and blue from 1 to 0, which turns him red, and
    // leaves alpha as it finds it.
    if (!skeleton || isBlinkingEffect) return;
    isBlinkingEffect = true;
    Ref<Zivad> self = this;
    Tween::Value(this, 1.f, 0.f, 0.1f, [skeleton](float gb) { skeleton->SetTint(Color(1.f, gb, gb, skeleton->tint().a)); })
        .OnComplete([self, skeleton] {
            if (Zivad* z = self.Get()) {
                skeleton->SetTint(Color(1.f, 1.f, 1.f, skeleton->tint().a));
                z->isBlinkingEffect = false;
            }
        });
}

// The auto-hide argument is ignored. Both the HUD bar and the unit's own bar are redrawn from the
// present health, so callers must change stats.hp before calling.
void Zivad::UpdateHealthBar(bool) {
    IngameHud::Current().UpdatePlayerHpBar(HpPercent());
    ResizeHealthBar();
}

void Zivad::SetLowHpWarning(bool isOn) {
    // Acts on a change only. Without this, a run of hits at low health would restart the looping
    // clip each time.
    if (isOn == isLowHpWarning) return;
    isLowHpWarning = isOn;
    if (AudioSource* source = audioSource()) {
        if (isOn) {
            if (const AudioClip* clip = SoundManager::Instance().GetAudioClip(soundLowHp)) {
                source->SetClip(clip->path());
                source->SetLoop(true);
                source->Play();
            }
        } else {
            source->Stop();
        }
    }
    // Outside the audio branch on purpose of order: the picture on the HUD follows the flag even
    // when there is no audio source or the clip is not found.
    IngameHud::Current().ShowLowHpAlarm(isOn);
}

// ---------------------------------------------------------------- healing

void Zivad::RestoreHP(float value, bool isFromItemDrop) {
    // Healing does not bring back the dead; Revive is the way back and sets the health itself.
    if (isDead) return;
    float amount = value;
    // For a pick-up the passed value is replaced by half of the missing health, at least 500,
    // times the bonus factor. With maxHp 2000 and factor 1, 400 health gains 800, while 1800
    // health gets 500 and stops at 2000.
    if (isFromItemDrop) amount = std::max((stats.maxHp - stats.hp) * 0.5f, 500.f) * ItemHealthFactor();
    stats.hp = std::min(stats.maxHp, stats.hp + amount);
    UpdateHealthBar(false);
    // Set from the new share in either direction, so a small heal that leaves him under a fifth
    // keeps the alarm running.
    SetLowHpWarning(HpPercent() < LOW_HP);
    EffectController::Instance().SpawnParticleEffect(EffectObjectName::GroundSmoke, BodyCenterPoint());
    char text[32];
    std::snprintf(text, sizeof text, "+%ld HP", TextDamage::ShownNumber(amount, 1.f));
    ShowText(text, GREEN);
    SoundManager::Instance().PlaySfx(soundRevive);
}

// The missing health is the amount, so he lands on the maximum. Going through the virtual
// RestoreHP keeps its dead check, its effects and whatever an override adds.
void Zivad::RestoreFullHp() { RestoreHP(stats.maxHp - stats.hp, false); }

// ---------------------------------------------------------------- stun and knock-back

void Zivad::GetStun(float duration) {
    if (isDead) return;
    isStun = true;
    if (GameObject* effect = effectStun.Get()) effect->SetActive(true);
    StopMoving();
    if (Rigidbody2D* body = Rigid()) {
        body->SetAngularDamping(0.f);
        body->SetVelocity({0.f, 0.f});
    }
    // The end of the stun takes back what the start set: the flag, the effect and the angular
    // damping, which is zero for the duration and 0.05 afterwards.
    DelayAction(
        [this] {
            isStun = false;
            if (GameObject* effect = effectStun.Get()) effect->SetActive(false);
            if (Rigidbody2D* body = Rigid()) body->SetAngularDamping(0.05f);
        },
        duration);
}

void Zivad::FallBackward(float duration) {
    if (isDead) return;
    isKnockBack = true;
    if (Rigidbody2D* body = Rigid()) {
        // Rotation becomes the sole constraint, so a position frozen earlier cannot swallow the
        // push that follows.
        body->SetConstraints(FREEZE_ROTATION);
        // The push goes against his facing, not away from whoever hit him. Facing right with
        // fallForceValue 4 he gets an impulse of -4 along x.
        body->AddForce({IsFacingRight() ? -fallForceValue : fallForceValue, 0.f}, ForceMode2D::Impulse);
    }
    // The aim pose plays on a track above the body, so it has to go before the fall starts on
    // track 0 or the arms would stay on the aim.
    StopAiming();
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, fallBackward, false);
    if (BaseWeapon* weapon = currentWeapon.Get()) weapon->gameObject()->SetActive(false);
    DelayAction(
        [this] {
            isKnockBack = false;
            if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
                skeleton->SetAnimation(0, CurrentIdleAnimation(), true);
            if (Rigidbody2D* body = Rigid()) body->SetAngularDamping(0.05f);
            // The weapon is looked up again instead of being remembered from the start, so one
            // swapped in during the fall is the one that reappears.
            if (BaseWeapon* weapon = currentWeapon.Get()) weapon->gameObject()->SetActive(true);
        },
        duration);
}

// ---------------------------------------------------------------- death and revive

void Zivad::Die() {
    // Keeps a second lethal hit from repeating the slow motion, the PlayerDie event and the lost
    // stage.
    if (isDead) return;
    BaseUnit::Die();
    StageCamera::SetSlowMotion(3.5f);
    StageCamera::SetGrayScaleEffect(true);
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->SetActiveAllUnits(false);
    // The soldier's own animation still has to play his death out.
    SetEnabled(true);
    isFiring = false;
    // Both revive handlers put him back here, so the place is taken at the moment of death.
    lastDiePosition = transform().position();
    SetLowHpWarning(false);
    StopAiming();
    SwitchState(PlayerState::Die);
    PostEvent(this, EventID::PlayerDie);
    // Survival has no revive offer and is lost at once. Campaign waits for OnDeathAnimationDone to
    // decide.
    if (GameData::mode == GameMode::Survival) PostEvent(this, EventID::GameEnd, false);
    // With no skeleton no animation end would ever arrive, so the decision is made directly.
    if (!skeletonAnimation) OnDeathAnimationDone();
}

void Zivad::OnDeathAnimationDone() {
    if (GameData::mode != GameMode::Campaign) return;
    // The first death brings the offer. After one revive countRevive is 1, and the next death
    // posts the end of the game with false, a lost stage.
    if (countRevive < 1)
        IngameHud::Current().ShowSaveMe();
    else
        PostEvent(this, EventID::GameEnd, false);
}

// Brings him back in a fixed order: Renew wipes the old state, the weapon in hand is rebuilt, the
// stats are reloaded from it, and only then are health, place and immortality set. Moving a later
// step ahead of Renew would let it be wiped.
void Zivad::Revive(float hpPercent, Vec2 position) {
    Renew();
    state = PlayerState::Jump;  // so that the switch below takes effect
    SwitchState(PlayerState::Idle);
    // Type and reference are both emptied, so SwitchWeapon starts from bare hands instead of from
    // the weapon he died with.
    currentWeaponType = WeaponType::None;
    if (BaseWeapon* weapon = currentWeapon.Get()) weapon->gameObject()->SetActive(false);
    currentWeapon.Reset();
    flagThrowGrenade = flagMeleeAttack = false;
    if (dropGun) UnequipGunDrop();
    // Everything the stats are made of (gun, boosters, skills) counts again.
    SwitchWeapon(WeaponType::NormalGun);
    ReloadStats();
    // Must follow ReloadStats, which settles maxHp and gives full health after a renew. With maxHp
    // 1200 and a share of 0.3 he starts at 360.
    stats.hp = stats.maxHp * hpPercent;
    UpdateHealthBar(false);
    SetLowHpWarning(HpPercent() < LOW_HP);
    transform().SetPosition(position);
    isFiring = false;
    if (Collider2D* body = colliderBody.Get()) {
        body->SetEnabled(false);
        body->SetEnabled(true);
    }
    char text[32];
    std::snprintf(text, sizeof text, "+%ld%% HP", std::lround(hpPercent * 100.f));
    ShowText(text, GREEN);
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->SetActiveAllUnits(true);
    StageCamera::SetGrayScaleEffect(false);
    SoundManager::Instance().PlaySfx(soundRevive);
    GameData::isUseRevive = true;
    // Comes after Renew, which clears isImmortal and hides the shield effect.
    CoroutineImmortal(GetReviveImmortalDuration());
}

void Zivad::OnReviveByGem() {
    // A revive event that arrives while he is alive is dropped, so it neither counts nor moves
    // him. This path gives half health and the advertisement path 0.3; both raise the same
    // countRevive.
    if (!isDead) return;
    countRevive += 1;
    Revive(0.5f, lastDiePosition);
    StageCamera::ResetCameraToPlayer();
}

void Zivad::OnReviveByAds() {
    if (!isDead) return;
    countRevive += 1;
    Revive(0.3f, lastDiePosition);
    StageCamera::ResetCameraToPlayer();
}

void Zivad::CoroutineImmortal(float duration) {
    // The soldier and the length are passed as parameters, not captured. A coroutine keeps copies
    // of its parameters in its frame, whereas captures live in the lambda object, which is gone
    // after this statement while the routine still waits.
    StartRoutine([](Zivad* self, float length) -> Routine {
        self->isImmortal = true;
        if (GameObject* effect = self->effectImmortal.Get()) effect->SetActive(true);
        SkeletonAnimation* skeleton = self->skeletonAnimation.Get();
        bool dim = true;
        // Alpha switches between 0.5 and 1 every 0.2 seconds, so the default 3 seconds give about
        // fifteen steps. The real length is rounded up to a whole step.
        for (float elapsed = 0.f; elapsed < length; elapsed += 0.2f) {
            if (skeleton) skeleton->SetTint(Color(1.f, 1.f, 1.f, dim ? 0.5f : 1.f));
            dim = !dim;
            co_await WaitForSeconds(0.2f);
        }
        self->isImmortal = false;
        if (GameObject* effect = self->effectImmortal.Get()) effect->SetActive(false);
        // The loop can end on a dim step, so full alpha is put back here.
        if (skeleton) skeleton->SetTint(Color::White());
    }(this, duration));
}

// Resets the soldier for a fresh life. Modifiers, combo counts and pending jump and shot flags go,
// and isRenew is raised for the stats. isStageFinished is left alone, so a won stage stays won.
void Zivad::Renew() {
    BaseUnit::Renew();
    isRenew = true;
    listModifier.clear();
    isImmortal = false;
    flagJump = false;
    flagSpawnCrossBullet = false;
    countComboKill = countComboKillBySpecialGun = 0;
    UpdateHealthBar(false);
    ActiveHealthBar(true);
    SetLowHpWarning(false);
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        // Clearing has to come before the idle animation, or it would remove that as well.
        skeleton->ClearTracks();
        skeleton->SetTint(Color::White());
        skeleton->SetAnimation(0, CurrentIdleAnimation(), true);
    }
    if (GameObject* effect = effectStun.Get()) effect->SetActive(false);
    if (GameObject* effect = effectImmortal.Get()) effect->SetActive(false);
    StageCamera::SetGrayScaleEffect(false);
}

// ---------------------------------------------------------------- kills and pick-ups

void Zivad::OnUnitDie(const UnitDieData& data) {
    BaseUnit* unit = data.unit.Get();
    // His own death, deaths that carry no attack data and bosses of both kinds neither raise the
    // combo nor send kill events.
    if (!unit || unit == this || !data.hasAttackData || unit->IsMiniBoss() || unit->IsFinalBoss()) return;
    countComboKill += 1;
    PostEvent(this, EventID::GetComboKill, countComboKill);
    const AttackData& hit = data.attackData;
    if (hit.weapon == WeaponType::SpecialGun) {
        countComboKillBySpecialGun += 1;
        PostEvent(this, EventID::GetComboKillBySpecialGun, countComboKillBySpecialGun);
        PostEvent(this, EventID::KillEnemyBySpecialGun);
    } else {
        // A kill with another weapon breaks the special gun's run but not the general one:
        // special, special, knife leaves 0 here and 3 in countComboKill.
        countComboKillBySpecialGun = 0;
    }
    // The knife is told by its weapon id, not by the weapon type, so kills with other melee
    // weapons do not count as knife kills.
    if (hit.weaponId == S::MELEE_WEAPON_ID_KNIFE) {
        SoundManager::Instance().PlaySfx(soundKnifeKill);
        PostEvent(this, EventID::KillEnemyByKnife);
        if (BaseMeleeWeapon* melee = meleeWeapon.Get())
            melee->SpawnEffectText(unit->transform().position() + Vec2{0.f, 2.f}, nullptr);
    }
    if (hit.weapon == WeaponType::Grenade) {
        SoundManager::Instance().PlaySfx(soundGrenadeKill);
        PostEvent(this, EventID::KillEnemyByGrenade);
    }
    // A unit that dies inside the aim sensor may never report leaving it, so its exit is made here
    // by hand to stop him aiming at the dead.
    OnEnemyExitAutoAimSensor(unit);
}

void Zivad::OnGetItemDrop(const ItemDropData& data) {
    switch (data.type) {
        case ItemDropType::Health: RestoreHP(static_cast<float>(data.value), true); break;
        case ItemDropType::Coin: {
            char text[24];
            std::snprintf(text, sizeof text, "+%ld", std::lround(data.value));
            ShowText(text, YELLOW);
            break;
        }
        case ItemDropType::Ammo: break;
        default:
            // Drops that map to a gun id are passed on as an event, which leaves the equipping to
            // its listener. Any other type just gets the pick-up sound.
            if (auto gunId = ItemDropGunId(data.type)) PostEvent(this, EventID::GetGunDrop, *gunId);
            break;
    }
    SoundManager::Instance().PlaySfx(soundGetItemDrop);
}

void Zivad::OnUseSupportGrenade(int quantity) {
    // Tested before the sum because it needs the old count: from 0 with 2 more the button is
    // switched on, from 3 just the number changes.
    if (numberOfGrenade < 1 && quantity >= 1) IngameHud::Current().ActiveButtonGrenade(true);
    numberOfGrenade += quantity;
    IngameHud::Current().UpdateGrenadeText(numberOfGrenade);
}

void Zivad::OnUseSupportBooster(BoosterType type) {
    GameData::survivalUsingBooster = type;
    IngameHud::Current().ShowSurvivalBooster(static_cast<int>(type));
    // The flags record which modifier OnCompleteSurvivalWave has to take back, so the type and
    // amount added below must match the ones removed there.
    isDamageBuffed = isCriticalBuffed = isSpeedBuffed = false;
    // In other modes the booster is recorded and shown, but no modifier is added from here.
    if (GameData::mode == GameMode::Survival) {
        switch (type) {
            case BoosterType::Damage:
                isDamageBuffed = true;
                AddModifier({StatsType::Damage, ModifierType::AddPercentBase, 0.15f});
                break;
            case BoosterType::Critical:
                isCriticalBuffed = true;
                AddModifier({StatsType::CriticalRate, ModifierType::AddPercentBase, 0.1f});
                break;
            case BoosterType::Speed:
                isSpeedBuffed = true;
                AddModifier({StatsType::MoveSpeed, ModifierType::AddPercentBase, 0.2f});
                break;
            default: break;
        }
    }
    ReloadStats();
}

void Zivad::OnCompleteSurvivalWave() {
    if (isDamageBuffed) RemoveModifier({StatsType::Damage, ModifierType::AddPercentBase, 0.15f});
    if (isCriticalBuffed) RemoveModifier({StatsType::CriticalRate, ModifierType::AddPercentBase, 0.1f});
    if (isSpeedBuffed) RemoveModifier({StatsType::MoveSpeed, ModifierType::AddPercentBase, 0.2f});
    isDamageBuffed = isCriticalBuffed = isSpeedBuffed = false;
    // The reload comes after the removals, so the stats are worked out without the wave's
    // modifiers.
    ReloadStats();
    GameData::survivalUsingBooster = BoosterType::None;
    IngameHud::Current().ShowSurvivalBooster(static_cast<int>(BoosterType::None));
}

// ---------------------------------------------------------------- end of the stage

void Zivad::OnFinishStage(float delayEndGame) {
    // Protection starts at once, while the victory waits for the delay below; a shot still in
    // flight cannot kill him in between.
    isImmortal = true;
    isStageFinished = true;
    isFiring = false;
    DelayAction(
        [this] {
            SoundManager::Instance().PlaySfx(S::SOUND_SFX_VOICE_VICTORY);
            StopAiming();
            if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
                // Drops the action and aim tracks along with the body's, so nothing plays over the
                // victory pose.
                skeleton->ClearTracks();
                skeleton->SetAnimation(0, victory, true);
            }
            SetEnabled(false);
            OnVictoryStarted();
            // The same fallback as in Die: without a skeleton there is no animation end to wait
            // for.
            if (!skeletonAnimation) OnVictoryAnimationDone();
        },
        delayEndGame);
}

void Zivad::OnVictoryAnimationDone() {
    // Either kind of revive raises countRevive, so zero means the stage was won on the first life.
    if (countRevive < 1) PostEvent(this, EventID::CompleteStageWithoutReviving);
    IngameHud::Current().ShowLowHpAlarm(false);
}

void Zivad::SaveSpecialGunAmmo() {
    BaseGun* gun = specialGun.Get();
    if (!gun || !GameData::playerGuns) return;
    // Ammunition below zero is stored as 0. A failed save is logged and play goes on.
    if (auto saved = GameData::playerGuns->SetGunAmmo(gun->id, std::max(0, gun->ammo)); !saved)
        DebugCustom::LogError("the special gun's ammunition could not be saved: " + saved.error());
}

// The count is written back when the soldier is destroyed, so shots fired in the stage carry over
// to the record.
void Zivad::OnDestroy() { SaveSpecialGunAmmo(); }

}  // namespace zivad
