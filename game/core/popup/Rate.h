#pragma once
// The rating prompt: "rate the game" opens the store page and stops every
// later prompt; "later" only closes it.
#include "engine/core/GameObject.h"

namespace zivad {

class Rate : public Component {
public:
    static constexpr const char* STORE_FAILED_TOAST = "THE STORE PAGE COULD NOT BE OPENED";

    void Show();
    // Click, then closed; the prompt may come again.
    void Hide();
    // Click, isNoLongerRate set and saved, closed, then the store page. When
    // the page cannot be opened the player is told so in a toast.
    void GoToRate();
    bool isShowing() const { return gameObject()->activeInHierarchy(); }
};

}  // namespace zivad
