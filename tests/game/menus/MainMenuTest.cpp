// The main menu: every entry opens its panel (the settings, or "coming soon"
// for parts not built yet), the currency header re-reads its sources on each
// currency event, the volume sliders store and apply what they are set to,
// the profile reset asks first, and the credits name what the game uses.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/popup/Popup.h"
#include "game/menus/GameScenes.h"
#include "game/menus/MainMenu.h"
#include "engine/resources/Resources.h"
#include "game/core/GameData.h"
#include "game/data/StaticTables.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "tests/game/profile/ProfileTestSupport.h"

namespace zivad::test {
namespace {

class MainMenuTest : public GameTest {
protected:
    // The order matters: scenes are registered before one is loaded by name, and the tables and
    // records are filled before the menu's header reads the player's currencies. A fatal failure
    // here keeps the test body from running, so tests use menu without checking it.
    void SetUp() override {
        RegisterGameScenes(engine);
        OpenProfile();
        // What the log-in screen loads before the menu.
        ASSERT_TRUE(LoadStaticTables());
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        engine.scenes().LoadScene(StaticValue::SCENE_MENU);
        Frames(2);
        menu = engine.world().FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    std::string Active() { return engine.scenes().GetActiveScene().name(); }

    // The pointer pressed on the widget at this fraction of its width, then
    // moved through the other fractions, then released at the last.
    void Slide(UiWidget* widget, std::initializer_list<float> fractions) {
        // Brings the widget rectangles up to date, since the pointer positions below are computed
        // from screenRect.
        shell.ui->Layout();
        const Rect r = widget->screenRect();
        auto at = [&r](float f) { return Vec2{r.x + r.width * f, r.y + r.height * 0.5f}; };
        const float* f = fractions.begin();
        // Needs at least one fraction, as the first is read unchecked. With {0.1, -0.5} on a
        // widget 200 wide, the press lands 20 from its left edge, and the move and the release
        // land 100 to the left of it.
        shell.ui->PointerDown(UiSystem::MOUSE_POINTER_ID, at(*f));
        for (++f; f != fractions.end(); ++f) shell.ui->PointerMove(UiSystem::MOUSE_POINTER_ID, at(*f));
        shell.ui->PointerUp(UiSystem::MOUSE_POINTER_ID, at(*(fractions.end() - 1)));
    }

    // Points into the loaded scene, so it must not be used after a reload of the menu; the reset
    // test looks the new one up again.
    MainMenu* menu = nullptr;
};

// ---------------------------------------------------------------- entries

struct EntryCase {
    MenuEntry entry;
    // True when the entry opens the shared "coming soon" panel, false when it opens the settings;
    // exactly one of the two is expected to open.
    bool comingSoon;
};

class MenuEntries : public MainMenuTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MenuEntries, EachButtonOpensItsPanelWhichClosesAgain) {
    const EntryCase& c = GetParam();
    UiButton* button = menu->entryButton(c.entry);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(UiKit::ButtonLabel(*button)->text(), MainMenu::EntryName(c.entry));
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(LastSfx(), SoundManager::SFX_BUTTON_CLICK);
    Frames(1);
    ComingSoonPanel* soon = menu->comingSoon();
    EXPECT_EQ(soon->isOpen(), c.comingSoon);
    EXPECT_EQ(menu->isSettingsOpen(), !c.comingSoon);
    // Click returns false when the widget cannot be reached by the pointer, which is how these
    // tests tell that something lies on top.
    EXPECT_FALSE(Click(menu->quitButton())) << "the open panel covers the menu";
    if (!c.comingSoon) {
        ASSERT_TRUE(Click(menu->settings()->closeButton()));
        EXPECT_FALSE(menu->isSettingsOpen());
        return;
    }
    // The same panel object serves each unfinished entry, so its feature label has to be checked
    // for the entry that was just pressed.
    EXPECT_EQ(soon->featureLabel()->text(), MainMenu::EntryName(c.entry));
    EXPECT_EQ(soon->headlineLabel()->text(), ComingSoonPanel::HEADLINE);
    ASSERT_TRUE(Click(soon->closeButton()));
    EXPECT_FALSE(soon->isOpen());
    EXPECT_EQ(Active(), StaticValue::SCENE_MENU) << "nothing was entered";

