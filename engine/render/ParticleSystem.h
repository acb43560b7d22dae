#pragma once
// Small particle effects: bursts and continuous emission from a point or a
// disc, with lifetime, speed, spread, gravity and drag, and colour and size
// over each particle's life. The store is sized once (maxParticles) when the
// settings are applied: emitting, simulating and drawing allocate nothing;
// particles beyond the capacity are not born. Runs on game time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"

namespace zivad {

enum class SimulationSpace : uint8_t {
    World,  // particles stay where they were born when the emitter moves
    Local,  // particles move with the emitter
};
// Circles and soft circles are the renderer's built-in disc pictures.
enum class ParticleShape : uint8_t { Circle, SoftCircle, Square };

struct ParticleBurst {
    float time = 0.f;  // seconds into each cycle
    int count = 10;
};

// Up to four colour keys over a particle's life (t from 0 to 1).
struct ParticleGradient {
    struct Key {
        float t;
        Color color;
    };
    std::array<Key, 4> keys{};
    int count = 1;

    static ParticleGradient Of(Color start, Color end) {
        ParticleGradient g;
        g.keys[0] = {0.f, start};
        g.keys[1] = {1.f, end};
        g.count = 2;
        return g;
    }
    static ParticleGradient Of(Color start, Color middle, Color end, float middleAt = 0.5f) {
        ParticleGradient g = Of(start, end);
        g.keys[1] = {middleAt, middle};
        g.keys[2] = {1.f, end};
        g.count = 3;
        return g;
    }
    Color Evaluate(float t) const;
};

struct ParticleSettings {
    int maxParticles = 64;
    float duration = 1.f;  // one emission cycle, seconds
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10.f;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    float lifetimeMin = 1.f, lifetimeMax = 1.f;
    float speedMin = 1.f, speedMax = 2.f;
    float direction = 90.f;                // degrees, in the emitter's frame; 90 is up
    float spread = 30.f;                   // full cone angle, degrees; 360 all around
    float emitRadius = 0.f;                // born anywhere in this disc
    Vec2 gravity{};                        // world units/s², in world space
    float drag = 0.f;                      // fraction of speed lost per second
    float sizeMin = 0.2f, sizeMax = 0.2f;  // world units, at birth
    float endSizeScale = 1.f;              // size at death over size at birth
    // Sparks: drawn as a streak this many seconds of travel long.
    float stretch = 0.f;
    ParticleGradient colorOverLife = ParticleGradient::Of(Color::White(), Color::White().WithAlpha(0.f));
    SimulationSpace space = SimulationSpace::World;
    ParticleShape shape = ParticleShape::Circle;
    std::string picture;  // drawn instead of the shape when set
    BlendMode blend = BlendMode::Alpha;
};

class ParticleSystem : public RendererComponent {
public:
    ParticleSystem();

    // Presets, tuned for world units of about a soldier's height.
    static ParticleSettings Explosion();
    static ParticleSettings ImpactSparks();  // a spray along direction; turn the object to aim it
    static ParticleSettings Smoke();

    // Sizes the store (the only allocation) and empties it; a system that
    // plays on awake and is awake starts again.
    void Configure(const ParticleSettings& settings);
    const ParticleSettings& settings() const { return settings_; }

    // Starts a new cycle from its beginning (bursts fire again).
    void Play();
    // Ends emission; living particles play out unless cleared.
    void Stop(bool clear = false);
    void Clear() { count_ = 0; }
    // Emits right away, whether playing or not.
    void Emit(int count);
    // Advances by dt seconds of game time (Update calls it).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || count_ > 0; }
    int particleCount() const { return count_; }
    int capacity() const { return static_cast<int>(particles_.size()); }
    float cycleTime() const { return elapsed_; }
    void SetSeed(uint64_t seed) { rng_ = seed ? seed : 1; }

    void Awake() override;
    void Update() override;
    void Submit(RenderContext& context) override;

    struct Particle {
        Vec2 position;  // in the simulation space
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
    };
    const Particle& particle(int i) const { return particles_[i]; }

private:
    float Random01();
    float Range(float a, float b) { return a + (b - a) * Random01(); }
    void Spawn();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<uint8_t> burstFired_;
    int count_ = 0;
    bool playing_ = false;
    float elapsed_ = 0.f;
    float emitDebt_ = 0.f;
    uint64_t rng_;
    PictureSlot picture_;
};

}  // namespace zivad
