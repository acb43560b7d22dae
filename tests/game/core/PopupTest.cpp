// The pop-up service: which callback an answer runs and when the dialog
// closes, the reward list, toasts, the privacy and rating prompts, and its
// life through scene loads.
#include <gtest/gtest.h>

#include "game/core/BootTestSupport.h"
#include "game/core/StaticValue.h"
#include "game/core/popup/Popup.h"

namespace zivad::test {
namespace {

// Drives the pop-up service as a player would, by tapping buttons or pressing back, and in places
// by calling its answer methods directly. Callbacks made by Note add a word to calls, so a test
// can compare which ones ran and in what order. The question, notice and reward dialogs share one
// yes and one no callback slot, and much of what is checked here is when those slots are filled,
// kept or cleared. Toasts, the privacy and rating prompts and the wait overlay are reached through
// the same service.
class PopupTest : public GameTest {
protected:
    Popup& popup = Popup::Instance();
    std::vector<std::string> calls;
    // Only the pointer is captured, so what must outlive the callback; string literals do.
    Popup::Callback Note(const char* what) {
        return [this, what] { calls.push_back(what); };
    }
    // Looks at the whole parent chain, so a button switched on inside a hidden panel does not
    // count as shown. A missing button counts as hidden.
    bool Shown(UiButton* b) const { return b && b->gameObject()->activeInHierarchy(); }
};

TEST_F(PopupTest, AQuestionShowsUpperCasedTextsBothButtonsAndItsSound) {
    popup.Show("Buy the starter pack?", "Offer", PopupType::YesNo, Note("yes"), Note("no"));
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.textTitle()->text(), "OFFER");
    EXPECT_EQ(popup.textContent()->text(), "BUY THE STARTER PACK?");
    EXPECT_TRUE(Shown(popup.btnYes()));
    EXPECT_TRUE(Shown(popup.btnNo()));
    EXPECT_FALSE(Shown(popup.btnOk()));
    EXPECT_FALSE(popup.rewardPopup()->activeSelf());
    EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_SHOW_DIALOG);
    // Showing the dialog also sets the mixer's effects volume to the level meant for dialog
    // sounds.
    EXPECT_FLOAT_EQ(MixerDb("sfxVolume"), Popup::DIALOG_SOUND_DB);

    // This replaces the open question without closing it first, so the two buttons of the question
    // have to be switched off again.
    popup.Show("Not enough gems", "Notice", PopupType::Ok);
    EXPECT_FALSE(Shown(popup.btnYes()));
    EXPECT_FALSE(Shown(popup.btnNo()));
    EXPECT_TRUE(Shown(popup.btnOk()));
}

// One tap and the callbacks it must run. A notice has no slot of its own for OK: the button runs
// the yes callback, which is why the press "ok" expects "yes".
struct AnswerCase {
    const char* name;
    PopupType type;
    const char* press;  // "yes", "no" or "ok": the button tapped
    std::vector<std::string> expected;
};

class PopupAnswers : public PopupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PopupAnswers, TheTappedButtonRunsOnlyItsCallbackThenTheDialogClosesWithAClick) {
    const AnswerCase& c = GetParam();
    popup.Show("Sure?", "Question", c.type, Note("yes"), Note("no"));
    Frames(1);
    // Counted after the dialog's own opening sound, so the one extra sound below can only come
    // from the tap.
    const uint64_t soundsBefore = shell.audio->effects().playedCount();
    UiButton* button = std::string(c.press) == "yes"  ? popup.btnYes()
                       : std::string(c.press) == "no" ? popup.btnNo()
                                                      : popup.btnOk();
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(calls, c.expected);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_EQ(shell.audio->effects().playedCount(), soundsBefore + 1);
    EXPECT_EQ(LastSfx(), "sfx_ui_click");
}

