#pragma once
// A full check of the content a build ships: every table, starting record and
// per-level stat asset read by the game's own strict readers, and every id one
// file names looked up in the file that defines it. `zivad --validate-content`
// runs it, so a broken file is found by CI and not by a player.
#include <string>
#include <vector>

namespace zivad {

struct ContentReport {
    // "content error: <file>: <field>: <what>" in the order found, each once.
    // <file> is the resource path, <field> the member path or "-" for the
    // whole file.
    std::vector<std::string> errors;
    // Distinct resource files read.
    int filesChecked = 0;

    bool ok() const { return errors.empty(); }
};

// Checks the content under Resources::AssetsRoot(). GameData's slots are left
// as they were; GameResourcesUtils' cache is emptied before and after, so
// every asset is read from this root and none is kept.
ContentReport ValidateContent();

// A reader's or loader's error message as a content error line. A message
// that names no file is put under fallbackFile (or "-").
std::string ContentErrorLine(const std::string& message, const std::string& fallbackFile = "");

}  // namespace zivad
