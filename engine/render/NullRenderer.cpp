/*
 * Accepts a picture when a regular file exists at its path, giving each success the next texture
 * id.
 */
#include "engine/render/NullRenderer.h"

#include <filesystem>

namespace zivad {

NullRenderer::~NullRenderer() {
    // Called here because virtual calls made from the base destructor no longer reach this class's
    // overrides.
    ReleaseCachedTextures();
}

bool NullRenderer::LoadPictureFile(const std::string& file, Picture& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return false;
    }
    // The size stays unknown: nothing is decoded.
    out = Picture{nextId_++, 0, 0, false};
    return true;
}

}  // namespace zivad
