/*
 * Builds the "EngineDemo" scene wholly in code: BuildWorld makes the camera, scenery, soldier and
 * particle source, and BuildUi lays a control panel over them. BuildWorld has to run first,
 * because it hands out the soldier and particle pointers that the panel's callbacks capture. From
 * then on small components move things frame by frame, while the callbacks change them from
 * outside: a press emits sparks and drops a crate, the toggle sets the walker's speed and the
 * slider sets the time scale.
 */
#include "app/EngineDemo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiTabGroup.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace zivad {

namespace {

// Alpha 0.85 lets a little of the world show through the side panel.
constexpr Color PANEL{0.08f, 0.1f, 0.14f, 0.85f};
constexpr Color ACCENT{0.95f, 0.62f, 0.15f, 1.f};

// The RectTransform is added and placed before the caller adds its widget component, so a widget
// comes to an object that already has its place and size. Offsets lead inward from the anchored
// edge: the side panel sits at {1, 0.5} with x -16, its title at {0.5, 0} with y +16.
GameObject* UiObject(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Place(anchor, position, size);
    return go;
}

// The object is always named "Label". A caller that has to find it by name later must rename it,
// as the list's row builder does.
UiLabel* Label(Transform* parent, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size,
               float fontSize = 22.f, UiAlign align = UiAlign::Left) {
    GameObject* go = UiObject("Label", parent, anchor, position, size);
    auto* label = go->AddComponent<UiLabel>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = align;
    return label;
}

UiButton* Button(Transform* parent, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = UiObject("Button " + text, parent, anchor, position, size);
    auto* button = go->AddComponent<UiButton>();
    // The second colour is the accent 10% brighter and the third 25% darker: green 0.62 becomes
    // 0.682 and 0.465. The last factor is 1, so alpha stays as it is.
    button->SetColors(ACCENT, ACCENT * Color(1.1f, 1.1f, 1.1f, 1.f), ACCENT * Color(0.75f, 0.75f, 0.75f, 1.f),
                      Color(0.4f, 0.4f, 0.4f, 0.6f));
    button->cornerRadius = 8.f;
    // The label is a child as large as the button itself, so centring the text in the label
    // centres it on the button.
    auto* label = Label(&go->transform(), text, {0.5f, 0.5f}, {0, 0}, size, 22.f, UiAlign::Center);
    label->color = Color::Black();
    label->upperCase = true;
    return button;
}

struct Spin : Component {
    float degreesPerSecond = 90.f;
    void Update() override {
        // Scaling by the frame's time keeps the speed in degrees per second whatever the frame
        // rate; a negative speed turns the other way.
        transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * Time::deltaTime());
    }
};

// Runs a fill from 0 to 1 over and over (cooldown sweeps, draining bars).
struct FillCycle : Component {
    // Must be set by whoever adds the component, since Update uses it without a null test.
    UiImage* image = nullptr;
    float period = 2.f;
    bool draining = false;
    void Update() override {
        // The remainder divided by the period gives a phase from 0 up to, but not including, 1.
        // With a period of 2 at time 5 it is 1 / 2 = 0.5. The period must not be 0.
        float t = std::fmod(static_cast<float>(Time::time()), period) / period;
        // Draining runs from full down to a tenth rather than to nothing: phase 0 gives 1, phase
        // 0.5 gives 0.55, and then it jumps back to full.
        image->SetFillAmount(draining ? 1.f - 0.9f * t : t);
    }
};

// Walks to and fro, aims its gun at the pointer (or sweeps when there is
// none) and fires a burst on request.
class DemoSoldier : public Component {
public:
    // Used without a null test in Start and Update, so it has to be set before Start runs;
    // BuildWorld does so right after adding the component.
    SkeletonAnimation* anim = nullptr;
    TextMesh* tag = nullptr;
    float speed = 1.5f;

