#pragma once
// Sits on the boat's hull, next to the clip player: the jump clip's landing
// event reaches the boat through it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace zivad {

class RubberBoat;
struct ClipEvent;

class AnimationEventTrigger : public Component {
public:
    static constexpr const char* EVENT_BOAT_TRIGGER_WATER = "BoatTriggerWater";

    Ref<RubberBoat> boat;

    void Awake() override;
    // What the landing event calls: the boat lands.
    void BoatTriggerWater();

private:
    void OnClipEvent(const ClipEvent& event);
};

}  // namespace zivad
