/*
 * Claims the stage's controller slot on waking; InitPool then empties the pools and makes the
 * parent groups.
 */
#include "game/core/PoolingController.h"

namespace zivad {

PoolingController* PoolingController::Current() { return current_.Get(); }

void PoolingController::Awake() {
    current_ = this;
    Singleton<PoolingController>::Hold(this);
}

void PoolingController::InitPool() {
    for (auto& [type, holder] : pools_) holder->Clean();
    auto make = [this](Ref<GameObject>& group, const char* name) {
        // A group already held is kept, so a second InitPool makes no duplicate.
        if (!group) group = GameObject::Create(name, &transform());
    };
    make(groupBullet_, "groupBullet");
    make(groupGrenade_, "groupGrenade");
    make(groupEffect_, "groupEffect");
    make(groupText_, "groupText");
}

}  // namespace zivad
