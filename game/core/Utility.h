#pragma once
// Device helpers: opening the game's store page (or any web address) in the
// platform's browser or store, and the game's forwarding log.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace zivad {

class Utility {
public:
    Utility() = delete;

    // Opens StaticValue::storeUrl().
    static Status OpenStore();
    // Opens an http, https or market address. Anything else (other schemes,
    // spaces, control characters, over MAX_URL_BYTES) is refused with a
    // message and nothing runs. A headless engine prints what it would open.
    // Otherwise xdg-open gets the address as its one argument, with no shell
    // in between; a missing xdg-open is an error.
    static Status OpenUrl(std::string_view url);
    // The checks of OpenUrl alone.
    static Status CheckUrl(std::string_view url);

    static constexpr size_t MAX_URL_BYTES = 2048;

    // Where a checked address goes. Empty (the start): the platform's opener
    // described above. Tests put a recorder here.
    using Opener = std::function<Status(const std::string& url)>;
    static void SetOpener(Opener opener);
};

// The game's own log lines, forwarded to the platform log (standard error).
class DebugCustom {
public:
    DebugCustom() = delete;
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
};

}  // namespace zivad
