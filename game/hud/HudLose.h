#pragma once
// The lost stage's screen: retry, stage selection, home, and shortcuts to
// the weapon, soldier and skill upgrade pages of the main menu. Built hidden
// inside the HUD's canvas; UIController opens it when the stage is lost.
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/menus/MenuNavigation.h"

namespace zivad {

class HudLose : public Component {
public:
    // Built hidden under parent (the HUD's canvas).
    static HudLose* Create(Transform& parent);
    // The one of the stage, or nullptr.
    static HudLose* Current();

    void Open();
    void Retry();
    void SelectStage();
    void BackToMainMenu();
    void GoUpgradeWeapon();
    void GoUpgradeSoldier();
    // The skill page once the soldier's tutorial step is done; before that
    // the soldier page, as GoUpgradeSoldier.
    void GoUpgradeSkill();
    void SetNotification();

    bool IsOpen() const { return isOpen_; }
    bool IsLeaving() const { return isLeaving_; }

    GameObject* panel() const { return canvas_.Get(); }
    UiLabel* title() const { return title_.Get(); }
    UiLabel* stageName() const { return stageName_.Get(); }
    UiButton* btnRetry() const { return btnRetry_.Get(); }
    UiButton* btnSelectStage() const { return btnSelectStage_.Get(); }
    UiButton* btnHome() const { return btnHome_.Get(); }
    UiButton* btnUpgradeWeapon() const { return btnWeapon_.Get(); }
    UiButton* btnUpgradeSoldier() const { return btnSoldier_.Get(); }
    UiButton* btnUpgradeSkill() const { return btnSkill_.Get(); }
    GameObject* notification() const { return notification_.Get(); }

private:
    void Build();
    bool BeginLeaving();
    void GoUpgrade(MainMenuNavigation page);

    Ref<GameObject> canvas_;
    Ref<UiLabel> title_, stageName_;
    Ref<UiButton> btnRetry_, btnSelectStage_, btnHome_, btnWeapon_, btnSoldier_, btnSkill_;
    Ref<GameObject> notification_;
    bool isOpen_ = false;
    bool isLeaving_ = false;
    static inline Ref<HudLose> current_;
};

}  // namespace zivad
