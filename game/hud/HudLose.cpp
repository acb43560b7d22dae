/*
 * Runs the screen shown after a lost stage. Create builds it hidden and records it as the current
 * one; Open fills it in and shows it. Each button handler then has to pass BeginLeaving before it
 * hands over to ResultScreens, which goes to the retry or to the menu. Handlers that want a
 * particular menu page write it to the static navigation fields first, so the choice is in place
 * before the scene change begins.
 */
#include "game/hud/HudLose.h"

#include "engine/ui/Canvas.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"
#include "game/hud/ResultScreens.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapChooser.h"
#include "game/profile/records/PlayerTutorialData.h"

namespace zivad {
namespace {

namespace RS = ResultScreens;

constexpr Vec2 WINDOW{820.f, 500.f};
constexpr Color LOST{0.95f, 0.35f, 0.3f, 1.f};
constexpr Color UPGRADE{0.2f, 0.46f, 0.72f, 1.f};

// Tutorial records that are not there count as not done, so GoUpgradeSkill then leads to the
// soldier page.
bool IsSoldierTutorialDone() {
    const auto& tutorials = GameData::playerTutorials;
    return tutorials && tutorials->IsCompletedStep(TutorialType::Character);
}

}  // namespace

HudLose* HudLose::Create(Transform& parent) {
    GameObject* object = CreateUiObject("HudLose", &parent);
    GetRectTransform(*object).Stretch();
    auto* lose = object->AddComponent<HudLose>();
    lose->Build();
    current_ = lose;
    return lose;
}

// A screen already waiting to be destroyed counts as gone, so a caller must be ready for nullptr
// even while the old object still exists.
HudLose* HudLose::Current() {
    HudLose* lose = current_.Get();
    return lose && !lose->isPendingDestroy() ? lose : nullptr;
}

void HudLose::Build() {
    // Order 20 on the Menus layer, above the pause menu's 10.
    Canvas* canvas = UiKit::CreateCanvas("LoseCanvas", &transform(), UiLayer::Menus, 20, true);
    canvas_ = canvas->gameObject();
    UiLabel* title = nullptr;
    UiLabel* stage = nullptr;
    Transform& w = RS::CreateWindow(canvas->transform(), WINDOW, "MISSION FAILED", LOST, &title, &stage);
    title_ = title;
    stageName_ = stage;

    UiLabel* hint =
        UiKit::CreateLabel(w, "Hint", "Get stronger and try again:", 28.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*hint->gameObject()).Place({0.5f, 0.f}, {0.f, 150.f}, {760.f, 40.f});
    const Vec2 shortcut{230.f, 96.f};
    // The three columns sit 250 apart and the buttons are 230 wide, which leaves a gap of 20
    // between them; the lower row uses the same columns.
    btnWeapon_ = RS::CreateButton(w, "BtnUpgradeWeapon", "WEAPONS", UPGRADE, {-250.f, 262.f}, shortcut);
    btnSoldier_ = RS::CreateButton(w, "BtnUpgradeSoldier", "SOLDIER", UPGRADE, {0.f, 262.f}, shortcut);
    btnSkill_ = RS::CreateButton(w, "BtnUpgradeSkill", "SKILLS", UPGRADE, {250.f, 262.f}, shortcut);

    const Vec2 size{230.f, 68.f};
    btnHome_ = RS::CreateButton(w, "BtnHome", "HOME", UiKit::NEUTRAL, {-250.f, 420.f}, size);
    btnSelectStage_ = RS::CreateButton(w, "BtnSelectStage", "STAGES", UiKit::NEUTRAL, {0.f, 420.f}, size);
    btnRetry_ = RS::CreateButton(w, "BtnRetry", "RETRY", UiKit::CONFIRM, {250.f, 420.f}, size);
    notification_ = RS::CreateNotificationDot(*btnHome_.Get());

    btnWeapon_->onClick.Connect(this, [this] { GoUpgradeWeapon(); });
    btnSoldier_->onClick.Connect(this, [this] { GoUpgradeSoldier(); });
    btnSkill_->onClick.Connect(this, [this] { GoUpgradeSkill(); });
    btnHome_->onClick.Connect(this, [this] { BackToMainMenu(); });
    btnSelectStage_->onClick.Connect(this, [this] { SelectStage(); });
    btnRetry_->onClick.Connect(this, [this] { Retry(); });
    canvas->SetDefaultFocus(btnRetry_.Get());
    canvas->gameObject()->SetActive(false);
}

// The stage line and the dot are read here and not in Build, so they show the state at the time of
// the loss. A second call refreshes them but does not reset isLeaving_, so a screen that is
// already on its way out stays that way.
void HudLose::Open() {
    isOpen_ = true;
    canvas_->SetActive(true);
    if (UiLabel* stage = stageName_.Get()) stage->SetText(RS::StageLine());
    SetNotification();
    for (const Ref<UiButton>& button :
         {btnRetry_, btnSelectStage_, btnHome_, btnWeapon_, btnSoldier_, btnSkill_})
        if (UiButton* b = button.Get()) b->gameObject()->SetActive(true);
    RS::ShowIngameControls(false);
}

void HudLose::SetNotification() {
    if (GameObject* dot = notification_.Get()) dot->SetActive(ResultHooks::HasSomethingToClaim());
}

// Returns true at most once in the life of the screen, because isLeaving_ is never cleared. Each
// handler calls it before any side effect, so a refused tap plays no sound and leaves the
// navigation fields alone.
bool HudLose::BeginLeaving() {
    // One way out: a second tap while the scene fades must not change where it goes.
    if (!isOpen_ || isLeaving_) return false;
    isLeaving_ = true;
    return true;
}

void HudLose::Retry() {
    if (BeginLeaving()) RS::GoToRetry();
}

void HudLose::SelectStage() {
    if (!BeginLeaving()) return;
    SoundManager::Instance().PlaySfxClick();
    // Both fields are static and so outlive this screen; they must be written before GoToMenu
    // starts the change.
    MainMenu::navigation = MainMenuNavigation::OpenWorldMap;
    MapChooser::navigation = WorldMapNavigation::None;
    RS::GoToMenu();
}

void HudLose::BackToMainMenu() {
    if (!BeginLeaving()) return;
    SoundManager::Instance().PlaySfxClick();
    RS::GoToMenu();
}

void HudLose::GoUpgrade(MainMenuNavigation page) {
    if (!BeginLeaving()) return;
    SoundManager::Instance().PlaySfxClick();
    MainMenu::navigation = page;
    // The tutorial's hand points at these buttons while it is on screen.
    if (GameData::isShowingTutorial) {
        // The test is on the page, not on the button: a tap on SKILLS that was redirected to the
        // soldier page posts the soldier's sub-step too, while the skill page posts neither. The
        // post comes before GoToMenu, while this screen is still there to be the sender.
        if (page == MainMenuNavigation::ShowUpgradeWeapon)
            PostEvent(this, EventID::SubStepGoUpgradeWeaponFromLose);
        if (page == MainMenuNavigation::ShowUpgradeSoldier)
            PostEvent(this, EventID::SubStepGoUpgradeCharacterFromLose);
    }
    RS::GoToMenu();
}

void HudLose::GoUpgradeWeapon() {
    GoUpgrade(MainMenuNavigation::ShowUpgradeWeapon);
}

void HudLose::GoUpgradeSoldier() {
    GoUpgrade(MainMenuNavigation::ShowUpgradeSoldier);
}

void HudLose::GoUpgradeSkill() {
    GoUpgrade(IsSoldierTutorialDone() ? MainMenuNavigation::ShowUpgradeSkill
                                      : MainMenuNavigation::ShowUpgradeSoldier);
}

}  // namespace zivad
