/*
 * Stores the registered handler as a bare, unowned pointer, so it must be cleared before that
 * handler is destroyed.
 */
#include "game/enemies/EnemyDropHandler.h"

namespace zivad {
namespace {

EnemyDropHandler* current = nullptr;

}  // namespace

EnemyDropHandler& EnemyDropHandler::Current() {
    static EnemyDropHandler none;
    return current ? *current : none;
}

void EnemyDropHandler::Set(EnemyDropHandler* handler) {
    current = handler;
}

}  // namespace zivad
