#pragma once
// The command line of the executable.
#include <cstdint>
#include <optional>
#include <string>

namespace zivad {

struct AppOptions {
    bool headless = false;
    int64_t frames = -1;  // -1: until quit
    uint64_t seed = 0;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::string screenshot;
    // Empty: the territory of LC_ALL / LANG.
    std::string region;
    // "personalized", "non-personalized" or empty.
    std::string consent;
    // Developer tools in the menus.
    bool developer = false;
    bool help = false;
    // Check the content and exit: no window, no profile.
    bool validateContent = false;
    // The bot plays: a stage from the entry scene on, or the --scene given.
    bool autoplay = false;
    std::string stage;
    std::string difficulty = "Normal";
    // With --autoplay: win this many stages in progress order through the menus.
    int campaign = 0;
};

// Fills options from argv; on bad input returns an error message.
std::optional<std::string> ParseOptions(int argc, char** argv, AppOptions& options);
std::string UsageText();
int RunApp(int argc, char** argv);

}  // namespace zivad
