#pragma once
// The building blocks the sound recipes are made of: oscillators, noise,
// envelopes, filters, a few effects and mixing, all on mono buffers of
// doubles at 22050 Hz, and the 16-bit WAV encoder.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/synth/DspMath.h"

namespace zivad::synth {

constexpr int RATE = 22050;
using Buffer = std::vector<double>;

inline size_t Samples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(seconds * RATE + 0.5);
}
inline Buffer Silence(double seconds) {
    return Buffer(Samples(seconds), 0.0);
}

// splitmix64: the same numbers everywhere, unlike the standard distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Signed() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t state_;
};

// FNV-1a: each sound seeds its own noise from its name, so adding a sound
// changes no other file.
inline uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// A value over time (seconds), e.g. a pitch or a cutoff.
using Curve = std::function<double(double t)>;
Curve Const(double value);
// Exponential glide from one value to another over `seconds`, then holds.
Curve Glide(double from, double to, double seconds);
Curve Linear(double from, double to, double seconds);

enum class Wave { SINE, SQUARE, SAW, TRIANGLE };

// Band-unlimited shapes; the filters after them take the edge off.
Buffer Osc(double seconds, Wave wave, const Curve& hz, double duty = 0.5);
inline Buffer Osc(double seconds, Wave wave, double hz, double duty = 0.5) {
    return Osc(seconds, wave, Const(hz), duty);
}
Buffer Noise(double seconds, Rng& rng);
// Random impulses, `rate` per second on average (crackle, debris).
Buffer Crackle(double seconds, double rate, Rng& rng);
// Plucked string (Karplus-Strong): decay is the time to fall by 60 dB.
Buffer Pluck(double seconds, double hz, double decay, double brightness, Rng& rng);
// Sum of inharmonic partials (bells, metal): pairs of (ratio, gain), each
// dying away with its own time `tau / ratio`.
Buffer Partials(double seconds, double baseHz, const std::vector<std::pair<double, double>>& partials,
                double tau);

// Envelopes, in place.
void Decay(Buffer& b, double tau, double attack = 0.002);
void Adsr(Buffer& b, double attack, double decay, double sustain, double release);
void FadeIn(Buffer& b, double seconds);
void FadeOut(Buffer& b, double seconds);
void Shape(Buffer& b, const Curve& gain);
void Gain(Buffer& b, double gain);
// Amplitude wobble: depth 0..1 at `hz`.
void Tremolo(Buffer& b, double hz, double depth);

// Filters (resonant biquads), in place.
void LowPass(Buffer& b, const Curve& cutoff, double q = 0.707);
void HighPass(Buffer& b, const Curve& cutoff, double q = 0.707);
void BandPass(Buffer& b, const Curve& center, double q = 1.0);
inline void LowPass(Buffer& b, double cutoff, double q = 0.707) {
    LowPass(b, Const(cutoff), q);
}
inline void HighPass(Buffer& b, double cutoff, double q = 0.707) {
    HighPass(b, Const(cutoff), q);
}
inline void BandPass(Buffer& b, double center, double q = 1.0) {
    BandPass(b, Const(center), q);
}

// Soft clipping; amount 1 is gentle, 5 is harsh.
void Drive(Buffer& b, double amount);
void Crush(Buffer& b, int levels);
// Feedback echo; the buffer grows to hold the tail.
void Echo(Buffer& b, double delay, double feedback, double mix, double tail);
// Small room (Schroeder); size 0..1. The buffer grows by `tail` seconds.
void Reverb(Buffer& b, double size, double mix, double tail);

// Mixing. Mix grows dst as needed.
void Mix(Buffer& dst, const Buffer& src, double atSeconds, double gain = 1.0);
// Adds src starting at sample `at`, wrapping past the end back to the start:
// what spills over the end of a loop sounds at its beginning.
void MixWrap(Buffer& dst, const Buffer& src, size_t at, double gain = 1.0);
Buffer Concat(const std::vector<Buffer>& parts);
void Normalize(Buffer& b, double peak);
double Peak(const Buffer& b);
// A seamless loop: the last `overlap` seconds fade into the start.
Buffer MakeLoop(const Buffer& b, double overlap);

// 16-bit mono PCM, little endian, RIFF/WAVE.
std::vector<uint8_t> EncodeWav(const Buffer& b);

}  // namespace zivad::synth
