/*
 * Keeps an unowned pointer to the registered screen, with one shared do-nothing instance as the
 * fallback.
 */
#include "game/core/IngameHud.h"

namespace zivad {
namespace {

IngameHud* current = nullptr;

IngameHud& Blank() {
    static IngameHud blank;
    return blank;
}

}  // namespace

IngameHud& IngameHud::Current() { return current ? *current : Blank(); }

void IngameHud::Set(IngameHud* hud) { current = hud; }

}  // namespace zivad
