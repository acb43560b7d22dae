#pragma once
// A fresh folder under the system temp dir, removed with everything in it when
// the object goes away.
#include <filesystem>
#include <string>

namespace zivad::test {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "zivad-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace zivad::test
