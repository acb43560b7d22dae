/*
 * Renders a Song, written as short strings, into one loop of samples. RenderSong parses the chords
 * first, since pad, bass and arpeggio take their pitches from the chord of the current bar. Each
 * part is then drawn into its own buffer of exactly one loop length and added to the mix at its
 * level, with MixWrap carrying tails past the end round to the start. Reverb and drive come last,
 * over the whole mix. One Rng runs through all parts, so reordering them can change the noise in
 * later ones.
 */
#include "tools/synth/Music.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace zivad::synth {

namespace {

// Bar lines become spaces before splitting, so "- |e5" gives "-" and "e5" even with no space after
// the bar line.
std::vector<std::string> Tokens(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == '|') c = ' ';
    std::vector<std::string> out;
    std::istringstream in(spaced);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

int PitchClass(char letter) {
    // The cast matters because tolower is undefined for negative char values. Folding case lets
    // chord names ("Am") and notes ("a4") share this lookup.
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'c':
            return 0;
        case 'd':
            return 2;
        case 'e':
            return 4;
        case 'f':
            return 5;
        case 'g':
            return 7;
        case 'a':
            return 9;
        case 'b':
            return 11;
    }
    throw std::invalid_argument(std::string("not a note letter: ") + letter);
}

// "f#4" -> MIDI 66.
int ParseNote(const std::string& token) {
    if (token.size() < 2) throw std::invalid_argument("bad note '" + token + "'");
    int pc = PitchClass(token[0]);
    size_t i = 1;
    if (token[i] == '#') {
        ++pc;
        ++i;
    } else if (token[i] == 'b' && i + 1 < token.size()) {
        // The second letter is a flat only if something follows it: "bb3" is 11 - 1 = 10, then 12
        // * 4 + 10 = 58.
        --pc;
        ++i;
    }
    int octave = std::stoi(token.substr(i));
    return 12 * (octave + 1) + pc;
}

// Chord tones as semitones over the root, and the root's pitch class.
struct Chord {
    int root;
    // Ascending, root first. Each chord has at least two tones, which the bass relies on when it
    // reads tones[1].
    std::vector<int> tones;
};

Chord ParseChord(const std::string& name) {
    Chord c;
    // An empty name yields the terminating zero here, so PitchClass throws.
    c.root = PitchClass(name[0]);
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        c.root += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // Keeps the root in 0..11 after an accidental: "Cb" goes from -1 to 11, "B#" from 12 to 0.
    c.root = (c.root + 12) % 12;
    std::string q = name.substr(i);
    if (q.empty())
        c.tones = {0, 4, 7};
    else if (q == "m")
        c.tones = {0, 3, 7};
    else if (q == "7")
        c.tones = {0, 4, 7, 10};
    else if (q == "m7")
        c.tones = {0, 3, 7, 10};
    else if (q == "maj7")
        c.tones = {0, 4, 7, 11};
    else if (q == "dim")
        c.tones = {0, 3, 6};
    else if (q == "sus4")
        c.tones = {0, 5, 7};
    else if (q == "5")
        c.tones = {0, 7};
    else
        throw std::invalid_argument("unknown chord '" + name + "'");
    return c;
}

// Drum hits, made once per song and reused.
struct Kit {
    Buffer kick, snare, hat, openHat, clap, tom, shaker;
};

// The hits are drawn from the Rng in a fixed order; inserting a noise draw changes each noise hit
// made after it.
Kit MakeKit(Rng& rng) {
    Kit k;
    k.kick = Osc(0.35, Wave::SINE, Glide(160, 45, 0.09));
    Decay(k.kick, 0.16, 0.001);
    Buffer click = Noise(0.01, rng);
    HighPass(click, 2500);
    Decay(click, 0.002, 0.0002);
    Mix(k.kick, click, 0, 0.3);
    Drive(k.kick, 1.6);

    k.snare = Noise(0.25, rng);
    HighPass(k.snare, 900);
    Decay(k.snare, 0.07, 0.001);
    Buffer body = Osc(0.25, Wave::SINE, Glide(210, 170, 0.05));
    Decay(body, 0.05, 0.001);
    Mix(k.snare, body, 0, 0.8);

    k.hat = Noise(0.06, rng);
    HighPass(k.hat, 7000);
    Decay(k.hat, 0.018, 0.0005);

    k.openHat = Noise(0.3, rng);
    HighPass(k.openHat, 6000);
    Decay(k.openHat, 0.1, 0.001);

    k.clap = Silence(0.25);
    // Three bursts 11 ms apart; the first two are cut short and the last rings on as the tail.
    for (int i = 0; i < 3; ++i) {
        Buffer burst = Noise(0.2, rng);
        BandPass(burst, 1400, 1.0);
        Decay(burst, i == 2 ? 0.06 : 0.008, 0.0005);
        Mix(k.clap, burst, i * 0.011, 1.0);
    }

    k.tom = Osc(0.45, Wave::SINE, Glide(210, 120, 0.2));
    Decay(k.tom, 0.18, 0.002);
    Buffer skin = Noise(0.03, rng);
    BandPass(skin, 900, 1.0);
    Decay(skin, 0.01, 0.0005);
    Mix(k.tom, skin, 0, 0.4);

    k.shaker = Noise(0.08, rng);
    BandPass(k.shaker, 6500, 1.5);
    Adsr(k.shaker, 0.01, 0.02, 0.5, 0.04);
    return k;
}

