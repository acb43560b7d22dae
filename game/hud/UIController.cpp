/*
 * Builds the in-stage HUD in code and keeps it current. Awake creates the widgets, registers the
 * listeners and installs the hooks through which the pause and result windows reach the HUD;
 * GameStart then shows the controls. Presses leave as posted events rather than calls on the
 * soldier, while the setters take values in and write them to bars, counters and cooldown masks.
 * Update runs what moves with time: marker, arrows, damage bar, flash and alarm. Leaving for
 * another scene goes through LeaveTo, which works once per HUD.
 */
#include "game/hud/UIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/hud/HudBoss.h"
#include "game/hud/HudComboKill.h"
#include "game/hud/HudHooks.h"
#include "game/hud/HudLose.h"
#include "game/hud/HudPause.h"
#include "game/hud/HudSaveMe.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/HudWin.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerZivadData.h"
#include "game/progression/BoosterButton.h"
#include "game/soldier/Zivad.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

namespace W = HudWidgets;

namespace {

// Centres an object at `centre` canvas units from a point of its parent.
RectTransform& PlaceCentre(GameObject& object, Vec2 anchor, Vec2 centre, Vec2 size) {
    RectTransform& rect = GetRectTransform(object);
    // With both anchors on one point, sizeDelta is the object's plain size and not a margin added
    // to the parent's.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(centre);
    return rect;
}

// The level label of the soldier the profile plays with (0 with no record).
std::string SoldierLevelText() {
    int level = 0;
    if (ProfileManager::IsLoaded() && GameData::playerZivads)
        if (const PlayerZivadData* record = GameData::playerZivads->Find(ProfileManager::Profile().zivadId.Get()))
            level = record->level;
    return "Lv: " + std::to_string(level);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the object that carries the widget. A Ref<GameObject> picks the plain overload above,
// since a non-template match wins, so gameObject() is not asked of a GameObject.
template <typename T>
void SetActive(const Ref<T>& widget, bool active) {
    if (T* w = widget.Get()) w->gameObject()->SetActive(active);
}

// A round-cornered action button with its look; the look component
// remembers the colour as its normal sprite.
UiButton* CreateActionButton(Transform& parent, const std::string& name, Color color, float size) {
    GameObject* object = CreateUiObject(name, &parent);
    auto* button = object->AddComponent<UiButton>();
    button->SetColors(color, color, color, color);
    button->cornerRadius = size * 0.3f;
    GetRectTransform(*object).sizeDelta = {size, size};
    return button;
}

// A dark mask over the part of a button still cooling down: it covers the
// button from the top down to the remaining share.
GameObject* CreateCooldownMask(Transform& button, float cornerRadius) {
    UiPanel* mask = UiKit::CreatePanel(button, "Cooldown", W::COOLDOWN, cornerRadius);
    // The mask lies over the button, so it must let presses through to it.
    mask->raycastTarget = false;
    mask->gameObject()->SetActive(false);
    return mask->gameObject();
}

// An edge strip of the low-health alarm.
void AlarmEdge(Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
    // Three translucent strips lie on the same edge at 100, 67 and 34 percent of the depth, so 54
    // units become about 54, 36 and 18. Where they overlap at the rim the alpha adds up to about
    // 0.53, and it steps down to 0.22 inward. The stretched axis has size 0 and stays 0 when
    // scaled.
    for (int layer = 0; layer < 3; ++layer) {
        UiPanel* strip = UiKit::CreatePanel(parent, "Edge", Color(W::ALARM.r, W::ALARM.g, W::ALARM.b, 0.22f));
        strip->raycastTarget = false;
        RectTransform& rect = GetRectTransform(*strip->gameObject());
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        const float share = 1.f - 0.33f * static_cast<float>(layer);
        rect.sizeDelta = {size.x * share, size.y * share};
        rect.SetAnchoredPosition({0.f, 0.f});
    }
}

// What the player steers: the soldier, or the boat he rides.
BaseUnit* PlayerUnit() {
    // The stage's controller is asked first; the registry fills in when there is no controller or
    // it has no player. The result can still be null.
    GameController* game = GameController::Current();
    BaseUnit* unit = game ? game->Player() : nullptr;
    if (!unit)
        if (UnitRegistry* registry = UnitRegistry::Current()) unit = registry->Player();
    return unit;
}

// Null when the steered unit is not a Zivad, such as the boat. The health refresh and the gun
// picture are then left as they were.
Zivad* PlayerSoldier() { return dynamic_cast<Zivad*>(PlayerUnit()); }

}  // namespace

UIController* UIController::Current() {
    UIController* hud = current_.Get();
    // A HUD already marked for destruction counts as gone, so the hooks and other callers do not
    // act on it during teardown.
    return hud && !hud->isPendingDestroy() ? hud : nullptr;
}

std::string UIController::FormatGameTime(int minutes, int seconds) {
    char text[32];
    // Negative values show as 00. The two digits are a minimum width, so 125 minutes and 7 seconds
    // read "125:07"; two full-length ints and the colon still fit the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", std::max(minutes, 0), std::max(seconds, 0));
    return text;
}

std::string UIController::FormatCount(int value) {
    return "x" + FormatThousands(value);
}

std::string UIController::FormatSeconds(float value) {
    if (std::isnan(value)) return "0";
    char text[32];
    // %g drops trailing zeros and keeps at most six significant digits: 3.0 gives "3" and 2.5
    // gives "2.5". NaN was caught above, or the label would spell it out.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Where the player stands between the spawn point and the map's end, as 0 to 1. Empty when there
// is no campaign map, no player or no usable length; callers then leave the marker alone or fall
// back to 0.
std::optional<float> UIController::PlayerMapProgress() {
    GameController* game = GameController::Current();
    const Map* map = game ? game->CampaignMap() : nullptr;
    const BaseUnit* player = PlayerUnit();
    if (!map || !player) return std::nullopt;
    const float start = map->layout.playerSpawnPoint.x;
    const float end = map->layout.mapEndPoint.x;
    // This rejects a zero or reversed length before the division. Written as a negation, it also
    // catches a NaN, for which a plain "end <= start" would be false.
    if (!(end > start)) return std::nullopt;
    // With start 10 and end 210, a player at 60 gives 0.25; one who walks back behind the spawn
    // point stays at 0.
    return std::clamp((player->transform().position().x - start) / (end - start), 0.f, 1.f);
}

// ---------------------------------------------------------------- life

void UIController::Awake() {
    current_ = this;
    IngameHud::Set(this);
    // Build has to come before Listen, which calls Init on the combo and boss displays that Build
    // creates.
    Build();
    Listen();
    // The hooks look the HUD up at the time of the call instead of capturing this, so a call after
    // the HUD is gone finds null and does nothing.
    HudHooks::backToMainMenu = [] {
        if (UIController* hud = Current()) hud->BackToMainMenu();
    };
    HudHooks::retry = [] {
        if (UIController* hud = Current()) hud->Retry();
    };
    HudHooks::showIngameControls = [](bool isShow) {
        if (UIController* hud = Current()) hud->ActiveIngameUI(isShow);
    };
    const bool campaign = GameData::mode == GameMode::Campaign;
    SetActive(modeCampaignUI_, campaign);
    SetActive(modeSurvivalUI_, GameData::mode == GameMode::Survival);
    // The controls come with GameStart, once the soldier is on the ground.
    ActiveIngameUI(false);
}

void UIController::OnDestroy() {
    // The virtual axes live in Input and outlast the HUD; a stick still held now would keep its
    // last value there.
    ResetVirtualControls();
    // The registration and the hooks are cleared if they still belong to this HUD. If a newer HUD
    // has already taken over, clearing them here would cut that one off.
    if (&IngameHud::Current() == static_cast<IngameHud*>(this)) IngameHud::Set(nullptr);
    if (current_.Get() == this) {
        current_.Reset();
        HudHooks::backToMainMenu = nullptr;
        HudHooks::retry = nullptr;
        HudHooks::showIngameControls = nullptr;
    }
}

void UIController::Listen() {
    RegisterListener(this, EventID::SelectBoosterDone,
                     [this](Component*, const EventParam&) { ActiveBoosters(); });
    // The button and the key merely post this event, and the look flips here when it arrives. A
    // toggle posted from elsewhere is shown too, and one event flips the state once.
    RegisterListener(this, EventID::ToggleAutoFire,
                     [this](Component*, const EventParam&) { ShowAutoFire(!isAutoFireOn_); });
    RegisterListener(this, EventID::GameStart, [this](Component*, const EventParam&) { OnGameStart(); });
    RegisterListener(this, EventID::ReviveByGem,
                     [this](Component*, const EventParam&) { ActiveIngameUI(true); });
    RegisterListener(this, EventID::ReviveByAds,
                     [this](Component*, const EventParam&) { ActiveIngameUI(true); });
    // The boss's bar goes with the boss.
    RegisterListener(this, EventID::FinalBossDie, [this](Component*, const EventParam&) {
        if (HudBoss* boss = hudBoss_.Get()) boss->HideUI();
    });
    if (HudComboKill* combo = hudComboKill_.Get()) combo->Init();
    if (HudBoss* boss = hudBoss_.Get()) boss->Init();
}

// Brings up the controls and reads the level again, as the label was first written when the HUD
// was built. The health bars start full, so the soldier's real health is put in here as well.
void UIController::OnGameStart() {
    ActiveIngameUI(true);
    if (UiLabel* label = textLevel_.Get()) W::SetHudText(*label, SoldierLevelText());
    RefreshHpFromPlayer();
}

void UIController::RefreshHpFromPlayer() {
    if (Zivad* soldier = PlayerSoldier()) UpdatePlayerHpBar(soldier->HpPercent());
}

void UIController::Update() {
    const float dt = Time::deltaTime();
    const float realDt = Time::unscaledDeltaTime();

    // The two controls only the HUD keeps (the toggle's look, the booster's
    // count) take their keys here; the rest go straight to the soldier.
    if (GameObject* panel = panelIngameUI_.Get(); panel && panel->activeInHierarchy()) {
        // Keys follow the panel: while the controls are hidden, neither of these two acts.
        if (Input::GetButtonDown("AutoFire")) ToggleAutoFire();
        if (Input::GetButtonDown("BoosterHp")) UseBoosterHP();
    }

    // The marker glides toward the soldier's place on the map.
    // Nobody else reports the progress: it is read off the soldier and the map.
    if (std::optional<float> progress = PlayerMapProgress()) UpdateMapProgress(*progress);
    if (GameObject* marker = progressMarker_.Get()) {
        const Vec2 at = marker->transform().localPosition();
        // Scaled time: the marker stands still while the stage is paused and slows down in slow
        // motion.
        const float step = MAP_PROGRESS_SPEED * dt;
        const float gap = progressTarget_ - at.x;
        // Within one step of the target the marker lands exactly on it; without that it would
        // overshoot and tremble around it. With a step of 4 and a target of 80, a marker at 50
        // goes to 54 and one at 78 goes to 80.
        const float x = std::abs(gap) <= step ? progressTarget_ : at.x + std::copysign(step, gap);
        marker->transform().SetLocalPosition({x, at.y});
    }

    // A negative arrowTime_ means no arrow is up. ShowArrowGo sets it to 0, and both arrows go off
    // together when the time has run out.
    if (arrowTime_ >= 0.f) {
        arrowTime_ += dt;
        if (arrowTime_ >= ARROW_GO_DURATION) {
            arrowTime_ = -1.f;
            SetActive(arrowRight_, false);
            SetActive(arrowLeft_, false);
        }
    }

    // The damage bar: held a moment where the health was, then falling to it.
    // Real time, so a death in slow motion still shows the loss.
    if (UiImage* lag = hpLag_.Get()) {
        const float hp = hpFill();
        // The wait set by SetHpFill counts down while the damage bar is ahead of the health. At
        // zero or below the bar falls at a steady rate, and the max stops it exactly at the
        // health. A bar at 0.9 with health at 0.6 waits, then slides down to 0.6.
        if (lag->fillAmount() > hp) {
            hpLagWait_ -= realDt;
            if (hpLagWait_ <= 0.f)
                lag->SetFillAmount(std::max(hp, lag->fillAmount() - HP_LAG_SPEED * realDt));
        }
    }

    if (GameObject* flash = damageFlash_.Get(); flash && flashTime_ >= 0.f) {
        // The flash fades evenly from full to nothing. A time of -1 marks it as idle, so the fade
        // is skipped until the next hit sets the time to 0.
        flashTime_ += realDt;
        const float a = std::clamp(1.f - flashTime_ / DAMAGE_FLASH_DURATION, 0.f, 1.f);
        if (auto* group = flash->GetComponent<CanvasGroup>()) group->alpha = a;
        if (a <= 0.f) {
            flashTime_ = -1.f;
            flash->SetActive(false);
        }
    }

    if (GameObject* alarm = lowHpAlarm_.Get(); alarm && isLowHp_) {
        alarmTime_ += realDt;
        // The sine's range of -1 to 1 becomes 0 to 1, so the alpha swings between 0.35 and 1 and
        // the alarm does not vanish between pulses. LOW_HP_PULSE_RATE is in pulses per second. At
        // time 0 the wave is 0.5 and the alpha 0.675.
        const float wave = 0.5f + 0.5f * std::sin(alarmTime_ * LOW_HP_PULSE_RATE * 2.f * 3.14159265f);
        if (auto* group = alarm->GetComponent<CanvasGroup>()) group->alpha = 0.35f + 0.65f * wave;
    }
}

// ---------------------------------------------------------------- controls → events

void UIController::Post(EventID id) {
    // A press let go while the scene goes must not make a new bus.
    if (EventDispatcher::HasInstance() && !isPendingDestroy()) PostEvent(this, id);
}

template <typename T>
void UIController::Post(EventID id, const T& payload) {
    // The same guard as in the plain Post above: no bus or a dying HUD means the event is dropped.
    if (EventDispatcher::HasInstance() && !isPendingDestroy()) PostEvent(this, id, payload);
}

void UIController::Jump() {
    Post(EventID::ClickButtonJump);
}

void UIController::Shoot(bool isHold) {
    // The hold is remembered so that ActiveIngameUI can end it when the controls are hidden under
    // the finger.
    isShooting_ = isHold;
    Post(EventID::ClickButtonShoot, isHold);
}

void UIController::ThrowGrenade() {
    Post(EventID::ClickButtonThrowGrenade);
}

void UIController::ToggleSwitchGun() {
    Post(EventID::ToggleSwitchGun);
}

void UIController::ToggleAutoFire() {
    Post(EventID::ToggleAutoFire);
}

void UIController::ActiveSkill() {
    Post(EventID::ZivadActiveSkill);
}

void UIController::UseBoosterHP() {
    // Nothing left: no free heal from a stray call.
    if (totalBoosterHP < 1) return;
    // The count is lowered before anything is shown or posted. From 3, the uses leave "x2", then 1
    // with an empty label, then 0 with the button disabled; a listener of the event already finds
    // the new count.
    totalBoosterHP -= 1;
    if (UiLabel* label = textBoosterHp_.Get())
        W::SetHudText(*label, totalBoosterHP < 2 ? std::string() : FormatCount(totalBoosterHP));
    if (ButtonActionIngame* button = boosterHp_.Get())
        if (totalBoosterHP < 1) button->Disable();
    Post(EventID::UseBoosterHP);
}

void UIController::InstantEndGame(bool isWin) {
    Post(EventID::GameEnd, isWin);
}

// The one way out for both the menu and the restart. The flag is set first, so a second press or a
// hook call during the fade cannot start another load or repeat the click. withClick is false for
// the menu, whose callers play the sound themselves.
void UIController::LeaveTo(const char* scene, bool withClick) {
    if (isLeaving_) return;
    isLeaving_ = true;
    if (withClick) SoundManager::Instance().PlaySfxClick();
    GameController* game = GameController::Current();
    // A menu hold is let go first, or the stage would keep time stopped.
    if (game && game->IsPausedByMenu()) game->ResumeGame();
    // Set after ResumeGame, so the fade runs at normal speed whether the stage was paused by the
    // menu, slowed down or neither.
    Time::SetTimeScale(1.f);
    ResetVirtualControls();
    if (game) game->SetActiveAllUnits(false);
    SoundManager::Instance().StopMusic();
    SceneFading::Instance().FadeOutAndLoadScene(scene, true, SCENE_FADE_RATE);
}

void UIController::BackToMainMenu() {
    LeaveTo(StaticValue::SCENE_MENU, false);
}

void UIController::Retry() {
    LeaveTo(StaticValue::SCENE_GAME_PLAY, true);
}

void UIController::OpenPause() {
    // The menu itself refuses while the stage holds itself (boosters, a death, the end).
    if (!isLeaving_) ShowPauseMenu();
}

// Draws the booster row from GameData and sets up the health booster's button. Survival shows the
// one booster in survivalUsingBooster, while the other modes show the selected list; a missing
// list counts as nothing selected. It runs again whenever the selection changes, so it has to set
// both the shown and the hidden state.
void UIController::ActiveBoosters() {
    const bool survival = GameData::mode == GameMode::Survival;
    const auto& selected = GameData::selectingBoosters;
    auto isSelected = [&](BoosterType type) {
        return selected && std::find(selected->begin(), selected->end(), type) != selected->end();
    };
    // The icons shown stand side by side from the left.
    float x = 0.f;
    for (int i = 0; i < BOOSTER_COUNT; ++i) {
        GameObject* icon = activeBoosters_[static_cast<size_t>(i)].Get();
        if (!icon) continue;
        // The slot's index is the booster's enum value; BuildTopLeft fills the array in the same
        // order.
        const auto type = static_cast<BoosterType>(i);
        const bool shown = survival ? GameData::survivalUsingBooster == type : isSelected(type);
        icon->SetActive(shown);
        if (shown) {
            GetRectTransform(*icon).SetAnchoredPosition({x, 0.f});
            // A slot is 46 wide, so a step of 52 leaves a gap of 6. Hidden slots take no place:
            // with boosters 0 and 2 shown, they stand at 0 and 52.
            x += 52.f;
        }
    }
    ButtonActionIngame* button = boosterHp_.Get();
    if (!button) return;
    if (survival) {
        button->gameObject()->SetActive(false);
        return;
    }
    button->gameObject()->SetActive(true);
    if (isSelected(BoosterType::Hp)) {
        // The count is set and not added to, so a repeated call gives one use again, not two.
        totalBoosterHP = 1;
        button->Enable();
        // Counts below 2 are not written.
        if (UiLabel* label = textBoosterHp_.Get()) W::SetHudText(*label, "");
    } else {
        totalBoosterHP = 0;
        button->Disable();
    }
}

GameObject* UIController::activeBooster(BoosterType type) const {
    const int i = static_cast<int>(type);
    // A value outside the enum's slots gives null instead of reading past the array.
    return i >= 0 && i < BOOSTER_COUNT ? activeBoosters_[static_cast<size_t>(i)].Get() : nullptr;
}

// ---------------------------------------------------------------- HUD updates

void UIController::UpdateCoinCollectedText(int value) {
    if (UiLabel* label = textCoin_.Get()) W::SetHudText(*label, FormatThousands(value));
}

void UIController::UpdateGunTypeText(bool isUsingNormalGun, int specialAmmo) {
    // The infinity mark and the ammo count share a place on the button, so exactly one of the two
    // is switched on.
    SetActive(textInfinity_, isUsingNormalGun);
    SetActive(textAmmo_, !isUsingNormalGun);
    if (!isUsingNormalGun)
        if (UiLabel* label = textAmmo_.Get()) W::SetHudText(*label, FormatCount(specialAmmo));
    // The switch button shows the gun in hand.
    UiImage* icon = gunIcon_.Get();
    const Zivad* soldier = PlayerSoldier();
    // The labels above are already right. Without a soldier, for instance on the boat, the picture
    // stays as it was.
    if (!icon || !soldier) return;
    // Among the special guns, dropGun goes before specialGun; if the chosen one is null, the old
    // picture stays.
    const BaseGun* gun = isUsingNormalGun
                             ? soldier->normalGun.Get()
                             : (soldier->dropGun.Get() ? soldier->dropGun.Get() : soldier->specialGun.Get());
    if (gun) icon->picture = StaticValue::PATH_IMAGE_GUN + std::to_string(gun->id);
}

void UIController::UpdateGrenadeText(int remaining) {
    if (UiLabel* label = textGrenade_.Get()) W::SetHudText(*label, FormatCount(remaining));
}

// Sizes the mask by how much of the cooldown is left. fill is the finished share, 0 at the start
// and 1 when ready, and a NaN counts as ready so the button is not left covered. Showing and
// hiding the mask is up to the caller.
void UIController::ShowCooldown(GameObject* mask, float fill) {
    if (!mask) return;
    const float left = 1.f - std::clamp(std::isnan(fill) ? 1.f : fill, 0.f, 1.f);
    RectTransform& rect = GetRectTransform(*mask);
    rect.anchorMin = {0.f, 0.f};
    // The anchors alone give the size, as sizeDelta is zero. With fill at 0.25, left is 0.75 and
    // the mask covers the upper three quarters, because y grows downward; its lower edge rises as
    // the fill grows.
    rect.anchorMax = {1.f, left};
    rect.pivot = {0.5f, 0.f};
    rect.sizeDelta = {0.f, 0.f};
    rect.SetAnchoredPosition({0.f, 0.f});
}

void UIController::SetCooldownButtonGrenade(bool isDone) {
    if (ButtonActionIngame* button = grenade_.Get()) {
        if (isDone)
            button->Enable();
        else
            button->Disable();
    }
    // The share is reset and applied before the mask is switched on, or the mask would appear with
    // the size left from the last cooldown.
    grenadeFill_ = isDone ? 1.f : 0.f;
    ShowCooldown(grenadeMask_.Get(), grenadeFill_);
    SetActive(grenadeMask_, !isDone);
}

// Changes the mask's size but not its visibility, which belongs to SetCooldownButtonGrenade.
void UIController::SetCooldownGrenadeFill(float fill) {
    grenadeFill_ = std::clamp(std::isnan(fill) ? 1.f : fill, 0.f, 1.f);
    ShowCooldown(grenadeMask_.Get(), grenadeFill_);
}

// Switches the button without touching the cooldown, so the mask and its fill keep their state.
void UIController::ActiveButtonGrenade(bool isActive) {
    if (ButtonActionIngame* button = grenade_.Get()) {
        if (isActive)
            button->Enable();
        else
            button->Disable();
    }
}

void UIController::SetSwitchGunEnabled(bool isEnabled) {
    if (ButtonActionIngame* button = switchGun_.Get()) {
        if (isEnabled)
            button->Enable();
        else
            button->Disable();
    }
}

void UIController::UpdateGameTime(int minutes, int seconds) {
    if (UiLabel* label = textTime_.Get()) W::SetHudText(*label, FormatGameTime(minutes, seconds));
}

void UIController::SetHpFill(float percent) {
    // A NaN reads as empty here, while the cooldowns read it as ready.
    const float hp = std::clamp(std::isnan(percent) ? 0.f : percent, 0.f, 1.f);
    UiImage* fill = hpFill_.Get();
    if (!fill) return;
    fill->SetFillAmount(hp);
    // Green when healthy, through amber to red near the end.
    const float t = std::clamp((hp - 0.2f) / 0.6f, 0.f, 1.f);
    // The blend runs from 0 at a health of 0.2 to 1 at 0.8, so the colour is fully low or fully
    // healthy outside that range. A health of 0.5 gives exactly the middle of the two colours.
    fill->color = {W::HP_LOW.r + (W::HP_FULL.r - W::HP_LOW.r) * t,
                   W::HP_LOW.g + (W::HP_FULL.g - W::HP_LOW.g) * t,
                   W::HP_LOW.b + (W::HP_FULL.b - W::HP_LOW.b) * t, 1.f};
    if (UiImage* lag = hpLag_.Get()) {
        // The damage bar must not be shorter than the health. After a loss the wait starts if none
        // is running, so quick hits in a row do not keep putting off the fall; a hit while the bar
        // is already falling stops it for a new wait.
        if (hp >= lag->fillAmount())
            lag->SetFillAmount(hp);  // healing shows at once
        else if (hpLagWait_ <= 0.f)
            hpLagWait_ = HP_LAG_DELAY;
    }
}

void UIController::UpdatePlayerHpBar(float percent) {
    SetHpFill(percent);
}

float UIController::hpFill() const {
    const UiImage* fill = hpFill_.Get();
    return fill ? fill->fillAmount() : 0.f;
}

float UIController::hpLagFill() const {
    const UiImage* lag = hpLag_.Get();
    return lag ? lag->fillAmount() : 0.f;
}

void UIController::UpdateMapProgress(float percent) {
    // Sets the target in track units; Update moves the marker there. A percent of 0.25 is a
    // quarter of MAP_PROGRESS_WIDTH, values past the ends stop at the ends, and a NaN means the
    // start.
    progressTarget_ =
        std::clamp(std::isnan(percent) ? 0.f : percent * MAP_PROGRESS_WIDTH, 0.f, MAP_PROGRESS_WIDTH);
}

float UIController::mapProgressMarkerX() const {
    const GameObject* marker = progressMarker_.Get();
    return marker ? marker->transform().localPosition().x : 0.f;
}

void UIController::ShowArrowGo(bool isRight) {
    SetActive(arrowRight_, isRight);
    SetActive(arrowLeft_, !isRight);
    // Calling again while an arrow is up starts its time over, and the other direction replaces
    // the first.
    arrowTime_ = 0.f;
}

void UIController::SetSkillIcon(int skillId) {
    if (UiImage* icon = skillIcon_.Get())
        icon->picture = StaticValue::PATH_IMAGE_SKILL_UNLOCK + std::to_string(skillId);
    // The button shows once the soldier has an active skill to put on it.
    SetActive(skill_, true);
}

void UIController::EnableSkill(bool isActive) {
    // Ready or cooling down decides three things together: whether the button takes presses,
    // whether the seconds show, and whether the mask is on.
    if (UiButton* button = skill_.Get()) button->SetInteractable(isActive);
    SetActive(textSkillCooldown_, !isActive);
    if (isActive) {
        // The fill goes back to 1, so the next cooldown opens with an empty mask, not an old
        // share, until SetCooldownSkill reports its first value.
        skillFill_ = 1.f;
        SetActive(skillMask_, false);
    } else {
        SetActive(skillMask_, true);
        ShowCooldown(skillMask_.Get(), skillFill_);
    }
}

void UIController::SetCooldownSkill(float percent) {
    skillFill_ = std::clamp(std::isnan(percent) ? 1.f : percent, 0.f, 1.f);
    ShowCooldown(skillMask_.Get(), skillFill_);
}

void UIController::SetTextCooldownSkill(float remaining) {
    if (UiLabel* label = textSkillCooldown_.Get()) W::SetHudText(*label, FormatSeconds(remaining));
}

void UIController::ResetVirtualControls() {
    // Without an input system there are no axes to clear, which can be so when OnDestroy calls
    // this.
    if (!Input::HasSystem()) return;
    Input::SetVirtualAxis(AXIS_HORIZONTAL, 0.f);
    Input::SetVirtualAxis(AXIS_VERTICAL, 0.f);
}

// Shows or hides the controls. Hiding also ends what they were holding, because a hidden stick or
// button may not get to report its release: the axes go to zero, and a held shot is ended with the
// same event that letting go would post.
void UIController::ActiveIngameUI(bool isActive) {
    SetActive(panelIngameUI_, isActive);
    if (!isActive) {
        ResetVirtualControls();
        // A held fire button let go with the controls.
        if (isShooting_) Shoot(false);
    }
}

void UIController::PlayTakeDamageEffect() {
    GameObject* flash = damageFlash_.Get();
    if (!flash) return;
    flash->SetActive(true);
    // A hit during a fade starts the flash again from full strength.
    flashTime_ = 0.f;
    if (auto* group = flash->GetComponent<CanvasGroup>()) group->alpha = 1.f;
}

float UIController::damageFlashAlpha() const {
    const GameObject* flash = damageFlash_.Get();
    if (!flash || !flash->activeSelf()) return 0.f;
    const auto* group = flash->GetComponent<CanvasGroup>();
    return group ? group->alpha : 1.f;
}

void UIController::ShowLowHpAlarm(bool isOn) {
    isLowHp_ = isOn;
    // The pulse starts over with each call, so the alarm comes up at the same middle brightness.
    alarmTime_ = 0.f;
    SetActive(lowHpAlarm_, isOn);
}

void UIController::ShowAutoFire(bool isOn) {
    // Paints the state without posting an event. The listener for ToggleAutoFire calls this, so a
    // post from here would flip it without end.
    isAutoFireOn_ = isOn;
    if (UiButton* button = autoFire_.Get()) {
        const Color c = isOn ? W::AUTO_ON : W::BUTTON_ACTION;
        button->SetColors(c, c, Color(c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a), c);
        button->SetSelected(isOn);
    }
    if (UiLabel* label = autoFireLabel_.Get()) W::SetHudText(*label, isOn ? "AUTO\nON" : "AUTO\nOFF");
}

void UIController::ShowSurvivalBooster(int boosterType) {
    // ActiveBoosters reads this field in Survival, so it has to be stored before the row is drawn.
    GameData::survivalUsingBooster = static_cast<BoosterType>(boosterType);
    ActiveBoosters();
}

void UIController::ShowSaveMe() {
    // With no progress to measure, the screen opens as if at the start of the map.
    if (HudSaveMe* save = hudSaveMe_.Get()) save->Open(PlayerMapProgress().value_or(0.f));
}

void UIController::ShowPauseMenu() {
    // An open menu is left as it is, so a second press does not open it over itself.
    if (HudPause* pause = hudPause_.Get(); pause && !pause->IsOpen()) pause->Open();
}

void UIController::ShowWarningBoss(bool isShow) {
    if (HudBoss* boss = hudBoss_.Get()) boss->ShowWarning(isShow);
}

void UIController::UpdateBossHpBar(float percent) {
    if (HudBoss* boss = hudBoss_.Get()) boss->UpdateHP(percent);
}

void UIController::ShowStageResult(bool isWin, const std::vector<RewardData>& rewards) {
    // The stage ends once; a second report must not open the other screen over it.
    if (isResultShown_) return;
    isResultShown_ = true;
    // The controls go before either screen opens, which also ends a held shot and lets go of the
    // stick. The rewards concern the win screen; the lose screen gets none.
    ActiveIngameUI(false);
    if (isWin) {
        if (HudWin* win = hudWin_.Get()) win->Open(rewards);
    } else if (HudLose* lose = hudLose_.Get()) {
        lose->Open();
    }
}

// ---------------------------------------------------------------- building

void UIController::Build() {
    Canvas* canvas = UiKit::CreateCanvas("HUD", &transform(), UiLayer::Hud);
    // Its controls have their own keys; the arrows move the soldier.
    canvas->navigable = false;
    canvas_ = canvas;
    Transform& hud = canvas->transform();
    BuildOverlays(hud);
    BuildTopLeft(hud);
    BuildTopCentre(hud);
    hudBoss_ = HudBoss::Create(hud, &transform());
    hudComboKill_ = HudComboKill::Create(hud);

    GameObject* controls = CreateUiObject("PanelIngameUI", &hud);
    GetRectTransform(*controls).Stretch();
    panelIngameUI_ = controls;
    BuildControls(controls->transform());

    // The pause button stays up with the controls hidden (the booster
    // screen, the jet's arrival); the stage decides whether it may pause.
    UiButton* pause = CreateActionButton(hud, "BtnPause", W::BUTTON_ACTION, 76.f);
    W::Place(pause, {1.f, 0.f}, {-16.f, 14.f}, {76.f, 76.f});
    // The bars are 12 wide with centres 11 either side of the middle, which leaves a gap of 10
    // between them.
    for (float x : {-11.f, 11.f}) {
        UiPanel* bar = UiKit::CreatePanel(pause->transform(), "Bar", UiKit::TEXT, 3.f);
        bar->raycastTarget = false;
        PlaceCentre(*bar->gameObject(), {0.5f, 0.5f}, {x, 0.f}, {12.f, 38.f});
    }
    pause->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        OpenPause();
    });
    pause_ = pause;

