/*
 * Turns each event or screen change into a JSON object, dumps it to one line and appends that line
 * to a file. LogEvent and SetCurrentScreen both end in AppendLine, which opens the file anew for
 * each line and holds a mutex meanwhile. The ordered JSON type keeps the keys in the order they
 * are set here.
 */
#include "game/online/AnalyticsBackend.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/core/DateTime.h"

namespace zivad {

namespace {
using Json = nlohmann::ordered_json;

// Indent -1 gives compact output, and line breaks inside strings are escaped, so one object stays
// on one line. Invalid UTF-8 is replaced, where the default handler would throw.
std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

LocalAnalyticsBackend::LocalAnalyticsBackend(const std::filesystem::path& dataDir)
    : path_(dataDir / FILE_NAME) {}

void LocalAnalyticsBackend::LogEvent(std::string_view name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    Json line = Json::object();
    line["time"] = FormatIso8601(DeviceNow());
    line["event"] = std::string(name);
    Json params = Json::object();
    for (const auto& p : parameters) {
        if (const auto* number = std::get_if<int64_t>(&p.value))
            params[p.name] = *number;
        else
            params[p.name] = std::get<std::string>(p.value);
    }
    line["params"] = std::move(params);
    AppendLine(Dump(line));
}

void LocalAnalyticsBackend::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
    Json line = Json::object();
    line["time"] = FormatIso8601(DeviceNow());
    line["screen"] = std::string(screenName);
    line["class"] = std::string(screenClass);
    AppendLine(Dump(line));
}

void LocalAnalyticsBackend::AppendLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (!out) return;
    out << line << '\n';
}

}  // namespace zivad
