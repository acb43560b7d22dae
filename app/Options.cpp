/*
 * Turns the command line into a run of the game and its outcome into an exit code. ParseOptions
 * fills AppOptions and refuses malformed values and options that contradict each other; RunApp
 * then checks what needs the disk or the game's tables. It goes from content to data folder and
 * store, and only then builds the engine, the shell and the scenes. During the run, callbacks end
 * it by setting a shared exit code and asking the engine to quit, and RunApp reads that code once
 * the loop returns.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppShell.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/autoplay/AutoplayCampaign.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/core/GameData.h"
#include "game/data/ContentValidator.h"
#include "game/data/StaticTables.h"
#include "game/online/AnalyticsBackend.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/ProfileManager.h"

namespace zivad {

namespace {
// Accepts a number only if it uses up the whole text: "12x" stops at the x and fails, as do an
// empty text, a leading plus and a value too large for T. A minus is refused for unsigned types
// such as the seed. After a failure out may still have been written ("12x" leaves 12), so callers
// give up at once.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// These two spellings are compared both by the parser and by RunApp, so they are kept in one
// place.
constexpr std::string_view CONSENT_PERSONALIZED = "personalized";
constexpr std::string_view CONSENT_NON_PERSONALIZED = "non-personalized";

// Checks the form only, not whether such a region exists: "GB" and "419" pass, "G" and "en_GB" do
// not. Case is left as typed, since the code is compared exactly later on.
bool IsRegionCode(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return false;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

// The default scene is wrapped in a std::string because two plain character pointers cannot be
// joined with +.
std::string UsageText() {
    return "Usage: zivad [options]\n"
           "       zivad --validate-content [--assets DIR]\n"
           "  --headless         run without a window or sound, on a virtual clock\n"
           "  --frames N         stop after N frames\n"
           "  --seed N           seed the game's random numbers (default: from the clock)\n"
           "  --data-dir DIR     where the profile and settings live\n"
           "                     (default: $ZIVAD_DATA_DIR, else $XDG_DATA_HOME/zivad,\n"
           "                     else ~/.local/share/zivad)\n"
           "  --assets DIR       content root (default: the built-in path)\n"
           "  --scene NAME       start in this scene (default: " +
           std::string(DEFAULT_SCENE) +
           ")\n"
           "  --screenshot FILE  save the last frame as a PNG, then exit (with --frames)\n"
           "  --region XX        region code for the privacy prompt, compared exactly\n"
           "                     (default: the territory of LC_ALL, else LANG: en_GB gives GB)\n"
           "  --consent ANSWER   headless: answer the privacy prompt with personalized or\n"
           "                     non-personalized (without it a region that asks stops the run)\n"
           "  --validate-content check every table, starting record and stat asset of the\n"
           "                     content root, print each fault to stderr and exit 2 on any\n"
           "                     (0 when all is well); opens no window and no profile\n"
           "  --developer        developer tools in the menus (the settings' MAX PROFILE)\n"
           "  --stage ID         start in that stage (1.1, or a practice stage as 0.1): the\n"
           "                     log-in, then the stage, the main menu passed by\n"
           "  --autoplay         the bot plays: with --stage, one line per zone cleared and\n"
           "                     a last 'result:' line, then exit; with --scene, in that\n"
           "                     scene for watching\n"
           "  --campaign N       with --autoplay: start as a player would (log-in, main\n"
           "                     menu, world map) and win the next N stages in progress\n"
           "                     order, one 'result:' line each; exit 1 when a stage is\n"
           "                     lost three times running\n"
           "  --difficulty D     Normal, Hard or Crazy (default: Normal)\n"
           "  --help             show this text\n"
           "Environment: ZIVAD_DATA_DIR (see --data-dir), ZIVAD_PROFILE_PASSWORD and\n"
           "  ZIVAD_PROFILE_SALT (over \"profile\" in settings.json in the data folder)\n";
}

// Returns nothing when all is well, else the message for the user. It stops at the first error, so
// o may then be half filled. When an option is repeated, the last value wins.
std::optional<std::string> ParseOptions(int argc, char** argv, AppOptions& o) {
    // The check of the content runs alone: an option meant for a game run would be ignored.
    std::string gameOption;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. It gives nothing when the option is the last argument. The arg view stays
        // good, as it refers to the text and not to the index.
        auto value = [&](const char* what) -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            (void)what;
            return std::string_view(argv[++i]);
        };
        // Remembers the first option that --validate-content does not go with, to name it in the
        // message after the loop. Only then is it known whether the check was asked for, as the
        // options come in any order.
        if (arg != "--help" && arg != "-h" && arg != "--assets" && arg != "--validate-content" &&
            gameOption.empty())
            gameOption = arg;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--validate-content") {
            o.validateContent = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--developer") {
            o.developer = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--frames" || arg == "--seed" || arg == "--data-dir" || arg == "--assets" ||
                   arg == "--scene" || arg == "--screenshot" || arg == "--region" || arg == "--consent" ||
                   arg == "--stage" || arg == "--difficulty" || arg == "--campaign") {
            auto v = value(argv[i]);
            if (!v) return "option " + std::string(arg) + " needs a value";
            if (arg == "--frames") {
                // Zero is allowed, a negative number is not: -1 is the default that means "until
                // quit" and cannot be asked for by number.
                if (!ParseNumber(*v, o.frames) || o.frames < 0)
                    return "--frames wants a whole number of frames, got '" + std::string(*v) + "'";
            } else if (arg == "--seed") {
                if (!ParseNumber(*v, o.seed)) return "--seed wants a whole number, got '" + std::string(*v) + "'";
            } else if (arg == "--data-dir") {
                o.dataDir = *v;
            } else if (arg == "--assets") {
                o.assetsDir = *v;
            } else if (arg == "--scene") {
                o.scene = *v;
            } else if (arg == "--region") {
                if (!IsRegionCode(*v))
                    return "--region wants a region code of 2 or 3 letters or digits, got '" + std::string(*v) + "'";
                o.region = *v;
            } else if (arg == "--stage") {
                o.stage = *v;
            } else if (arg == "--campaign") {
                // 0 stands for "no campaign" in AppOptions, so it is refused here as a value.
                if (!ParseNumber(*v, o.campaign) || o.campaign < 1)
                    return "--campaign wants a number of stages of 1 or more, got '" + std::string(*v) + "'";
            } else if (arg == "--difficulty") {
                // The text is checked here and stored as typed. RunApp parses it again and uses
                // the result without a test, which holds because both this check and the default
                // "Normal" ensure a known name.
                if (!ParseAutoplayDifficulty(*v))
                    return "--difficulty wants Normal, Hard or Crazy, got '" + std::string(*v) + "'";
                o.difficulty = *v;
            } else if (arg == "--consent") {
                if (*v != CONSENT_PERSONALIZED && *v != CONSENT_NON_PERSONALIZED)
                    return "--consent wants personalized or non-personalized, got '" + std::string(*v) + "'";
                o.consent = *v;
            } else {
                // The last branch takes whatever option of the list above has no branch of its
                // own, now only --screenshot. An option added to that list needs its branch before
                // this one.
                o.screenshot = *v;
            }
        } else {
            return "unknown option '" + std::string(arg) + "'";
        }
    }
    // The combinations are checked after the loop, when every option has been read, so their order
    // on the command line does not matter.
    if (o.validateContent && !gameOption.empty())
        return "--validate-content takes only --assets, not " + gameOption;
    // The picture is taken when the run ends, so the run needs a set number of frames; the default
    // of -1 would go on until someone quits.
    if (!o.screenshot.empty() && o.frames < 0) return "--screenshot needs --frames N";
    if (o.campaign > 0 && !o.autoplay) return "--campaign is a bot run: add --autoplay";
    if (o.campaign > 0 && (!o.stage.empty() || !o.scene.empty()))
        return "--campaign starts from the entry scene: leave out --stage and --scene";
    // The bot needs something to play. A stage, a campaign or a scene will do, but --autoplay
    // alone is refused.
    if (o.autoplay && o.stage.empty() && o.scene.empty() && o.campaign == 0)
        return "--autoplay needs --stage ID, --campaign N or --scene NAME";
    if (!o.stage.empty() && !o.scene.empty()) return "--stage starts from the entry scene: leave out --scene";
    return std::nullopt;
}

// Returns 2 when the run cannot start or the content has faults, 1 when the screenshot cannot be
// saved, else the code set by a callback, or 0.
int RunApp(int argc, char** argv) {
    AppOptions options;
    if (auto error = ParseOptions(argc, argv, options)) {
        // Errors and the usage text that follows them go to stderr with exit code 2, while a
        // requested --help goes to stdout with 0.
        std::fprintf(stderr, "zivad: %s\n\n%s", error->c_str(), UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!options.assetsDir.empty() && !std::filesystem::is_directory(options.assetsDir)) {
        std::fprintf(stderr, "zivad: --assets %s is not a folder\n", options.assetsDir.c_str());
        return 2;
    }
    // Has to come before the content check and the table loading, which both read from this root.
    if (!options.assetsDir.empty()) Resources::SetAssetsRoot(options.assetsDir);
    // Returns before the data folder is resolved or the store opened, so a check of the content
    // leaves the player's data alone.
    if (options.validateContent) {
        ContentReport report = ValidateContent();
        for (const auto& line : report.errors) std::fprintf(stderr, "%s\n", line.c_str());
        if (!report.ok()) return 2;
        std::printf("content ok: %d files checked\n", report.filesChecked);
        return 0;
    }
    // Every scene reads the tables: a game that cannot read them does not start at all.
    if (auto loaded = LoadStaticTables(); !loaded) {
        std::fprintf(stderr, "%s\n", ContentErrorLine(loaded.error()).c_str());
        return 2;
    }

    // A stage that cannot be played is refused here, before any data folder, store or window is
    // opened.
    if (!options.stage.empty())
        if (auto why = CheckAutoplayStage(options.stage)) {
            std::fprintf(stderr, "zivad: --stage: %s\n", why->c_str());
            return 2;
        }

    // An empty option is passed on as "not given", so that the environment and the default places
    // are tried instead of an empty path.
    auto dataDir = ResolveDataDir(options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir));
    if (!dataDir) {
        std::fprintf(stderr, "zivad: no data folder: %s\n", dataDir.error().c_str());
        return 2;
    }
    // Without its settings the game would lose the player's progress: stop instead.
    auto store = SqliteKeyValueStore::Open(dataDir->string());
    if (!store) {
        std::fprintf(stderr, "zivad: cannot open the stored settings: %s\n", store.error().c_str());
        return 2;
    }

    EngineConfig config;
    config.headless = options.headless;
    config.seed = options.seed;
    config.assetsDir = options.assetsDir;
    config.dataDir = dataDir->string();
    Engine engine(config);
    // The store moves into the engine here; the local variable must not be used after this line.
    engine.SetSettings(std::move(store).value());
    AppShellConfig shellConfig;
    shellConfig.settingsFile = *dataDir / "settings.json";
    auto shell = InstallAppShell(engine, shellConfig);
    if (!shell) {
        std::fprintf(stderr, "zivad: %s\n(--headless runs without a window)\n", shell.error().c_str());
        return 2;
    }
    // What would go to the analytics service is kept beside the profile.
    FirebaseAnalyticsHelper::SetBackend(std::make_shared<LocalAnalyticsBackend>(*dataDir));
    BootOptions boot;
    if (!options.region.empty()) boot.region = options.region;
    // With neither answer given, boot.consent keeps its default. The parser lets no other text
    // through, so a third case cannot arise.
    if (options.consent == CONSENT_PERSONALIZED)
        boot.consent = Root::Consent::Personalized;
    else if (options.consent == CONSENT_NON_PERSONALIZED)
        boot.consent = Root::Consent::NonPersonalized;
    // Nobody at the controls: the bot presses play too.
    boot.headless = options.headless || options.autoplay;
    int exitCode = 0;
    // The callback holds references to locals of RunApp, which is sound because the loop runs
    // inside this function. Quit only ends the loop, and the code is returned after the clean-up
    // below.
    boot.onStop = [&exitCode, &engine](int code, const std::string& message) {
        std::fprintf(stderr, "zivad: %s\n", message.c_str());
        exitCode = code;
        engine.Quit();
    };
    // Set before the scenes are registered and loaded, so that the first menu already finds the
    // right value.
    GameData::developerMode = options.developer;
    RegisterScenes(engine, boot);
    // A campaign is tested first, since it also has autoplay set and would otherwise fall into the
    // branch for a single stage or scene.
    if (options.campaign > 0) {
        InstallAutoplayCampaign(
            engine, {options.campaign, *ParseAutoplayDifficulty(options.difficulty)},
            [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                // Output to a pipe or file is held back in a buffer; flushing after each line lets
                // a reader follow the run while it goes on.
                std::fflush(stdout);
            },
            [&exitCode, &engine](int code) {
                exitCode = code;
                engine.Quit();
            });
    } else if (options.autoplay || !options.stage.empty()) {
        AutoplayOptions autoplay{options.stage, *ParseAutoplayDifficulty(options.difficulty), options.scene,
                                 options.autoplay};
        InstallAutoplay(
            engine, autoplay,
            [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            },
            [&exitCode, &engine](int code) {
                exitCode = code;
                engine.Quit();
            });
    }
    // One line per scene as it comes in: what a headless run went through.
    engine.scenes().sceneLoaded.Connect([](const Scene& scene) {
        std::printf("scene: %s\n", scene.name().c_str());
        std::fflush(stdout);
    });

    std::string first = options.scene.empty() ? std::string(DEFAULT_SCENE) : options.scene;
    // An unknown name is found only here, after the scenes are registered, which is why the
    // message can list the known ones.
    if (!engine.scenes().LoadScene(first)) {
        std::fprintf(stderr, "zivad: no scene named '%s'; known scenes:", first.c_str());
        for (auto& name : engine.scenes().Names()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // Blocks until the frames are used up or Quit is called; -1 sets no limit.
    engine.Run(options.frames);
    // The profile holds the store's values: let go of it before the engine flushes and closes the store.
    ProfileManager::Shutdown();
    FirebaseAnalyticsHelper::SetBackend(nullptr);
    // A run that was stopped with an error, or a bot run that failed, takes no screenshot and
    // prints no summary.
    if (exitCode != 0) return exitCode;
    if (!options.screenshot.empty()) {
        std::string error;
        // Needs the engine, which lives until RunApp returns, so the last frame can still be read
        // after the loop.
        if (!SaveScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "zivad: screenshot not saved: %s\n", error.c_str());
            return 1;
        }
        std::printf("zivad: saved %s\n", options.screenshot.c_str());
    }
    // The result line stays the last one of an autoplay run.
    if (options.headless && !(options.autoplay && (!options.stage.empty() || options.campaign > 0)))
        std::printf("zivad: ran %llu frames (%.2f s of game time)\n",
                    static_cast<unsigned long long>(Time::frameCount()), Time::time());
    return 0;
}

}  // namespace zivad
