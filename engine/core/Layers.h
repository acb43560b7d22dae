#pragma once
// The 32 named layers. The engine names the first few; the game names the rest
// at start-up.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace zivad {

class Layers {
public:
    static constexpr int COUNT = 32;
    static void SetName(int layer, const std::string& name);
    static const std::string& Name(int layer);
    // -1 when no layer has the name.
    static int NameToLayer(const std::string& name);
    static uint32_t Mask(std::initializer_list<const char*> names);
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < COUNT ? (1u << layer) : 0u; }
    static constexpr uint32_t ALL = 0xFFFFFFFFu;

private:
    static std::array<std::string, COUNT>& Table();
};

}  // namespace zivad