    void Start() override {
        // Loops the walk on track 0. The aim bone is named once here, and Update then only moves
        // the target.
        anim->SetAnimation(0, "walk", true);
        anim->SetAimBone("arm");
    }
    void Update() override {
        Vec2 p = transform().position();
        p.x += speed * direction_ * Time::deltaTime();
        // The test follows the move, so he may pass a limit by one frame's step before turning.
        // From x = -3 at 1.5 a second he reaches 0.5 after about 2.3 seconds.
        if (p.x > 0.5f || p.x < -8.f) direction_ = -direction_;
        transform().SetPosition(p);
        // Facing is set after the turn is decided, so body and fallback aim already agree with the
        // new direction in the frame he turns.
        transform().SetLocalYaw(direction_ > 0 ? 0.f : 180.f);

        // The sweep without a pointer: a point 3 ahead of him whose height swings between 0.2 and
        // 2.2 above his position, about once in 4.2 seconds. It stays in use when either the
        // camera or the pointer is missing.
        Vec2 target = p + Vec2{direction_ * 3.f, 1.2f + std::sin(static_cast<float>(Time::time()) * 1.5f)};
        if (Camera* cam = Camera::Main())
            if (const Pointer* mouse = Input::GetPointer(MOUSE_POINTER_ID)) target = cam->ScreenToWorldPoint(mouse->position);
        anim->SetAimTarget(target);
        anim->SetAimWeight(1.f);
    }

private:
    float direction_ = 1.f;
};

