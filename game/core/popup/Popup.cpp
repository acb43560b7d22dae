/*
 * Builds the game's shared dialogs, toast and loading screens in code once, and shows or hides
 * them on request. Awake registers the single instance and runs the Build methods, each of which
 * makes a canvas with its content hidden and stores handles to its parts; the Show methods fill
 * those parts and activate them. The notice and reward dialogs share one window and its stored
 * callbacks, so a new one replaces the one before. Answers to a dialog or the privacy prompt go
 * through Yes, No or AnswerPrivacy, which hide the panel before running the caller's callback.
 */
#include "game/core/popup/Popup.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Singleton.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/profile/ProfileManager.h"

namespace zivad {

namespace {

constexpr Vec2 DIALOG_SIZE{780.f, 460.f};
constexpr Vec2 BUTTON_SIZE{220.f, 72.f};
constexpr Vec2 SLOT_SIZE{104.f, 140.f};
constexpr float SLOT_GAP = 12.f;

// Where slot i of a row of `shown` slots sits, the row centred.
float SlotX(int i, int shown) {
    // Three slots make a row of 3 * 104 + 2 * 12 = 336, so slot 0 sits at -168 + 52 = -116, slot 1
    // at 0 and slot 2 at 116. A single slot lands on 0.
    const float row = static_cast<float>(shown) * SLOT_SIZE.x + static_cast<float>(shown - 1) * SLOT_GAP;
    return -row * 0.5f + SLOT_SIZE.x * 0.5f + static_cast<float>(i) * (SLOT_SIZE.x + SLOT_GAP);
}

// Fades in over 0.15 s, holds, and fades out over the last 0.35 s: a 2 s clip holds from 0.15 to
// 1.65. duration must be over 0.5, or the alpha keys would fall out of time order.
AnimationClip ToastClip(const char* name, float duration) {
    AnimationClip clip;
    clip.name = name;
    clip.duration = duration;
    clip.alpha.Add(0.f, {0.f});
    clip.alpha.Add(0.15f, {1.f});
    clip.alpha.Add(duration - 0.35f, {1.f});
    clip.alpha.Add(duration, {0.f});
    clip.scale.Add(0.f, {0.9f, 0.9f}, Curve{CurveType::Eased, Ease::OutBack});
    clip.scale.Add(0.15f, {1.f, 1.f});
    return clip;
}

// A dialog window centred on its canvas, over a dimmer that takes every tap.
UiPanel* CreateWindow(Canvas& canvas, Vec2 size) {
    // Made first, so the window added after it is drawn over the dimmer.
    UiKit::CreateDimmer(canvas.transform());
    UiPanel* window = UiKit::CreatePanel(canvas.transform(), "Window", UiKit::PANEL, 24.f);
    GetRectTransform(*window->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, size);
    return window;
}

UiLabel* CreateTitle(Transform& window, const std::string& text) {
    UiLabel* title = UiKit::CreateLabel(window, "Title", text, 38.f, UiAlign::Center, UiKit::TITLE);
    title->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
    GetRectTransform(*title->gameObject()).Place({0.5f, 0.f}, {0.f, 26.f}, {DIALOG_SIZE.x - 60.f, 52.f});
    return title;
}

UiLabel* CreateBody(Transform& window, const std::string& name, float width) {
    UiLabel* body = UiKit::CreateLabel(window, name, "", 27.f, UiAlign::Center);
    body->lineSpacing = 1.15f;
    GetRectTransform(*body->gameObject()).Place({0.5f, 0.5f}, {0.f, -12.f}, {width, 220.f});
    return body;
}

// x is measured from the window's centre line. Buttons 220 wide at -135 and 135 span 25 to 245 on
// each side, leaving a 50-unit gap, and the negative y lifts them 30 units off the bottom edge.
UiButton* CreateBottomButton(Transform& window, const std::string& name, const std::string& text, Color color,
                             float x) {
    UiButton* button = UiKit::CreateButton(window, name, text, color);
    GetRectTransform(*button->gameObject()).Place({0.5f, 1.f}, {x, -30.f}, BUTTON_SIZE);
    return button;
}

}  // namespace

Popup& Popup::Instance() {
    return Singleton<Popup>::Instance();
}

void Popup::Awake() {
    // A second Popup marks itself, asks for its own destruction and builds nothing. Its handles
    // stay empty, so methods such as Show and ShowPrivacy test isDuplicate_ before touching them.
    if (Singleton<Popup>::HasInstance() && &Singleton<Popup>::Instance() != this) {
        isDuplicate_ = true;
        GameObject::Destroy(gameObject());
        return;
    }
    Singleton<Popup>::Hold(this);
    GameObject::DontDestroyOnLoad(gameObject());
    BuildDialog();
    BuildRate();
    BuildPrivacy();
    BuildToast();
    BuildLoading();
    BuildInstantLoading();
}

// ---------------------------------------------------------------- building

void Popup::BuildDialog() {
    // The popup canvases share a layer and are ordered by sortOrder: notice 0, rating 5, privacy
    // 10, so the privacy prompt lies over the others when more than one is open.
    Canvas* canvas = UiKit::CreateCanvas("NoticePopup", &transform(), UiLayer::Popups, 0, true);
    noticePopup_ = canvas->gameObject();
    canvas->onCancel.Connect(this, [this] { OnDialogCancel(); });
    UiPanel* window = CreateWindow(*canvas, DIALOG_SIZE);
    Transform& w = window->gameObject()->transform();

    textTitle_ = CreateTitle(w, "");
    textContent_ = CreateBody(w, "Content", DIALOG_SIZE.x - 80.f);

    GameObject* rewards = CreateUiObject("RewardPopup", &w);
    GetRectTransform(*rewards).Stretch(20.f, 90.f, 20.f, 120.f);
    rewardPopup_ = rewards;
    UiLabel* rewardText =
        UiKit::CreateLabel(rewards->transform(), "RewardContent", "", 27.f, UiAlign::Center);
    GetRectTransform(*rewardText->gameObject()).Place({0.5f, 0.f}, {0.f, 0.f}, {DIALOG_SIZE.x - 80.f, 40.f});
    textRewardContent_ = rewardText;
    // The cells are made once and reused by each ShowReward, which moves and refills them. These
    // positions are for a full row.
    for (int i = 0; i < REWARD_SLOT_COUNT; ++i) {
        RewardElement* cell =
            RewardElement::Create(rewards->transform(), "Reward" + std::to_string(i), SLOT_SIZE);
        GetRectTransform(*cell->gameObject())
            .Place({0.5f, 1.f}, {SlotX(i, REWARD_SLOT_COUNT), 0.f}, SLOT_SIZE);
        rewardCells_[i] = cell;
    }
    rewards->SetActive(false);

    btnYes_ = CreateBottomButton(w, "BtnYes", "YES", UiKit::CONFIRM, -135.f);
    btnNo_ = CreateBottomButton(w, "BtnNo", "NO", UiKit::DECLINE, 135.f);
    btnOk_ = CreateBottomButton(w, "BtnOk", "OK", UiKit::CONFIRM, 0.f);
    btnYes_->onClick.Connect(this, [this] { Yes(); });
    btnNo_->onClick.Connect(this, [this] { No(); });
    // OK shares Yes(), so acknowledging a notice runs yesCallback_.
    btnOk_->onClick.Connect(this, [this] { Yes(); });
    canvas->gameObject()->SetActive(false);
}

void Popup::BuildRate() {
    Canvas* canvas = UiKit::CreateCanvas("Rate", &transform(), UiLayer::Popups, 5, true);
    UiPanel* window = CreateWindow(*canvas, {700.f, 400.f});
    Transform& w = window->gameObject()->transform();
    CreateTitle(w, "ENJOYING ZIVAD?");
    CreateBody(w, "Body", 620.f)
        ->SetText("IF THE GAME IS FUN FOR YOU, A RATING IN THE STORE HELPS US A LOT.");
    UiButton* rateNow = CreateBottomButton(w, "BtnRate", "RATE NOW", UiKit::CONFIRM, -135.f);
    UiButton* later = CreateBottomButton(w, "BtnLater", "LATER", UiKit::NEUTRAL, 135.f);
    canvas->SetDefaultFocus(rateNow);
    canvas->gameObject()->SetActive(false);
    // Added once the canvas is inactive, so Rate does not wake while the window is being built.
    // The handlers go straight to Rate, and no stored Popup callback is involved.
    Rate* rate = canvas->gameObject()->AddComponent<Rate>();
    rate_ = rate;
    rateNow->onClick.Connect(rate, [rate] { rate->GoToRate(); });
    later->onClick.Connect(rate, [rate] { rate->Hide(); });
    canvas->onCancel.Connect(rate, [rate] { rate->Hide(); });
}

void Popup::BuildPrivacy() {
    // Gets no onCancel handler here, unlike the notice and rating canvases, so cancelling is not
    // taken as an answer; its two buttons lead to AnswerPrivacy.
    Canvas* canvas = UiKit::CreateCanvas("Privacy", &transform(), UiLayer::Popups, 10, true);
    privacy_ = canvas->gameObject();
    UiPanel* window = CreateWindow(*canvas, {860.f, 480.f});
    Transform& w = window->gameObject()->transform();
    CreateTitle(w, "YOUR PRIVACY");
    CreateBody(w, "Body", 780.f)
        ->SetText(
            "ZIVAD CAN SHOW ADVERTS CHOSEN FOR YOU FROM DATA ON THIS DEVICE. DO YOU AGREE TO PERSONALISED "
            "ADVERTS? YOU CAN PLAY EITHER WAY.");
    btnAgree_ = CreateBottomButton(w, "BtnAgree", "AGREE", UiKit::CONFIRM, -135.f);
    btnDisagree_ = CreateBottomButton(w, "BtnDisagree", "DISAGREE", UiKit::NEUTRAL, 135.f);
    btnAgree_->onClick.Connect(this, [this] { PrivacyAgree(); });
    btnDisagree_->onClick.Connect(this, [this] { PrivacyDisagree(); });
    canvas->SetDefaultFocus(btnAgree_.Get());
    canvas->gameObject()->SetActive(false);
}

void Popup::BuildToast() {
    // Not modal, and the toast lets taps through: it informs, never blocks.
    Canvas* canvas = UiKit::CreateCanvas("ToastCanvas", &transform(), UiLayer::Toast);
    UiPanel* panel =
        UiKit::CreatePanel(canvas->transform(), "Toast", Color(0.05f, 0.06f, 0.08f, 0.92f), 20.f);
    GameObject* toast = panel->gameObject();
    GetRectTransform(*toast).Place({0.5f, 1.f}, {0.f, -28.f}, {760.f, 68.f});
    panel->raycastTarget = false;
    // The group's alpha fades background and text together; LateUpdate copies the clip's alpha
    // into it.
    auto* group = toast->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    toastGroup_ = group;
    UiLabel* label = UiKit::CreateLabel(toast->transform(), "ToastContent", "", 26.f, UiAlign::Center);
    label->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
    GetRectTransform(*label->gameObject()).Stretch(16.f, 6.f, 16.f, 6.f);
    textToastContent_ = label;
    toast->SetActive(false);
    auto* anim = toast->AddComponent<ClipPlayer>();
    anim->useRealtime = true;  // a toast over a paused game still plays out
    (void)anim->AddClip(ToastClip(TOAST_CLIP, TOAST_SECONDS));
    (void)anim->AddClip(ToastClip(TOAST_CLIP_LONG, TOAST_SECONDS_LONG));
    // The end of either clip hides the toast, which makes IsShowingToast false again. The object
    // is looked up through its handle and checked, as it may be gone by then.
    anim->onComplete.Connect(this, [this](const std::string&) {
        if (GameObject* t = toast_.Get()) t->SetActive(false);
    });
    toastAnim_ = anim;
    toast_ = toast;
}

void Popup::BuildLoading() {
    Canvas* canvas = UiKit::CreateCanvas("Loading", &transform(), UiLayer::Loading, 0, true);
    Transform& c = canvas->transform();
    GetRectTransform(*UiKit::CreatePanel(c, "Background", UiKit::BACKGROUND)->gameObject()).Stretch();
    UiLabel* title = UiKit::CreateLabel(c, "Title", "LOADING", 56.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*title->gameObject()).Place({0.5f, 0.f}, {0.f, 120.f}, {800.f, 80.f});

    GameObject* guide = CreateUiObject("Guide", &c);
    GetRectTransform(*guide).Place({0.5f, 0.5f}, {0.f, -20.f}, {640.f, 300.f});
    auto* guideImage = guide->AddComponent<UiImage>();
    guideImage->preserveAspect = true;

    UiLabel* tip = UiKit::CreateLabel(c, "Tip", "", 26.f, UiAlign::Center, UiKit::TEXT);
    GetRectTransform(*tip->gameObject()).Place({0.5f, 1.f}, {0.f, -150.f}, {1080.f, 80.f});

    UiPanel* track = UiKit::CreatePanel(c, "Bar", Color(0.2f, 0.22f, 0.27f, 1.f), 10.f);
    GetRectTransform(*track->gameObject()).Place({0.5f, 1.f}, {0.f, -90.f}, {900.f, 22.f});
    GameObject* fillObject = CreateUiObject("Fill", &track->gameObject()->transform());
    GetRectTransform(*fillObject).Stretch(3.f, 3.f, 3.f, 3.f);
    auto* fill = fillObject->AddComponent<UiImage>();
    fill->color = UiKit::ACCENT;
    fill->fill.method = UiFillMethod::Horizontal;
    fill->SetFillAmount(0.f);

    UiLabel* percent = UiKit::CreateLabel(c, "Percent", "0%", 26.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*percent->gameObject()).Place({0.5f, 1.f}, {0.f, -40.f}, {200.f, 40.f});

    // The component goes on last, switched off, so it wakes (and loads)
    // only when first shown.
    canvas->gameObject()->SetActive(false);
    Loading* loading = canvas->gameObject()->AddComponent<Loading>();
    // The component is still asleep on its inactive object, so these references are in place
    // before it first wakes.
    loading->textTip = tip;
    loading->loadingPercent = percent;
    loading->progressFill = fill;
    loading->imgGuide = guideImage;
    loading_ = loading;
}

void Popup::BuildInstantLoading() {
    Canvas* canvas = UiKit::CreateCanvas("InstantLoading", &transform(), UiLayer::Loading, 10, true);
    UiKit::CreateDimmer(canvas->transform());
    UiPanel* box = UiKit::CreatePanel(canvas->transform(), "Box", UiKit::PANEL, 20.f);
    GetRectTransform(*box->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, {380.f, 170.f});
    UiLabel* wait = UiKit::CreateLabel(box->gameObject()->transform(), "Wait", "PLEASE WAIT", 30.f);
    GetRectTransform(*wait->gameObject()).Place({0.5f, 0.f}, {0.f, 24.f}, {340.f, 44.f});
    UiLabel* count = UiKit::CreateLabel(box->gameObject()->transform(), "Timeout", "", 44.f, UiAlign::Center,
                                        UiKit::TITLE);
    GetRectTransform(*count->gameObject()).Place({0.5f, 1.f}, {0.f, -24.f}, {200.f, 60.f});
    canvas->gameObject()->SetActive(false);
    // Same order as in BuildLoading: the canvas is switched off before the component goes on, and
    // the label is assigned before it can wake.
    InstantLoading* instant = canvas->gameObject()->AddComponent<InstantLoading>();
    instant->labelTimeout = count;
    instantLoading_ = instant;
}

// ---------------------------------------------------------------- state

bool Popup::IsShowing() const {
    // Covers the notice and reward dialogs, which share this root; the rating, privacy, toast and
    // waiting screens are not counted.
    GameObject* root = noticePopup_.Get();
    return root && root->activeSelf();
}

bool Popup::IsInstantLoading() const {
    InstantLoading* instant = instantLoading_.Get();
    return instant && instant->isShowing();
}

bool Popup::IsShowingPrivacy() const {
    GameObject* panel = privacy_.Get();
    return panel && panel->activeSelf();
}

bool Popup::IsShowingToast() const {
    GameObject* t = toast_.Get();
    return t && t->activeSelf();
}

RewardElement* Popup::rewardCell(int index) const {
    return index >= 0 && index < REWARD_SLOT_COUNT ? rewardCells_[index].Get() : nullptr;
}

// Carries the clip's alpha into the canvas group while the toast is up and does nothing when it is
// hidden. The fallback clock uses unscaled time, so a paused game does not freeze the message.
void Popup::LateUpdate() {
    GameObject* t = toast_.Get();
    ClipPlayer* anim = toastAnim_.Get();
    if (!t || !anim || !t->activeSelf()) return;
    // Without an animation system the toast runs its own clock, so it still
    // shows and goes away.
    if (!AnimationSystem::Find()) anim->Tick(Time::unscaledDeltaTime());
    if (CanvasGroup* group = toastGroup_.Get()) group->alpha = anim->alpha();
}

// ---------------------------------------------------------------- dialog

void Popup::Show(std::string_view content, std::string_view title, PopupType type, Callback yesCallback,
                 Callback noCallback) {
    // The parts are used below without null checks, which relies on Awake having built them; a
    // duplicate never did.
    if (isDuplicate_) return;
    textTitle_->SetText(ToUpperUtf8(title));
    textContent_->SetText(ToUpperUtf8(content));
    // Replaces both callbacks at once, so if a dialog was still open, its callbacks are dropped
    // without running.
    yesCallback_ = std::move(yesCallback);
    noCallback_ = std::move(noCallback);
    const bool question = type == PopupType::YesNo;
    btnYes_->gameObject()->SetActive(question);
    btnNo_->gameObject()->SetActive(question);
    btnOk_->gameObject()->SetActive(!question);
    // Undoes ShowReward, which hides this label and shows the reward panel in the same window.
    textContent_->gameObject()->SetActive(true);
    rewardPopup_->SetActive(false);
    noticePopup_->SetActive(true);
    // Focus goes to the button that is switched on: Yes for a question, OK otherwise.
    noticePopup_->GetComponent<Canvas>()->SetDefaultFocus(question ? btnYes_.Get() : btnOk_.Get());
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_SHOW_DIALOG, DIALOG_SOUND_DB);
}

