#pragma once
// A developer scene with the booster selection screen open over a stand-in
// stage, on the player's own profile: `zivad --scene BoostersPreview`. START
// says what the stage would get and offers the screen again; HOME goes to
// the main menu.
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/progression/HudSelectBooster.h"

namespace zivad {

class Engine;

inline constexpr const char* BOOSTERS_PREVIEW_SCENE = "BoostersPreview";

// Registers the scene; the app's scene list calls it.
void RegisterBoostersPreview(Engine& engine);

class BoostersPreview : public Component {
public:
    // Opens the profile and loads the tables and records when the scene
    // was started directly, then builds the stand-in stage and the screen.
    void Awake() override;
    void Start() override;

    HudSelectBooster* hud() const { return hud_.Get(); }
    UiLabel* result() const { return result_.Get(); }
    UiButton* reopenButton() const { return reopen_.Get(); }

private:
    void ShowResult();

    Ref<HudSelectBooster> hud_;
    Ref<UiLabel> result_;
    Ref<UiButton> reopen_;
};

}  // namespace zivad
