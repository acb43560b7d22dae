/*
 * Makes the folder with mkdtemp, which overwrites the pattern's Xs in place, and removes it
 * through an error_code so the destructor never throws.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace zivad::test {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace zivad::test