// Steps are sixteenths of a bar, and the pattern repeats over its own length: 16 characters repeat
// every bar, 32 every two bars. An empty pattern returns early, which also avoids a modulo by
// zero.
void PlacePattern(Buffer& track, const std::string& pattern, const Buffer& hit, double barSeconds, int bars) {
    if (pattern.empty()) return;
    const double step = barSeconds / 16.0;
    const size_t steps = static_cast<size_t>(bars) * 16;
    for (size_t s = 0; s < steps; ++s) {
        char c = pattern[s % pattern.size()];
        if (c == 'x' || c == 'o') MixWrap(track, hit, Samples(s * step), c == 'x' ? 1.0 : 0.45);
    }
}

// A sine an octave below adds weight. The filter opens at 3.5 times the cutoff (600 gives 2100 Hz)
// and falls back to it, giving each note a pluck. The extra 0.03 s leaves room for the release.
Buffer BassNote(Wave wave, double hz, double length, double cutoff) {
    Buffer b = Osc(length + 0.03, wave, hz);
    Mix(b, Osc(length + 0.03, Wave::SINE, hz * 0.5), 0, 0.6);
    LowPass(
        b, [=](double t) { return cutoff * (1.0 + 2.5 * Exp(-t * 12.0)); }, 1.1);
    Adsr(b, 0.004, 0.08, 0.7, 0.03);
    return b;
}

// Each tone is two saws detuned 0.4 % up and down, which beat slowly against each other. The 0.4 s
// past the bar lets one chord fade under the next.
Buffer PadChord(const std::vector<int>& midi, double length, double cutoff) {
    Buffer b = Silence(length + 0.4);
    for (int n : midi) {
        double hz = NoteHz(n);
        Mix(b, Osc(length + 0.4, Wave::SAW, hz * 1.004), 0, 0.5);
        Mix(b, Osc(length + 0.4, Wave::SAW, hz * 0.996), 0, 0.5);
    }
    LowPass(b, cutoff, 0.8);
    Adsr(b, 0.25, 0.3, 0.8, 0.45);
    // Keeps a four-note chord about as loud as a triad; midi must not be empty.
    Gain(b, 1.0 / midi.size());
    return b;
}

}  // namespace

