#pragma once
// The stage's pools: one ObjectPooling per class, made on first use, and the
// four parent objects pooled things live under. One per stage scene; it goes
// with the scene. Pools are keyed by class (Pool<BulletUzi>()), which stands
// for the named pool of each class and cannot name the wrong one.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/core/ObjectPooling.h"
#include "game/core/Singleton.h"

namespace zivad {

class PoolingController : public Component {
public:
    static constexpr size_t POOL_CAPACITY = 8;

    static PoolingController& Instance() { return Singleton<PoolingController>::Instance(); }
    // The stage's controller when one exists (nullptr between stages).
    static PoolingController* Current();

    void Awake() override;

    // Empties every pool and makes the four groups; the stage's game
    // controller calls it first when the stage starts.
    void InitPool();

    template <typename T>
    ObjectPooling<T>& Pool() {
        auto found = pools_.find(std::type_index(typeid(T)));
        if (found == pools_.end())
            found = pools_.emplace(std::type_index(typeid(T)), std::make_unique<Holder<T>>()).first;
        return static_cast<Holder<T>*>(found->second.get())->pool;
    }

    // A pooled T: the pool's newest, else a fresh copy of the named template
    // (nullptr for an unknown template or one without a T). The object comes
    // back as it was stored, switched off: the caller activates it.
    template <typename T>
    T* Take(const std::string& templateName, Transform* parent = nullptr) {
        if (T* reused = Pool<T>().New()) {
            if (parent) reused->transform().SetParent(parent, false);
            return reused;
        }
        GameObject* made = Prefabs::Instantiate(templateName, parent);
        if (!made) return nullptr;
        T* component = made->GetComponent<T>();
        if (!component) GameObject::Destroy(made);
        return component;
    }

    Transform* groupBullet() const { return Group(groupBullet_); }
    Transform* groupGrenade() const { return Group(groupGrenade_); }
    Transform* groupEffect() const { return Group(groupEffect_); }
    Transform* groupText() const { return Group(groupText_); }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual void Clean() = 0;
    };
    template <typename T>
    struct Holder final : HolderBase {
        ObjectPooling<T> pool{POOL_CAPACITY};
        void Clean() override { pool.Clean(); }
    };
    static Transform* Group(const Ref<GameObject>& group) { return group ? &group->transform() : nullptr; }

    std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> pools_;
    Ref<GameObject> groupBullet_, groupGrenade_, groupEffect_, groupText_;
    static inline Ref<PoolingController> current_;
};

}  // namespace zivad
