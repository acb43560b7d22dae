#pragma once
// The boss warning: a "WARNING" banner over the stage for a moment with its
// sound, then WarningBossDone, which lets the boss in.
#include "engine/core/GameObject.h"

namespace zivad {

class WarningBoss : public Component {
public:
    static constexpr float DURATION = 2.5f;
    static constexpr const char* TEXT = "WARNING";

    static WarningBoss& Instance();

    void Awake() override;
    // Keeps the banner over the upper part of the view.
    void LateUpdate() override;
    void Active();
    void Deactive();
    bool isShowing() const { return isShowing_; }

private:
    Ref<GameObject> banner_;
    bool isShowing_ = false;
};

}  // namespace zivad