Buffer RenderSong(Rng& rng, const Song& song) {
    const double beat = 60.0 / song.bpm;
    const double barSeconds = beat * 4;
    const size_t total = Samples(barSeconds * song.bars);
    // The parts below index chords by bar, so a mismatch has to stop here.
    if (static_cast<int>(song.chords.size()) != song.bars)
        throw std::invalid_argument("a song needs one chord a bar");
    std::vector<Chord> chords;
    for (const std::string& c : song.chords) chords.push_back(ParseChord(c));

    Buffer mix(total, 0.0);

    if (song.pad) {
        Buffer pad(total, 0.0);
        for (int bar = 0; bar < song.bars; ++bar) {
            std::vector<int> notes;
            // Am has root 9, so its pad plays 69, 72 and 76.
            for (int t : chords[bar].tones) notes.push_back(48 + 12 + chords[bar].root + t);
            MixWrap(pad, PadChord(notes, barSeconds, song.padCutoff), Samples(bar * barSeconds));
        }
        MixWrap(mix, pad, 0, song.padLevel);
    }

    if (!song.bass.empty()) {
        auto tokens = Tokens(song.bass);
        const double step = barSeconds / tokens.size();
        Buffer bass(total, 0.0);
        for (int bar = 0; bar < song.bars; ++bar) {
            const Chord& c = chords[bar];
            for (size_t i = 0; i < tokens.size(); ++i) {
                const std::string& t = tokens[i];
                if (t == "-" || t == ".") continue;
                // Any other token, "R" included, plays the root.
                int offset = t == "O" ? 12 : t == "5" ? 7 : t == "3" ? c.tones[1] : 0;
                // Holds are counted within the bar only, so a bass note can't be tied into the
                // next bar.
                size_t held = 1;
                while (i + held < tokens.size() && tokens[i + held] == "-") ++held;
                double hz = NoteHz(36 + c.root + offset);
                MixWrap(bass, BassNote(song.bassWave, hz, held * step * 0.9, song.bassCutoff),
                        Samples(bar * barSeconds + i * step));
            }
        }
        MixWrap(mix, bass, 0, song.bassLevel);
    }

    if (!song.arp.empty()) {
        const std::string& pattern = song.arp;
        // Every character is a step here, spaces included, unlike the bass and melody.
        const double step = barSeconds / pattern.size();
        Buffer arp(total, 0.0);
        for (int bar = 0; bar < song.bars; ++bar) {
            const Chord& c = chords[bar];
            for (size_t i = 0; i < pattern.size(); ++i) {
                if (!std::isdigit(static_cast<unsigned char>(pattern[i]))) continue;
                int index = pattern[i] - '0';
                int size = static_cast<int>(c.tones.size());
                // Digits past the chord's size climb an octave: with a triad, 5 is tones[2] + 12;
                // with G7, 3 is still the seventh.
                int semis = c.tones[index % size] + 12 * (index / size);
                double hz = NoteHz(12 * (song.arpOctave + 1) + c.root + semis);
                MixWrap(arp, PlayNote(rng, song.arpVoice, hz, step * 0.7),
                        Samples(bar * barSeconds + i * step));
            }
        }
        MixWrap(mix, arp, 0, song.arpLevel);
    }

    if (!song.lead.empty()) {
        auto tokens = Tokens(song.lead);
        // A missing or extra step would shift the rest of the melody against the chords, so the
        // count must match: 8 bars of 8 steps need 64 tokens.
        if (tokens.size() != static_cast<size_t>(song.bars * song.leadSteps))
            throw std::invalid_argument("the melody has " + std::to_string(tokens.size()) + " steps, not " +
                                        std::to_string(song.bars * song.leadSteps));
        const double step = barSeconds / song.leadSteps;
        Buffer lead(total, 0.0);
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i] == "-" || tokens[i] == ".") continue;
            // The melody is one long list, so a hold may cross bar lines, but not the end of the
            // loop.
            size_t held = 1;
            while (i + held < tokens.size() && tokens[i + held] == "-") ++held;
            MixWrap(lead, PlayNote(rng, song.leadVoice, NoteHz(ParseNote(tokens[i])), held * step * 0.92),
                    Samples(i * step));
        }
        MixWrap(mix, lead, 0, song.leadLevel);
    }

    Kit kit = MakeKit(rng);
    Buffer drums(total, 0.0);
    PlacePattern(drums, song.kick, kit.kick, barSeconds, song.bars);
    PlacePattern(drums, song.snare, kit.snare, barSeconds, song.bars);
    PlacePattern(drums, song.hat, kit.hat, barSeconds, song.bars);
    PlacePattern(drums, song.openHat, kit.openHat, barSeconds, song.bars);
    PlacePattern(drums, song.clap, kit.clap, barSeconds, song.bars);
    PlacePattern(drums, song.tom, kit.tom, barSeconds, song.bars);
    PlacePattern(drums, song.shaker, kit.shaker, barSeconds, song.bars);
    MixWrap(mix, drums, 0, song.drumLevel);

    if (song.reverb > 0) {
        // Run the room over two copies and keep the second: its start holds
        // the tail of the loop's end, as it will when the loop repeats.
        Buffer twice = Concat({mix, mix});
        Reverb(twice, 0.7, song.reverb, 0.0);
        mix.assign(twice.begin() + static_cast<std::ptrdiff_t>(total), twice.end());
    }
    Drive(mix, 1.2);
    return mix;
}

}  // namespace zivad::synth
