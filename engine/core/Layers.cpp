/*
 * Keeps one table of layer names behind Table() and uses it to turn names into numbers and bit
 * masks.
 */
#include "engine/core/Layers.h"

namespace zivad {

std::array<std::string, Layers::COUNT>& Layers::Table() {
    static std::array<std::string, COUNT> table = [] {
        std::array<std::string, COUNT> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < COUNT) Table()[layer] = name;
}

const std::string& Layers::Name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < COUNT ? Table()[layer] : none;
}

int Layers::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i)
        if (Table()[i] == name) return i;
    return -1;
}

uint32_t Layers::Mask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, for which Bit returns 0, so it adds nothing. "Water" and "UI" give
    // 16 | 32 = 48.
    for (const char* n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace zivad
