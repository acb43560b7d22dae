#pragma once
// Tweens: a value driven from where it is to a target over a time, with an
// ease, a delay and start / complete callbacks.
//
//   Tween::Move(rocket, readyPosition, 0.2f).SetEase(Ease::OutQuad).OnComplete([this] { isReady = true; });
//   Tween::Fade(clipPlayer, 0.f, 1.f).SetDelay(0.5f);
//   Tween::Value(this, 1.f, 0.f, 0.1f, [this](float v) { ... });
//
// Start values are read when the tween starts (after its delay), so options
// that shape the motion (relative, speed based) are set right away, before
// the first frame. A tween belongs to an object (the moved object, or the
// owner given to a setter tween): when that object is deactivated or
// destroyed the tween dies silently, and none of its callbacks ever runs.
// The TweenSystem moves them all during the systems' Update.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ColorHolder.h"
#include "engine/anim/Easing.h"
#include "engine/core/Engine.h"

namespace zivad {

class TweenSystem;
struct TweenData;

// A weak handle: reads as inactive once the tween has finished or was killed.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    // Real (unscaled) time: runs on while the game is paused.
    TweenHandle& SetRealtime(bool realtime = true);
    // The target is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // The duration given is a speed in units (degrees, colour steps) per second.
    TweenHandle& SetSpeedBased(bool speedBased = true);

    // complete: jump to the end and run the callbacks that are due (start,
    // if it had not started, then complete). Else nothing more runs.
    void Kill(bool complete = false);

private:
    friend class TweenSystem;
    friend class Tween;
    TweenHandle(uint64_t system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    TweenData* Get() const;

    uint64_t system_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class Tween {
public:
    // World position.
    static TweenHandle Move(GameObject* object, Vec2 target, float duration);
    static TweenHandle MoveX(GameObject* object, float x, float duration);
    static TweenHandle MoveY(GameObject* object, float y, float duration);
    static TweenHandle MoveLocal(GameObject* object, Vec2 target, float duration);
    // Local scale and local rotation (degrees, taken as given: 0 to 360 is a full turn).
    static TweenHandle Scale(GameObject* object, Vec2 target, float duration);
    static TweenHandle Rotate(GameObject* object, float degrees, float duration);

    // A colour or an alpha behind a getter and a setter; the owner (a
    // component or a game object, or nullptr for none) decides its life.
    static TweenHandle ColorTo(const Object* owner, std::function<Color()> get,
                               std::function<void(Color)> set, Color target, float duration);
    static TweenHandle Fade(const Object* owner, std::function<float()> get, std::function<void(float)> set,
                            float target, float duration);
    // The same on a colour holder component (a ClipPlayer, a skeleton's tint).
    template <typename T>
    requires std::derived_from<T, Component> && std::derived_from<T, ColorHolder>
    static TweenHandle ColorTo(T* holder, Color target, float duration) {
        return ColorTo(
            static_cast<const Component*>(holder), [holder] { return holder->GetColor(); },
            [holder](Color c) { holder->SetColor(c); }, target, duration);
    }
    template <typename T>
    requires std::derived_from<T, Component> && std::derived_from<T, ColorHolder>
    static TweenHandle Fade(T* holder, float alpha, float duration) {
        return Fade(
            static_cast<const Component*>(holder), [holder] { return holder->GetColor().a; },
            [holder](float a) {
                Color c = holder->GetColor();
                c.a = a;
                holder->SetColor(c);
            },
            alpha, duration);
    }

    // A float from one value to another, handed to onUpdate every frame.
    static TweenHandle Value(const Object* owner, float from, float to, float duration,
                             std::function<void(float)> onUpdate);

    // Every tween of the object (not of its children). Returns how many.
    static int KillAll(const GameObject* object, bool complete = false);
    static int Count(const GameObject* object);
};

struct TweenData {
    enum class Kind : uint8_t { Move, MoveX, MoveY, MoveLocal, Scale, Rotate, Color, Alpha, Value };
    uint32_t generation = 1;
    uint32_t index = 0;
    bool alive = false;
    Kind kind = Kind::Value;
    Ref<GameObject> object;                   // what a transform tween moves
    LifeGuard guard;                          // the owner's life
    const GameObject* ownerObject = nullptr;  // compared only, never followed once the guard is dead
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<void()> onStart, onComplete;
    float from[4] = {};
    float to[4] = {};
    float target[4] = {};
    float duration = 0.f;
    float delay = 0.f;
    float elapsed = 0.f;
    Ease ease = Ease::Linear;
    bool realtime = false;
    bool relative = false;
    bool speedBased = false;
    bool started = false;
};

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Update(float dt) override;
    void OnObjectDeactivated(GameObject& object) override;

    // The current engine's, or nullptr.
    static TweenSystem* Find();
    size_t activeCount() const;

private:
    friend class Tween;
    friend class TweenHandle;
    TweenHandle Create(TweenData::Kind kind, const Object* owner, GameObject* object, int components,
                       const float* target, float duration);
    TweenData* Get(uint32_t index, uint32_t generation) const;
    bool OwnerOk(const TweenData& t) const;
    void Begin(TweenData& t);
    void ApplyValue(TweenData& t, float progress);
    void KillSilently(TweenData& t);
    void KillCompleting(TweenData& t);
    void Reap();

    uint64_t id_;
    std::vector<std::unique_ptr<TweenData>> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dead_;  // killed, their functions not yet released
    int updating_ = 0;
};

}  // namespace zivad
