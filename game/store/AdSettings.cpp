/*
 * Builds the advert settings in layers: defaults first, then the JSON file, then the environment
 * variables, each overwriting what came before. A value that cannot be used is reported and
 * skipped, so loading goes on with what it has. LoadForGame only works out the file's path and
 * leaves the rest to Load.
 */
#include "game/store/AdSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"

namespace zivad {

namespace {

// fill / nofill; anything else leaves `into` alone.
bool ParseMode(const std::string& text, bool& into) {
    // The match is exact, so "Fill" is refused.
    if (text == AdSettings::FILL) {
        into = true;
        return true;
    }
    if (text == AdSettings::NO_FILL) {
        into = false;
        return true;
    }
    return false;
}

}  // namespace

AdSettings AdSettings::Load(const std::filesystem::path& settingsFile, const EnvLookup& env,
                            std::vector<std::string>* problems) {
    AdSettings settings;
    auto report = [&](const std::string& where, const std::string& problem) {
        if (problems) problems->push_back(where + ": " + problem);
    };
    const std::string file = settingsFile.string();
    // With an error code the look-up does not throw. A file that is simply not there leaves ec
    // clear and passes without a report; a failed look-up ends in the last branch below.
    std::error_code ec;
    if (!settingsFile.empty() && std::filesystem::exists(settingsFile, ec)) {
        std::ifstream in(settingsFile, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        // The parser's message could quote the file, and so the key: say only where.
        nlohmann::json root = in ? nlohmann::json::parse(text.str(), nullptr, false) : nlohmann::json();
        if (!in) {
            report(file, "cannot be read; the default advert settings are used");
        } else if (root.is_discarded() || !root.is_object()) {
            // Parsing runs with exceptions off, so broken JSON arrives here as a discarded value.
            report(file, "not a JSON object; the default advert settings are used");
        } else if (auto ads = root.find(SECTION); ads != root.end()) {
            if (!ads->is_object()) {
                report(file, "\"ads\" is not an object; the default advert settings are used");
            } else {
                // Each member is checked by itself, so a bad one does not cost the others their
                // values.
                if (auto key = ads->find("apiKey"); key != ads->end()) {
                    if (key->is_string())
                        settings.apiKey = key->get<std::string>();
                    else
                        report(file, "\"ads.apiKey\" is not a text; no key is used");
                }
                if (auto fill = ads->find("fill"); fill != ads->end()) {
                    if (!fill->is_string() || !ParseMode(fill->get<std::string>(), settings.fill))
                        report(file, "\"ads.fill\" is not \"fill\" or \"nofill\"; adverts are served");
                }
                if (auto load = ads->find("loadSeconds"); load != ads->end()) {
                    // The type is tested first, because reading a text as a double would throw.
                    // Both ends count as usable: 0 and 600 are taken, -1 and 601 are reported.
                    const bool usable = load->is_number() && std::isfinite(load->get<double>()) &&
                                        load->get<double>() >= 0.0 && load->get<double>() <= MAX_LOAD_SECONDS;
                    if (usable)
                        settings.loadSeconds = load->get<double>();
                    else
                        report(file,
                               "\"ads.loadSeconds\" is not a number of seconds from 0 to 600; "
                               "the default is used");
                }
            }
        }
    } else if (ec) {
        report(file, "cannot be looked for (" + ec.message() + "); the default advert settings are used");
    }
    // Read after the file so that it wins: "nofill" in the file and "fill" here serves adverts. An
    // unknown word is reported and leaves the file's choice standing; an empty variable counts as
    // not set.
    if (auto mode = env(MODE_VARIABLE); mode && !mode->empty()) {
        if (!ParseMode(*mode, settings.fill))
            report(MODE_VARIABLE, "is \"" + *mode + "\", not \"fill\" or \"nofill\"; it is ignored");
    }
    if (auto key = env(API_KEY_VARIABLE); key && !key->empty()) settings.apiKey = *key;
    return settings;
}

// Without a running engine or a data folder the path stays empty, and Load then skips the file
// without reporting a problem.
AdSettings AdSettings::LoadForGame(std::vector<std::string>* problems) {
    std::filesystem::path file;
    if (Engine::HasCurrent() && !Engine::Current().config().dataDir.empty())
        file = std::filesystem::path(Engine::Current().config().dataDir) / SETTINGS_FILE;
    return Load(file, SystemEnv, problems);
}

}  // namespace zivad
