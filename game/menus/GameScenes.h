#pragma once
// The game's scenes: the entry scene with Root, then "Login", "Menu" and
// "GamePlay". The app registers them and starts in ENTRY_SCENE.
#include <functional>
#include <optional>
#include <string>

#include "game/core/Root.h"

namespace zivad {

class Engine;

inline constexpr const char* ENTRY_SCENE = "Entry";

// What the command line decides about starting up.
struct BootOptions {
    // The region instead of the locale's (see Root).
    std::optional<std::string> region;
    // The privacy answer of a headless run.
    Root::Consent consent = Root::Consent::None;
    // Nobody at the controls: the privacy prompt takes `consent` and the
    // log-in screen presses play by itself.
    bool headless = false;
    // A headless start that cannot go on (see Root::onStop).
    std::function<void(int exitCode, const std::string& message)> onStop;
};

void RegisterGameScenes(Engine& engine, BootOptions options = {});

}  // namespace zivad
