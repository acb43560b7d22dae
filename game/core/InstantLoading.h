#pragma once
// A blocking "please wait" overlay with a countdown: it shows the seconds
// left and takes itself down when they run out, so a service that never
// answers cannot keep the player waiting for ever. It counts real seconds,
// so a paused game does not freeze it.
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"

namespace zivad {

class InstantLoading : public Component {
public:
    static constexpr int DEFAULT_TIMEOUT = 15;

    int timeout = DEFAULT_TIMEOUT;
    Ref<UiLabel> labelTimeout;

    // Restarts the countdown from this many seconds and shows the overlay;
    // 0 or less takes it down again at once.
    void Show(int timeout);
    void Hide();
    bool isShowing() const { return gameObject()->activeInHierarchy(); }

private:
    Routine Countdown();
    void ShowTimeout();
};

}  // namespace zivad