INSTANTIATE_TEST_SUITE_P(Buttons, PopupAnswers,
                         ::testing::Values(AnswerCase{"QuestionYes", PopupType::YesNo, "yes", {"yes"}},
                                           AnswerCase{"QuestionNo", PopupType::YesNo, "no", {"no"}},
                                           AnswerCase{"NoticeOk", PopupType::Ok, "ok", {"yes"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog must hide before it runs the callback. In the other order the hide would come last
// and take down the notice that the callback has just opened.
TEST_F(PopupTest, ACallbackThatOpensANewDialogKeepsItOnScreen) {
    std::string label = "first";
    popup.Show("First", "One", PopupType::YesNo, [this, label] {
        popup.Show("Second", "Two", PopupType::Ok, Note("second"));
        // Still running after its own slot was refilled: its captures must live.
        calls.push_back(label);
    });
    Frames(1);
    ASSERT_TRUE(Click(popup.btnYes()));
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(popup.IsShowing()) << "the dialog hides before the callback opens the next";
    EXPECT_EQ(popup.textTitle()->text(), "TWO");
    EXPECT_TRUE(Shown(popup.btnOk()));
    EXPECT_FALSE(Shown(popup.btnYes())) << "the second dialog is a notice";
    Frames(1);
    ASSERT_TRUE(Click(popup.btnOk()));  // its callback replaced the first one's
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(popup.IsShowing());
}

// The same order holds for No. The new question also replaces both stored callbacks, so the Yes
// that follows runs yes2 and not yes1.
TEST_F(PopupTest, ANoCallbackThatOpensANewQuestionKeepsItOnScreen) {
    popup.Show("First", "One", PopupType::YesNo, Note("yes1"),
               [this] { popup.Show("Really?", "Two", PopupType::YesNo, Note("yes2"), Note("no2")); });
    popup.No();
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.textTitle()->text(), "TWO");
    popup.Yes();
    EXPECT_EQ(calls, (std::vector<std::string>{"yes2"}));
}

// Answering closes the dialog but leaves the slots filled, so a second No runs no1 again. Only the
// next Show changes them, and leaving the callbacks out empties both, which keeps the count at 2.
TEST_F(PopupTest, CallbacksStayUntilTheNextShowReplacesOrClearsThem) {
    popup.Show("a", "a", PopupType::YesNo, Note("yes1"), Note("no1"));
    popup.No();
    popup.No();  // still stored after an answer
    EXPECT_EQ(calls, (std::vector<std::string>{"no1", "no1"}));
    popup.Show("b", "b", PopupType::YesNo);  // absent callbacks clear the stored ones
    popup.Yes();
    popup.No();
    EXPECT_EQ(calls.size(), 2u);
}

// ShowReward fills the yes slot and leaves the no slot alone. The No button is hidden, so only a
// direct call to No can still reach the old callback.
TEST_F(PopupTest, TheRewardDialogReplacesYesButKeepsTheQuestionsNoCallback) {
    popup.Show("Spend 30 gems?", "Revive", PopupType::YesNo, Note("yes"), Note("no"));
    popup.ShowReward({{RewardType::Coin, 100}}, "", Note("collect"));
    EXPECT_FALSE(Shown(popup.btnNo()));
    popup.No();  // a back key bound to No would reach the old question's callback
    EXPECT_EQ(calls, (std::vector<std::string>{"no"}));
    popup.ShowReward({{RewardType::Gem, 5}}, "", Note("collect"));
    popup.Yes();
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "collect"}));
}

// Cancel picks the answer by the kind of dialog on screen. The question's no callback is still
// stored while the rewards show, so sending every back key to No would record no twice instead of
// no and collect.
TEST_F(PopupTest, TheBackKeySaysNoToAQuestionButOkToANoticeOrRewards) {
    popup.Show("Quit?", "Quit", PopupType::YesNo, Note("yes"), Note("no"));
    Frames(1);
    shell.ui->Cancel();
    popup.ShowReward({{RewardType::Gem, 5}}, "", Note("collect"));
    Frames(1);
    shell.ui->Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "collect"}))
        << "the reward list never runs the earlier question's no";
    EXPECT_FALSE(popup.IsShowing());
}