// Both out parameters are written only at the end, and the caller must not use them earlier. They
// point at components inside the scene, so they are good only as long as those objects exist.
void BuildWorld(Transform*& soldierOut, ParticleSystem*& burstOut) {
    GameObject* camera = GameObject::Create("Main Camera");
    // The soldier's aim and the burst's shake both ask Camera::Main() for their camera, and both
    // do without it when there is none.
    camera->SetTag(Camera::MAIN_TAG);
    auto* cam = camera->AddComponent<Camera>();
    cam->SetOrthographicSize(5.f);
    cam->backgroundColor = Color::RGBA8(30, 40, 60);
    camera->transform().SetPosition({-1.5f, 1.5f});

    // Far background: a tiled picture whose offset scrolls every frame.
    GameObject* sky = GameObject::Create("Scrolling Background");
    auto* skySprite = sky->AddComponent<SpriteRenderer>();
    skySprite->SetPicture("Sprites/Demo/checker");
    skySprite->drawMode = SpriteDrawMode::Tiled;
    skySprite->size = {20.f, 10.f};
    skySprite->tileSize = {2.f, 2.f};
    // A far lower order than the other sprites, which keep their default, puts the sky behind
    // them.
    skySprite->SetSortingOrder(-100);
    sky->transform().SetPosition({-1.5f, 1.5f});
    struct Scroll : Component {
        SpriteRenderer* sprite = nullptr;
        // The offset grows by 0.05 a second, so it takes 20 seconds to move by one whole unit.
        void Update() override { sprite->textureOffset.x += 0.05f * Time::deltaTime(); }
    };
    sky->AddComponent<Scroll>()->sprite = skySprite;

    GameObject* ground = GameObject::Create("Ground");
    auto* sand = ground->AddComponent<SpriteRenderer>();
    sand->SetPicture("Sprites/Demo/sand");
    sand->drawMode = SpriteDrawMode::Tiled;
    sand->size = {20.f, 1.5f};
    sand->tileSize = {2.f, 1.f};
    // At a height of 1.5, a centre of -0.75 puts the top edge at y = 0, the height at which the
    // soldier walks. Collider and picture share one size, so crates land where the sand is drawn.
    ground->transform().SetPosition({-1.5f, -0.75f});
    ground->AddComponent<BoxCollider2D>()->SetSize({20.f, 1.5f});  // static: no body of its own

    // A row of shapes.
    struct ShapeCase {
        SpriteShape shape;
        Color color;
    };
    // One entry per shape; the loop below gives each its column, spin and delay, so a new shape
    // needs only a new row here.
    const ShapeCase shapes[] = {{SpriteShape::Rectangle, {0.85f, 0.2f, 0.2f, 1}},
                                {SpriteShape::RoundedRectangle, {0.2f, 0.75f, 0.3f, 1}},
                                {SpriteShape::Circle, {0.25f, 0.45f, 0.95f, 1}},
                                {SpriteShape::Polygon, {0.95f, 0.85f, 0.2f, 1}}};
    // Columns stand 1.2 apart: -8, -6.8, -5.6 and -4.4. Shapes 0.9 wide leave gaps of 0.3 before
    // they turn.
    float x = -8.f;
    for (const ShapeCase& s : shapes) {
        GameObject* go = GameObject::Create("Shape");
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->shape = s.shape;
        sprite->color = s.color;
        // Corner radius and polygon points are set on all the shapes, though they are meant for
        // one kind each, which spares the loop a case per shape.
        sprite->size = {0.9f, 0.9f};
        sprite->cornerRadius = 0.2f;
        sprite->polygon = {{-0.5f, -0.4f}, {0.5f, -0.4f}, {0.3f, 0.45f}, {-0.2f, 0.5f}};
        go->transform().SetPosition({x, 7.2f});
        // The speed follows the column: -200 degrees a second at x = -8, then -164, -128 and -92,
        // so no two turn alike.
        go->AddComponent<Spin>()->degreesPerSecond = 40.f + 30.f * x;
        // Each drops in from above with a bounce.
        Tween::MoveY(go, 5.2f, 1.2f).SetEase(Ease::OutBounce).SetDelay(0.15f * (x + 8.f));
        x += 1.2f;
    }

    GameObject* line = GameObject::Create("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-8.4f, 4.2f}, {-7.f, 4.6f}, {-5.6f, 4.1f}, {-4.2f, 4.5f}};
    lr->startWidth = 0.05f;
    lr->endWidth = 0.2f;
    lr->startColor = Color(1, 1, 1, 1);
    lr->endColor = ACCENT;

    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform().SetPosition({-3.f, 0.f});
    auto* anim = soldier->AddComponent<SkeletonAnimation>();
    // A skeleton that fails to load is reported on stderr and the scene is still built, so the
    // other parts can be seen without it.
    if (Status loaded = anim->LoadSkeleton("Skeletons/demo_soldier"); !loaded)
        std::fprintf(stderr, "zivad: demo skeleton: %s\n", loaded.error().c_str());
    soldier->AddComponent<SkeletonRenderer>();
    auto* walker = soldier->AddComponent<DemoSoldier>();
    walker->anim = anim;

    // Being a child of the soldier, the text keeps its place 2.2 above him as he walks, with no
    // code of its own.
    GameObject* label = GameObject::Create("World Text", &soldier->transform());
    label->transform().SetLocalPosition({0.f, 2.2f});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("ZIVAD");
    text->size = 0.45f;
    text->color = ACCENT;
    walker->tag = text;

    GameObject* fx = GameObject::Create("Burst");
    auto* burst = fx->AddComponent<ParticleSystem>();
    burst->Configure(ParticleSystem::Explosion());
    fx->transform().SetPosition({-1.f, 1.5f});
    soldierOut = &soldier->transform();
    burstOut = burst;
}

// A crate that falls, tumbles and lands on the sand, gone after a while.
void DropCrate(Vec2 where, float spin) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition(where);
    auto* sprite = crate->AddComponent<SpriteRenderer>();
    sprite->shape = SpriteShape::RoundedRectangle;
    sprite->cornerRadius = 0.06f;
    sprite->size = {0.6f, 0.6f};
    sprite->color = Color::RGBA8(150, 100, 50);
    crate->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    crate->AddComponent<Rigidbody2D>()->SetAngularVelocity(spin);
    // Eight seconds after its creation the crate is removed, so repeated presses do not fill the
    // scene with bodies.
    GameObject::Destroy(crate, 8.f);
}

