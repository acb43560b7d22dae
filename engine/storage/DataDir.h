#pragma once
// Where the game keeps its writable files (settings, captures).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace zivad {

// Reads one environment variable; unset gives nullopt.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> SystemEnv(const char* name);

// First of: the --data-dir value, $ZIVAD_DATA_DIR, $XDG_DATA_HOME/zivad,
// $HOME/.local/share/zivad (home from the user database when HOME is unset).
// Empty variables count as unset and a relative XDG_DATA_HOME is ignored, as
// the XDG rules say. The folder is created; the result is absolute.
Result<std::filesystem::path> ResolveDataDir(const std::optional<std::string>& dataDirArgument,
                                             const EnvLookup& env = SystemEnv);

}  // namespace zivad
