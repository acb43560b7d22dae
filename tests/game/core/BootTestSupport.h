#pragma once
// A headless game engine with every system the game's screens use (the app
// shell: null renderer, silent audio, input, tweens, animation, UI), and the
// helpers the boot, pop-up and transition tests share.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/AppShell.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/core/Loading.h"
#include "game/core/Utility.h"
#include "game/profile/ProfileManager.h"

namespace zivad::test {

// Environment variables from a table instead of the process.
inline EnvLookup FakeEnv(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(MemoryKeyValueStore::Values stored = {}) {
        auto store = std::make_unique<MemoryKeyValueStore>(std::move(stored));
        settings = store.get();
        engine.SetSettings(std::move(store));
        Utility::SetOpener([this](const std::string& url) -> Status {
            opened.push_back(url);
            if (refuseToOpen) return MakeError("no browser");
            return Ok{};
        });
    }
    ~GameTest() override {
        // The profile points into the engine's store: let go of it first.
        ProfileManager::Shutdown();
        GameData::Reset();
        Utility::SetOpener({});
        Loading::nextScene = "Login";
        Time::SetTimeScale(1.f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
    // Whole frames covering this many seconds at 60 per second.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9))); }

    // A mouse press and release at the button's centre, the way a player taps
    // it: only a button that is shown and not covered gets the click.
    ::testing::AssertionResult Click(UiWidget* button) {
        if (!button) return ::testing::AssertionFailure() << "no button";
        shell.ui->Layout();
        if (!button->laidOut()) return ::testing::AssertionFailure() << button->name() << " is not shown";
        const Vec2 at = button->screenRect().Center();
        UiHit hit = shell.ui->HitTest(at);
        bool reached = false;
        for (Transform* t = hit.widget ? &hit.widget->transform() : nullptr; t && !reached; t = t->parent())
            reached = t == &button->transform();
        if (!reached) return ::testing::AssertionFailure() << button->name() << " is covered";
        shell.ui->PointerDown(UiSystem::MOUSE_POINTER_ID, at);
        shell.ui->PointerUp(UiSystem::MOUSE_POINTER_ID, at);
        return ::testing::AssertionSuccess();
    }

    void OpenProfile() { ASSERT_TRUE(ProfileManager::Init(engine.settings(), "wjq", "T3k5WbH8")); }

    // The effect sound that started last ("" for none).
    std::string LastSfx() const {
        const AudioClip* clip = shell.audio->effects().lastClip();
        return clip ? clip->name() : std::string();
    }
    float MixerDb(std::string_view parameter) const {
        return shell.audio->mixer().GetFloat(parameter).value_or(NAN);
    }

    Engine engine{EngineConfig{}};
    AppShell shell = *InstallAppShell(engine);
    MemoryKeyValueStore* settings = nullptr;
    std::vector<std::string> opened;
    bool refuseToOpen = false;
};

}  // namespace zivad::test
