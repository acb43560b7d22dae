#pragma once
// The main menu: the currency header along the top, the title, one button
// per part of the game (campaign, survival, upgrades, shop, quests), the
// settings and leaving the game. The campaign opens the world map; a part
// that is not built yet opens the coming-soon panel with its name.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "game/menus/ComingSoonPanel.h"
#include "game/menus/CurrencyHeader.h"
#include "game/menus/MapChooser.h"
#include "game/menus/MenuNavigation.h"
#include "game/menus/SettingsPanel.h"

namespace zivad {

enum class MenuEntry : int32_t { Campaign = 0, Survival, Upgrades, Shop, Quests, Settings };

class MainMenu : public Component {
public:
    static constexpr int ENTRY_COUNT = 6;
    static constexpr const char* QUIT_QUESTION = "Do you want to leave the game?";
    static constexpr const char* QUIT_TITLE = "QUIT";

    // Left by a stage scene before it loads the menu; read and reset by Start.
    static inline MainMenuNavigation navigation = MainMenuNavigation::None;

    // The button text and the feature name the coming-soon panel shows.
    static const char* EntryName(MenuEntry entry);

    void Awake() override;
    // Menu music, the first-day "loading_end" once per run, and what a stage
    // scene asked to open (the world map; the upgrade pages show as coming
    // soon until they exist); the request is then cleared.
    void Start() override;

    // What the entry's button does: the world map, the settings, or the
    // coming-soon panel for a part of the game that is not built yet.
    void Open(MenuEntry entry);
    void OpenSettings();
    void CloseSettings();
    bool isSettingsOpen() const;
    // Asks first; yes ends the run.
    void AskQuit();

    UiButton* entryButton(MenuEntry entry) const { return entryButtons_[static_cast<size_t>(entry)].Get(); }
    UiButton* quitButton() const { return quitButton_.Get(); }
    CurrencyHeader* header() const { return header_.Get(); }
    ComingSoonPanel* comingSoon() const { return comingSoon_.Get(); }
    SettingsPanel* settings() const { return settings_.Get(); }
    MapChooser* worldMap() const { return worldMap_.Get(); }

private:
    std::array<Ref<UiButton>, ENTRY_COUNT> entryButtons_;
    Ref<UiButton> quitButton_;
    Ref<CurrencyHeader> header_;
    Ref<ComingSoonPanel> comingSoon_;
    Ref<SettingsPanel> settings_;
    Ref<MapChooser> worldMap_;
};

}  // namespace zivad
