#pragma once
// Families of sounds with their knobs: guns, explosions, clicks, jingles,
// the announcer's voice. A recipe in the sound table is usually one of
// these with its own settings, sometimes a few mixed.
#include <string>
#include <vector>

#include "tools/synth/Synth.h"

namespace zivad::synth {

// ------------------------------------------------------------------ weapons

struct GunParams {
    double length = 0.3;
    double crackHz = 3000;  // the sharp front of the shot
    double crackGain = 0.6;
    double bodyFrom = 6000;  // noise body, its low-pass sweeping down
    double bodyTo = 500;
    double bodyTau = 0.05;
    double thumpFrom = 180;  // low punch
    double thumpTo = 50;
    double thumpTau = 0.04;
    double thumpGain = 0.8;
    double tailCutoff = 900;  // the room after the shot
    double tailTau = 0.12;
    double tailGain = 0.3;
    double drive = 2.0;
};
Buffer Gunshot(Rng& rng, const GunParams& p);

struct ExplosionParams {
    double length = 1.2;
    double thumpFrom = 110, thumpTo = 30, thumpTau = 0.25;
    double rumbleFrom = 5000, rumbleTo = 250, rumbleTau = 0.35;
    double crackle = 60;  // debris ticks per second
    double drive = 2.5;
    double room = 0.5;
};
Buffer Explosion(Rng& rng, const ExplosionParams& p);

// A short mechanical or metallic click centred on `hz`.
Buffer Click(Rng& rng, double hz, double tau, double ring = 0.3);
// Band-passed noise whose centre sweeps, swelling and fading (swings, throws, flybys).
Buffer Whoosh(Rng& rng, double seconds, double fromHz, double toHz, double q, double peakAt = 0.5);
// Metal ringing (impacts, shells, bells).
Buffer MetalRing(double seconds, double hz, double tau);

// ------------------------------------------------------------------ notes

// One note of a tune: when, which MIDI note, how long, how loud.
struct Note {
    double at;
    double midi;
    double length;
    double gain = 1.0;
};

enum class Voice { CHIME, SQUARE, TRIANGLE, BRASS, MARIMBA, PLUCK, BELL, SINE };
// One note on an instrument; `length` is how long it is held, the result
// includes its release.
Buffer PlayNote(Rng& rng, Voice voice, double hz, double length);
Buffer Tune(Rng& rng, Voice voice, const std::vector<Note>& notes);
// Notes one after another, `step` seconds apart, each `length` long.
std::vector<Note> Run(const std::vector<double>& midi, double step, double length, double gain = 1.0);

// ------------------------------------------------------------------ voices

// A syllable: consonants before, a vowel (or a glide "a>i"), consonants
// after, and the pitch it is spoken on.
struct Syllable {
    std::string onset;
    std::string vowel;
    std::string coda;
    double pitchFrom;
    double pitchTo;
    double seconds;
};
struct SpeechParams {
    double gap = 0.02;     // between syllables
    double drive = 1.2;    // grit
    double echo = 0.0;     // arena echo mix
    double breath = 0.08;  // noise in the voice
};
Buffer Speak(Rng& rng, const std::vector<Syllable>& syllables, const SpeechParams& p);

}  // namespace zivad::synth
