/*
 * Runs one countdown routine at a time over the shared timeout; both its end and Hide deactivate
 * the object.
 */
#include "game/core/InstantLoading.h"

#include <string>

namespace zivad {

void InstantLoading::Show(int seconds) {
    // Without this, an earlier countdown would go on lowering the same timeout alongside the new
    // one.
    StopAllRoutines();
    timeout = seconds;
    ShowTimeout();
    gameObject()->SetActive(true);
    StartRoutine(Countdown());
}

void InstantLoading::Hide() {
    StopAllRoutines();
    gameObject()->SetActive(false);
}

void InstantLoading::ShowTimeout() {
    if (UiLabel* label = labelTimeout.Get()) label->SetText(std::to_string(timeout < 0 ? 0 : timeout));
}

Routine InstantLoading::Countdown() {
    while (timeout >= 1) {
        co_await WaitForSecondsRealtime(1.f);
        --timeout;
        ShowTimeout();
    }
    gameObject()->SetActive(false);
}

}  // namespace zivad
