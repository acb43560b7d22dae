// The action button's looks: pressed and normal sizes, disabled and enabled
// pictures, and its alpha.
#include "engine/ui/UiImage.h"
#include "game/core/UiKit.h"
#include "game/hud/ButtonActionIngame.h"
#include "hud_test_support.h"

namespace zivad::test {
namespace {

// Puts a single action button on a bare canvas and checks that its size, picture, alpha and touch
// handling change together. The tests call the look component directly and read the result from
// the UiButton beside it, while a click counter shows whether touches still arrive. Setup() has to
// run before the sizes mean anything.
class ActionButton : public GameTest {
protected:
    void SetUp() override {
        Canvas* canvas = UiKit::CreateCanvas("Hud", nullptr, UiLayer::Hud);
        GameObject* object = CreateUiObject("Btn", &canvas->transform());
        GetRectTransform(*object).Place({0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
        button = object->AddComponent<UiButton>();
        button->normalLook = {Color::White(), "Sprites/Gun/0"};
        look = object->AddComponent<ButtonActionIngame>();
        look->sprDisable = UiLook{Color::White(), "Sprites/Gun/1"};
        // The normal side comes first, then the pressed one, so a press shrinks the button from
        // 120 to 100.
        look->Setup(120.f, 100.f);
        clicks = 0;
        button->onClick.Connect(look, [this] { ++clicks; });
    }
    float Side() const { return GetRectTransform(*button->gameObject()).sizeDelta.x; }
    UiButton* button = nullptr;
    ButtonActionIngame* look = nullptr;
    int clicks = 0;
};

TEST_F(ActionButton, PressAndNormalSetTheirSquareSizes) {
    EXPECT_EQ(GetRectTransform(*button->gameObject()).sizeDelta, (Vec2{120.f, 120.f}));
    look->Press();
    EXPECT_EQ(GetRectTransform(*button->gameObject()).sizeDelta, (Vec2{100.f, 100.f}));
    look->Normal();
    EXPECT_FLOAT_EQ(Side(), 120.f);
}

TEST_F(ActionButton, DisableStopsTouchesAndShowsItsPictureAndEnableBringsItBack) {
    // Set away from 1 first, so that the reset made by Disable() can be seen.
    look->SetAlpha(0.3f);
    look->Disable();
    EXPECT_TRUE(look->isDisabled);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(button->raycastTarget) << "touches go through";
    EXPECT_EQ(button->LookFor(button->state()).picture, "Sprites/Gun/1");
    EXPECT_FLOAT_EQ(look->alpha(), 1.f) << "every look change resets the alpha";
    EXPECT_FALSE(Click(button));
    EXPECT_EQ(clicks, 0);

    // Letting go of a button that was disabled while held ends in Normal(), which must not bring
    // the usable picture back.
    look->Normal();
    EXPECT_EQ(button->LookFor(button->state()).picture, "Sprites/Gun/1") << "normal keeps a disabled look";

    look->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(look->alpha(), 0.5f);
    look->Enable();
    EXPECT_FALSE(look->isDisabled);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(button->raycastTarget);
    EXPECT_EQ(button->LookFor(button->state()).picture, "Sprites/Gun/0");
    EXPECT_FLOAT_EQ(look->alpha(), 1.f);
    EXPECT_TRUE(Click(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ActionButton, WithoutADisabledPictureTheNormalOneIsGreyed) {
    // The picture has to be removed before Disable(), which picks the look to show. The normal
    // picture is then reused with a darker tint, so red falls below 1.
    look->sprDisable.reset();
    look->Disable();
    const UiLook& shown = button->LookFor(button->state());
    EXPECT_EQ(shown.picture, "Sprites/Gun/0");
    EXPECT_LT(shown.color.r, 1.f);
}

}  // namespace
}  // namespace zivad::test
