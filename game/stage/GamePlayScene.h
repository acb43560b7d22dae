#pragma once
// The "GamePlay" scene: every stage and survival run is played in it. It
// readies the pools, makes the game controller with both mode controllers,
// builds the map of GameData::currentStage, opens the booster selection
// (confirmed at once headless or with no boosters), wires the keyboard and
// gamepad, and shows a plain overlay and result panel until the real HUD
// and result screens exist.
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

// Top-left text: health, gun and ammunition, grenades, coins, timer, zone;
// and the result panel with its Continue button at the stage's end.
class StageDebugOverlay : public Component {
public:
    void Awake() override;
    void Update() override;
    void ShowResult(bool isWin, int coins);
    UiLabel* text() const { return text_.Get(); }
    GameObject* resultPanel() const { return result_.Get(); }

private:
    Ref<UiLabel> text_;
    Ref<GameObject> result_;
    bool isFinished_ = false;
};

}  // namespace zivad