    // The four windows are created now and opened later through ShowPauseMenu, ShowSaveMe and
    // ShowStageResult.
    hudPause_ = HudPause::Create(hud);
    hudSaveMe_ = HudSaveMe::Create(hud);
    hudWin_ = HudWin::Create(hud);
    hudLose_ = HudLose::Create(hud);
}

void UIController::BuildOverlays(Transform& hud) {
    UiPanel* flash = UiKit::CreatePanel(hud, "TakeDamage", Color(0.9f, 0.05f, 0.03f, 0.28f));
    flash->raycastTarget = false;
    GetRectTransform(*flash->gameObject()).Stretch();
    // The group carries the alpha that Update fades, and it keeps the full-screen flash from
    // swallowing presses meant for the controls.
    flash->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    flash->gameObject()->SetActive(false);
    damageFlash_ = flash->gameObject();

    GameObject* alarm = CreateUiObject("LowHpAlarm", &hud);
    GetRectTransform(*alarm).Stretch();
    alarm->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Transform& a = alarm->transform();
    // Top, bottom, left and right in turn. The two anchors span the whole edge, so the size along
    // it is 0 and the 54 is the depth toward the middle; the pivot on the edge keeps the thinner
    // layers flush with it.
    AlarmEdge(a, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 54.f});
    AlarmEdge(a, {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 54.f});
    AlarmEdge(a, {0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {54.f, 0.f});
    AlarmEdge(a, {1.f, 0.f}, {1.f, 1.f}, {1.f, 0.5f}, {54.f, 0.f});
    alarm->SetActive(false);
    lowHpAlarm_ = alarm;

    // "GO" arrows mid-screen, toward the next zone.
    for (bool right : {true, false}) {
        UiLabel* arrow =
            W::CreateHudLabel(hud, right ? "ArrowGoRight" : "ArrowGoLeft", right ? "GO \u25B6" : "\u25C0 GO",
                              54.f, UiAlign::Center, Color(1.f, 0.86f, 0.25f, 1.f));
        PlaceCentre(*arrow->gameObject(), {0.5f, 0.f}, {right ? 160.f : -160.f, 440.f}, {240.f, 80.f});
        arrow->gameObject()->SetActive(false);
        (right ? arrowRight_ : arrowLeft_) = arrow->gameObject();
    }
}

