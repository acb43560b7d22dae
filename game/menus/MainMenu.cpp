/*
 * Builds the main menu and routes its choices to the panels that serve them. Awake creates the
 * header, buttons and panels and connects them; Start plays the music and carries out any request
 * left in the static navigation field. Button presses and such requests both go through Open, so
 * they behave alike. The header reads its amounts from the GameData slots through small functions.
 */
#include "game/menus/MainMenu.h"

#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/popup/Popup.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/records/PlayerProfile.h"
#include "game/profile/records/PlayerResourcesData.h"

namespace zivad {

namespace {

constexpr Vec2 MENU_BUTTON{340.f, 84.f};
constexpr Vec2 QUIT_BUTTON{240.f, 68.f};
constexpr int COLUMNS = 3;
// The steps are button size plus gap: 340 + 28 = 368 across and 84 + 24 = 108 down.
constexpr float COLUMN_STEP = MENU_BUTTON.x + 28.f;
constexpr float ROW_STEP = MENU_BUTTON.y + 24.f;
constexpr float FIRST_ROW_Y = 0.f;  // from the screen centre

// Above the menu; the world map's stage panel and the settings' credits take
// the order after their own.
constexpr int WORLD_MAP_ORDER = 5;
// Must stay above the world map's 5 and its stage panel's 6, and below the settings.
constexpr int COMING_SOON_ORDER = 10;
constexpr int SETTINGS_ORDER = 20;

}  // namespace

// The text serves as the button's label, as part of its object name and as the title passed to the
// coming-soon panel. A value outside the enum gives an empty string.
const char* MainMenu::EntryName(MenuEntry entry) {
    switch (entry) {
        case MenuEntry::Campaign:
            return "CAMPAIGN";
        case MenuEntry::Survival:
            return "SURVIVAL";
        case MenuEntry::Upgrades:
            return "UPGRADES";
        case MenuEntry::Shop:
            return "SHOP";
        case MenuEntry::Quests:
            return "QUESTS";
        case MenuEntry::Settings:
            return "SETTINGS";
    }
    return "";
}

void MainMenu::Awake() {
    Canvas* canvas = UiKit::CreateCanvas("MenuCanvas", &transform(), UiLayer::Menus);
    Transform& c = canvas->transform();
    GetRectTransform(*UiKit::CreatePanel(c, "Background", UiKit::BACKGROUND)->gameObject()).Stretch();
    header_ = CurrencyHeader::Create(c);
    // Read through the slot each time: a profile reset puts a new record there.
    header_->SetSource(Currency::Coin, [] { return GameData::playerResources ? GameData::playerResources->coin : 0; });
    header_->SetSource(Currency::Gem, [] { return GameData::playerResources ? GameData::playerResources->gem : 0; });
    header_->SetSource(Currency::Medal,
                       [] { return GameData::playerResources ? GameData::playerResources->medal : 0; });
    // An empty profile slot yields nullptr, which the header takes as no rank and hides the block.
    header_->SetRankSource([]() -> const _PlayerProfile* { return GameData::playerProfile.get(); });
    UiLabel* title = UiKit::CreateLabel(c, "Title", "ZIVAD", 96.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*title->gameObject()).Place({0.5f, 0.f}, {0.f, 110.f}, {900.f, 120.f});

    // Two rows of three, the campaign first.
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        // The loop index doubles as the enum value, so MenuEntry must run from 0 without gaps and
        // ENTRY_COUNT must match it.
        const auto entry = static_cast<MenuEntry>(i);
        const Color color = entry == MenuEntry::Campaign ? UiKit::ACCENT : UiKit::NEUTRAL;
        UiButton* button =
            UiKit::CreateButton(c, std::string("Btn") + EntryName(entry), EntryName(entry), color, 34.f);
        // Columns are centred on 0 and the integer division gives the row. Entry 0 sits at (-368,
        // 0); entry 4, quests, has 4 % 3 - 1 = 0 and 4 / 3 = 1, so it sits at (0, 108).
        const float x = static_cast<float>(i % COLUMNS - 1) * COLUMN_STEP;
        const float y = FIRST_ROW_Y + static_cast<float>(i / COLUMNS) * ROW_STEP;
        GetRectTransform(*button->gameObject()).Place({0.5f, 0.5f}, {x, y}, MENU_BUTTON);
        // The entry is captured by value, so each button keeps its own after the loop has moved
        // on.
        button->onClick.Connect(this, [this, entry] {
            SoundManager::Instance().PlaySfxClick();
            Open(entry);
        });
        entryButtons_[static_cast<size_t>(i)] = button;
    }

