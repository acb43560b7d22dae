/*
 * Builds sounds as buffers of mono samples and turns them into 16-bit WAV bytes. Generators such
 * as Osc, Noise and Pluck return a new buffer; filters, envelopes and effects then rework it in
 * place, and Mix or MixWrap layer the results. Pitch, cutoff and gain sweeps arrive as curves,
 * functions of the seconds since the buffer's start. Random generators advance the caller's Rng,
 * so changing the order of calls changes the sound. Echo and Reverb lengthen the buffer, so a
 * closing fade belongs after them, and levelling belongs last before EncodeWav, which clips beyond
 * ±1.
 */
#include "tools/synth/Synth.h"

#include <algorithm>

namespace zivad::synth {

namespace {
constexpr double DT = 1.0 / RATE;

// Recomputing a filter's coefficients every few samples is inaudible and
// keeps sweeps cheap.
constexpr size_t COEFFICIENT_STEP = 8;

// Second-order filter. Set touches just the coefficients and Run just the history, so the cutoff
// can move mid-sound without resetting the signal. Coefficients are stored already divided by a0,
// which is why Run has no a0 term.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    enum Kind { LOW, HIGH, BAND };
    void Set(Kind kind, double hz, double q) {
        // Stay below half the sample rate, where sw would reach zero and alpha with it; the floor
        // on q keeps the division finite.
        hz = std::clamp(hz, 10.0, RATE * 0.49);
        q = std::max(q, 0.05);
        double w = TWO_PI * hz / RATE;
        double cw = Cos(w), sw = Sin(w);
        double alpha = sw / (2.0 * q);
        double a0 = 1.0 + alpha;
        switch (kind) {
            case LOW:
                b0 = (1.0 - cw) / 2.0 / a0;
                b1 = (1.0 - cw) / a0;
                b2 = b0;
                break;
            case HIGH:
                b0 = (1.0 + cw) / 2.0 / a0;
                b1 = -(1.0 + cw) / a0;
                b2 = b0;
                break;
            case BAND:  // peak gain 1
                b0 = alpha / a0;
                b1 = 0.0;
                b2 = -alpha / a0;
                break;
        }
        a1 = -2.0 * cw / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

void Filter(Buffer& b, Biquad::Kind kind, const Curve& hz, double q) {
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        // Index 0 passes this test, so the coefficients are set before the first Run.
        if (i % COEFFICIENT_STEP == 0) f.Set(kind, hz(i * DT), q);
        b[i] = f.Run(b[i]);
    }
}

}  // namespace

Curve Const(double value) {
    return [value](double) { return value; };
}

// Moves by equal ratios, which the ear hears as a steady slide: 200 to 800 over 1 s is at 400
// after 0.5 s. Both ends must be non-zero and share a sign for the logarithm. With seconds at 0
// the first branch returns before the division.
Curve Glide(double from, double to, double seconds) {
    double ratio = Log(to / from);
    return [=](double t) { return t >= seconds ? to : from * Exp(ratio * t / seconds); };
}

Curve Linear(double from, double to, double seconds) {
    return [=](double t) { return t >= seconds ? to : from + (to - from) * t / seconds; };
}

Buffer Osc(double seconds, Wave wave, const Curve& hz, double duty) {
    Buffer b(Samples(seconds));
    double phase = 0.0;  // cycles, 0..1
    for (size_t i = 0; i < b.size(); ++i) {
        double v = 0.0;
        switch (wave) {
            case Wave::SINE:
                v = Sin(TWO_PI * phase);
                break;
            case Wave::SQUARE:
                v = phase < duty ? 1.0 : -1.0;
                break;
            case Wave::SAW:
                v = 2.0 * phase - 1.0;
                break;
            case Wave::TRIANGLE:
                v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
                break;
        }
        b[i] = v;
        // Phase is accumulated rather than computed from the time, so a change of pitch bends the
        // wave without a jump. Subtracting the floor keeps it in 0..1 for the wave formulas, even
        // with a negative frequency.
        phase += hz(i * DT) * DT;
        phase -= std::floor(phase);
    }
    return b;
}

Buffer Noise(double seconds, Rng& rng) {
    Buffer b(Samples(seconds));
    for (double& v : b) v = rng.Signed();
    return b;
}

// Sparse single-sample clicks, about rate per second on average; the other samples stay silent.
Buffer Crackle(double seconds, double rate, Rng& rng) {
    Buffer b(Samples(seconds));
    double p = rate / RATE;
    for (double& v : b)
        if (rng.Uniform() < p) v = rng.Signed();
    return b;
}

// Plucked string: a loop of noise one period long is read round and round, losing some treble and
// level on each pass.
Buffer Pluck(double seconds, double hz, double decay, double brightness, Rng& rng) {
    Buffer b(Samples(seconds));
    // The loop delay is the period: a whole number of samples, half a sample
    // in the averaging filter, and the rest in an all-pass for exact tuning.
    const double period = RATE / std::clamp(hz, 30.0, RATE / 8.0);
    // A period of 100 gives n = 99, frac = 0.5 and c = 1/3. The extra 0.1 keeps frac between 0.1
    // and 1.1, so c stays well inside ±1 and the all-pass is stable. The clamp on hz makes the
    // period at least 8, so n is never below 7.
    size_t n = static_cast<size_t>(std::floor(period - 0.5 - 0.1));
    double frac = period - 0.5 - static_cast<double>(n);
    const double c = (1.0 - frac) / (1.0 + frac);
    std::vector<double> line(n);
    for (double& v : line) v = rng.Signed();
    // A softer pick starts darker.
    double smooth = std::clamp(1.0 - brightness, 0.0, 0.95);
    for (size_t i = 1; i < n; ++i) line[i] = line[i] * (1.0 - smooth) + line[i - 1] * smooth;
    // Gain per trip round the loop, chosen so that decay * hz trips multiply to 0.001, a fall of
    // 60 dB in decay seconds.
    const double loss = Exp(Log(0.001) / (std::max(decay, 0.01) * hz));
    double previous = 0.0, apIn = 0.0, apOut = 0.0;
    size_t at = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double x = line[at];
        double average = 0.5 * (x + previous);
        previous = x;
        double ap = c * average + apIn - c * apOut;
        apIn = average;
        apOut = ap;
        line[at] = ap * loss;
        at = (at + 1) % n;
        b[i] = x;
    }
    return b;
}