    ASSERT_TRUE(Click(button));
    shell.ui->Cancel();  // the back key closes it too, without asking to quit
    EXPECT_FALSE(soon->isOpen());
    EXPECT_FALSE(Popup::Instance().IsShowing());
    EXPECT_TRUE(Click(menu->quitButton())) << "the menu is usable again";
}

// Campaign is left out because its button opens the world map and neither of these panels. The
// entry name becomes the test's suffix, where gtest accepts letters, digits and underscores, so a
// name with a space would not do.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuEntries,
    ::testing::Values(EntryCase{MenuEntry::Survival, true},
                      EntryCase{MenuEntry::Upgrades, true}, EntryCase{MenuEntry::Shop, true},
                      EntryCase{MenuEntry::Quests, true}, EntryCase{MenuEntry::Settings, false}),
    [](const auto& info) { return std::string(MainMenu::EntryName(info.param.entry)); });

TEST_F(MainMenuTest, QuitAsksAndNoStays) {
    ASSERT_TRUE(Click(menu->quitButton()));
    Popup& popup = Popup::Instance();
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.textTitle()->text(), MainMenu::QUIT_TITLE);
    Frames(1);
    ASSERT_TRUE(Click(popup.btnNo()));
    EXPECT_FALSE(engine.quitRequested());
    // Asking a second time also shows that the answer No left both the button and the pop-up
    // usable.
    ASSERT_TRUE(Click(menu->quitButton()));
    Frames(1);
    ASSERT_TRUE(Click(popup.btnYes()));
    EXPECT_TRUE(engine.quitRequested());
}

// ---------------------------------------------------------------- header

TEST_F(MainMenuTest, TheHeaderShowsWhatThePlayerHolds) {
    CurrencyHeader* header = menu->header();
    // A reference to the live record, so held.coin below is the amount after the change, not the
    // one at the start.
    _PlayerResourcesData& held = *GameData::playerResources;
    EXPECT_EQ(header->shown(Currency::Coin), held.coin);
    EXPECT_EQ(header->shown(Currency::Gem), held.gem);
    EXPECT_EQ(header->shown(Currency::Medal), held.medal);
    ASSERT_TRUE(held.ReceiveCoin(250));
    // Consuming the whole balance makes the expected text "0" whatever amount the starting data
    // gives.
    ASSERT_TRUE(held.ConsumeGem(held.gem));
    EXPECT_EQ(header->shown(Currency::Coin), held.coin) << "the record's event refreshes the strip";
    EXPECT_EQ(header->label(Currency::Gem)->text(), "0");
}

struct CurrencyEventCase {
    const char* name;
    EventID id;
    // The currency whose amount is changed before the event is posted.
    Currency currency;
};

class CurrencyEvents : public MainMenuTest, public ::testing::WithParamInterface<CurrencyEventCase> {};

TEST_P(CurrencyEvents, EachEventReReadsTheSources) {
    const CurrencyEventCase& c = GetParam();
    CurrencyHeader* header = menu->header();
    // The sources capture references to the amounts inside this map. Map nodes do not move, so a
    // later write such as held[Currency::Gem] = 10000 is what the source returns at its next read.
    std::map<Currency, int64_t> held{{Currency::Coin, 1200}, {Currency::Gem, 35}, {Currency::Medal, 7}};
    for (auto& [currency, amount] : held) header->SetSource(currency, [&amount = amount] { return amount; });
    EXPECT_EQ(header->label(Currency::Coin)->text(), "1,200") << "a new source shows at once";

    held[c.currency] = 1234567;
    // The source already returns 1234567, but shown must still give the old number, which proves
    // that the header keeps the last amount it read.
    EXPECT_EQ(header->shown(c.currency), c.currency == Currency::Coin  ? 1200
                                         : c.currency == Currency::Gem ? 35
                                                                       : 7)
        << "nothing re-reads before the event";
    // The 99 sent along fits neither the old nor the new amount. A header that added it would show
    // 1299 for coins instead of 1,234,567.
    EventDispatcher::Instance().PostEvent(c.id, nullptr, 99);
    EXPECT_EQ(header->shown(c.currency), 1234567);
    EXPECT_EQ(header->label(c.currency)->text(), "1,234,567");

    // Any currency event refreshes all three: a purchase moves two at once.
    held[Currency::Coin] = 0;
    held[Currency::Gem] = 10000;
    held[Currency::Medal] = 42;
    EventDispatcher::Instance().PostEvent(c.id, nullptr, 1);
    EXPECT_EQ(header->label(Currency::Coin)->text(), "0");
    EXPECT_EQ(header->label(Currency::Gem)->text(), "10,000");
    EXPECT_EQ(header->label(Currency::Medal)->text(), "42");

    // An empty function takes effect at once, without an event, and must not be called.
    header->SetSource(c.currency, {});
    EXPECT_EQ(header->shown(c.currency), 0) << "an empty source reads 0";
}