void UIController::BuildTopLeft(Transform& hud) {
    UiPanel* status = UiKit::CreatePanel(hud, "Status", W::BACKING, 16.f);
    status->raycastTarget = false;
    W::Place(status, {0.f, 0.f}, {16.f, 14.f}, {410.f, 92.f});
    Transform& s = status->transform();

    UiLabel* level = W::CreateHudLabel(s, "TextLevel", SoldierLevelText(), 26.f, UiAlign::Left, UiKit::TITLE);
    W::Place(level, {0.f, 0.f}, {14.f, 10.f}, {96.f, 32.f});
    textLevel_ = level;

    UiPanel* back = UiKit::CreatePanel(s, "HpBar", W::BAR_BACK, 9.f);
    back->raycastTarget = false;
    W::Place(back, {0.f, 0.f}, {110.f, 10.f}, {286.f, 32.f});
    // The damage bar is made before the health bar and has the same rectangle, so the health
    // covers it and just the lost part shows beyond the health's end.
    UiImage* lag = W::CreateImage(back->transform(), "Lag", W::HP_LAG);
    lag->fill = {UiFillMethod::Horizontal, 1.f, UiFillOrigin::Left, true};
    GetRectTransform(*lag->gameObject()).Stretch(3.f, 3.f, 3.f, 3.f);
    hpLag_ = lag;
    UiImage* fill = W::CreateImage(back->transform(), "Fill", W::HP_FULL);
    fill->fill = {UiFillMethod::Horizontal, 1.f, UiFillOrigin::Left, true};
    GetRectTransform(*fill->gameObject()).Stretch(3.f, 3.f, 3.f, 3.f);
    hpFill_ = fill;
    UiLabel* hp = W::CreateHudLabel(back->transform(), "Caption", "HP", 18.f, UiAlign::Left);
    GetRectTransform(*hp->gameObject()).Stretch(10.f, 0.f, 0.f, 0.f);

    // The campaign's part: the map strip with the soldier's marker.
    GameObject* campaign = CreateUiObject("ModeCampaignUI", &s);
    GetRectTransform(*campaign).Stretch();
    modeCampaignUI_ = campaign;
    UiLabel* map =
        W::CreateHudLabel(campaign->transform(), "MapCaption", "MAP", 18.f, UiAlign::Left, UiKit::TEXT_DIM);
    W::Place(map, {0.f, 0.f}, {14.f, 54.f}, {80.f, 26.f});
    UiPanel* track = UiKit::CreatePanel(campaign->transform(), "MapProgress", W::BAR_BACK, 5.f);
    track->raycastTarget = false;
    // The track is exactly MAP_PROGRESS_WIDTH wide, so the target that UpdateMapProgress computes
    // can serve as the marker's x without conversion.
    W::Place(track, {0.f, 0.f}, {120.f, 62.f}, {MAP_PROGRESS_WIDTH, 10.f});
    UiLabel* flag = W::CreateHudLabel(track->transform(), "Flag", "\u2691", 24.f, UiAlign::Left,
                                      Color(1.f, 0.4f, 0.3f, 1.f));
    PlaceCentre(*flag->gameObject(), {1.f, 0.5f}, {16.f, -6.f}, {30.f, 30.f});
    UiPanel* marker = UiKit::CreatePanel(track->transform(), "Marker", UiKit::ACCENT, 11.f);
    marker->raycastTarget = false;
    // Anchored at the track's left end by its own centre: x 0 is the start of the map.
    PlaceCentre(*marker->gameObject(), {0.f, 0.5f}, {0.f, 0.f}, {22.f, 22.f});
    UiPanel* dot = UiKit::CreatePanel(marker->transform(), "Dot", UiKit::TEXT, 5.f);
    dot->raycastTarget = false;
    PlaceCentre(*dot->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
    progressMarker_ = marker->gameObject();

    GameObject* survival = CreateUiObject("ModeSurvivalUI", &s);
    GetRectTransform(*survival).Stretch();
    modeSurvivalUI_ = survival;

    // The boosters in use, under the status block.
    GameObject* row = CreateUiObject("ActiveBoosters", &hud);
    W::Place(*row, {0.f, 0.f}, {18.f, 114.f}, {320.f, 46.f});
    for (int i = 0; i < BOOSTER_COUNT; ++i) {
        // Named by its booster number, as the booster rules look them up.
        UiPanel* slot = UiKit::CreatePanel(row->transform(), std::to_string(i), W::BACKING, 10.f);
        slot->raycastTarget = false;
        // The slots start on top of one another at the left, hidden; ActiveBoosters spreads out
        // those it shows.
        W::Place(slot, {0.f, 0.f}, {0.f, 0.f}, {46.f, 46.f});
        UiImage* icon = W::CreateImage(slot->transform(), "Icon", Color::White(),
                                       BoosterButton::IconPath(static_cast<BoosterType>(i)));
        icon->preserveAspect = true;
        GetRectTransform(*icon->gameObject()).Stretch(4.f, 4.f, 4.f, 4.f);
        slot->gameObject()->SetActive(false);
        activeBoosters_[static_cast<size_t>(i)] = slot->gameObject();
    }
}

void UIController::BuildTopCentre(Transform& hud) {
    UiPanel* pill = UiKit::CreatePanel(hud, "TimeAndCoins", W::BACKING, 18.f);
    pill->raycastTarget = false;
    W::Place(pill, {0.5f, 0.f}, {0.f, 14.f}, {340.f, 56.f});
    Transform& p = pill->transform();
    UiLabel* time = W::CreateHudLabel(p, "TextTime", FormatGameTime(0, 0), 36.f);
    W::Place(time, {0.f, 0.5f}, {12.f, 0.f}, {140.f, 48.f});
    textTime_ = time;
    UiPanel* divider = UiKit::CreatePanel(p, "Divider", Color(1.f, 1.f, 1.f, 0.25f));
    divider->raycastTarget = false;
    W::Place(divider, {0.5f, 0.5f}, {-8.f, 0.f}, {2.f, 36.f});
    UiImage* coin = W::CreateImage(p, "CoinIcon", Color::White(),
                                   std::string(GameResourcesUtils::PATH_IMAGE_REWARD_ICON) + "coin");
    coin->preserveAspect = true;
    PlaceCentre(*coin->gameObject(), {0.5f, 0.5f}, {24.f, 0.f}, {38.f, 38.f});
    UiLabel* coins = W::CreateHudLabel(p, "TextCoin", "0", 32.f, UiAlign::Left, UiKit::TITLE);
    W::Place(coins, {1.f, 0.5f}, {-10.f, 0.f}, {112.f, 48.f});
    textCoin_ = coins;
}

// Creates the stick and the action buttons under the panel that ActiveIngameUI switches. Positions
// count from the lower right corner for the buttons and from the lower left for the stick, so both
// stay in thumb's reach on wide and narrow screens.
void UIController::BuildControls(Transform& controls) {
    // The stick: anywhere in the lower left, centred where the thumb lands.
    GameObject* stickArea = CreateUiObject("Joystick", &controls);
    W::Place(*stickArea, {0.f, 1.f}, {24.f, -24.f}, {380.f, 360.f});
    auto* stick = stickArea->AddComponent<UiJoystick>();
    stick->floating = true;
    stick->radius = 96.f;
    stick->knobRadius = 42.f;
    stick->deadZone = 0.15f;
    stick->baseLook = {Color(1.f, 1.f, 1.f, 0.16f), {}};
    stick->knobLook = {Color(1.f, 1.f, 1.f, 0.5f), {}};
    // The stick writes the virtual axes and does not call the soldier. ResetVirtualControls clears
    // the same two, so an axis added here has to be cleared there too.
    stick->onValueChanged.Connect(this, [](Vec2 v) {
        Input::SetVirtualAxis(AXIS_HORIZONTAL, v.x);
        Input::SetVirtualAxis(AXIS_VERTICAL, v.y);
    });
    joystick_ = stick;

    // The buttons in an arc round the fire button, in thumb's reach.
    const Vec2 fire{-124.f, -124.f};
    // A point on a circle round the fire button, with 0 degrees to the right and 90 straight up.
    // The sine is subtracted because y grows downward. A radius of 186 at 180 degrees gives {-310,
    // -124}, level with the fire button and to its left.
    auto around = [&](float radius, float degrees) {
        const float a = degrees * 3.14159265f / 180.f;
        return Vec2{fire.x + std::cos(a) * radius, fire.y - std::sin(a) * radius};
    };
    // Makes a button together with its pressed and disabled look, and returns both: the caller
    // hooks its action to the button, and keeps the look where it has to enable or disable it
    // later. The press effect is wired here and needs nothing from the caller.
    auto make = [&](const std::string& name, Color color, float size, Vec2 at) {
        UiButton* button = CreateActionButton(controls, name, color, size);
        PlaceCentre(*button->gameObject(), {1.f, 1.f}, at, {size, size});
        auto* look = button->gameObject()->AddComponent<ButtonActionIngame>();
        look->button = button;
        look->Setup(size, size * 0.9f);
        button->onPointerDown.Connect(look, [look] { look->Press(); });
        button->onPointerUp.Connect(look, [look] { look->Normal(); });
        return std::pair{button, look};
    };
    auto caption = [](UiButton* button, const std::string& text, float size, Vec2 at = {0.f, 0.f}) {
        UiLabel* label = W::CreateHudLabel(button->transform(), "Caption", text, size);
        PlaceCentre(*label->gameObject(), {0.5f, 0.5f}, at, {140.f, 60.f});
        return label;
    };

    UiButton* shoot = make("BtnShoot", W::BUTTON_FIRE, 160.f, fire).first;
    // A drawn crosshair: a ring, its four ticks and the dot.
    {
        // The ring is a filled disc with a smaller one on top. A width of 60 against 48 leaves a
        // band 6 wide. The inner disc takes the button's colour at full alpha, or the light disc
        // beneath would shine through.
        UiPanel* ring = UiKit::CreatePanel(shoot->transform(), "Ring", UiKit::TEXT, 30.f);
        ring->raycastTarget = false;
        PlaceCentre(*ring->gameObject(), {0.5f, 0.5f}, {0.f, -16.f}, {60.f, 60.f});
        UiPanel* hole =
            UiKit::CreatePanel(ring->transform(), "Hole",
                               Color(W::BUTTON_FIRE.r, W::BUTTON_FIRE.g, W::BUTTON_FIRE.b, 1.f), 24.f);
        hole->raycastTarget = false;
        PlaceCentre(*hole->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {48.f, 48.f});
        // Centres of the ticks, 34 from the middle. With a length of 20 they reach from 24 to 44,
        // so they start at the ring's inner edge and stick out 14 past its outer edge at 30.
        const Vec2 ticks[] = {{0.f, -34.f}, {0.f, 34.f}, {-34.f, 0.f}, {34.f, 0.f}};
        for (Vec2 at : ticks) {
            UiPanel* tick = UiKit::CreatePanel(ring->transform(), "Tick", UiKit::TEXT, 2.f);
            tick->raycastTarget = false;
            // The ticks above and below have x 0 and stand upright; the two at the sides lie flat.
            PlaceCentre(*tick->gameObject(), {0.5f, 0.5f}, at,
                        at.x == 0.f ? Vec2{6.f, 20.f} : Vec2{20.f, 6.f});
        }
        UiPanel* dot = UiKit::CreatePanel(ring->transform(), "Dot", UiKit::TEXT, 5.f);
        dot->raycastTarget = false;
        PlaceCentre(*dot->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
    }
    caption(shoot, "FIRE", 28.f, {0.f, 40.f});
    // Firing needs both ends of the press, since the soldier shoots for as long as isHold is true.
    shoot->onPointerDown.Connect(this, [this] { Shoot(true); });
    shoot->onPointerUp.Connect(this, [this] { Shoot(false); });
    shoot_ = shoot;

    // The inner arc clears the fire button: half of 160 plus half of 118 is 139, which leaves 47
    // of the 186 between the two.
    UiButton* jump = make("BtnJump", W::BUTTON_JUMP, 118.f, around(186.f, 180.f)).first;
    caption(jump, "\u25B2", 40.f, {0.f, -12.f});
    caption(jump, "JUMP", 24.f, {0.f, 28.f});
    // Jump and grenade act when the finger comes down; a click would wait until it is lifted. The
    // gun switch, skill, booster and auto-fire buttons use the click.
    jump->onPointerDown.Connect(this, [this] { Jump(); });
    jump_ = jump;

    auto [grenade, grenadeLook] = make("BtnGrenade", W::BUTTON_GRENADE, 102.f, around(186.f, 133.f));
    // Without a loaded profile the button shows the F1 grenade's picture.
    int grenadeId = StaticValue::GRENADE_ID_F1;
    if (ProfileManager::IsLoaded()) grenadeId = ProfileManager::Profile().grenadeId.Get();
    UiImage* grenadeIcon = W::CreateImage(grenade->transform(), "Icon", Color::White(),
                                          StaticValue::PATH_IMAGE_GRENADE + std::to_string(grenadeId));
    grenadeIcon->preserveAspect = true;
    GetRectTransform(*grenadeIcon->gameObject()).Stretch(18.f, 12.f, 18.f, 26.f);
    textGrenade_ = caption(grenade, FormatCount(0), 24.f, {0.f, 32.f});
    // Made after the icon and the count, so the mask darkens both.
    grenadeMask_ = CreateCooldownMask(grenade->transform(), 30.f);
    grenade->onPointerDown.Connect(this, [this] { ThrowGrenade(); });
    grenade_ = grenadeLook;

    auto [gun, gunLook] = make("BtnSwitchGun", W::BUTTON_ACTION, 102.f, around(186.f, 88.f));
    UiImage* gunIcon = W::CreateImage(gun->transform(), "Icon", Color::White(),
                                      StaticValue::PATH_IMAGE_GUN + std::string("0"));
    gunIcon->preserveAspect = true;
    GetRectTransform(*gunIcon->gameObject()).Stretch(10.f, 14.f, 10.f, 32.f);
    gunIcon_ = gunIcon;
    textInfinity_ = caption(gun, INFINITY_MARK, 34.f, {0.f, 30.f});
    textAmmo_ = caption(gun, FormatCount(0), 24.f, {0.f, 32.f});
    // The button starts with the infinity mark, so the ammo count has to be off until
    // UpdateGunTypeText chooses between them.
    textAmmo_.Get()->gameObject()->SetActive(false);
    gun->onClick.Connect(this, [this] { ToggleSwitchGun(); });
    switchGun_ = gunLook;

    UiButton* skill = make("BtnSkill", W::BUTTON_ACTION, 100.f, around(340.f, 162.f)).first;
    UiImage* skillIcon = W::CreateImage(skill->transform(), "Icon", Color::White());
    skillIcon->preserveAspect = true;
    GetRectTransform(*skillIcon->gameObject()).Stretch(12.f, 12.f, 12.f, 12.f);
    skillIcon_ = skillIcon;
    skillMask_ = CreateCooldownMask(skill->transform(), 30.f);
    // Made after the mask, unlike the grenade's count, so the remaining seconds stay readable on
    // top of it.
    textSkillCooldown_ = caption(skill, "", 34.f);
    textSkillCooldown_.Get()->gameObject()->SetActive(false);
    skill->onClick.Connect(this, [this] { ActiveSkill(); });
    skill_ = skill;
    // Hidden until the soldier brings an active skill.
    skill->gameObject()->SetActive(false);

    auto [booster, boosterLook] = make("BtnBoosterHP", W::BUTTON_BOOSTER, 90.f, around(340.f, 122.f));
    UiImage* boosterIcon = W::CreateImage(booster->transform(), "Icon", Color::White(),
                                          BoosterButton::IconPath(BoosterType::Hp));
    boosterIcon->preserveAspect = true;
    GetRectTransform(*boosterIcon->gameObject()).Stretch(14.f, 10.f, 14.f, 22.f);
    textBoosterHp_ = caption(booster, "", 22.f, {0.f, 30.f});
    booster->onClick.Connect(this, [this] { UseBoosterHP(); });
    boosterHp_ = boosterLook;
    // Disabled until ActiveBoosters finds the health booster among the selected ones.
    boosterLook->Disable();

    UiButton* autoFire = make("BtnAutoFire", W::BUTTON_ACTION, 84.f, around(330.f, 92.f)).first;
    autoFireLabel_ = caption(autoFire, "AUTO\nOFF", 20.f);
    autoFire->onClick.Connect(this, [this] { ToggleAutoFire(); });
    autoFire_ = autoFire;
    // This comes last because it paints through autoFire_ and autoFireLabel_, which must already
    // be set; earlier it would find them empty and leave the button without its colours.
    ShowAutoFire(false);
}

}  // namespace zivad
