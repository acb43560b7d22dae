/*
 * Builds weapon sounds, musical notes and simple speech as sample buffers. Most sounds follow one
 * path: raw noise, oscillators or partials are filtered, given an envelope and mixed, and the
 * weapon and speech sounds are then driven and faded as a whole. Tune places PlayNote's buffers on
 * a timeline, while Speak joins consonants and vowels end to end. The caller's Rng runs through
 * all the noise, so the order of the calls is part of the result: moving or adding a noise layer
 * changes the samples that follow.
 */
#include "tools/synth/Instruments.h"

#include <algorithm>
#include <map>

namespace zivad::synth {

// ------------------------------------------------------------------ weapons

Buffer Gunshot(Rng& rng, const GunParams& p) {
    // Four layers start together at time 0: a very short bright crack, the noise body, a sine
    // thump and a tail. The body is mixed at a fixed 1.0, so the other gains are relative to it.
    Buffer out = Silence(p.length);

    Buffer crack = Noise(0.012, rng);
    HighPass(crack, p.crackHz, 0.8);
    Decay(crack, 0.003, 0.0005);
    Mix(out, crack, 0, p.crackGain);

    Buffer body = Noise(p.length, rng);
    LowPass(body, Glide(p.bodyFrom, p.bodyTo, p.length * 0.6), 0.9);
    Decay(body, p.bodyTau, 0.001);
    Mix(out, body, 0, 1.0);

    // The pitch glide lasts three thumpTau, so changing thumpTau alters both the fall in pitch and
    // the fade.
    Buffer thump = Osc(p.length, Wave::SINE, Glide(p.thumpFrom, p.thumpTo, p.thumpTau * 3));
    Decay(thump, p.thumpTau, 0.001);
    Mix(out, thump, 0, p.thumpGain);

    Buffer tail = Noise(p.length, rng);
    LowPass(tail, p.tailCutoff);
    Decay(tail, p.tailTau, 0.004);
    Mix(out, tail, 0, p.tailGain);

    Drive(out, p.drive);
    // The cut comes before the fade so that the fade ends on the last sample kept; the other way
    // round, the cut could remove the quiet end.
    out.resize(Samples(p.length));
    // Short shots get a shorter fade: 0.1 s fades over 0.02 s, and from 0.15 s upwards it stays at
    // 0.03 s.
    FadeOut(out, std::min(0.03, p.length * 0.2));
    return out;
}

Buffer Explosion(Rng& rng, const ExplosionParams& p) {
    Buffer out = Silence(p.length);

    Buffer thump = Osc(p.length, Wave::SINE, Glide(p.thumpFrom, p.thumpTo, p.thumpTau * 2));
    Decay(thump, p.thumpTau, 0.003);
    Mix(out, thump, 0, 1.0);

    Buffer rumble = Noise(p.length, rng);
    LowPass(rumble, Glide(p.rumbleFrom, p.rumbleTo, p.length * 0.5), 1.1);
    Decay(rumble, p.rumbleTau, 0.004);
    Mix(out, rumble, 0, 1.2);

    Buffer blast = Noise(0.08, rng);
    HighPass(blast, 1500);
    Decay(blast, 0.015, 0.0005);
    Mix(out, blast, 0, 0.7);

    // Debris takes its noise last, so switching it on leaves the rumble and blast above as they
    // were.
    if (p.crackle > 0) {
        Buffer debris = Crackle(p.length, p.crackle, rng);
        BandPass(debris, 2500, 0.7);
        // Rises from 0 to 1 over the first 50 ms, then falls at a rate tied to the length: for a 2
        // s explosion the level at 1.05 s is e^-2, about 0.14.
        Shape(debris,
              [len = p.length](double t) { return t < 0.05 ? t / 0.05 : Exp(-(t - 0.05) * 4.0 / len); });
        Mix(out, debris, 0.0, 2.0);
    }

    Drive(out, p.drive);
    // The room comes after the drive, so the reverb itself is not distorted. The resize below then
    // sets the exact length again, whatever the reverb did to it.
    if (p.room > 0) Reverb(out, 0.8, p.room, 0.0);
    out.resize(Samples(p.length));
    FadeOut(out, p.length * 0.3);
    return out;
}

Buffer Click(Rng& rng, double hz, double tau, double ring) {
    // The floor of 20 ms applies to any tau below 2.5 ms; a tau of 5 ms gives 40 ms.
    double length = std::max(tau * 8, 0.02);
    Buffer out = Noise(length, rng);
    BandPass(out, hz, 1.5);
    Decay(out, tau, 0.0003);
    if (ring > 0) Mix(out, MetalRing(length, hz * 1.3, tau * 3), 0, ring);
    return out;
}

Buffer Whoosh(Rng& rng, double seconds, double fromHz, double toHz, double q, double peakAt) {
    Buffer out = Noise(seconds, rng);
    BandPass(out, Glide(fromHz, toHz, seconds), q);
    // Keeping the peak off both ends gives the rise and the fall some length, so neither slope
    // below divides by zero.
    double peak = std::clamp(peakAt, 0.05, 0.95) * seconds;
    Shape(out, [=](double t) {
        // x climbs in a straight line to 1 at the peak and back to 0, and the next line rounds it
        // into a smooth curve. With 0.4 s and a peak at 0.1 s, t = 0.025 gives x = 0.25 and a
        // level of about 0.16.
        double x = t < peak ? t / peak : 1.0 - (t - peak) / (seconds - peak);
        return x * x * (3 - 2 * x);
    });
    return out;
}

Buffer MetalRing(double seconds, double hz, double tau) {
    // The ratios are not whole multiples of hz, which is what makes it sound like metal and not
    // like a pitched string: 1000 Hz also rings at 2760 and 5400 Hz.
    return Partials(seconds, hz, {{1.0, 1.0}, {2.76, 0.6}, {5.4, 0.4}, {8.93, 0.25}, {13.3, 0.12}}, tau);
}

// ------------------------------------------------------------------ notes

Buffer PlayNote(Rng& rng, Voice voice, double hz, double length) {
    // Every voice returns more than length seconds, the extra being room to ring out or release.
    // For the voices with an Adsr the extra equals its last argument, so the two must change
    // together. Only PLUCK uses the Rng.
    switch (voice) {
        case Voice::CHIME: {
            Buffer b = Partials(length + 0.6, hz, {{1, 1.0}, {2, 0.35}, {3, 0.15}, {4.2, 0.08}}, 0.35);
            return b;
        }
        case Voice::BELL: {
            return Partials(length + 1.0, hz,
                            {{1, 1.0}, {2.0, 0.5}, {2.4, 0.35}, {3.0, 0.25}, {4.5, 0.2}, {5.9, 0.1}}, 0.6);
        }
        case Voice::SQUARE: {
            Buffer b = Osc(length + 0.05, Wave::SQUARE, hz, 0.5);
            // The cutoff follows the note, 2640 Hz for 440 Hz, until the cap takes over at 1500
            // Hz.
            LowPass(b, std::min(hz * 6, 9000.0));
            Adsr(b, 0.003, 0.05, 0.6, 0.05);
            return b;
        }
        case Voice::TRIANGLE: {
            Buffer b = Osc(length + 0.08, Wave::TRIANGLE, hz);
            Adsr(b, 0.004, 0.08, 0.7, 0.08);
            return b;
        }
        case Voice::SINE: {
            Buffer b = Osc(length + 0.1, Wave::SINE,
                           [hz](double t) { return hz * (1.0 + 0.004 * Sin(TWO_PI * 5.0 * t)); });
            Adsr(b, 0.02, 0.1, 0.8, 0.1);
            return b;
        }
        case Voice::BRASS: {
            // Two detuned saws whose filter opens on the attack.
            Buffer b = Osc(length + 0.12, Wave::SAW, hz * 1.003);
            // At 440 Hz the pair sits at about 441.3 and 438.7 Hz and beats slowly. The Gain of
            // 0.5 further down makes up for adding two full-level saws.
            Mix(b, Osc(length + 0.12, Wave::SAW, hz * 0.997), 0, 1.0);
            // For 440 Hz the cutoff starts at 960 Hz, peaks near 2800 Hz after 60 ms and then
            // sinks back towards 960 Hz.
            LowPass(
                b,
                [hz](double t) { return hz * (1.5 + 5.0 * std::min(t / 0.06, 1.0) * Exp(-t * 3.0)) + 300; },
                1.2);
            Adsr(b, 0.03, 0.1, 0.75, 0.12);
            Gain(b, 0.5);
            return b;
        }
        case Voice::MARIMBA: {
            Buffer b = Partials(length + 0.5, hz, {{1, 1.0}, {3.9, 0.35}, {9.2, 0.08}}, 0.25);
            return b;
        }
        case Voice::PLUCK: {
            Buffer b = Pluck(length + 0.6, hz, 1.2, 0.7, rng);
            FadeOut(b, 0.3);
            return b;
        }
    }
    return {};
}

// Starts from an empty buffer and adds each note at its own time, so notes may overlap and ring
// into each other. Reordering PLUCK notes in the list changes their noise even if the times stay
// the same.
Buffer Tune(Rng& rng, Voice voice, const std::vector<Note>& notes) {
    Buffer out;
    for (const Note& n : notes) Mix(out, PlayNote(rng, voice, NoteHz(n.midi), n.length), n.at, n.gain);
    return out;
}

// Note i starts at i * step. A length above step makes the notes overlap, and a step of 0 stacks
// them into a chord.
std::vector<Note> Run(const std::vector<double>& midi, double step, double length, double gain) {
    std::vector<Note> notes;
    for (size_t i = 0; i < midi.size(); ++i) notes.push_back({i * step, midi[i], length, gain});
    return notes;
}

// ------------------------------------------------------------------ voices

namespace {

// Three resonance frequencies in Hz and a level; the vowels leave the level out and get 1.0.
struct Formants {
    double f1, f2, f3;
    double gain = 1.0;
};

// Built on first use. Callers look names up with at(), which throws std::out_of_range for a name
// not listed.
const std::map<std::string, Formants>& VowelTable() {
    static const std::map<std::string, Formants> table = {
        {"a", {730, 1090, 2440}},
        {"e", {530, 1840, 2480}},
        {"i", {300, 2250, 3000}},
        {"o", {570, 840, 2410}},
        {"u", {320, 870, 2240}},
        {"ae", {660, 1720, 2410}},
        {"uh", {640, 1190, 2390}},
        {"er", {490, 1350, 1690}},
        // voiced consonants, quieter
        {"l", {360, 1300, 2700, 0.6}},
        {"m", {280, 1100, 2500, 0.45}},
        {"n", {280, 1700, 2600, 0.45}},
        {"r", {420, 1300, 1600, 0.6}},
        {"w", {300, 700, 2300, 0.6}},
        {"y", {280, 2200, 2900, 0.6}},
        {"v", {300, 1400, 2400, 0.5}},
        {"j", {300, 2000, 2800, 0.5}},
    };
    return table;
}

// Voiced sound through three formant filters, gliding from one vowel to another.
Buffer Voiced(Rng& rng, const Formants& from, const Formants& to, double seconds, double pitchFrom,
              double pitchTo, double breath) {
    Buffer source = Osc(seconds, Wave::SAW, [=](double t) {
        // The glide is even in musical terms: from 100 to 200 Hz it passes 141 Hz halfway, not
        // 150. Both pitches must be above 0 for the ratio and its logarithm to make sense.
        double glide = pitchFrom * Exp(Log(pitchTo / pitchFrom) * std::min(t / seconds, 1.0));
        return glide * (1.0 + 0.012 * Sin(TWO_PI * 5.5 * t));
    });
    Buffer air = Noise(seconds, rng);
    // Breath joins before the filters, so it takes on the vowel's colour too.
    Mix(source, air, 0, breath);
    LowPass(source, 3500);
    Buffer out = Silence(seconds);
    const double gains[3] = {1.0, 0.7, 0.35};
    for (int k = 0; k < 3; ++k) {
        double a = k == 0 ? from.f1 : k == 1 ? from.f2 : from.f3;
        double b = k == 0 ? to.f1 : k == 1 ? to.f2 : to.f3;
        // Each formant filters a fresh copy, since the filter works in place; the bands are summed
        // side by side, not chained.
        Buffer band = source;
        // The sharpness is taken from the starting frequency and held through the glide: 730 Hz
        // gives about 10, 2440 Hz about 29.
        BandPass(band, Linear(a, b, seconds), a / 90.0 + 2.0);
        Mix(out, band, 0, gains[k]);
    }
    double level = (from.gain + to.gain) * 0.5;
    Gain(out, level * 2.5);
    return out;
}

// Unvoiced consonants: noise bursts shaped like the sound.
Buffer Unvoiced(Rng& rng, char c) {
    // This local type hides the Shape function inside this function.
    struct Shape {
        double seconds, hz, q, tau, gain;
    };
    Shape s;
    switch (c) {
        case 'k':
            s = {0.04, 2300, 1.2, 0.010, 0.9};
            break;
        case 't':
            s = {0.035, 4200, 1.0, 0.008, 0.8};
            break;
        case 'p':
            s = {0.03, 900, 0.9, 0.007, 0.8};
            break;
        case 'd':
            s = {0.025, 3200, 1.0, 0.005, 0.5};
            break;
        case 'g':
            s = {0.03, 1900, 1.0, 0.007, 0.55};
            break;
        case 'b':
            s = {0.02, 700, 0.9, 0.005, 0.5};
            break;
        case 's':
            s = {0.11, 6200, 2.0, 0.5, 0.55};
            break;
        case 'h':
            s = {0.12, 2700, 1.5, 0.5, 0.6};
            break;  // "sh"
        case 'f':
            s = {0.08, 5200, 1.0, 0.5, 0.3};
            break;
        case 'c':
            s = {0.10, 3000, 1.5, 0.5, 0.6};
            break;  // "ch"
        default:
            // An unlisted letter adds nothing and leaves before any noise is drawn.
            return {};
    }
    Buffer b = Noise(s.seconds, rng);
    BandPass(b, s.hz, s.q);
    // The tau of 0.5 in the table only marks a sustained sound and is not used as a decay time;
    // the stops, all at 0.010 or less, take the Decay branch.
    if (s.tau < 0.1)
        Decay(b, s.tau, 0.001);
    else
        Adsr(b, 0.015, 0.02, 0.9, 0.03);
    Gain(b, s.gain * 2.0);
    return b;
}

bool IsVoicedConsonant(char c) {
    // Each letter here needs an entry in VowelTable, or the lookup in Consonants throws.
    return std::string("lmnrwyvj").find(c) != std::string::npos;
}

Buffer Consonants(Rng& rng, const std::string& letters, double pitch, double breath) {
    Buffer out;
    for (char c : letters) {
        if (IsVoicedConsonant(c)) {
            // The same formants and pitch at both ends give a steady sound.
            const Formants& f = VowelTable().at(std::string(1, c));
            Buffer v = Voiced(rng, f, f, 0.06, pitch, pitch, breath);
            Adsr(v, 0.01, 0.01, 1.0, 0.01);
            if (c == 'v') Mix(v, Unvoiced(rng, 'f'), 0, 0.6);
            out = Concat({out, v});
        } else {
            Buffer u = Unvoiced(rng, c);
            out = Concat({out, u});
        }
    }
    return out;
}

}  // namespace

Buffer Speak(Rng& rng, const std::vector<Syllable>& syllables, const SpeechParams& p) {
    Buffer out;
    for (const Syllable& s : syllables) {
        // The onset takes the pitch the vowel starts on and the coda the one it ends on, so the
        // voice does not jump at the joins.
        Buffer onset = Consonants(rng, s.onset, s.pitchFrom, p.breath);
        std::string fromName = s.vowel, toName = s.vowel;
        // A vowel written "a>i" glides from a to i; without the arrow both ends are the same. Both
        // halves must be names in VowelTable.
        if (auto arrow = s.vowel.find('>'); arrow != std::string::npos) {
            fromName = s.vowel.substr(0, arrow);
            toName = s.vowel.substr(arrow + 1);
        }
        Buffer vowel = Voiced(rng, VowelTable().at(fromName), VowelTable().at(toName), s.seconds, s.pitchFrom,
                              s.pitchTo, p.breath);
        Adsr(vowel, 0.015, 0.04, 0.85, 0.04);
        Buffer coda = Consonants(rng, s.coda, s.pitchTo, p.breath);
        out = Concat({out, onset, vowel, coda, Silence(p.gap)});
    }
    Drive(out, p.drive);
    // Echo follows the drive so that the repeats are copies of the driven voice and are not
    // distorted together with it.
    if (p.echo > 0) Echo(out, 0.16, 0.35, p.echo, 0.6);
    FadeOut(out, 0.04);
    return out;
}

}  // namespace zivad::synth