void Popup::ShowReward(const std::vector<RewardData>& rewards, std::string_view content,
                       Callback yesCallback) {
    if (isDuplicate_) return;
    textTitle_->SetText(REWARD_TITLE);
    textContent_->gameObject()->SetActive(false);
    // The content keeps its case here, whereas Show upper-cases it. Empty content falls back to
    // DEFAULT_REWARD_CONTENT.
    textRewardContent_->SetText(content.empty() ? std::string(DEFAULT_REWARD_CONTENT) : std::string(content));
    btnYes_->gameObject()->SetActive(false);
    btnNo_->gameObject()->SetActive(false);
    btnOk_->gameObject()->SetActive(true);
    yesCallback_ = std::move(yesCallback);
    // Rewards past REWARD_SLOT_COUNT get no cell, and an empty list leaves just the text and OK.
    const int shown = static_cast<int>(std::min<size_t>(rewards.size(), REWARD_SLOT_COUNT));
    for (int i = 0; i < REWARD_SLOT_COUNT; ++i) {
        RewardElement* cell = rewardCells_[i].Get();
        // Switched off first for each slot, so cells left from a longer earlier list do not stay
        // visible.
        cell->gameObject()->SetActive(false);
        if (i < shown) {
            cell->gameObject()->SetActive(true);
            cell->SetInformation(rewards[i], false);
            // However many there are, the row sits in the middle.
            cell->transform().SetLocalPosition({SlotX(i, shown), 0.f});
        }
    }
    rewardPopup_->SetActive(true);
    noticePopup_->SetActive(true);
    noticePopup_->GetComponent<Canvas>()->SetDefaultFocus(btnOk_.Get());
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_GET_REWARD, 0.f);
}

