/*
 * Returns a used health kit to its own pool, or reports that there is none.
 */
#include "game/stage/drops/ItemDropHealth.h"

#include "game/core/PoolingController.h"

namespace zivad {

bool ItemDropHealth::StoreSelf() {
    PoolingController* pools = PoolingController::Current();
    if (!pools) return false;
    pools->Pool<ItemDropHealth>().Store(this);
    return true;
}

}  // namespace zivad
