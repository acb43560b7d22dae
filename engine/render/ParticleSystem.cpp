/*
 * Simulates and draws particles held in a preallocated array whose first count_ entries are alive.
 * Configure bounds the settings and sizes the array, Play starts the emission clock, and Simulate
 * emits first, then ages, moves and removes particles. Submit reads that state and draws the
 * visible ones as pictures or rectangles. Stopping ends emission alone, so particles already out
 * keep moving until their lifetimes run out, unless Stop is told to clear them. World-space
 * particles are converted at birth, local ones when drawn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace zivad {

namespace {
// Each call gives a different seed, so systems made together do not emit identical patterns.
uint64_t NextSeed() {
    static uint64_t counter = 0x243F6A8885A308D3ull;
    counter += 0x9e3779b97f4a7c15ull;
    return counter;
}
}  // namespace

// The keys must be in rising order of t. With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the
// way from the first to the second; outside the keys the end colour holds.
Color ParticleGradient::Evaluate(float t) const {
    if (count <= 0) return Color::White();
    if (count == 1 || t <= keys[0].t) return keys[0].color;
    for (int i = 1; i < count; ++i) {
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float f = span > 0.f ? (t - keys[i - 1].t) / span : 1.f;
            return Color::Lerp(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys[count - 1].color;
}

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {
    Configure(settings_);
}

ParticleSettings ParticleSystem::Explosion() {
    ParticleSettings s;
    s.maxParticles = 48;
    s.duration = 1.f;
    s.loop = false;
    s.emissionRate = 0.f;
    // One burst and no steady rate: all 36 particles appear in the first step, within the limit of
    // 48.
    s.bursts = {{0.f, 36}};
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.75f;
    s.speedMin = 1.5f;
    s.speedMax = 5.f;
    s.spread = 360.f;
    s.emitRadius = 0.15f;
    s.gravity = {0.f, 1.5f};  // hot gas rises
    s.drag = 3.f;
    s.sizeMin = 0.35f;
    s.sizeMax = 0.7f;
    s.endSizeScale = 1.8f;
    s.colorOverLife = ParticleGradient::Of(Color(1.f, 0.95f, 0.7f, 1.f), Color(1.f, 0.45f, 0.1f, 0.9f),
                                           Color(0.25f, 0.2f, 0.2f, 0.f), 0.35f);
    s.shape = ParticleShape::SoftCircle;
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings ParticleSystem::ImpactSparks() {
    ParticleSettings s;
    s.maxParticles = 24;
    s.duration = 0.3f;
    s.loop = false;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, 14}};
    s.lifetimeMin = 0.12f;
    s.lifetimeMax = 0.3f;
    s.speedMin = 4.f;
    s.speedMax = 9.f;
    s.direction = 0.f;
    s.spread = 70.f;
    s.gravity = {0.f, -12.f};
    s.sizeMin = 0.05f;
    s.sizeMax = 0.09f;
    s.endSizeScale = 0.4f;
    // At speed 8 a spark of size 0.06 is drawn 0.06 + 8 * 0.025 = 0.26 long.
    s.stretch = 0.025f;
    s.colorOverLife = ParticleGradient::Of(Color(1.f, 1.f, 0.8f, 1.f), Color(1.f, 0.6f, 0.1f, 0.f));
    s.shape = ParticleShape::Square;
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings ParticleSystem::Smoke() {
    ParticleSettings s;
    s.maxParticles = 40;
    s.duration = 1.f;
    s.loop = true;
    // At 12 a second and at most 2 seconds of life, about 24 are alive at once, within the limit
    // of 40.
    s.emissionRate = 12.f;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 2.f;
    s.speedMin = 0.3f;
    s.speedMax = 0.8f;
    s.direction = 90.f;
    s.spread = 35.f;
    s.emitRadius = 0.1f;
    s.gravity = {0.f, 0.4f};
    s.drag = 0.5f;
    s.sizeMin = 0.3f;
    s.sizeMax = 0.5f;
    s.endSizeScale = 3.f;
    s.colorOverLife = ParticleGradient::Of(Color(0.55f, 0.55f, 0.55f, 0.f), Color(0.5f, 0.5f, 0.5f, 0.55f),
                                           Color(0.4f, 0.4f, 0.4f, 0.f), 0.15f);
    s.shape = ParticleShape::SoftCircle;
    return s;
}

void ParticleSystem::Configure(const ParticleSettings& settings) {
    settings_ = settings;
    settings_.maxParticles = std::clamp(settings_.maxParticles, 0, 1 << 16);
    settings_.duration = std::max(settings_.duration, 0.001f);
    settings_.emissionRate = std::max(settings_.emissionRate, 0.f);
    if (settings_.lifetimeMax < settings_.lifetimeMin)
        std::swap(settings_.lifetimeMin, settings_.lifetimeMax);
    // Submit divides age by lifetime, so a lifetime of 0 must not get through; raising the minimum
    // can pass the maximum, hence the next line.
    settings_.lifetimeMin = std::max(settings_.lifetimeMin, 0.001f);
    settings_.lifetimeMax = std::max(settings_.lifetimeMax, settings_.lifetimeMin);
    settings_.colorOverLife.count = std::clamp(settings_.colorOverLife.count, 1, 4);
    // Live particles are lost here, and count_ goes to 0 to match. burstFired_ keeps one flag per
    // burst, at the same index.
    particles_.assign(settings_.maxParticles, Particle{});
    burstFired_.assign(settings_.bursts.size(), 0);
    picture_.Set(settings_.picture);
    count_ = 0;
    playing_ = false;
    elapsed_ = 0.f;
    emitDebt_ = 0.f;
    // Before Awake this is skipped and Awake does the starting; afterwards a reconfigured system
    // must restart itself.
    if (awoken() && settings_.playOnAwake) Play();
}

void ParticleSystem::Awake() {
    if (settings_.playOnAwake) Play();
}

// Restarts the clock and the bursts but leaves live particles alone.
void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.f;
    emitDebt_ = 0.f;
    std::fill(burstFired_.begin(), burstFired_.end(), 0);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) count_ = 0;
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Spawn() {
    if (count_ >= capacity()) return;
    const ParticleSettings& s = settings_;
    Vec2 origin{};
    if (s.emitRadius > 0.f) {
        // The square root spreads points evenly over the disc; a plain random radius would crowd
        // them at the centre.
        float a = Random01() * 2.f * PI, r = s.emitRadius * std::sqrt(Random01());
        origin = {std::cos(a) * r, std::sin(a) * r};
    }
    // Direction 90 with spread 35 gives angles from 72.5 up to 107.5.
    const float angle = s.direction + (Random01() - 0.5f) * std::clamp(s.spread, 0.f, 360.f);
    Vec2 velocity = Vec2::FromAngle(angle) * Range(s.speedMin, s.speedMax);
    // Fixing world particles at birth lets the object move on without dragging them along.
    if (s.space == SimulationSpace::World && gameObject()) {
        const Affine m = transform().WorldMatrix();
        origin = m.Apply(origin);
        velocity = m.ApplyVector(velocity);
    }
    particles_[count_++] =
        Particle{origin, velocity, 0.f, Range(s.lifetimeMin, s.lifetimeMax), Range(s.sizeMin, s.sizeMax)};
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && count_ < capacity(); ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.f)) return;
    const ParticleSettings& s = settings_;
    if (playing_) {
        elapsed_ += dt;
        for (size_t i = 0; i < s.bursts.size(); ++i) {
            const ParticleBurst& b = s.bursts[i];
            if (!burstFired_[i] && b.time <= elapsed_ && b.time >= 0.f) {
                burstFired_[i] = 1;
                Emit(b.count);
            }
        }
        // Carries the fraction between steps: 12 a second at 0.05 s adds 0.6, so the first step
        // emits 0 and the second 1, leaving 0.2.
        emitDebt_ += s.emissionRate * dt;
        int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        if (elapsed_ >= s.duration) {
            if (s.loop) {
                // Keeps the overshoot: with duration 1, a step to 1.03 starts the new cycle at
                // 0.03, so a burst at 0 fires now and one at 0.5 waits.
                elapsed_ = std::fmod(elapsed_, s.duration);
                std::fill(burstFired_.begin(), burstFired_.end(), 0);
                // Bursts early in the new cycle that this step already covers.
                for (size_t i = 0; i < s.bursts.size(); ++i)
                    if (s.bursts[i].time <= elapsed_ && s.bursts[i].time >= 0.f) {
                        burstFired_[i] = 1;
                        Emit(s.bursts[i].count);
                    }
            } else {
                playing_ = false;
            }
        }
    }
    // Gravity is a world direction; local particles need it in the object's axes so that turning
    // the object does not turn the fall.
    Vec2 g = s.gravity;
    if (s.space == SimulationSpace::Local && gameObject())
        g = transform().WorldMatrix().Inverse().ApplyVector(g);
    // Drag 3 at 0.05 s keeps 0.85 of the velocity. The floor of 0 makes a long step stop a
    // particle rather than reverse it.
    const float keep = std::max(0.f, 1.f - s.drag * dt);
    for (int i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put because the particle moved into this slot has not been stepped
            // yet.
            p = particles_[--count_];  // order among particles does not matter
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Submit(RenderContext& context) {
    if (count_ == 0) return;
    Renderer& r = context.renderer;
    const ParticleSettings& s = settings_;
    const DrawParams params = Params(s.blend);
    const Affine model = s.space == SimulationSpace::Local ? transform().WorldMatrix() : Affine{};
    const Picture* pic = nullptr;
    Picture handle;
    if (!picture_.path().empty()) {
        handle = picture_.Get(r);
        pic = &handle;
    } else if (s.shape != ParticleShape::Square) {
        handle = r.GetBuiltin(s.shape == ParticleShape::Circle ? Renderer::Builtin::Disc
                                                               : Renderer::Builtin::SoftDisc);
        pic = &handle;
    }
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        const float t = p.age / p.lifetime;
        const Color c = s.colorOverLife.Evaluate(t);
        if (c.a <= 0.f) continue;
        // An end scale of 1.8 turns size 0.5 into 0.7 at half life.
        const float size = p.size * Mathf::LerpUnclamped(1.f, s.endSizeScale, t);
        if (!(size > 0.f)) continue;
        const float half = size * 0.5f;
        // A particle too slow to have a usable direction falls through to the unstretched forms
        // below.
        if (s.stretch > 0.f && p.velocity.SqrLength() > 1e-8f) {
            const Vec2 dir = p.velocity.Normalized();
            const float length = size + p.velocity.Length() * s.stretch;
            // A streak along the velocity, its head at the particle.
            Affine streak{dir.x * length, dir.y * length, -dir.y * size,
                          dir.x * size,   p.position.x,   p.position.y};
            const Rect unit{-1.f, -0.5f, 1.f, 1.f};
            if (pic)
                r.DrawPicture(model * streak, unit, *pic, c, params);
            else
                r.DrawRect(model * streak, unit, c, params);
        } else if (pic) {
            r.DrawPicture(model, Rect{p.position.x - half, p.position.y - half, size, size}, *pic, c, params);
        } else {
            r.DrawRect(model, Rect{p.position.x - half, p.position.y - half, size, size}, c, params);
        }
    }
}

}  // namespace zivad