TEST_F(PopupTest, RewardSlotsShowAsManyRewardsAsFitWithThousandsSeparators) {
    std::vector<RewardData> rewards;
    // Two rewards more than there are slots, so the surplus has to be dropped without an error.
    for (int i = 0; i < Popup::REWARD_SLOT_COUNT + 2; ++i) rewards.push_back({RewardType::Coin, 12500 + i});
    popup.ShowReward(rewards);
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.textTitle()->text(), Popup::REWARD_TITLE);
    EXPECT_EQ(popup.textRewardContent()->text(), Popup::DEFAULT_REWARD_CONTENT);
    EXPECT_FALSE(popup.textContent()->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(popup.btnOk()));
    EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_GET_REWARD);
    for (int i = 0; i < Popup::REWARD_SLOT_COUNT; ++i) {
        RewardElement* cell = popup.rewardCell(i);
        EXPECT_TRUE(cell->gameObject()->activeSelf()) << i;
        // The amounts start at 12500 and grow by one per cell, giving 12,500 then 12,501. Adding
        // the index as text works while it is a single digit.
        EXPECT_EQ(cell->value->text(), "12,50" + std::to_string(i)) << i;
    }

    // The first list filled every cell, so showing two rewards must also switch off the cells from
    // index 2 on.
    popup.ShowReward({{RewardType::Gem, 7}, {RewardType::GunLaser, 1}}, "Daily gift");
    EXPECT_EQ(popup.textRewardContent()->text(), "Daily gift");
    EXPECT_TRUE(popup.rewardCell(0)->gameObject()->activeSelf());
    EXPECT_TRUE(popup.rewardCell(1)->gameObject()->activeSelf());
    for (int i = 2; i < Popup::REWARD_SLOT_COUNT; ++i)
        EXPECT_FALSE(popup.rewardCell(i)->gameObject()->activeSelf());
    EXPECT_EQ(popup.rewardCell(0)->value->text(), "7");
    EXPECT_EQ(popup.rewardCell(1)->iconCaption->text(), "LASER");
    EXPECT_EQ(popup.rewardCell(1)->icon->color, RewardElement::IconColor(RewardType::GunLaser));
    EXPECT_NE(RewardElement::IconColor(RewardType::Coin), RewardElement::IconColor(RewardType::Gem));
}

TEST_F(PopupTest, ASecondToastReplacesTheFirstAndEachGoesAwayAfterItsLength) {
    popup.ShowToastMessage("Not enough coins");
    Seconds(0.5);
    popup.ShowToastMessage("Not enough gems");
    EXPECT_EQ(popup.textToastContent()->text(), "NOT ENOUGH GEMS");
    EXPECT_TRUE(popup.IsShowingToast());
    // The first toast would have ended 0.2 s before this point, since it began 0.5 s earlier. The
    // second still has 0.3 s to run, and the next wait takes it 0.2 s past its end.
    Seconds(Popup::TOAST_SECONDS - 0.3);
    EXPECT_TRUE(popup.IsShowingToast()) << "the second toast restarted the animation";
    Seconds(0.5);
    EXPECT_FALSE(popup.IsShowingToast());

    popup.ShowToastMessage("Saved", ToastLength::Long);
    // Half a second past the normal length, a long toast must still be up. The wait after it
    // brings the total to half a second past the long length.
    Seconds(Popup::TOAST_SECONDS + 0.5);
    EXPECT_TRUE(popup.IsShowingToast());
    Seconds(Popup::TOAST_SECONDS_LONG - Popup::TOAST_SECONDS);
    EXPECT_FALSE(popup.IsShowingToast());
}

// The tap is made while the toast is up and must still reach the Yes button of the dialog below.
TEST_F(PopupTest, AToastNeverBlocksTheScreenUnderIt) {
    popup.Show("Sure?", "Q", PopupType::YesNo, Note("yes"));
    popup.ShowToastMessage("A long message right over the buttons");
    Seconds(0.3);
    EXPECT_TRUE(Click(popup.btnYes()));
    EXPECT_EQ(calls, (std::vector<std::string>{"yes"}));
}

// An answer and the exact consent text that must be stored for it.
struct PrivacyCase {
    const char* name;
    bool agree;
    const char* stored;
};

class PrivacyAnswers : public PopupTest, public ::testing::WithParamInterface<PrivacyCase> {};