Buffer Partials(double seconds, double baseHz, const std::vector<std::pair<double, double>>& partials,
                double tau) {
    Buffer out(Samples(seconds), 0.0);
    for (const auto& [ratio, gain] : partials) {
        double hz = baseHz * ratio;
        // Partials near or above half the sample rate would fold back as false lower tones.
        if (hz >= RATE * 0.45) continue;
        Buffer p = Osc(seconds, Wave::SINE, hz);
        // Higher partials ring for less time: ratio 2 halves tau. The floor of 0.25 limits low
        // ones to four times tau.
        Decay(p, tau / std::max(ratio, 0.25), 0.001);
        Mix(out, p, 0.0, gain);
    }
    return out;
}

// Linear rise over the attack, then a fall to 1/e every tau seconds. g starts shrinking when the
// attack ends, so a long attack does not eat into the decay.
void Decay(Buffer& b, double tau, double attack) {
    size_t a = Samples(attack);
    double k = Exp(-DT / std::max(tau, 1e-4));
    double g = 1.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double env = i < a ? static_cast<double>(i) / a : (g *= k);
        b[i] *= env;
    }
}

void Adsr(Buffer& b, double attack, double decay, double sustain, double release) {
    const double length = b.size() * DT;
    const double releaseAt = std::max(length - release, 0.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i * DT, env;
        if (t < attack)
            env = t / attack;
        else if (t < attack + decay)
            env = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else
            env = sustain;
        // Release scales whatever level the envelope has reached, so a sound too short for its
        // attack or decay still fades without a step.
        if (t > releaseAt) env *= std::max(0.0, 1.0 - (t - releaseAt) / std::max(release, 1e-4));
        b[i] *= env;
    }
}

void FadeIn(Buffer& b, double seconds) {
    size_t n = std::min(Samples(seconds), b.size());
    for (size_t i = 0; i < n; ++i) b[i] *= static_cast<double>(i) / n;
}

void FadeOut(Buffer& b, double seconds) {
    size_t n = std::min(Samples(seconds), b.size());
    // Counts back from the end, so the last sample is exactly zero.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / n;
}

void Shape(Buffer& b, const Curve& gain) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= gain(i * DT);
}

void Gain(Buffer& b, double gain) {
    for (double& v : b) v *= gain;
}

void Tremolo(Buffer& b, double hz, double depth) {
    // Gain swings between 1 and 1 - depth, starting at 1.
    for (size_t i = 0; i < b.size(); ++i) b[i] *= 1.0 - depth * 0.5 * (1.0 - Cos(TWO_PI * hz * i * DT));
}

void LowPass(Buffer& b, const Curve& cutoff, double q) {
    Filter(b, Biquad::LOW, cutoff, q);
}
void HighPass(Buffer& b, const Curve& cutoff, double q) {
    Filter(b, Biquad::HIGH, cutoff, q);
}
void BandPass(Buffer& b, const Curve& center, double q) {
    Filter(b, Biquad::BAND, center, q);
}

