/*
 * Picks the folder for writable files and makes sure it exists. PickDataDir only chooses a path,
 * going from the most explicit source to the least; ResolveDataDir then makes it absolute, creates
 * it and checks it. Environment reads go through the lookup passed in, but the user database is
 * asked directly.
 */
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace zivad {

namespace fs = std::filesystem;

std::optional<std::string> SystemEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

namespace {

std::optional<std::string> NonEmpty(const EnvLookup& env, const char* name) {
    std::optional<std::string> value = env(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::optional<std::string> HomeFromUserDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives return code 0 and a null result, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        !*found->pw_dir)
        return std::nullopt;
    // pw_dir points into the local buffer, so the text is copied out before returning.
    return std::string(found->pw_dir);
}

Result<fs::path> PickDataDir(const std::optional<std::string>& dataDirArgument, const EnvLookup& env) {
    if (dataDirArgument) {
        // An empty argument is an error and does not fall through to the environment.
        if (dataDirArgument->empty()) return MakeError("--data-dir was given an empty folder name");
        return fs::path(*dataDirArgument);
    }
    if (auto dir = NonEmpty(env, "ZIVAD_DATA_DIR")) return fs::path(*dir);
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "zivad";
    std::optional<std::string> home = NonEmpty(env, "HOME");
    if (!home) home = HomeFromUserDatabase();
    if (!home)
        return MakeError("no data folder: none of --data-dir, ZIVAD_DATA_DIR, XDG_DATA_HOME, HOME is set");
    return fs::path(*home) / ".local" / "share" / "zivad";
}

}  // namespace

Result<fs::path> ResolveDataDir(const std::optional<std::string>& dataDirArgument, const EnvLookup& env) {
    Result<fs::path> picked = PickDataDir(dataDirArgument, env);
    if (!picked) return picked;
    std::error_code ec;
    fs::path dir = fs::absolute(*picked, ec);
    if (ec) return MakeError("data folder " + picked->string() + ": " + ec.message());
    fs::create_directories(dir, ec);
    if (ec) return MakeError("cannot create data folder " + dir.string() + ": " + ec.message());
    if (!fs::is_directory(dir, ec)) return MakeError("data folder " + dir.string() + " is not a folder");
    return dir;
}

}  // namespace zivad