    UiButton* quit = UiKit::CreateButton(c, "BtnQuit", "QUIT", UiKit::DECLINE, 30.f);
    GetRectTransform(*quit->gameObject()).Place({0.5f, 1.f}, {0.f, -40.f}, QUIT_BUTTON);
    quit->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        AskQuit();
    });
    quitButton_ = quit;
    // Has to follow the loop, which fills the array entryButton reads from.
    canvas->SetDefaultFocus(entryButton(MenuEntry::Campaign));

    // The panels hang under this object, not under the menu's canvas, and their sort orders decide
    // what covers what.
    comingSoon_ = ComingSoonPanel::Create(&transform(), UiLayer::Menus, COMING_SOON_ORDER);
    settings_ = SettingsPanel::Create(&transform(), UiLayer::Menus, SETTINGS_ORDER);
    worldMap_ = MapChooser::Create(&transform(), UiLayer::Menus, WORLD_MAP_ORDER);

    // Open panels are modal and take the back key themselves; it reaches
    // the menu only when none is open.
    if (UiSystem* ui = UiSystem::Find()) ui->onCancelUnhandled.Connect(this, [this] { AskQuit(); });
}

void MainMenu::Start() {
    SoundManager::Instance().PlayMusic(StaticValue::SOUND_MUSIC_MENU, 0.f);
    // The flag lives in GameData, not in this object, so coming back to the menu from a stage does
    // not log the event again.
    if (!GameData::flagLoadingEnd) {
        GameData::flagLoadingEnd = true;
        FirebaseAnalyticsHelper::LogEventFirstDay("loading_end",
                                                  {FirebaseAnalyticsHelper::SecondsSinceStartup()});
    }
    // The request is static and outlives this menu. Copying and clearing it before acting means
    // the next visit starts without it.
    const MainMenuNavigation request = navigation;
    navigation = MainMenuNavigation::None;
    switch (request) {
        case MainMenuNavigation::None:
            break;
        case MainMenuNavigation::OpenWorldMap:
            Open(MenuEntry::Campaign);
            break;
        // The three upgrade requests lead to the same entry, so which one was asked for makes no
        // difference yet.
        case MainMenuNavigation::ShowUpgradeWeapon:
        case MainMenuNavigation::ShowUpgradeSoldier:
        case MainMenuNavigation::ShowUpgradeSkill:
            Open(MenuEntry::Upgrades);
            break;
    }
}

// Settings and the campaign have panels of their own and return early; the remaining entries fall
// through to the shared one.
void MainMenu::Open(MenuEntry entry) {
    if (entry == MenuEntry::Settings) {
        OpenSettings();
        return;
    }
    if (entry == MenuEntry::Campaign) {
        if (MapChooser* map = worldMap_.Get()) map->Show();
        return;
    }
    // Not built yet: say so rather than show an empty screen.
    if (ComingSoonPanel* panel = comingSoon_.Get()) panel->Open(EntryName(entry));
}

void MainMenu::OpenSettings() {
    if (SettingsPanel* panel = settings_.Get()) panel->Open();
}

void MainMenu::CloseSettings() {
    if (SettingsPanel* panel = settings_.Get()) panel->Close();
}

bool MainMenu::isSettingsOpen() const {
    SettingsPanel* panel = settings_.Get();
    return panel && panel->isOpen();
}

void MainMenu::AskQuit() {
    // Just the yes answer is given an action. The callback captures nothing, so it does not depend
    // on this menu still existing.
    Popup::Instance().Show(QUIT_QUESTION, QUIT_TITLE, PopupType::YesNo, [] { Engine::Current().Quit(); });
}

}  // namespace zivad
