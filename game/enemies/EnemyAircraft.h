#pragma once
// What the bomber and the helicopter share: the looping engine sound, and a
// death that blows up in the air, tumbles down as a wreck once the death
// animation ends, and explodes again where it hits the ground.
#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EffectController.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/enemies/EnemyPool.h"

namespace zivad {

template <typename Kind>
class EnemyAircraft : public PooledEnemy<Kind> {
public:
    static constexpr float WRECK_FORCE = 10000.f;
    static constexpr float WRECK_TORQUE = 30000.f;
    // A wreck that falls past the bottom of the view by this much (a pit, open
    // water) is gone: nothing is left for it to hit.
    static constexpr float WRECK_LOST_MARGIN = 3.f;

    Ref<AudioSource> audioMove;
    std::string soundMove = StaticValue::SOUND_SFX_PLANE_MOVE;
    bool isWreckFalling = false;

    void Awake() override {
        if (!audioMove) audioMove = this->template GetComponent<AudioSource>();
        PooledEnemy<Kind>::Awake();
    }

    void EnableAudioMove(bool isEnable) {
        AudioSource* source = audioMove.Get();
        if (!source) return;
        if (!isEnable) {
            source->Stop();
            return;
        }
        if (source->clip().empty())
            if (const AudioClip* found = SoundManager::Instance().GetAudioClip(soundMove))
                source->SetClip(found->path());
        source->SetLoop(true);
        source->Play();
    }

    void Renew() override {
        PooledEnemy<Kind>::Renew();
        isWreckFalling = false;
        this->transform().SetRotation(0.f);
        ResetSkeletonRotation();
        if (Rigidbody2D* body = this->Rigid()) {
            body->SetBodyType(RigidbodyType2D::Kinematic);
            body->SetVelocity({0.f, 0.f});
            body->SetAngularVelocity(0.f);
        }
        // In flight the hull touches nothing: a kinematic body would shove
        // soldiers off the ledges it flies past. Only the wreck lands.
        if (Collider2D* hull = this->footCollider.Get()) hull->SetTrigger(true);
        EnableAudioMove(true);
    }

    // Renew runs while the object is still switched off, when nothing can
    // play: the engine starts again once it is on.
    void Active(int unitId, int unitLevel, Vec2 position) override {
        PooledEnemy<Kind>::Active(unitId, unitLevel, position);
        if (IsEngineRunning()) EnableAudioMove(true);
    }
    using PooledEnemy<Kind>::Active;

    void Deactive() override {
        EnableAudioMove(false);
        PooledEnemy<Kind>::Deactive();
    }

    void StartDie() override {
        EnableAudioMove(false);
        Explode();
        PooledEnemy<Kind>::StartDie();
    }

    void Update() override {
        PooledEnemy<Kind>::Update();
        if (!isWreckFalling || !this->IsInStage()) return;
        if (auto edges = StageCamera::Edges();
            edges && this->transform().position().y < edges->bottom - WRECK_LOST_MARGIN)
            this->Deactive();
    }

    void HandleAnimationCompleted(TrackEntry entry) override {
        const std::string& name = entry.animationName();
        const auto& dies = this->dieAnimationNames;
        if (this->isDead && std::find(dies.begin(), dies.end(), name) != dies.end()) {
            Tumble();
            return;
        }
        PooledEnemy<Kind>::HandleAnimationCompleted(entry);
    }

    void OnCollisionEnter2D(const Collision2D& collision) override {
        if (!this->isDead || !this->IsInStage() || !collision.gameObject) return;
        if (collision.gameObject->layer() != int(StaticValue::LAYER_GROUND)) return;
        Explode();
        this->Deactive();
    }

    // It never walks: the sensors only pick up and drop the target.
    void OnUnitGetInFarSensor(BaseUnit* unit) override { this->SetTarget(unit); }
    void OnUnitGetOutFarSensor(BaseUnit* unit) override {
        if (unit && this->target.Get() == unit) this->CancelCombat();
    }
    void OnUnitGetInNearSensor(BaseUnit*) override {}
    void OnUnitGetOutNearSensor(BaseUnit*) override {}

protected:
    virtual bool IsEngineRunning() const { return true; }
    void ResetSkeletonRotation() {
        if (SkeletonAnimation* skeleton = this->skeletonAnimation.Get())
            if (skeleton->gameObject() != this->gameObject()) skeleton->transform().SetLocalRotation(0.f);
    }

private:
    void Explode() {
        EffectController::Instance().SpawnParticleEffect(EffectObjectName::ExplosionBomb,
                                                         this->transform().position());
        SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
    }

    // The wreck falls free and turns over.
    void Tumble() {
        if (isWreckFalling) return;
        Rigidbody2D* body = this->Rigid();
        if (!body) {
            this->Deactive();
            return;
        }
        isWreckFalling = true;
        if (Collider2D* hull = this->footCollider.Get()) hull->SetTrigger(false);
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetFreezeRotation(false);
        body->AddForce(Vec2::FromAngle(Random::Game().Range(0.f, 360.f)) * WRECK_FORCE);
        body->AddTorque(WRECK_TORQUE);
    }
};

}  // namespace zivad
