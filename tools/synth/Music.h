#pragma once
// A small step sequencer for the music loops: chords per bar, a bass line
// and an arpeggio drawn from the chords, a written melody and drum
// patterns. Everything that rings past the end of the loop sounds at its
// start, so the files loop without a seam.
#include <string>
#include <vector>

#include "tools/synth/Instruments.h"

namespace zivad::synth {

struct Song {
    double bpm = 120;
    int bars = 8;  // of 4/4
    // One chord a bar: "Am", "F", "C#m", "G7", "Bb", "Edim", "Dsus4", "E5".
    std::vector<std::string> chords;

    // One bar of steps, repeated: R root, O octave up, 5 fifth, 3 third,
    // - hold, . rest. The step is the bar over the number of tokens.
    std::string bass;
    Wave bassWave = Wave::SAW;
    double bassCutoff = 600;
    double bassLevel = 0.5;

    // One bar of steps, repeated: a digit picks a chord tone (0 the root,
    // 3 the root an octave up, and so on), . rest.
    std::string arp;
    Voice arpVoice = Voice::SQUARE;
    double arpLevel = 0.15;
    int arpOctave = 5;

    bool pad = true;
    double padLevel = 0.18;
    double padCutoff = 1500;

    // The whole melody in eighths: notes like "e5", "f#4", "bb3"; "-" holds
    // the note one more step, "." rests, "|" is only a bar line.
    std::string lead;
    Voice leadVoice = Voice::SQUARE;
    double leadLevel = 0.3;
    int leadSteps = 8;  // steps a bar in `lead`

    // One bar of 16 steps each (longer strings span several bars): x hit,
    // o soft hit, . nothing.
    std::string kick, snare, hat, openHat, clap, tom, shaker;
    double drumLevel = 0.6;

    double reverb = 0.25;
};

Buffer RenderSong(Rng& rng, const Song& song);

}  // namespace zivad::synth
