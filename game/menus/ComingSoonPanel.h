#pragma once
// The panel a menu entry opens while its part of the game is not built yet:
// the feature's name, a line saying it comes in a later version, and a close
// button. One panel serves every such entry; it sits on its own modal canvas
// so the menu under it cannot be pressed.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"

namespace zivad {

class ComingSoonPanel : public Component {
public:
    static constexpr const char* HEADLINE = "COMING SOON";
    static constexpr const char* MESSAGE = "THIS PART OF THE GAME COMES IN A LATER VERSION.";

    // Builds the panel, hidden, on a modal canvas under parent.
    static ComingSoonPanel* Create(Transform* parent, UiLayer layer, int sortOrder);
    // Makes the widgets; Create calls it.
    void Build();

    // Shows the panel for this feature (upper-cased).
    void Open(std::string_view feature);
    void Close();
    bool isOpen() const { return gameObject()->activeSelf(); }
    // The feature last opened, as given.
    const std::string& feature() const { return feature_; }

    UiLabel* featureLabel() const { return featureLabel_.Get(); }
    UiLabel* headlineLabel() const { return headlineLabel_.Get(); }
    UiButton* closeButton() const { return closeButton_.Get(); }

private:

    std::string feature_;
    Ref<UiLabel> featureLabel_, headlineLabel_;
    Ref<UiButton> closeButton_;
};

}  // namespace zivad
