#pragma once
// A short-lived world text or mark that is reused: Active places and shows
// it, it rises and fades over its lifetime, then Deactive hides it and hands
// it back (each kind to its own pool; with no pool, the object goes).
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace zivad {

class BaseEffect : public Component {
public:
    // World size of one point of font size: a size-3.5 number stands about
    // 0.4 units tall, a third of the soldier's head-to-knee.
    static constexpr float WORLD_SIZE_PER_POINT = 0.12f;

    float lifetime = 0.8f;   // seconds of game time
    float riseSpeed = 1.2f;  // world units per second
    float fadeFrom = 0.55f;  // fraction of the life after which it fades
    float popScale = 1.f;    // start scale, settling to 1 in the first tenth of the life

    // Parents it (keeping the world position), places it and shows it.
    virtual void Active(Vec2 position, Transform* parent);
    // Hides it and hands it back; a second call does nothing.
    virtual void Deactive();

    void Update() override;
    float age() const { return age_; }
    bool isShown() const { return shown_; }
    TextMesh* text();

protected:
    // Back to the kind's pool; false when there is none (the object is then destroyed).
    virtual bool StoreSelf() = 0;

private:
    float age_ = 0.f;
    bool shown_ = false;
};

}  // namespace zivad
