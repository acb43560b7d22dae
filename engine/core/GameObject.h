#pragma once
// Game objects, their transforms and their components. The life cycle rules
// (Awake, OnEnable, Start, the per-frame hooks, OnDisable, OnDestroy) are
// written down in engine/README.md; the frame loop in Engine.cpp keeps them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zivad {

class GameObject;
class Component;
class Collider2D;
struct Collision2D;
class Scene;

// Position, rotation and scale relative to the parent. A turn of 180 degrees
// about the vertical axis (yaw) mirrors the object left to right together
// with its children; units face left this way.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    Transform* Find(const std::string& childName) const;  // direct children; "a/b" walks down
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Keeps the world pose when worldPositionStays is true.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;

    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; Touch(); }
    float localRotation() const { return localRotation_; }  // degrees about the view axis
    void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
    float localYaw() const { return localYaw_; }  // 0 or 180
    void SetLocalYaw(float degrees);
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; Touch(); }
    // Euler angles as (x ignored, yaw, rotation), the way content writes them.
    void SetLocalEulerAngles(float yaw, float rotation) {
        SetLocalYaw(yaw);
        SetLocalRotation(rotation);
    }

    Vec2 position() const;
    void SetPosition(Vec2 worldPosition);
    void Translate(Vec2 delta) { SetPosition(position() + delta); }
    // World angle about the view axis, in the object's own (possibly mirrored)
    // frame; the on-screen direction of +x is right().
    float rotation() const;
    void SetRotation(float worldDegrees);
    bool mirrored() const;  // world yaw is 180
    Vec2 lossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    // +x of this transform in world space (accounts for mirroring).
    Vec2 right() const { return TransformDirection({1, 0}).Normalized(); }
    Vec2 up() const { return TransformDirection({0, 1}).Normalized(); }

    // 2x3 affine matrix: world = M * local. m = {a, b, c, d, tx, ty} with
    // x' = a*x + c*y + tx, y' = b*x + d*y + ty.
    struct Matrix {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
        Matrix operator*(const Matrix& o) const;
        Matrix Inverse() const;
        float Determinant() const { return a * d - b * c; }
    };
    Matrix LocalMatrix() const;
    Matrix WorldMatrix() const;

    // Bumped on every change of this transform or an ancestor; the physics
    // layer compares it to know when a body must be moved.
    uint64_t Version() const;

private:
    friend class GameObject;
    friend class World;
    void Touch();
    void Detach();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0.f;
    float localYaw_ = 0.f;
    Vec2 localScale_{1.f, 1.f};
    uint64_t version_ = 1;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Routines live with this component: they stop when its object is
    // deactivated or destroyed (not when only the component is disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Hooks. Contacts reach every component of the object, enabled or not.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    // The application lost (true) or regained (false) the player's focus.
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool isPendingDestroy() const { return pendingDestroy_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool pendingDestroy_ = false;
    uint64_t createdFrame_ = 0;
};

class GameObject : public Object {
public:
    // Creates an object in the active scene. An active object created with a
    // parent that is active is awake at once; its components start next frame.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr,
                              bool active = true);
    // Deferred to the end of the frame; children go too.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destroys after this many seconds of game time.
    static void Destroy(GameObject* object, float delaySeconds);
    // First active object with this name, or nullptr. "a/b" finds b under a.
    static GameObject* Find(const std::string& name);
    // Keeps a root object (and its children) through scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Engine systems hear of the change (the physics layer re-filters contacts).
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // Destroy was called on it or an ancestor this frame.
    bool isPendingDestroy() const;
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    int sceneHandle() const;  // the scene of its root object

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Prefabs;
    GameObject(std::string name, int sceneHandle);
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool building_ = false;     // a template factory is filling it in
    bool buildActive_ = true;   // what SetActive asked for while building
    int sceneHandle_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
        if (auto* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

// Runs callback after this many seconds of game time, unless the owner's
// object is deactivated or destroyed first or the handle is stopped.
RoutineHandle StartDelayAction(Component* owner, std::function<void()> callback, float seconds);
RoutineHandle StartDelayActionRealtime(Component* owner, std::function<void()> callback, float seconds);
// Runs callback at the end of this frame, after drawing.
RoutineHandle StartActionEndOfFrame(Component* owner, std::function<void()> callback);

}  // namespace zivad