void Popup::Yes() {
    // Hidden first, so a callback that opens the next dialog keeps it shown.
    // A copy: that next dialog replaces the stored callback while this one
    // is still running.
    Hide();
    Callback callback = yesCallback_;
    if (callback) callback();
    SoundManager::Instance().PlaySfxClick();
}

void Popup::No() {
    Hide();
    Callback callback = noCallback_;
    if (callback) callback();
    SoundManager::Instance().PlaySfxClick();
}

void Popup::Hide() {
    // Runs no callback and leaves the stored ones in place. The handles are null-checked, so a
    // call on a duplicate, which built no dialog, passes over it.
    if (GameObject* root = noticePopup_.Get()) root->SetActive(false);
    if (GameObject* panel = setting_.Get()) panel->SetActive(false);
}

void Popup::OnDialogCancel() {
    // A notice (or reward list) is acknowledged; only a question says no.
    UiButton* no = btnNo_.Get();
    if (no && no->gameObject()->activeSelf())
        No();
    else
        Yes();
}

// ---------------------------------------------------------------- toast

void Popup::ShowToastMessage(std::string_view content, ToastLength length) {
    if (isDuplicate_) return;
    // There is one toast and no queue: a new message overwrites the text of the one on screen and
    // starts its clip.
    textToastContent_->SetText(ToUpperUtf8(content));
    toast_->SetActive(true);
    toastAnim_->Play(length == ToastLength::Long ? TOAST_CLIP_LONG : TOAST_CLIP);
    // Copied at once, so the new toast does not wait for the next LateUpdate with the alpha an
    // earlier fade left behind.
    if (CanvasGroup* group = toastGroup_.Get()) group->alpha = toastAnim_->alpha();
}

