#pragma once
// Enemies live in one stage pool per kind class. A kind derives from
// PooledEnemy<Kind> (or PooledEnemy<Kind, ItsBase> for bosses with a base of
// their own) and gets GetFromPool and the store on Deactive for free.
#include <string>

#include "engine/resources/Resources.h"
#include "game/core/PoolingController.h"
#include "game/enemies/BaseEnemy.h"

namespace zivad {

namespace EnemyPool {

// The kind's newest pooled enemy, else a fresh copy of the template
// (nullptr for an unknown template or one without that kind). Outside a
// stage there are no pools: always a fresh copy.
template <typename T>
T* Take(const std::string& templateName) {
    if (PoolingController* pools = PoolingController::Current()) return pools->Take<T>(templateName);
    GameObject* made = Prefabs::Instantiate(templateName);
    if (!made) return nullptr;
    T* enemy = made->GetComponent<T>();
    if (!enemy) GameObject::Destroy(made);
    return enemy;
}

// False when it is already stored or there is no stage.
template <typename T>
bool Store(T& enemy) {
    PoolingController* pools = PoolingController::Current();
    return pools && pools->Pool<T>().Store(&enemy);
}

}  // namespace EnemyPool

template <typename Kind, typename Base = BaseEnemy>
class PooledEnemy : public Base {
public:
    BaseEnemy* GetFromPool() override { return EnemyPool::Take<Kind>(this->prefabName); }

protected:
    void StoreInPool() override { EnemyPool::Store(static_cast<Kind&>(*this)); }
};

}  // namespace zivad
