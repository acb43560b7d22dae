// zivad_statgen: writes every per-level stat asset from the level curves.
//
//   zivad_statgen --out assets            write assets/Resources/Scriptable Object/...
//   zivad_statgen --check assets          compare only; list stale, missing and extra files
//   zivad_statgen --out assets --prune    also delete files under the tree the curves do not make
//   --curves FILE                         another curves file (default: the one beside the source)
//
// Exit codes: 0 done / up to date, 1 out of date or a write failed, 2 bad
// arguments or bad curves (nothing is written then).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/statgen/StatGen.h"

namespace fs = std::filesystem;
using namespace zivad::statgen;

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: zivad_statgen [--curves FILE] (--out CONTENT_ROOT [--prune] | --check CONTENT_ROOT)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, check, curvesFile = ZIVAD_STATGEN_CURVES;
    bool prune = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--check") && i + 1 < argc)
            check = argv[++i];
        else if (!std::strcmp(argv[i], "--curves") && i + 1 < argc)
            curvesFile = argv[++i];
        else if (!std::strcmp(argv[i], "--prune"))
            prune = true;
        else
            return Usage();
    }
    if (out.empty() == check.empty() || (prune && out.empty())) return Usage();

    std::ifstream in(curvesFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zivad_statgen: cannot read curves file %s\n", curvesFile.c_str());
        return 2;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ParsedCurves parsed = ParseCurves(text);
    if (!parsed.errors.empty()) {
        for (const std::string& e : parsed.errors)
            std::fprintf(stderr, "zivad_statgen: %s: %s\n", curvesFile.c_str(), e.c_str());
        return 2;
    }
    auto files = RenderAssets(parsed.curves);

    if (!check.empty()) {
        std::error_code ec;
        if (!fs::is_directory(fs::path(check) / "Resources", ec)) {
            std::fprintf(stderr, "zivad_statgen: %s has no Resources folder\n", check.c_str());
            return 2;
        }
        auto issues = CheckAssets(check, files);
        for (const CheckIssue& issue : issues)
            std::printf("%s: %s\n", IssueName(issue.what), issue.path.c_str());
        if (!issues.empty()) {
            std::printf(
                "zivad_statgen: %zu of %zu stat asset files out of date; run zivad_statgen --out %s\n",
                issues.size(), files.size(), check.c_str());
            return 1;
        }
        std::printf("zivad_statgen: %zu stat asset files up to date\n", files.size());
        return 0;
    }

    WriteReport report = WriteAssets(out, files);
    for (const std::string& path : report.failed)
        std::fprintf(stderr, "zivad_statgen: cannot write %s\n", path.c_str());
    int extras = 0, pruned = 0;
    for (const CheckIssue& issue : CheckAssets(out, files)) {
        if (issue.what != CheckIssue::What::Extra) continue;
        std::error_code ec;
        if (prune && fs::remove(fs::path(out) / "Resources" / issue.path, ec)) {
            ++pruned;
            continue;
        }
        ++extras;
        std::fprintf(stderr, "zivad_statgen: extra file (not made by the curves): %s\n", issue.path.c_str());
    }
    std::printf("zivad_statgen: %d written, %d unchanged, %d pruned, %d extra\n", report.written,
                report.unchanged, pruned, extras);
    return report.failed.empty() ? 0 : 1;
}