// ---------------------------------------------------------------- rating, waiting

bool Popup::ShowRateUs() {
    if (isDuplicate_) return false;
    // The flag is read only when a profile is loaded; without one the prompt is shown. False tells
    // the caller that nothing opened.
    if (ProfileManager::IsLoaded() && ProfileManager::Profile().isNoLongerRate.Get()) return false;
    rate_->Show();
    return true;
}

void Popup::ShowInstantLoading(int timeout) {
    if (InstantLoading* instant = instantLoading_.Get()) instant->Show(timeout);
}

void Popup::HideInstantLoading() {
    if (InstantLoading* instant = instantLoading_.Get()) instant->Hide();
}

// ---------------------------------------------------------------- privacy

void Popup::ShowPrivacy(Callback privacyCallback) {
    if (isDuplicate_) return;
    // Kept until AnswerPrivacy takes it; a second call before an answer replaces it, and the first
    // continuation then never runs.
    privacyCallback_ = std::move(privacyCallback);
    privacy_->SetActive(true);
}

void Popup::PrivacyAgree() {
    AnswerPrivacy(CONSENT_PERSONALIZED);
}

void Popup::PrivacyDisagree() {
    AnswerPrivacy(CONSENT_NON_PERSONALIZED);
}

// Both answers end here and differ only in the stored value. Neither a failed Set nor a failed
// Flush stops the flow: each is logged, the prompt closes and the continuation runs.
void Popup::AnswerPrivacy(const char* value) {
    KeyValueStore& store = Engine::Current().settings();
    if (auto set = store.Set(KEY_USER_CONSENT, value); !set) DebugCustom::LogError(set.error());
    // Unflushed, the answer would be asked again after a crash; the game
    // still goes on, with the answer held for this run.
    if (auto flushed = store.Flush(); !flushed)
        DebugCustom::LogError("the privacy answer could not be saved: " + flushed.error());
    if (GameObject* panel = privacy_.Get()) panel->SetActive(false);
    // The continuation runs once, however often the prompt is answered.
    Callback callback = std::move(privacyCallback_);
    // A moved-from callable may still hold a value, so it is cleared explicitly. Doing so before
    // the call lets the continuation call ShowPrivacy again without its new callback being wiped.
    privacyCallback_ = nullptr;
    if (callback) callback();
}

}  // namespace zivad
