/*
 * Forwards the clip player's landing event to the boat, matching it by name, so other events pass
 * without effect.
 */
#include "game/vehicles/AnimationEventTrigger.h"

#include "engine/anim/ClipPlayer.h"
#include "game/vehicles/RubberBoat.h"

namespace zivad {

void AnimationEventTrigger::Awake() {
    if (ClipPlayer* clips = GetComponent<ClipPlayer>())
        clips->onEvent.Connect(this, [this](const ClipEvent& event) { OnClipEvent(event); });
}

void AnimationEventTrigger::BoatTriggerWater() {
    // With no boat set, the landing is silently dropped.
    if (RubberBoat* target = boat.Get()) target->BoatTriggerWater();
}

void AnimationEventTrigger::OnClipEvent(const ClipEvent& event) {
    if (event.name == EVENT_BOAT_TRIGGER_WATER) BoatTriggerWater();
}

}  // namespace zivad
