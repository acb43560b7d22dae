#pragma once
// Where analytics events go. The game has one backend at a time (see
// FirebaseAnalyticsHelper::SetBackend); the local one writes each event as a
// JSON line so a maintainer can read exactly what would be sent.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zivad {

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, std::string> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) = 0;
};

// Appends one JSON object per line to a file, e.g.
//   {"time":"2025-12-15T10:20:30.125","event":"loading_start","params":{"Param0":"3.5"}}
//   {"time":"2025-12-15T10:20:31","screen":"Menu","class":"Menu"}
// Only what the game passes is written. A file that cannot be written loses
// the event silently, like a service that cannot be reached.
class LocalAnalyticsBackend final : public AnalyticsBackend {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // Writes into FILE_NAME in this folder.
    explicit LocalAnalyticsBackend(const std::filesystem::path& dataDir);

    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) override;

    const std::filesystem::path& path() const { return path_; }

private:
    void AppendLine(const std::string& line);
    std::filesystem::path path_;
    std::mutex mutex_;
};

}  // namespace zivad