INSTANTIATE_TEST_SUITE_P(
    Events, CurrencyEvents,
    ::testing::Values(CurrencyEventCase{"ReceiveCoin", EventID::ReceiveCoin, Currency::Coin},
                      CurrencyEventCase{"ReceiveGem", EventID::ReceiveGem, Currency::Gem},
                      CurrencyEventCase{"ReceiveMedal", EventID::ReceiveMedal, Currency::Medal},
                      CurrencyEventCase{"ConsumeCoin", EventID::ConsumeCoin, Currency::Coin},
                      CurrencyEventCase{"ConsumeGem", EventID::ConsumeGem, Currency::Gem},
                      CurrencyEventCase{"ConsumeMedal", EventID::ConsumeMedal, Currency::Medal}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- volumes

struct VolumeCase {
    const char* name;
    // Picks the music side in the four helpers below; false picks the sound effects.
    bool music;
};

class VolumeSliders : public MainMenuTest, public ::testing::WithParamInterface<VolumeCase> {
protected:
    // The four helpers follow one volume through its stations: the slider, the stored profile
    // value, the volume the audio system plays at, and the percent label.
    SettingsSlider* Slider() const {
        return GetParam().music ? menu->settings()->musicSlider() : menu->settings()->soundSlider();
    }
    float Stored() const {
        UserProfile& p = ProfileManager::Profile();
        return GetParam().music ? p.musicVolume.Get() : p.soundVolume.Get();
    }
    float Heard() const {
        return GetParam().music ? shell.audio->music().volume() : shell.audio->effects().volume();
    }
    UiLabel* Percent() const {
        return GetParam().music ? menu->settings()->musicValue() : menu->settings()->soundValue();
    }
};

TEST_P(VolumeSliders, ASlideIsStoredHeardAtOnceAndSavedOnRelease) {
    menu->OpenSettings();
    Frames(1);
    EXPECT_FLOAT_EQ(Slider()->value(), 1.f) << "the stored default";
    // Opening the profile and the menu may already have flushed, so the later checks count from
    // here.
    const int flushes = settings->FlushCount();

    // The panel has just opened, so its layout is settled before the slider's rectangle is read.
    shell.ui->Layout();
    const Rect r = Slider()->screenRect();
    const float y = r.y + r.height * 0.5f;
    shell.ui->PointerDown(UiSystem::MOUSE_POINTER_ID, {r.x + r.width * 0.6f, y});
    // The pointer position passes through the slider's on-screen geometry, so the value is
    // compared with a tolerance of one percent.
    EXPECT_NEAR(Stored(), 0.6f, 0.01f);
    EXPECT_NEAR(Heard(), 0.6f, 0.01f);
    shell.ui->PointerMove(UiSystem::MOUSE_POINTER_ID, {r.x + r.width * 0.25f, y});
    EXPECT_NEAR(Stored(), 0.25f, 0.01f);
    EXPECT_NEAR(Heard(), 0.25f, 0.01f) << "heard while dragging";
    EXPECT_EQ(Percent()->text(), "25%");
    EXPECT_EQ(settings->FlushCount(), flushes) << "not written on every move";
    shell.ui->PointerUp(UiSystem::MOUSE_POINTER_ID, {r.x + r.width * 0.25f, y});
    EXPECT_EQ(settings->FlushCount(), flushes + 1) << "written once on release";

    // A whole second drag, press to release, adds one more flush. The release at -0.5 lies outside
    // the slider and still has to end the drag and save.
    Slide(Slider(), {0.1f, -0.5f});  // dragged past the left end: silence, not below it
    EXPECT_FLOAT_EQ(Stored(), 0.f);
    EXPECT_FLOAT_EQ(Heard(), 0.f);
    EXPECT_EQ(settings->FlushCount(), flushes + 2);

    shell.ui->Cancel();  // back closes the panel
    EXPECT_FALSE(menu->isSettingsOpen());
    // Reads the profile again and hands its volumes to the audio system, so a stored value other
    // than 0 would be heard here.
    SoundManager::Instance().ApplyStoredVolumes();
    EXPECT_FLOAT_EQ(Heard(), 0.f) << "what was saved is what the next start applies";
    menu->OpenSettings();
    EXPECT_FLOAT_EQ(Slider()->value(), 0.f) << "the panel shows what is stored";
    EXPECT_EQ(Percent()->text(), "0%");
}

TEST_P(VolumeSliders, KeysStepTheVolumeAndSaveEachStep) {
    menu->OpenSettings();
    Frames(1);
    const int flushes = settings->FlushCount();
    // One step is a tenth: from the default 1.0 a press to the left gives 0.9. No pixels are
    // involved, so the tolerance is much tighter than in the drag test.
    ASSERT_TRUE(Slider()->OnNavigate(UiDirection::Left));
    EXPECT_NEAR(Stored(), 0.9f, 1e-5f);
    EXPECT_NEAR(Heard(), 0.9f, 1e-5f);
    // A key step has no release to wait for, so the step itself must write.
    EXPECT_EQ(settings->FlushCount(), flushes + 1);
}

INSTANTIATE_TEST_SUITE_P(Both, VolumeSliders,
                         ::testing::Values(VolumeCase{"Music", true}, VolumeCase{"Sound", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, VolumesOutsideTheRangeAreClampedAndNaNChangesNothing) {
    SettingsPanel* panel = menu->settings();
    panel->SetMusicVolume(3.f);
    EXPECT_FLOAT_EQ(ProfileManager::Profile().musicVolume.Get(), 1.f);
    panel->SetSoundVolume(-2.f);
    EXPECT_FLOAT_EQ(ProfileManager::Profile().soundVolume.Get(), 0.f);
    // The volume is 0 from the line before. NaN compares false with both bounds and would slip
    // through a plain clamp, so it has to be dropped before it reaches the profile or the audio
    // system.
    panel->SetSoundVolume(NAN);
    EXPECT_FLOAT_EQ(ProfileManager::Profile().soundVolume.Get(), 0.f);
    EXPECT_FLOAT_EQ(shell.audio->effects().volume(), 0.f);
}

// ---------------------------------------------------------------- reset

TEST_F(MainMenuTest, ResetAsksFirstAndNoKeepsTheProfile) {
    SettingsPanel* panel = menu->settings();
    menu->OpenSettings();
    // A value other than the default of 1, so that a reset done in spite of No would show.
    panel->SetMusicVolume(0.3f);
    Frames(1);
    ASSERT_TRUE(Click(panel->resetButton()));
    Popup& popup = Popup::Instance();
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.textTitle()->text(), SettingsPanel::RESET_TITLE);
    Frames(1);
    ASSERT_TRUE(Click(popup.btnNo()));
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_NEAR(ProfileManager::Profile().musicVolume.Get(), 0.3f, 1e-6f);
    EXPECT_TRUE(menu->isSettingsOpen()) << "no leaves the player in the settings";
    // The same wait as in the test that answers Yes, long enough there for the menu to reload, so
    // a reload started by mistake would be seen.
    Seconds(1.5);
    EXPECT_EQ(engine.world().FindObjectOfType<MainMenu>(), menu) << "nothing reloaded";
}

TEST_F(MainMenuTest, ResetYesRestoresTheDefaultsSavesThemAndReloadsTheMenu) {
    SettingsPanel* panel = menu->settings();
    menu->OpenSettings();
    panel->SetMusicVolume(0.3f);
    panel->SetSoundVolume(0.2f);
    // Written straight to the store under its own key, not through a profile field, to show that
    // the reset clears more than the fields it knows.
    ASSERT_TRUE(settings->Set("user_consent", "PERSONALIZED"));
    ASSERT_TRUE(GameData::playerResources->ReceiveCoin(5000));
    Frames(1);
    // Counted after the changes above, so that none of their writes can pass for the write made by
    // the reset.
    const int flushes = settings->FlushCount();
    // Turns false once the object is destroyed. Comparing raw pointers would not do, since the new
    // menu could be given the old one's address.
    Ref<MainMenu> before = menu;

    ASSERT_TRUE(Click(panel->resetButton()));
    Frames(1);
    ASSERT_TRUE(Click(Popup::Instance().btnYes()));
    // From here to the wait of 1.5 seconds no frame runs, so all these checks concern what the
    // press on Yes did by itself, before the menu was reloaded.
    UserProfile& profile = ProfileManager::Profile();
    EXPECT_FLOAT_EQ(profile.musicVolume.Get(), 1.f);
    EXPECT_FLOAT_EQ(profile.soundVolume.Get(), 1.f);
    EXPECT_FALSE(settings->HasKey("user_consent")) << "plain keys go too";
    EXPECT_GT(settings->FlushCount(), flushes) << "the reset reached the disk";
    // HasKey above asks the current values, this asks what the last flush wrote; a reset that
    // forgot to flush would pass the first and fail here.
    EXPECT_FALSE(settings->FlushedValues().contains("user_consent"));
    EXPECT_EQ(StoredText(*settings, "player_resources_data"),
              Resources::LoadText("JSON/New Player Data/new_player_resources_data").value())
        << "the records start over too";
    // The record in memory must match too. If it kept the 5000 coins, the next save would bring
    // them back.
    EXPECT_EQ(RecordToText(*GameData::playerResources),
              Resources::LoadText("JSON/New Player Data/new_player_resources_data").value());
    EXPECT_FLOAT_EQ(shell.audio->music().volume(), 1.f) << "the default volume is heard at once";
    EXPECT_FLOAT_EQ(shell.audio->effects().volume(), 1.f);

    Seconds(1.5);
    EXPECT_EQ(Active(), StaticValue::SCENE_MENU);
    EXPECT_FALSE(before) << "the old menu went with the reload";
    MainMenu* fresh = engine.world().FindObjectOfType<MainMenu>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isSettingsOpen());
    EXPECT_FLOAT_EQ(SceneFading::Instance().alpha(), 0.f) << "faded back in";
    fresh->OpenSettings();
    EXPECT_FLOAT_EQ(fresh->settings()->musicSlider()->value(), 1.f);

    // The pop-up outlives the scene, while the panel that asked the question is gone, so its
    // answer handler must have been dropped or ignored.
    Popup::Instance().Yes();  // a stray answer after the reload reaches no old panel
    Frames(2);
    EXPECT_EQ(engine.world().FindObjectOfType<MainMenu>(), fresh);
}

// ---------------------------------------------------------------- credits

TEST_F(MainMenuTest, TheCreditsNameEveryLibraryWithItsLicence) {
    menu->OpenSettings();
    Frames(1);
    ASSERT_TRUE(Click(menu->settings()->creditsButton()));
    CreditsPanel* credits = menu->settings()->credits();
    ASSERT_TRUE(credits->isOpen());
    Frames(1);

    // What the rows show, read by scrolling through the whole list.
    UiScrollList* list = credits->list();
    std::map<std::string, std::string> shown;
    // A row may not exist until it is in view, so each index is jumped to and laid out before
    // RowAt is asked for it. Collecting by name makes the check independent of the order of the
    // rows.
    for (int i = 0; i < list->count(); ++i) {
        list->JumpTo(i);
        shell.ui->Layout();
        GameObject* row = list->RowAt(i);
        ASSERT_NE(row, nullptr) << i;
        auto text = [row](const char* name) {
            // Relies on each row having children called "Name" and "Licence" that carry a label;
            // neither lookup is checked.
            return row->transform().Find(name)->gameObject()->GetComponent<UiLabel>()->text();
        };
        shown[text("Name")] = text("Licence");
    }
    const std::map<std::string, std::string> expected{{"SDL2", "zlib License"},
                                                      {"SDL2_image", "zlib License"},
                                                      {"SDL2_ttf", "zlib License"},
                                                      {"SDL2_mixer", "zlib License"},
                                                      {"Box2D", "MIT License"},
                                                      {"SQLite", "Public domain"},
                                                      {"OpenSSL", "Apache License 2.0"},
                                                      {"nlohmann/json", "MIT License"},
                                                      {"DejaVu fonts", "Bitstream Vera Fonts License"}};
    // A lower bound: further rows are allowed, but each library listed here must appear with
    // exactly this licence text.
    for (const auto& [name, licence] : expected) {
        ASSERT_TRUE(shown.contains(name)) << name;
        EXPECT_EQ(shown[name], licence) << name;
    }
    ASSERT_TRUE(shown.contains("libcurl"));
    EXPECT_NE(shown["libcurl"].find("curl License"), std::string::npos);
    ASSERT_TRUE(shown.contains("Zivad"));
    EXPECT_NE(shown["Zivad"].find("our own"), std::string::npos) << "the game and its engine";
    ASSERT_TRUE(shown.contains("Sounds and music"));
    EXPECT_NE(shown["Sounds and music"].find("synthesizer"), std::string::npos);

    EXPECT_FALSE(Click(menu->settings()->closeButton())) << "the credits cover the settings";
    ASSERT_TRUE(Click(credits->closeButton()));
    EXPECT_FALSE(credits->isOpen());
    EXPECT_TRUE(menu->isSettingsOpen()) << "closing the credits goes back to the settings";
    ASSERT_TRUE(Click(menu->settings()->creditsButton()));
    // The back key closes the topmost panel alone, so one press must leave the settings open
    // beneath.
    shell.ui->Cancel();
    EXPECT_FALSE(credits->isOpen());
    EXPECT_TRUE(menu->isSettingsOpen());
}

}  // namespace
}  // namespace zivad::test
