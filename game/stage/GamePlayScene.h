#pragma once
// The "GamePlay" scene: every stage and survival run is played in it. It
// readies the pools, makes the game controller with both mode controllers,
// builds the map of GameData::currentStage, opens the booster selection
// (confirmed at once headless or with no boosters), wires the keyboard and
// gamepad, and puts up the stage HUD (UIController). A developer's text
// overlay is kept too, shown with ZIVAD_STAGE_DEBUG=1.
#include "engine/core/GameObject.h"

namespace zivad {

class Scene;
class UiLabel;

inline constexpr const char* GAMEPLAY_SCENE = "GamePlay";

void BuildGamePlayScene(Scene& scene);

// Nobody at the controls (the autoplay bot): the booster choice is
// confirmed at once, as in a headless run.
struct GamePlayOptions {
    static inline bool confirmBoostersAtOnce = false;
};

// The environment switch for the developer's overlay.
inline constexpr const char* STAGE_DEBUG_ENV = "ZIVAD_STAGE_DEBUG";

// A developer's text under the HUD's status block: health, gun and
// ammunition, grenades, coins, timer, zone. Hidden unless the switch is "1".
class StageDebugOverlay : public Component {
public:
    void Awake() override;
    void Update() override;
    UiLabel* text() const { return text_.Get(); }

private:
    Ref<UiLabel> text_;
};

}  // namespace zivad
