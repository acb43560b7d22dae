#pragma once
// The jet that flies the soldier into a stage that starts in the air: it
// flies to its destination, announces the arrival (TransportJetDone), waits
// a moment and climbs away out of the view, then removes itself. The soldier
// stands on the `boneStand` bone of its skeleton while it flies.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace zivad {

class AudioSource;
class SkeletonAnimation;

class TransportJet : public Component {
public:
    static constexpr float FLY_IN_DURATION = 4.f;
    static constexpr float ESCAPE_DELAY = 1.f;
    static constexpr float ESCAPE_HEIGHT = 5.f;
    static constexpr float ESCAPE_DURATION = 4.f;

    // Where the soldier stands (a child of the jet's object).
    Transform* playerStandPoint = nullptr;
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string move = "move";
    std::string boneStand = "boneStand";
    std::string soundMove = "sfx_plane_move";

    void Awake() override;

    // Starts the flight: move clip looping, engine loop, 4 s to the destination.
    void Active(Vec2 destination);

    bool HasArrived() const { return arrived_; }
    bool IsEscaping() const { return escaping_; }
    AudioSource* audioMove() const { return audioMove_.Get(); }

private:
    void OnArrived();
    void Escape();
    void ActiveSoundMove(bool isActive);

    Ref<AudioSource> audioMove_;
    bool arrived_ = false;
    bool escaping_ = false;
};

}  // namespace zivad
