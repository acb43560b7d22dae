/*
 * Checks an address and hands it to one opener, and writes log lines to standard error. OpenStore
 * goes through OpenUrl, which runs CheckUrl first, then calls the opener set by SetOpener or, when
 * none is set, PlatformOpen. That prints the address under a headless engine and otherwise starts
 * xdg-open.
 */
#include "game/core/Utility.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

#include "engine/core/Engine.h"
#include "game/core/StaticValue.h"

extern char** environ;

namespace zivad {

namespace {

Utility::Opener& OpenerSlot() {
    static Utility::Opener opener;
    return opener;
}

// Only the text is lowered, so the prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// xdg-open hands the address to the desktop's browser or store; it gets the
// address as argv[1] and nothing else, so no shell ever reads it.
Status SpawnXdgOpen(const std::string& url) {
    // posix_spawnp takes an argv of non-const char pointers, so both strings are local mutable
    // copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno. Ok means
    // the process started, not that the address opened.
    if (rc != 0) return MakeError(std::string("cannot run xdg-open: ") + std::strerror(rc));
    // The opener may outlive the call (some browsers keep it waiting): reap it
    // off the main thread so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait with EINTR; the loop then waits again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return Ok{};
}

Status PlatformOpen(const std::string& url) {
    if (Engine::HasCurrent() && Engine::Current().headless()) {
        std::printf("zivad: would open %s\n", url.c_str());
        std::fflush(stdout);
        return Ok{};
    }
    return SpawnXdgOpen(url);
}

}  // namespace

Status Utility::CheckUrl(std::string_view url) {
    if (url.empty()) return MakeError("no address to open");
    if (url.size() > MAX_URL_BYTES)
        return MakeError("the address is " + std::to_string(url.size()) + " bytes, over the " +
                         std::to_string(MAX_URL_BYTES) + "-byte limit");
    for (char c : url) {
        // A plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return MakeError("the address holds a space or a control character");
    }
    const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    const bool store = StartsWithNoCase(url, "market://");
    if (!web && !store) return MakeError("only http, https and market addresses are opened");
    const size_t rest = url.find("://") + 3;
    if (rest >= url.size()) return MakeError("the address has nothing after its scheme");
    return Ok{};
}

Status Utility::OpenUrl(std::string_view url) {
    if (auto check = CheckUrl(url); !check) return MakeError("cannot open the address: " + check.error());
    std::string text(url);
    if (const Opener& opener = OpenerSlot()) return opener(text);
    return PlatformOpen(text);
}

Status Utility::OpenStore() {
    return OpenUrl(StaticValue::storeUrl());
}

// An empty opener brings PlatformOpen back.
void Utility::SetOpener(Opener opener) {
    OpenerSlot() = std::move(opener);
}

void DebugCustom::Log(std::string_view message) {
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void DebugCustom::LogWarning(std::string_view message) {
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

void DebugCustom::LogError(std::string_view message) {
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
}

void DebugCustom::LogException(const std::exception& e) {
    std::fprintf(stderr, "exception: %s\n", e.what());
}

}  // namespace zivad
