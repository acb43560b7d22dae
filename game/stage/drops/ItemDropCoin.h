#pragma once
// Coins: each pops up and sideways out of the body and falls back; left on
// the ground it blinks from 4 s and is lost at 7 s. With the coin magnet on
// it takes off after 2 s and flies to the soldier, and is then never lost.
#include <string>

#include "game/stage/drops/BaseItemDrop.h"

namespace zivad {

class ItemDropCoin : public BaseItemDrop {
public:
    static constexpr float TIME_AUTO_MOVE = 2.f;
    static constexpr float TIME_START_FLASH = 4.f;
    static constexpr float TIME_DISAPPEAR = 7.f;
    static constexpr float FLASH_INTERVAL = 0.2f;
    // World units per second while flying to the soldier.
    static constexpr float AUTO_MOVE_SPEED = 25.f;
    // The pop: one ordinary force (over one fixed step), x and y uniform.
    static constexpr float POP_FORCE_X_MAX = 80.f;
    static constexpr float POP_FORCE_Y_MIN = 200.f;
    static constexpr float POP_FORCE_Y_MAX = 250.f;
    // Turns per second of the disc's spin (a look only).
    static constexpr float SPIN_SPEED = 1.5f;

    float timerDisappear = 0.f;
    float timerFlash = 0.f;
    bool flagFlash = false;
    bool isAutoMoveToPlayer = false;
    // What the delayed take-off is scheduled under.
    std::string methodNameAutoMove = "ActiveAutoMove";

    void Active(const ItemDropData& itemData, Vec2 position) override;
    // The magnet's take-off: moved by its own code from here on, a trigger
    // that meets the soldier's body.
    void ActiveAutoMove();

    void Update() override;

protected:
    bool StoreSelf() override;
    const char* PickSound() const override { return "sfx_pickup_coin"; }

private:
    void Spin(float deltaTime);
    void SetAlpha(float alpha);

    float spinClock_ = 0.f;
    Color look_;
    bool hasLook_ = false;
};

}  // namespace zivad
