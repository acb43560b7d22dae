/*
 * Runs a jet's flight as a chain in which each step starts the next: Active tweens it to the
 * destination, OnArrived posts the event and sets a delay, and Escape tweens it upward and
 * destroys it. From Active to removal takes 4 + 1 + 4 = 9 s. The two flags record how far the
 * chain has come, and the engine sound runs from Active until the climb ends.
 */
#include "game/vehicles/TransportJet.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"

namespace zivad {

void TransportJet::Awake() {
    if (!audioMove_) audioMove_ = GetComponent<AudioSource>();
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<SkeletonAnimation>(true);
}

void TransportJet::Active(Vec2 destination) {
    // A second call starts the flight over instead of racing the first.
    Tween::KillAll(gameObject(), false);
    // Drops an Escape still waiting from an earlier arrival, which would otherwise pull the jet
    // away during the new flight.
    StopAllRoutines();
    arrived_ = false;
    escaping_ = false;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, move, true);
    ActiveSoundMove(true);
    Tween::Move(gameObject(), destination, FLY_IN_DURATION).OnComplete([this] { OnArrived(); });
}

void TransportJet::OnArrived() {
    arrived_ = true;
    PostEvent(this, EventID::TransportJetDone);
    StartDelayAction(
        this, [this] { Escape(); }, ESCAPE_DELAY);
}

void TransportJet::Escape() {
    escaping_ = true;
    // Measured from where the jet is now, so it climbs 5 units straight up from any destination.
    const Vec2 away = transform().position() + Vec2{0.f, ESCAPE_HEIGHT};
    Tween::Move(gameObject(), away, ESCAPE_DURATION).OnComplete([this] {
        ActiveSoundMove(false);
        GameObject::Destroy(gameObject());
    });
}

void TransportJet::ActiveSoundMove(bool isActive) {
    AudioSource* source = audioMove_.Get();
    if (!source) return;
    if (!isActive) {
        source->Stop();
        source->SetClip("");
        return;
    }
    // The clip is looked up only when none is set; if the lookup fails, the jet flies silently.
    if (source->clip().empty()) {
        const AudioClip* clip = SoundManager::Instance().GetAudioClip(soundMove);
        if (!clip) return;
        source->SetClip(clip->path());
        source->SetLoop(true);
    }
    source->Play();
}

}  // namespace zivad
