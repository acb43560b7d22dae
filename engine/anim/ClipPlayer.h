#pragma once
// Plays clips on its own object: local position, scale and rotation go to the
// transform; alpha and colour stay here for whoever draws the object to read.
// Ticked by the AnimationSystem, by game time unless useRealtime is set (UI
// that must move while the game is paused). Like skeletons it plays on while
// disabled and stands still while its object is inactive.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ColorHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

namespace zivad {

class AnimationSystem;

class ClipPlayer : public Component, public ColorHolder {
public:
    ClipPlayer() = default;
    ~ClipPlayer() override;

    // A clip of the same name is replaced. The clip is checked first.
    Status AddClip(AnimationClip clip);
    Status AddClip(std::shared_ptr<const AnimationClip> clip);
    // Every clip of a clips file.
    Status LoadClips(const std::string& resourcePath);
    bool HasClip(std::string_view name) const { return Find(name) != nullptr; }

    // From the start, at once. False for an unknown clip (nothing changes).
    bool Play(std::string_view name);
    // Blends from the values shown now to the clip over fadeSeconds.
    bool CrossFade(std::string_view name, float fadeSeconds);
    // After the clip playing now ends (a looping one: at the end of its
    // current loop); at once when nothing plays.
    bool PlayQueued(std::string_view name);
    // Values stay where they are; the queue is dropped.
    void Stop();

    bool isPlaying() const { return current_ != nullptr; }
    bool IsPlaying(std::string_view name) const { return current_ && current_->name == name; }
    const std::string& currentClip() const;
    float time() const { return static_cast<float>(time_); }

    float speed = 1.f;
    bool useRealtime = false;

    Color color() const { return color_; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    Color GetColor() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    Signal<const ClipEvent&> onEvent;
    // At the end of a clip, and of each loop of a looping one.
    Signal<const std::string&> onComplete;

    // Advances by delta seconds; the AnimationSystem calls it.
    void Tick(float delta);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    struct Report {
        const ClipEvent* event;  // nullptr: the clip completed
        std::shared_ptr<const AnimationClip> clip;
    };
    const std::shared_ptr<const AnimationClip>* Find(std::string_view name) const;
    void Start(const std::shared_ptr<const AnimationClip>& clip);
    void Advance(double to);
    void ApplyPose();
    bool CanReport() const;

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    std::vector<std::shared_ptr<const AnimationClip>> queue_;
    double time_ = 0.0;
    double eventTime_ = -1.0;
    Color color_;
    // Cross-fade: the values shown when it began.
    float fade_ = 0.f;
    float fadeTime_ = 0.f;
    Vec2 fromPosition_, fromScale_;
    float fromRotation_ = 0.f;
    Color fromColor_;
    std::vector<Report> reports_;
    bool reporting_ = false;
    AnimationSystem* system_ = nullptr;
};

}  // namespace zivad