// Dividing by tanh(amount) keeps ±1 at ±1 while quieter samples are lifted. The amount must not be
// zero.
void Drive(Buffer& b, double amount) {
    double norm = Tanh(amount);
    for (double& v : b) v = Tanh(v * amount) / norm;
}

void Crush(Buffer& b, int levels) {
    double l = std::max(levels, 2);
    // Rounds to steps of 1/l: with 4 levels, 0.3 becomes 0.25.
    for (double& v : b) v = std::floor(v * l + 0.5) / l;
}

void Echo(Buffer& b, double delay, double feedback, double mix, double tail) {
    size_t d = std::max<size_t>(Samples(delay), 1);
    b.resize(b.size() + Samples(tail), 0.0);
    Buffer wet(b.size(), 0.0);
    // Reading wet as well as b makes the repeats feed themselves: feedback 0.5 gives echoes of
    // 0.5, 0.25, 0.125. The dry signal is left alone until the next loop, or echoes would be
    // counted twice.
    for (size_t i = d; i < b.size(); ++i) wet[i] = (b[i - d] + wet[i - d]) * feedback;
    for (size_t i = 0; i < b.size(); ++i) b[i] += wet[i] * mix;
}

void Reverb(Buffer& b, double size, double mix, double tail) {
    b.resize(b.size() + Samples(tail), 0.0);
    static constexpr double COMBS[] = {0.0297, 0.0371, 0.0411, 0.0437};
    static constexpr double ALLPASSES[] = {0.005, 0.0017};
    // Stays below one, so the combs die away; size also stretches their delays.
    const double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    Buffer wet(b.size(), 0.0);
    for (double c : COMBS) {
        size_t d = Samples(c * (0.6 + size));
        std::vector<double> line(d, 0.0);
        double damp = 0.0;
        for (size_t i = 0; i < b.size(); ++i) {
            // The slot at i % d was last written d samples ago, so it is read before being
            // overwritten.
            double out = line[i % d];
            damp = out * 0.6 + damp * 0.4;  // high frequencies die first
            line[i % d] = b[i] + damp * feedback;
            wet[i] += out * 0.25;
        }
    }
    for (double a : ALLPASSES) {
        size_t d = Samples(a);
        std::vector<double> line(d, 0.0);
        for (size_t i = 0; i < wet.size(); ++i) {
            double delayed = line[i % d];
            double in = wet[i];
            line[i % d] = in + delayed * 0.5;
            wet[i] = delayed - in * 0.5;
        }
    }
    for (size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.0 - mix * 0.5) + wet[i] * mix;
}

// Grows dst to hold src. The two must be different buffers, since the resize would change src as
// well.
void Mix(Buffer& dst, const Buffer& src, double atSeconds, double gain) {
    size_t at = Samples(atSeconds);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

// Takes its position in samples and wraps past the end, so tails in a loop ring on into its start:
// 4 samples at 8 in a buffer of 10 land on 8, 9, 0, 1.
void MixWrap(Buffer& dst, const Buffer& src, size_t at, double gain) {
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}

Buffer Concat(const std::vector<Buffer>& parts) {
    Buffer out;
    for (const Buffer& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

double Peak(const Buffer& b) {
    double peak = 0.0;
    for (double v : b) peak = std::max(peak, std::fabs(v));
    return peak;
}

void Normalize(Buffer& b, double peak) {
    double p = Peak(b);
    // A silent buffer is left as it is, avoiding a division by zero.
    if (p > 0.0) Gain(b, peak / p);
}

Buffer MakeLoop(const Buffer& b, double overlap) {
    // With 1000 samples and an overlap of 100, the result has 900. It ends on b[899] and restarts
    // close to b[900], so the repeat carries on where the sound left off. Capping at half keeps
    // the two blended stretches apart.
    size_t n = std::min(Samples(overlap), b.size() / 2);
    Buffer out(b.begin(), b.end() - static_cast<std::ptrdiff_t>(n));
    // The end that is cut off fades out over the start, which fades in:
    // sample by sample the two gains sum to one, so the seam is level.
    for (size_t i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        out[i] = out[i] * Sin(PI / 2 * t) + b[b.size() - n + i] * Cos(PI / 2 * t);
    }
    return out;
}

std::vector<uint8_t> EncodeWav(const Buffer& b) {
    std::vector<uint8_t> out;
    out.reserve(44 + b.size() * 2);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t data = static_cast<uint32_t>(b.size() * 2);
    tag("RIFF");
    // File size less the 8 bytes of the RIFF tag and this field.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (double v : b) {
        double s = std::clamp(v, -1.0, 1.0) * 32767.0;
        // Rounds to nearest; the signed step keeps negative samples in two's complement.
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::floor(s + 0.5))));
    }
    return out;
}

}  // namespace zivad::synth