// Agreeing and disagreeing differ only in the stored text: both close the prompt and run the
// continue callback. That callback is used up by the first answer, unlike the yes and no callbacks
// of a dialog, which stay stored.
TEST_P(PrivacyAnswers, EitherAnswerIsStoredFlushedAndContinuesOnce) {
    popup.ShowPrivacy(Note("continue"));
    EXPECT_TRUE(popup.IsShowingPrivacy());
    Frames(1);
    ASSERT_TRUE(Click(GetParam().agree ? popup.btnAgree() : popup.btnDisagree()));
    EXPECT_FALSE(popup.IsShowingPrivacy());
    EXPECT_EQ(calls, (std::vector<std::string>{"continue"}));
    EXPECT_EQ(settings->Get(Popup::KEY_USER_CONSENT, ""), GetParam().stored);
    // Get reads the current setting, while FlushedValues holds what was written out. Checking both
    // catches an answer that was set but not flushed.
    auto flushed = settings->FlushedValues().find(Popup::KEY_USER_CONSENT);
    ASSERT_NE(flushed, settings->FlushedValues().end()) << "the answer reached the disk";
    EXPECT_EQ(flushed->second, GetParam().stored);
    popup.PrivacyAgree();  // a stray second answer does not continue twice
    EXPECT_EQ(calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, PrivacyAnswers,
                         ::testing::Values(PrivacyCase{"Agree", true, "PERSONALIZED"},
                                           PrivacyCase{"Disagree", false, "NON_PERSONALIZED"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, GoingToTheStoreEndsEveryLaterRatingPromptButClosingDoesNot) {
    // The flag that ends the rating prompts is kept in the profile, so a profile has to be open
    // first.
    OpenProfile();
    ASSERT_TRUE(popup.ShowRateUs());
    Frames(1);
    popup.rate().Hide();
    EXPECT_FALSE(popup.rate().isShowing());
    EXPECT_FALSE(ProfileManager::Profile().isNoLongerRate.Get());
    EXPECT_TRUE(opened.empty());

    // The prompt opening a second time is itself part of the check: closing it must not have set
    // the flag.
    ASSERT_TRUE(popup.ShowRateUs());
    popup.rate().GoToRate();
    EXPECT_FALSE(popup.rate().isShowing());
    EXPECT_TRUE(ProfileManager::Profile().isNoLongerRate.Get());
    EXPECT_EQ(opened, (std::vector<std::string>{StaticValue::storeUrl()}));
    EXPECT_GE(settings->FlushCount(), 1) << "the choice was saved";
    // With the flag set the call returns false and leaves the prompt closed.
    EXPECT_FALSE(popup.ShowRateUs());
    EXPECT_FALSE(popup.rate().isShowing());
}

TEST_F(PopupTest, AStorePageThatCannotOpenIsToldInAToast) {
    // Makes opening the store page fail, so GoToRate has to tell the player with a toast.
    refuseToOpen = true;
    popup.ShowRateUs();
    popup.rate().GoToRate();
    EXPECT_TRUE(popup.IsShowingToast());
    EXPECT_EQ(popup.textToastContent()->text(), Rate::STORE_FAILED_TOAST);
}

TEST_F(PopupTest, TheWaitOverlayCountsDownAndBlocksTheScreen) {
    popup.Show("Sure?", "Q", PopupType::YesNo, Note("yes"));
    popup.ShowInstantLoading(2);
    EXPECT_TRUE(popup.IsInstantLoading());
    Frames(1);
    EXPECT_FALSE(Click(popup.btnYes())) << "covered by the modal overlay";
    popup.HideInstantLoading();
    EXPECT_FALSE(popup.IsInstantLoading());
    // The same button works once the overlay is gone, so the dialog stayed open underneath and the
    // failed tap did not answer it.
    EXPECT_TRUE(Click(popup.btnYes()));
}

TEST_F(PopupTest, OneServiceLivesThroughSceneLoadsAndALaterCopyRemovesItself) {
    engine.scenes().Register("Next", [](Scene&) {});
    engine.scenes().LoadScene("Next");
    Frames(1);
    EXPECT_EQ(&Popup::Instance(), &popup);
    // The Ref turns false when the copy's object is destroyed, which a plain pointer could not
    // show.
    Ref<GameObject> copy = GameObject::Create("Popup copy");
    copy->AddComponent<Popup>();
    Frames(1);
    EXPECT_FALSE(copy) << "the copy removed its own object";
    EXPECT_EQ(&Popup::Instance(), &popup);
    popup.Show("Still here", "Q", PopupType::Ok);
    EXPECT_TRUE(popup.IsShowing());
}

}  // namespace
}  // namespace zivad::test