// Widgets are created, given their starting state without notice, and only then connected, so
// building the panel triggers none of the handlers.
void BuildUi(Transform* soldier, ParticleSystem* burst) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->layer = UiLayer::Menus;
    canvasObject->AddComponent<RectTransform>()->Stretch();

    // Rows inside keep a margin of 20 on both sides: they start at x = 20 and end at 400 of 420,
    // as the two buttons do with 20 + 180 and 220 + 180.
    GameObject* panel = UiObject("Side Panel", &canvasObject->transform(), {1.f, 0.5f}, {-16.f, 0.f}, {420.f, 680.f});
    auto* bg = panel->AddComponent<UiPanel>();
    bg->color = PANEL;
    bg->cornerRadius = 14.f;
    Transform* p = &panel->transform();

    Label(p, "<color=yellow>ENGINE</color> DEMO", {0.5f, 0.f}, {0.f, 16.f}, {380.f, 40.f}, 30.f, UiAlign::Center);
    UiLabel* clicks = Label(p, "Bursts: 0", {0.f, 0.f}, {20.f, 64.f}, {380.f, 30.f});

    int* count = new int(0);  // lives as long as the label; freed with it below
    // The click handler outlives this function, so its counter cannot be a local. Button, label
    // and owner all hang on the side panel, so the counter goes when the panel does.
    struct Owner : Component {
        int* value = nullptr;
        ~Owner() override { delete value; }
    };
    panel->AddComponent<Owner>()->value = count;

    UiButton* fire = Button(p, "Burst!", {0.f, 0.f}, {20.f, 110.f}, {180.f, 52.f});
    fire->onClick.Connect(fire, [burst, clicks, count] {
        burst->Emit(60);
        ++*count;
        // The count is raised first, so the first press drops its crate at x = -0.7 without spin,
        // the second at -0.4 with 90 degrees a second, the third at -0.1 with -90. The remainders
        // keep x between -1 and 0.2.
        DropCrate({-1.f + 0.3f * static_cast<float>(*count % 5), 5.f}, 90.f * static_cast<float>(*count % 3 - 1));
        clicks->SetText("Bursts: <color=#FFB030>" + FormatThousands(*count * 1000) + "</color> sparks");
        // Sound and camera shake are extras: without an audio system or a main camera the press
        // still emits, counts and drops a crate.
        if (AudioSystem* audio = AudioSystem::Active()) audio->effects().PlayOneShot("Sounds/sfx_explosive");
        if (Camera* cam = Camera::Main()) cam->Shake(0.15f, 0.3f);
    });

    GameObject* toggleObject = UiObject("Toggle", p, {0.f, 0.f}, {220.f, 110.f}, {180.f, 52.f});
    auto* toggle = toggleObject->AddComponent<UiToggle>();
    toggle->SetColors(Color(0.3f, 0.3f, 0.35f, 1), Color(0.4f, 0.4f, 0.45f, 1), Color(0.2f, 0.2f, 0.25f, 1),
                      Color(0.2f, 0.2f, 0.2f, 0.5f));
    toggle->cornerRadius = 8.f;
    UiLabel* toggleText = Label(&toggleObject->transform(), "Walk: on", {0.5f, 0.5f}, {0, 0}, {180.f, 52.f}, 20.f,
                                UiAlign::Center);
    toggleText->color = Color::Black();
    // The starting state has to match the "Walk: on" text above and the walker's own default speed
    // of 1.5, as no handler runs to bring them into line.
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.Connect(toggle, [soldier, toggleText](bool on) {
        // The component is looked up at each change, and nothing happens to the speed if the
        // soldier has none. The 1.5 repeats DemoSoldier's default; change both together.
        if (auto* s = soldier->gameObject()->GetComponent<DemoSoldier>()) s->speed = on ? 1.5f : 0.f;
        toggleText->SetText(on ? "Walk: on" : "Walk: off");
    });

    Label(p, "Time scale", {0.f, 0.f}, {20.f, 180.f}, {380.f, 28.f}, 20.f);
    GameObject* sliderObject = UiObject("Slider", p, {0.f, 0.f}, {20.f, 214.f}, {380.f, 24.f});
    auto* slider = sliderObject->AddComponent<UiSlider>();
    slider->SetRange(0.f, 2.f);
    // 1 is normal speed, halfway between 0, where game time stands still, and 2, where it runs
    // double.
    slider->SetValueWithoutNotify(1.f);
    slider->fillColor = ACCENT;
    slider->onValueChanged.Connect(slider, [](float v) { Time::SetTimeScale(v); });

    // A cooldown sweep that refills forever.
    GameObject* dial = UiObject("Cooldown", p, {0.f, 0.f}, {20.f, 256.f}, {70.f, 70.f});
    auto* dialImage = dial->AddComponent<UiImage>();
    dialImage->color = Color(0.3f, 0.8f, 1.f, 1.f);
    dialImage->fill.method = UiFillMethod::Radial360;
    dialImage->fill.origin = UiFillOrigin::Top;
    dial->AddComponent<FillCycle>()->image = dialImage;
    GameObject* bar = UiObject("Health", p, {0.f, 0.f}, {110.f, 278.f}, {290.f, 26.f});
    auto* barImage = bar->AddComponent<UiImage>();
    barImage->color = Color(0.9f, 0.25f, 0.25f, 1.f);
    barImage->fill.method = UiFillMethod::Horizontal;
    auto* drain = bar->AddComponent<FillCycle>();
    drain->image = barImage;
    drain->period = 3.f;
    drain->draining = true;

    // Tabs: a scroll list of a thousand rows, and a page of text.
    GameObject* tabs = UiObject("Tabs", p, {0.5f, 1.f}, {0.f, -16.f}, {380.f, 320.f});
    auto* group = tabs->AddComponent<UiTabGroup>();
    UiButton* listTab = Button(&tabs->transform(), "List", {0.f, 0.f}, {0.f, 0.f}, {110.f, 40.f});
    UiButton* textTab = Button(&tabs->transform(), "Text", {0.f, 0.f}, {120.f, 0.f}, {110.f, 40.f});

    GameObject* listPage = UiObject("List Page", &tabs->transform(), {0.5f, 1.f}, {0.f, 0.f}, {380.f, 270.f});
    listPage->AddComponent<UiPanel>()->color = Color(0, 0, 0, 0.35f);
    auto* list = listPage->AddComponent<UiScrollList>();
    list->rowHeight = 44.f;
    // The builder makes an empty row and the binder below fills it for an index. They are tied by
    // the child's name "Text", so a rename must be made in both.
    list->SetRowBuilder([](Transform& content) {
        GameObject* row = GameObject::Create("Row", &content);
        row->AddComponent<RectTransform>();
        auto* label = Label(&row->transform(), "", {0.f, 0.5f}, {12.f, 0.f}, {360.f, 40.f}, 20.f);
        label->gameObject()->SetName("Text");
        return row;
    });
    // The whole text is written at each call, with or without the bonus mark, so nothing is left
    // from an earlier index. Index 0 shows as row 1, and the mark falls on rows 1, 8, 15 and so
    // on.
    list->SetRowBinder([](GameObject& row, int index) {
        if (Transform* t = row.transform().Find("Text"))
            t->gameObject()->GetComponent<UiLabel>()->SetText("Row " + FormatThousands(index + 1) +
                                                              (index % 7 == 0 ? "  <color=green>bonus</color>" : ""));
    });
    list->SetCount(1000);

    GameObject* textPage = UiObject("Text Page", &tabs->transform(), {0.5f, 1.f}, {0.f, 0.f}, {380.f, 270.f});
    textPage->AddComponent<UiPanel>()->color = Color(0, 0, 0, 0.35f);
    auto* para = Label(&textPage->transform(),
                       "Labels wrap long lines, upper-case on request and colour <color=red>spans</color> "
                       "<color=#40C0FF>by name or by code</color>. Arrow keys or a gamepad move the focus; "
                       "Enter presses.",
                       {0.5f, 0.5f}, {0.f, 0.f}, {350.f, 240.f}, 20.f, UiAlign::TopLeft);
    para->horizontalOverflow = UiHorizontalOverflow::Wrap;
    // Each button is paired with its page in the order of the tabs, and only then is the first one
    // selected, since index 0 must exist by that time.
    group->AddTab(listTab, listPage);
    group->AddTab(textTab, textPage);
    group->Select(0);
    // Gives keyboard and gamepad a widget to start from, here the burst button.
    canvas->SetDefaultFocus(fire);
}

}  // namespace

// Only stores the builder under its name; objects are made when the scene is loaded. The two
// pointers carry BuildWorld's results straight into BuildUi and are not kept here.
void RegisterEngineDemo(Engine& engine) {
    engine.scenes().Register("EngineDemo", [](Scene&) {
        Transform* soldier = nullptr;
        ParticleSystem* burst = nullptr;
        BuildWorld(soldier, burst);
        BuildUi(soldier, burst);
    });
}

}  // namespace zivad
