#pragma once
// The advert settings: "ads" in settings.json in the data folder (the file
// the key bindings and the profile secrets live in), e.g.
//   "ads": {"apiKey": "...", "fill": "nofill", "loadSeconds": 2}
// each member optional, then overridden by the variables below. The defaults
// serve every advert after a one-second load.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/DataDir.h"

namespace zivad {

struct AdSettings {
    static constexpr const char* SETTINGS_FILE = "settings.json";
    static constexpr const char* SECTION = "ads";
    static constexpr const char* MODE_VARIABLE = "ZIVAD_ADS";  // fill or nofill
    static constexpr const char* API_KEY_VARIABLE = "ZIVAD_ADS_API_KEY";
    static constexpr const char* FILL = "fill";
    static constexpr const char* NO_FILL = "nofill";
    static constexpr double DEFAULT_LOAD_SECONDS = 1.0;
    // A load longer than this is a typing slip, not a test of patience.
    static constexpr double MAX_LOAD_SECONDS = 600.0;

    // A secret: never log it.
    std::string apiKey;
    // False: no advert is ever ready.
    bool fill = true;
    // Real seconds an advert takes to load.
    double loadSeconds = DEFAULT_LOAD_SECONDS;

    // The defaults, then the file's "ads" values, then the variables. A
    // missing file or a file without "ads" is no problem; anything that
    // cannot be read adds a line to problems (never quoting the key) and
    // leaves the default for it.
    static AdSettings Load(const std::filesystem::path& settingsFile, const EnvLookup& env = SystemEnv,
                           std::vector<std::string>* problems = nullptr);
    // The settings of the running game's data folder (the defaults and the
    // variables without one).
    static AdSettings LoadForGame(std::vector<std::string>* problems = nullptr);
};

}  // namespace zivad
