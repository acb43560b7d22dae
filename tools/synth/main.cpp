// zivad_synth: renders every sound of the sound table into a content root.
//
//   zivad_synth --out assets            write assets/Resources/{Sounds,Music}/*.wav
//   zivad_synth --out DIR --only NAME   just these (repeatable)
//   zivad_synth --list                  print the table
//
// The same binary always writes the same bytes. Files that already hold
// those bytes are left untouched.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/synth/SoundTable.h"

namespace fs = std::filesystem;
using namespace zivad::synth;

namespace {

// Exit status 2 marks a bad command line. Failures after parsing, such as an unknown name or a
// file that can't be written, return 1 from main.
int Usage() {
    std::fprintf(stderr, "usage: zivad_synth --out CONTENT_ROOT [--only NAME]... | --list\n");
    return 2;
}

// A missing file, a directory or a failed size query counts as different, so the caller goes on to
// write. The size is compared first, so the old content is read only when the lengths match.
bool SameBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != bytes.size()) return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

// Through a temporary name, so an interrupted run never leaves half a file.
bool WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    // The suffix is appended to the full name, so bell.wav becomes bell.wav.tmp in the same folder
    // and the rename stays within one file system.
    fs::path temp = file;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename; Windows can refuse to rename a file
        // that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last fails the i + 1 test and falls through to
        // Usage. Otherwise the next argument is taken as it stands, so "--out --list" sets the
        // folder to "--list".
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only.insert(argv[++i]);
        else if (!std::strcmp(argv[i], "--list"))
            list = true;
        else
            return Usage();
    }

    // Listing wins over rendering: --out isn't needed, and --only doesn't narrow the table.
    if (list) {
        for (const SoundRecipe& r : SoundTable())
            std::printf("%s/%s%s\t%s\n", FolderName(r.folder), r.name, r.loop ? " (loop)" : "", r.what);
        return 0;
    }
    if (out.empty()) return Usage();

    // All requested names are checked before the first render, so a misspelt one stops the run
    // with nothing written.
    std::set<std::string> known;
    for (const SoundRecipe& r : SoundTable()) known.insert(r.name);
    for (const std::string& name : only)
        if (!known.count(name)) {
            std::fprintf(stderr, "zivad_synth: no sound named '%s' in the table\n", name.c_str());
            return 1;
        }

    int written = 0, unchanged = 0;
    uintmax_t totalBytes = 0;
    for (const SoundRecipe& r : SoundTable()) {
        // An empty set means no filter, so every recipe is rendered.
        if (!only.empty() && !only.count(r.name)) continue;
        std::vector<uint8_t> bytes;
        // The first recipe that throws ends the run. Files written before it stay, and a rerun
        // counts them as unchanged if their bytes still match.
        try {
            bytes = EncodeWav(RenderRecipe(r));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zivad_synth: %s: %s\n", r.name, e.what());
            return 1;
        }
        fs::path dir = fs::path(out) / "Resources" / FolderName(r.folder);
        std::error_code ec;
        // The error code isn't examined here; if the folder doesn't exist afterwards, opening the
        // temporary file fails and WriteFile reports it.
        fs::create_directories(dir, ec);
        fs::path file = dir / (std::string(r.name) + ".wav");
        // Added before the comparison, so the total covers unchanged files too: 3145728 bytes
        // print as 3.00 MB even when nothing was written.
        totalBytes += bytes.size();
        if (SameBytes(file, bytes)) {
            ++unchanged;
            continue;
        }
        if (!WriteFile(file, bytes)) {
            std::fprintf(stderr, "zivad_synth: cannot write %s\n", file.string().c_str());
            return 1;
        }
        ++written;
    }
    std::printf("zivad_synth: %d written, %d unchanged, %.2f MB in all\n", written, unchanged,
                static_cast<double>(totalBytes) / (1024.0 * 1024.0));
    return 0;
}
