/*
 * Holds the recipe of each game sound and tune, and the table that ties a recipe to its name,
 * folder, loop flag and peak level. RenderRecipe seeds a random generator from the name, runs the
 * recipe with it, removes low-frequency offset, fades the ends of one-shots and scales the result
 * to the table's peak. Recipes therefore only set the balance within a sound, not its final
 * loudness. Random draws happen in statement order, so an added or moved draw alters the later
 * noise of that sound but of no other. Recipes marked as loops must return a buffer whose end
 * already meets its start.
 */
#include "tools/synth/SoundTable.h"

#include <algorithm>

#include "tools/synth/Instruments.h"
#include "tools/synth/Music.h"

namespace zivad::synth {

namespace {

// ================================================================== guns

Buffer Pistol(Rng& r) {
    // Fields left alone keep the GunParams defaults, here the crack, the thump's end pitch and the
    // drive, so editing a default also changes the guns that rely on it.
    GunParams p;
    p.length = 0.32;
    p.bodyFrom = 7000;
    p.bodyTo = 700;
    p.bodyTau = 0.035;
    p.thumpFrom = 220;
    p.thumpTau = 0.03;
    p.tailTau = 0.09;
    return Gunshot(r, p);
}

// The shortest length setting of the guns, with fast decays and a light thump, so that rapid shots
// stay distinct.
Buffer Uzi(Rng& r) {
    GunParams p;
    p.length = 0.16;
    p.crackHz = 4000;
    p.bodyFrom = 8000;
    p.bodyTo = 1200;
    p.bodyTau = 0.022;
    p.thumpFrom = 260;
    p.thumpTo = 90;
    p.thumpTau = 0.018;
    p.thumpGain = 0.5;
    p.tailTau = 0.05;
    p.tailGain = 0.2;
    p.drive = 2.5;
    return Gunshot(r, p);
}

// Longer tail and more drive than the pistol; the crack stays at its defaults.
Buffer Rifle(Rng& r) {
    GunParams p;
    p.length = 0.42;
    p.bodyFrom = 6500;
    p.bodyTo = 450;
    p.bodyTau = 0.05;
    p.thumpFrom = 170;
    p.thumpTau = 0.045;
    p.tailTau = 0.14;
    p.tailGain = 0.35;
    p.drive = 2.8;
    return Gunshot(r, p);
}

// The body closes down to 350 Hz under a full-strength thump, which makes it heavier than the
// rifle although it is about half as long.
Buffer MachineGun(Rng& r) {
    GunParams p;
    p.length = 0.22;
    p.bodyFrom = 5500;
    p.bodyTo = 350;
    p.bodyTau = 0.035;
    p.thumpFrom = 150;
    p.thumpTo = 45;
    p.thumpTau = 0.035;
    p.thumpGain = 1.0;
    p.tailTau = 0.07;
    p.drive = 3.2;
    return Gunshot(r, p);
}

// The 0.75 s length leaves room for the pump, whose clicks fall at 0.5 and 0.6 s.
Buffer Shotgun(Rng& r) {
    GunParams p;
    p.length = 0.75;
    p.crackGain = 0.8;
    p.bodyFrom = 5000;
    p.bodyTo = 250;
    p.bodyTau = 0.09;
    p.thumpFrom = 130;
    p.thumpTo = 38;
    p.thumpTau = 0.08;
    p.thumpGain = 1.2;
    p.tailCutoff = 600;
    p.tailTau = 0.25;
    p.tailGain = 0.45;
    p.drive = 3.0;
    Buffer b = Gunshot(r, p);
    // The pump racks after the shot.
    Mix(b, Click(r, 1800, 0.006), 0.5, 0.35);
    // The second click is lower and a little louder, so the pair reads as back and forward.
    Mix(b, Click(r, 1300, 0.008), 0.6, 0.4);
    return b;
}

// A bright crack followed by a long dark tail. The bolt clicks at 0.62 and 0.78 s sit inside the 1
// s length, over the dying tail.
Buffer Sniper(Rng& r) {
    GunParams p;
    p.length = 1.0;
    p.crackHz = 2500;
    p.crackGain = 1.0;
    p.bodyFrom = 9000;
    p.bodyTo = 300;
    p.bodyTau = 0.06;
    p.thumpFrom = 140;
    p.thumpTo = 35;
    p.thumpTau = 0.09;
    p.thumpGain = 1.1;
    p.tailCutoff = 500;
    p.tailTau = 0.45;
    p.tailGain = 0.5;
    p.drive = 3.5;
    Buffer b = Gunshot(r, p);
    // Bolt back and forward.
    Mix(b, Click(r, 2200, 0.005, 0.5), 0.62, 0.3);
    // Each click draws from the generator in its own statement, after the shot, which keeps the
    // order of draws fixed.
    Mix(b, Click(r, 1600, 0.007, 0.5), 0.78, 0.35);
    return b;
}

Buffer Spread(Rng& r) {
    // Several pellets a hair apart.
    Buffer b;
    // Shots start at 0, 18 and 36 ms, each duller than the last: the body opens at 7000, 6200 and
    // 5400 Hz. The buffer starts empty and grows as they are mixed in.
    for (int i = 0; i < 3; ++i) {
        GunParams p;
        p.length = 0.3;
        p.bodyFrom = 7000 - i * 800;
        p.bodyTo = 600;
        p.bodyTau = 0.03;
        p.thumpFrom = 200;
        p.thumpTau = 0.025;
        p.thumpGain = 0.6;
        p.tailGain = 0.15;
        Mix(b, Gunshot(r, p), i * 0.018, 0.7);
    }
    return b;
}

// Draws nothing at random; the parameter is there only to fit the table's function type. The saw
// runs an octave below the square for the whole sweep, and the closing filter darkens both
// together.
Buffer Laser(Rng& r) {
    (void)r;
    Buffer b = Osc(0.3, Wave::SQUARE, Glide(2200, 180, 0.28), 0.3);
    Mix(b, Osc(0.3, Wave::SAW, Glide(1100, 90, 0.28)), 0, 0.5);
    LowPass(b, Glide(8000, 800, 0.3), 2.0);
    Decay(b, 0.12, 0.002);
    return b;
}

// The hum's pitch swings between 50 and 130 Hz 23 times a second, too fast to follow as a melody,
// so it is heard as a buzz.
Buffer Tesla(Rng& r) {
    Buffer b = Osc(0.45, Wave::SAW, [](double t) { return 90.0 + 40.0 * Sin(TWO_PI * 23.0 * t); });
    Buffer zap = Crackle(0.45, 900, r);
    BandPass(zap, 3500, 0.6);
    Mix(b, zap, 0, 3.0);
    Buffer hiss = Noise(0.45, r);
    HighPass(hiss, 5000);
    Mix(b, hiss, 0, 0.25);
    // Driven after mixing, so hum, crackle and hiss distort together as one arc.
    Drive(b, 3.0);
    Adsr(b, 0.005, 0.05, 0.8, 0.12);
    return b;
}

Buffer FlameLoop(Rng& r) {
    // Roar with slow swells, plus crackle; the swell rates fit the loop
    // length so the seam lines up.
    const double length = 1.5, overlap = 0.25;
    // Everything is made 0.25 s too long, because MakeLoop uses up the overlap to join the end to
    // the start.
    Buffer b = Noise(length + overlap, r);
    LowPass(
        b, [](double t) { return 900.0 + 300.0 * Sin(TWO_PI * 2.0 * t); }, 1.3);
    Buffer low = Noise(length + overlap, r);
    LowPass(low, 180);
    Mix(b, low, 0, 1.5);
    Buffer crackle = Crackle(length + overlap, 35, r);
    BandPass(crackle, 2000, 0.8);
    Mix(b, crackle, 0, 1.5);
    // Whole cycles in 1.5 s: the filter's 2 Hz swell makes 3 and this 4 Hz tremolo makes 6. A new
    // length or rate has to keep both whole.
    Tremolo(b, 4.0, 0.25);
    return MakeLoop(b, overlap);
}

// The whoosh peaks early, at 0.15 of its length, so the launch bursts out and then trails off.
Buffer RocketLaunch(Rng& r) {
    Buffer b = Whoosh(r, 1.1, 300, 2500, 0.8, 0.15);
    Buffer thump = Osc(0.4, Wave::SINE, Glide(120, 40, 0.2));
    Decay(thump, 0.09, 0.002);
    Mix(b, thump, 0, 1.0);
    Buffer hiss = Noise(1.1, r);
    HighPass(hiss, 3000);
    // Rises in a straight line for 50 ms, then decays; by the end at 1.1 s about 7 % is left.
    Shape(hiss, [](double t) { return t < 0.05 ? t / 0.05 : Exp(-(t - 0.05) * 2.5); });
    Mix(b, hiss, 0, 0.5);
    Drive(b, 2.0);
    return b;
}

// All three layers rise over the full length, the triangle an octave above the sine. Loudness
// climbs from silence to its highest at the end, ready for the blast to follow.
Buffer KameCharge(Rng& r) {
    const double len = 1.6;
    Buffer b = Osc(len, Wave::SINE, Glide(180, 900, len));
    Mix(b, Osc(len, Wave::TRIANGLE, Glide(360, 1800, len)), 0, 0.4);
    Buffer air = Noise(len, r);
    BandPass(air, Glide(500, 4000, len), 2.0);
    Mix(b, air, 0, 0.6);
    // The wobble quickens as the charge builds.
    Shape(b, [len](double t) {
        // The rate is multiplied by t inside the sine, so the wobble heard speeds up twice as fast
        // as this value: it starts at 4 Hz and ends near 44 Hz, not 24.
        double rate = 4.0 + 20.0 * t / len;
        return (t / len) * (0.75 + 0.25 * Sin(TWO_PI * rate * t));
    });
    // The ramp ends at full level, so without the fade the sound would stop with a click.
    FadeOut(b, 0.05);
    return b;
}

// An explosion without debris ticks, under a falling saw that starts at the same moment and gives
// the blast its pitch.
Buffer KameBlast(Rng& r) {
    ExplosionParams e;
    e.length = 1.1;
    e.thumpFrom = 140;
    e.crackle = 0;
    e.room = 0.3;
    Buffer b = Explosion(r, e);
    Buffer beam = Osc(1.1, Wave::SAW, Glide(900, 200, 1.0));
    LowPass(beam, 3000, 1.5);
    Decay(beam, 0.35, 0.005);
    Mix(b, beam, 0, 0.5);
    return b;
}

Buffer Fireball(Rng& r) {
    Buffer b = Whoosh(r, 0.5, 400, 1400, 0.7, 0.2);
    Buffer crackle = Crackle(0.5, 120, r);
    BandPass(crackle, 2500);
    // Thins the crackle as the ball flies off: about 8 % is left at 0.5 s.
    Shape(crackle, [](double t) { return Exp(-t * 5.0); });
    Mix(b, crackle, 0, 2.0);
    Buffer thump = Osc(0.2, Wave::SINE, Glide(200, 70, 0.1));
    Decay(thump, 0.05);
    Mix(b, thump, 0, 0.6);
    return b;
}

// Two falling chirps, the second higher, softer and 30 ms later.
Buffer Split(Rng& r) {
    Buffer b = Osc(0.25, Wave::SQUARE, Glide(1400, 500, 0.2), 0.25);
    Mix(b, Osc(0.25, Wave::SQUARE, Glide(1900, 700, 0.2), 0.25), 0.03, 0.7);
    LowPass(b, 5000);
    Decay(b, 0.08);
    // Added after the filter and decay, so the click keeps its full brightness at the front.
    Mix(b, Click(r, 3000, 0.004, 0), 0, 0.6);
    return b;
}

// The pitch drops from about 850 Hz towards 150 Hz while wobbling 60 Hz either way, 30 times a
// second. The fizz band falls along with it.
Buffer Plasma(Rng& r) {
    Buffer b = Osc(0.4, Wave::SINE,
                   [](double t) { return 700.0 * Exp(-t * 4.0) + 150.0 + 60.0 * Sin(TWO_PI * 30 * t); });
    Buffer fizz = Noise(0.4, r);
    BandPass(fizz, Glide(3000, 800, 0.4), 1.5);
    Mix(b, fizz, 0, 0.5);
    Decay(b, 0.15, 0.003);
    Drive(b, 1.5);
    return b;
}

// The lowest and strongest thump of the guns, 90 down to 28 Hz at gain 1.5, under a body that
// opens at only 3500 Hz.
Buffer TankCannon(Rng& r) {
    GunParams p;
    p.length = 1.0;
    p.bodyFrom = 3500;
    p.bodyTo = 150;
    p.bodyTau = 0.12;
    p.thumpFrom = 90;
    p.thumpTo = 28;
    p.thumpTau = 0.15;
    p.thumpGain = 1.5;
    p.tailCutoff = 400;
    p.tailTau = 0.35;
    p.tailGain = 0.6;
    p.drive = 3.0;
    return Gunshot(r, p);
}

// Bubbles are short sines that chirp upwards. The latest starts by 0.8 s and lasts 0.05 s, so all
// end within the 0.9 s whoosh.
Buffer TorpedoLaunch(Rng& r) {
    Buffer b = Whoosh(r, 0.9, 200, 900, 1.2, 0.3);
    for (int i = 0; i < 14; ++i) {
        // One draw a statement: the order of arguments is up to the compiler.
        double at = r.Range(0.05, 0.8);
        double from = r.Range(300, 600);
        double to = r.Range(900, 1500);
        Buffer bubble = Osc(0.05, Wave::SINE, Glide(from, to, 0.04));
        Decay(bubble, 0.015, 0.002);
        Mix(b, bubble, at, 0.4);
    }
    // Filtered last, so whoosh and bubbles are muffled alike.
    LowPass(b, 2500);
    return b;
}

// ================================================================== impacts

Buffer Grenade(Rng& r) {
    Buffer b = Whoosh(r, 0.4, 600, 2200, 1.5, 0.45);
    Mix(b, Click(r, 2600, 0.004, 0.6), 0.0, 0.4);  // the pin
    return b;
}

// Sets each field except drive, which stays at the default 2.5.
Buffer ExplosionSmall(Rng& r) {
    ExplosionParams e;
    e.length = 0.7;
    e.thumpFrom = 150;
    e.thumpTo = 45;
    e.thumpTau = 0.12;
    e.rumbleFrom = 6000;
    e.rumbleTo = 400;
    e.rumbleTau = 0.15;
    e.crackle = 40;
    e.room = 0.3;
    return Explosion(r, e);
}

// The ExplosionParams defaults are this sound. Changing one also reaches the other explosions that
// leave that field unset.
Buffer ExplosionMedium(Rng& r) {
    ExplosionParams e;
    return Explosion(r, e);
}

// Sets each field itself, so the defaults don't affect it.
Buffer ExplosionLarge(Rng& r) {
    ExplosionParams e;
    e.length = 2.2;
    e.thumpFrom = 90;
    e.thumpTo = 24;
    e.thumpTau = 0.45;
    e.rumbleFrom = 4000;
    e.rumbleTo = 150;
    e.rumbleTau = 0.7;
    e.crackle = 80;
    e.drive = 3.0;
    e.room = 0.7;
    Buffer b = Explosion(r, e);
    // A second, later burst.
    ExplosionParams f = e;
    // Copied from the first burst, then made shorter and drier so it thickens the blast without
    // reading as a second explosion.
    f.length = 1.2;
    f.room = 0.4;
    Mix(b, Explosion(r, f), 0.18, 0.5);
    // Cut to length first and faded after; the other way round the cut could remove part of the
    // fade.
    b.resize(Samples(2.2));
    FadeOut(b, 0.6);
    return b;
}

// A low thud plus noise whose filter closes from 2500 to 400 Hz in 0.1 s, so the splat turns dull
// as it dies.
Buffer ImpactFlesh(Rng& r) {
    Buffer thud = Osc(0.18, Wave::SINE, Glide(160, 60, 0.08));
    Decay(thud, 0.04, 0.001);
    Buffer splat = Noise(0.18, r);
    LowPass(splat, Glide(2500, 400, 0.1), 1.4);
    Decay(splat, 0.03, 0.001);
    Mix(thud, splat, 0, 0.9);
    Drive(thud, 1.8);
    return thud;
}

Buffer ImpactMetal(Rng& r) {
    Buffer b = MetalRing(0.45, 1150, 0.12);
    Mix(b, Click(r, 4000, 0.003, 0), 0, 0.8);
    // A second decay over ring and click together, tightening the tail that MetalRing leaves.
    Decay(b, 0.15, 0.0005);
    return b;
}

Buffer ShellClink(Rng& r) {
    // A brass case dropping: a ping and two smaller bounces.
    Buffer b;
    // Gaps shrink from 0.11 to 0.08 to 0.05 s while the gains drop by roughly half each time, as a
    // bouncing case settles. The two arrays must stay the same length as the loop count.
    const double times[] = {0.0, 0.11, 0.19, 0.24};
    const double gains[] = {1.0, 0.55, 0.3, 0.15};
    for (int i = 0; i < 4; ++i) Mix(b, MetalRing(0.12, r.Range(3100, 3500), 0.03), times[i], gains[i]);
    return b;
}

// The ring enters 60 ms into the swing and outlasts it, ending at 0.28 s.
Buffer KnifeSlash(Rng& r) {
    Buffer b = Whoosh(r, 0.22, 1500, 6000, 2.0, 0.35);
    Buffer shing = MetalRing(0.22, 2600, 0.05);
    Mix(b, shing, 0.06, 0.25);
    return b;
}

// CriticalHit builds on this recipe, so a change here alters both sounds.
Buffer MeleeHit(Rng& r) {
    Buffer b = Osc(0.22, Wave::SINE, Glide(200, 55, 0.06));
    Decay(b, 0.05, 0.001);
    Buffer smack = Noise(0.05, r);
    BandPass(smack, 1200, 0.8);
    Decay(smack, 0.012, 0.0005);
    // The noise burst lasts only 50 ms; it gives the blow its edge and leaves the falling sine as
    // the body.
    Mix(b, smack, 0, 1.2);
    Drive(b, 2.5);
    return b;
}

// The same punch as MeleeHit, but seeded from another name, so its noise differs. The two chimes,
// seven semitones apart, come 20 and 60 ms in, just behind the blow.
Buffer CriticalHit(Rng& r) {
    Buffer b = MeleeHit(r);
    Buffer ring = Tune(r, Voice::CHIME, {{0.02, 93, 0.1}, {0.06, 100, 0.2}});
    Mix(b, ring, 0, 0.4);
    return b;
}

Buffer StoneBreak(Rng& r) {
    Buffer b;
    for (int i = 0; i < 6; ++i) {
        Buffer chunk = Noise(0.08, r);
        // Each chunk gets its own pitch, so the pieces sound different in size.
        BandPass(chunk, r.Range(700, 2200), 1.2);
        Decay(chunk, 0.02, 0.001);
        // Slots are 25 ms apart with up to 20 ms of jitter, so chunks stay in order but not in
        // step. Gains fall from 1.0 to 0.4.
        Mix(b, chunk, i * 0.025 + r.Range(0, 0.02), 1.0 - i * 0.12);
    }
    Buffer thud = Osc(0.2, Wave::SINE, Glide(120, 50, 0.1));
    Decay(thud, 0.06);
    Mix(b, thud, 0, 0.8);
    return b;
}

// A click, a crack of noise at the front, then five hollow knocks.
Buffer WoodBreak(Rng& r) {
    Buffer b = Click(r, 1800, 0.01, 0.0);
    for (int i = 0; i < 5; ++i) {
        Buffer knock = Partials(0.1, r.Range(250, 500), {{1, 1}, {2.3, 0.4}}, 0.03);
        // Same scheme as the stone but slower: 50 ms slots with up to 20 ms of jitter, gains from
        // 0.7 down to 0.3.
        Mix(b, knock, 0.02 + i * 0.05 + r.Range(0, 0.02), 0.7 - i * 0.1);
    }
    Buffer crack = Noise(0.15, r);
    BandPass(crack, 3000, 1.0);
    Decay(crack, 0.03, 0.001);
    Mix(b, crack, 0, 0.8);
    return b;
}

// The rumble opens at only 1500 Hz, well below the other explosions, so it sounds like earth
// rather than fire.
Buffer GroundSlam(Rng& r) {
    ExplosionParams e;
    e.length = 1.3;
    e.thumpFrom = 70;
    e.thumpTo = 25;
    e.thumpTau = 0.3;
    e.rumbleFrom = 1500;
    e.rumbleTo = 120;
    e.rumbleTau = 0.4;
    e.crackle = 50;
    e.room = 0.4;
    return Explosion(r, e);
}

// ================================================================== pick-ups and UI

Buffer Coin(Rng& r) {
    return Tune(r, Voice::SQUARE, {{0, 83, 0.06}, {0.07, 88, 0.2}});
}

// A rising major chord. Notes last 0.1 s but start every 0.06 s, so neighbours overlap.
Buffer Health(Rng& r) {
    return Tune(r, Voice::TRIANGLE, Run({72, 76, 79, 84}, 0.06, 0.1));
}

Buffer GunPickup(Rng& r) {
    Buffer b = Click(r, 1700, 0.006, 0.4);
    Mix(b, Click(r, 1200, 0.008, 0.4), 0.09, 1.0);
    // Times inside a tune count from its own start; the 0.16 shifts all three notes to after the
    // second click.
    Mix(b, Tune(r, Voice::SQUARE, Run({67, 74, 79}, 0.05, 0.06)), 0.16, 0.5);
    return b;
}

// High chimes with crackle above 6000 Hz for glitter, starting 50 ms in so the first note speaks
// alone.
Buffer Gem(Rng& r) {
    Buffer b = Tune(r, Voice::CHIME, Run({88, 95, 100, 103}, 0.05, 0.1, 0.6));
    Buffer sparkle = Crackle(0.5, 60, r);
    HighPass(sparkle, 6000);
    Mix(b, sparkle, 0.05, 0.8);
    return b;
}

// A click with no ring plus a 40 ms blip, which gives it just enough pitch to be heard as a
// button.
Buffer UiClick(Rng& r) {
    Buffer b = Click(r, 3000, 0.002, 0);
    Buffer blip = Osc(0.04, Wave::SQUARE, 1500, 0.5);
    LowPass(blip, 6000);
    Decay(blip, 0.01, 0.0005);
    Mix(b, blip, 0, 0.5);
    return b;
}

// Falls seven semitones, with the second note softer, so it reads as stepping back.
Buffer UiBack(Rng& r) {
    return Tune(r, Voice::SQUARE, {{0, 79, 0.05, 1.0}, {0.06, 72, 0.07, 0.8}});
}

Buffer PurchaseSuccess(Rng& r) {
    Buffer b = Tune(r, Voice::SQUARE, Run({72, 76, 79, 84}, 0.05, 0.06, 0.5));
    // The run's last note starts at 0.15 s and is held for 0.06 s, so the first chime at 0.22 s
    // follows right behind it.
    Mix(b, Tune(r, Voice::CHIME, {{0.22, 96, 0.2}, {0.3, 100, 0.3}}), 0, 0.7);
    return b;
}

Buffer NotEnough(Rng& r) {
    Buffer b = Tune(r, Voice::SQUARE, {{0, 50, 0.12}, {0.15, 47, 0.2}});
    // Filtered before the drive, so the overtones the drive adds are not taken out again.
    LowPass(b, 1200);
    Drive(b, 2.0);
    (void)r;
    return b;
}

Buffer TextTyping(Rng& r) {
    Buffer b = Click(r, 2400, 0.003, 0.2);
    // Forces exactly 50 ms, since it plays once a letter. The hard cut is smoothed by the short
    // fade in RenderRecipe.
    b.resize(Samples(0.05));
    return b;
}

// The whoosh peaks at 0.7 of 0.25 s, about 0.175 s, and the note lands on that peak.
Buffer ShowDialog(Rng& r) {
    Buffer b = Whoosh(r, 0.25, 500, 2500, 1.5, 0.7);
    Mix(b, Tune(r, Voice::SINE, {{0.18, 84, 0.06}}), 0, 0.6);
    return b;
}

Buffer EquipWeapon(Rng& r) {
    Buffer b = Click(r, 1500, 0.008, 0.6);
    Mix(b, Click(r, 2100, 0.006, 0.6), 0.12, 0.9);
    // Starts together with the second click, as if the weapon locks into place.
    Mix(b, MetalRing(0.3, 900, 0.08), 0.12, 0.3);
    return b;
}

// The click comes at 0.1 s, as the whoosh is ending.
Buffer SwitchGun(Rng& r) {
    Buffer b = Whoosh(r, 0.12, 800, 2500, 1.5, 0.5);
    Mix(b, Click(r, 1900, 0.006, 0.5), 0.1, 0.8);
    return b;
}

// ================================================================== rewards and progression

Buffer Star(Rng& r, int count) {
    Buffer b;
    const double notes[] = {84, 88, 91};
    for (int i = 0; i < count; ++i) {
        Mix(b, Tune(r, Voice::CHIME, {{0, notes[i], 0.2}, {0.03, notes[i] + 12, 0.2, 0.4}}), i * 0.28, 1.0);
        Buffer sparkle = Crackle(0.35, 50, r);
        HighPass(sparkle, 7000);
        Mix(b, sparkle, i * 0.28, 0.6);
    }
    return b;
}
Buffer Star1(Rng& r) {
    return Star(r, 1);
}
Buffer Star2(Rng& r) {
    return Star(r, 2);
}
Buffer Star3(Rng& r) {
    return Star(r, 3);
}

Buffer GetReward(Rng& r) {
    Buffer b = Tune(r, Voice::SQUARE, Run({72, 76, 79, 84, 88}, 0.06, 0.08, 0.5));
    // Five notes 0.06 s apart put the next step at 0.3 s, so the bell arrives exactly in rhythm.
    Mix(b, Tune(r, Voice::BELL, {{0.3, 96, 0.3}}), 0, 0.6);
    return b;
}

Buffer UpgradeSuccess(Rng& r) {
    Buffer b = Tune(r, Voice::BRASS, Run({60, 64, 67, 72}, 0.08, 0.12));
    // The chord enters at 0.34 s, just before the run's last note is released at 0.36 s, leaving
    // no gap.
    Mix(b, Tune(r, Voice::BRASS, {{0.34, 72, 0.4}, {0.34, 76, 0.4}, {0.34, 79, 0.4}}), 0, 0.7);
    Mix(b, Tune(r, Voice::CHIME, {{0.34, 96, 0.3}}), 0, 0.4);
    return b;
}

Buffer LevelUp(Rng& r) {
    Buffer b = Tune(r, Voice::SQUARE, Run({67, 71, 74, 79, 83, 86}, 0.05, 0.06, 0.6));
    // Six notes at 0.05 s make 0.3 s the next step, where the two chimes take over.
    Mix(b, Tune(r, Voice::CHIME, {{0.3, 91, 0.4}, {0.3, 95, 0.4}}), 0, 0.6);
    return b;
}

// Two short low notes lead to a long one at 0.26 s; chord, bell and drum all enter there, so their
// times must move together.
Buffer RankUp(Rng& r) {
    Buffer b = Tune(r, Voice::BRASS, {{0, 60, 0.12}, {0.13, 60, 0.12}, {0.26, 67, 0.5}});
    Mix(b, Tune(r, Voice::BRASS, {{0.26, 64, 0.5}, {0.26, 72, 0.5}}), 0, 0.7);
    Mix(b, Tune(r, Voice::BELL, {{0.26, 84, 0.5}}), 0, 0.4);
    Buffer drum = Osc(0.3, Wave::SINE, Glide(150, 50, 0.1));
    Decay(drum, 0.1);
    Mix(b, drum, 0.26, 0.6);
    return b;
}

Buffer DailyGift(Rng& r) {
    Buffer b = Tune(r, Voice::CHIME, Run({79, 83, 86, 91, 95, 98, 103}, 0.06, 0.12, 0.5));
    // The bell starts under the last chime, which is held from 0.36 to 0.48 s.
    Mix(b, Tune(r, Voice::BELL, {{0.45, 91, 0.5}}), 0, 0.5);
    return b;
}

// A drum and two short notes, then the held chord at 0.16 s.
Buffer StartMission(Rng& r) {
    Buffer drum = Osc(0.6, Wave::SINE, Glide(130, 40, 0.15));
    Decay(drum, 0.2);
    Buffer b = drum;
    Buffer stab = Tune(r, Voice::BRASS,
                       {{0.0, 55, 0.12}, {0.0, 62, 0.12}, {0.16, 60, 0.5}, {0.16, 67, 0.5}, {0.16, 72, 0.5}});
    Mix(b, stab, 0, 0.8);
    Buffer cymbal = Noise(0.9, r);
    HighPass(cymbal, 5000);
    Decay(cymbal, 0.3, 0.002);
    // Placed on the held chord, so the cymbal marks the second hit rather than the first.
    Mix(b, cymbal, 0.16, 0.3);
    return b;
}

// Three short pickups 0.15 s apart, then the chord at 0.45 s, over which the bells climb.
Buffer VictoryJingle(Rng& r) {
    Buffer b = Tune(r, Voice::BRASS, {{0, 67, 0.12}, {0.15, 67, 0.12}, {0.3, 67, 0.12}, {0.45, 72, 0.9}});
    Mix(b, Tune(r, Voice::BRASS, {{0.45, 64, 0.9}, {0.45, 60, 0.9}, {0.45, 76, 0.9}}), 0, 0.6);
    Mix(b, Tune(r, Voice::BELL, {{0.45, 84, 1.0}, {0.65, 88, 0.8}, {0.85, 91, 0.8}}), 0, 0.3);
    // Lasts 0.45 s, so the roll stops exactly as the chord lands.
    Buffer roll = Noise(0.45, r);
    BandPass(roll, 2500, 0.8);
    Tremolo(roll, 24.0, 0.8);
    Mix(b, roll, 0.0, 0.2);
    return b;
}

// Brass steps down a semitone every 0.35 s. The last note joins 55 and 58 to form a diminished
// chord, which leaves the ending unresolved.
Buffer DefeatSting(Rng& r) {
    Buffer b = Tune(r, Voice::BRASS, {{0, 64, 0.3}, {0.35, 63, 0.3}, {0.7, 62, 0.3}, {1.05, 61, 0.9}});
    Mix(b, Tune(r, Voice::BRASS, {{1.05, 55, 0.9}, {1.05, 58, 0.9}}), 0, 0.6);
    Buffer drum = Osc(1.0, Wave::SINE, Glide(90, 35, 0.3));
    Decay(drum, 0.3);
    Mix(b, drum, 1.05, 0.7);
    return b;
}

Buffer Revive(Rng& r) {
    Buffer b = Osc(1.0, Wave::SINE, Glide(300, 1200, 0.8));
    // Starts and ends at one and a half times the first sine's pitch, so the two glide up a fifth
    // apart.
    Mix(b, Osc(1.0, Wave::SINE, Glide(450, 1800, 0.8)), 0, 0.4);
    Adsr(b, 0.2, 0.3, 0.6, 0.3);
    // Mixed in after the envelope, so the chimes keep their own attack and release.
    Mix(b, Tune(r, Voice::CHIME, Run({84, 88, 91, 96}, 0.12, 0.2, 0.5)), 0.3, 0.8);
    return b;
}

// ================================================================== alarms and loops

Buffer MilitaryAlarm(Rng& r) {
    // Two blasts of a klaxon.
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        Buffer blast = Osc(0.6, Wave::SAW, Glide(220, 420, 0.35));
        // Slightly sharp of the saw, 224 against 220 Hz, which makes the two beat harshly like a
        // horn.
        Mix(blast, Osc(0.6, Wave::SQUARE, Glide(224, 428, 0.35)), 0, 0.6);
        LowPass(blast, 2500, 1.5);
        Adsr(blast, 0.02, 0.1, 0.85, 0.08);
        // Blasts of 0.6 s start 0.75 s apart, leaving 0.15 s of quiet between them.
        Mix(b, blast, i * 0.75, 1.0);
    }
    Drive(b, 2.0);
    (void)r;
    return b;
}

// The pitch swings from 420 up to 980 Hz and back every 1.2 s, with a square an octave below. The
// 2.4 s hold two whole sweeps, so it starts and ends at the low point.
Buffer BossSiren(Rng& r) {
    Buffer b = Osc(2.4, Wave::TRIANGLE, [](double t) { return 700.0 - 280.0 * Cos(TWO_PI * t / 1.2); });
    Mix(b, Osc(2.4, Wave::SQUARE, [](double t) { return 350.0 - 140.0 * Cos(TWO_PI * t / 1.2); }), 0, 0.25);
    LowPass(b, 3000);
    FadeIn(b, 0.05);
    FadeOut(b, 0.2);
    (void)r;
    return b;
}

Buffer LowHealthLoop(Rng& r) {
    // Heartbeat and a thin warning beep; one beat a second.
    Buffer b = Silence(1.0);
    // The second, softer beat follows 0.22 s behind the first. MixWrap keeps the buffer at exactly
    // one second, which is what sets the pulse.
    for (double at : {0.0, 0.22}) {
        Buffer beat = Osc(0.2, Wave::SINE, Glide(90, 45, 0.08));
        Decay(beat, 0.05, 0.004);
        MixWrap(b, beat, Samples(at), at == 0.0 ? 1.0 : 0.7);
    }
    Buffer beep = Osc(0.12, Wave::SQUARE, 880);
    LowPass(beep, 3000);
    Adsr(beep, 0.005, 0.02, 0.7, 0.03);
    // Halfway through the second, clear of both heartbeats.
    MixWrap(b, beep, Samples(0.5), 0.25);
    (void)r;
    return b;
}

Buffer HelicopterLoop(Rng& r) {
    // 25 blade slaps in 2 s; the whine's pitch fits the loop exactly.
    const double length = 2.0;
    Buffer b = Silence(length);
    for (int i = 0; i < 25; ++i) {
        Buffer slap = Noise(0.09, r);
        LowPass(slap, 700, 1.0);
        Decay(slap, 0.025, 0.003);
        Buffer low = Osc(0.09, Wave::SINE, 62.5);
        Decay(low, 0.03, 0.003);
        Mix(slap, low, 0, 0.8);
        // A slap starts every 0.08 s but lasts 0.09 s; the last one, at 1.92 s, spills 10 ms over
        // the end and wraps to the start.
        MixWrap(b, slap, Samples(i * length / 25), 1.0);
    }
    Buffer whine = Osc(length, Wave::SINE, 1150);
    Mix(whine, Osc(length, Wave::SINE, 2300), 0, 0.3);
    // Kept very quiet, so the whine is felt behind the blades rather than heard as a tone.
    MixWrap(b, whine, 0, 0.06);
    return b;
}

Buffer TankTreadLoop(Rng& r) {
    const double length = 2.0, overlap = 0.2;
    // In 2 s the 45 Hz saw makes 90 whole cycles, the 90 Hz square 180 and the 15 Hz tremolo 30,
    // so the engine meets itself at the seam.
    Buffer engine = Osc(length + overlap, Wave::SAW, 45.0);
    Mix(engine, Osc(length + overlap, Wave::SQUARE, 90.0), 0, 0.4);
    LowPass(engine, 320);
    Tremolo(engine, 15.0, 0.3);
    Buffer rumble = Noise(length + overlap, r);
    LowPass(rumble, 150);
    Mix(engine, rumble, 0, 0.8);
    Buffer looped = MakeLoop(engine, overlap);
    // Track links clanking, 12 per loop.
    for (int i = 0; i < 12; ++i) {
        Buffer clank = MetalRing(0.08, r.Range(500, 700), 0.02);
        Mix(clank, Click(r, 1200, 0.004, 0), 0, 0.5);
        // Clanks go in after the loop is joined, so none is blended across the seam, and MixWrap
        // keeps the length unchanged. The jitter of up to 15 ms keeps them from sounding
        // mechanical.
        MixWrap(looped, clank, Samples(i * length / 12 + r.Range(0, 0.015)), 0.35);
    }
    return looped;
}

Buffer PlaneMoveLoop(Rng& r) {
    // Propeller drone: 75 Hz with 20 Hz beats, whole cycles in 2 s.
    const double length = 2.0, overlap = 0.25;
    Buffer b = Osc(length + overlap, Wave::SAW, 75.0);
    // Half a hertz above twice 75, so it drifts against the saw's overtone once per 2 s loop and
    // still makes a whole 301 cycles.
    Mix(b, Osc(length + overlap, Wave::SAW, 150.5), 0, 0.4);
    LowPass(b, 700);
    Tremolo(b, 20.0, 0.45);
    Buffer air = Noise(length + overlap, r);
    BandPass(air, 900, 0.7);
    Mix(b, air, 0, 0.4);
    return MakeLoop(b, overlap);
}

// Band and whine fall in pitch throughout, as from a passing aircraft, over a steady low roar.
Buffer JetFlyby(Rng& r) {
    const double length = 3.0;
    Buffer b = Noise(length, r);
    BandPass(b, Glide(3500, 700, length), 0.6);
    Buffer whine = Osc(length, Wave::SAW, Glide(2600, 1300, length));
    LowPass(whine, 4000);
    Mix(b, whine, 0, 0.15);
    Buffer roar = Noise(length, r);
    LowPass(roar, 300);
    Mix(b, roar, 0, 1.0);
    Shape(b, [](double t) {
        // A bell curve centred at 1.2 s: about 5 % at the start, full at 1.2 s, almost nothing at
        // 3 s. The slower far side makes the jet fade into the distance.
        double x = (t - 1.2) / 0.7;
        return Exp(-x * x);
    });
    return b;
}

// Motor and sliding noise run together with their own envelopes.
Buffer DoorOpen(Rng& r) {
    Buffer motor = Osc(1.1, Wave::SAW, Glide(100, 140, 0.9));
    LowPass(motor, 700);
    Adsr(motor, 0.08, 0.1, 0.8, 0.15);
    Buffer slide = Noise(1.1, r);
    BandPass(slide, 1300, 0.9);
    Adsr(slide, 0.1, 0.1, 0.6, 0.2);
    Mix(motor, slide, 0, 0.6);
    Buffer clunk = Osc(0.2, Wave::SINE, Glide(140, 60, 0.05));
    Decay(clunk, 0.05);
    Mix(clunk, Click(r, 900, 0.01, 0.5), 0, 0.5);
    // Lands at 1.0 s, while the motor is releasing, and lengthens the sound to at least 1.2 s.
    Mix(motor, clunk, 1.0, 0.9);
    return motor;
}

Buffer DoorClose(Rng& r) {
    Buffer slide = Noise(0.75, r);
    BandPass(slide, Glide(1600, 900, 0.7), 0.9);
    Adsr(slide, 0.05, 0.1, 0.7, 0.1);
    Buffer thud = Osc(0.4, Wave::SINE, Glide(110, 40, 0.1));
    Decay(thud, 0.1, 0.001);
    Mix(thud, Click(r, 700, 0.015, 0.6), 0, 0.6);
    // The thud enters 0.1 s before the slide ends, so the door seems to stop on it.
    Mix(slide, thud, 0.65, 1.2);
    Drive(slide, 1.5);
    return slide;
}

// Noise whose filter closes over half a second, with rising bubbles scattered through the tail.
Buffer WaterSplash(Rng& r) {
    Buffer b = Noise(0.9, r);
    LowPass(b, Glide(5000, 500, 0.5), 0.9);
    Decay(b, 0.18, 0.004);
    for (int i = 0; i < 16; ++i) {
        // Both pitches are drawn in separate statements; drawn inside one call, their order would
        // be left to the compiler.
        double from = r.Range(350, 700);
        double to = r.Range(1000, 1800);
        Buffer bubble = Osc(0.04, Wave::SINE, Glide(from, to, 0.03));
        Decay(bubble, 0.012, 0.002);
        Mix(b, bubble, r.Range(0.05, 0.75), 0.35);
    }
    return b;
}

// ================================================================== voices and creatures

// The announcer rises in pitch, grit and echo as the combo grows.
SpeechParams Announcer(int level) {
    // Sets grit and echo only; the pitch is written into each caller's syllables. Drive goes from
    // 1.3 at level 0 to 2.7 at level 4. Echo starts at level 3 with 0.15 and grows by 0.1 a level.
    SpeechParams p;
    p.drive = 1.3 + level * 0.35;
    p.echo = level >= 3 ? 0.15 + 0.1 * (level - 3) : 0.0;
    return p;
}

// The plainest call, one falling syllable at level 0. The longer calls end on the same syllable,
// stretched and mostly higher.
Buffer ComboKill(Rng& r) {
    return Speak(r, {{"k", "i", "l", 150, 125, 0.3}}, Announcer(0));
}
Buffer ComboDouble(Rng& r) {
    return Speak(
        r,
        {{"d", "a>u", "", 130, 135, 0.16}, {"b", "uh", "l", 135, 128, 0.12}, {"k", "i", "l", 145, 120, 0.3}},
        Announcer(1));
}
Buffer ComboTriple(Rng& r) {
    return Speak(
        r,
        {{"tr", "i", "", 140, 145, 0.15}, {"p", "uh", "l", 145, 135, 0.12}, {"k", "i", "l", 155, 125, 0.32}},
        Announcer(2));
}
// The first combo call with echo, as level 3 is where Announcer turns it on.
Buffer ComboMulti(Rng& r) {
    return Speak(
        r,
        {{"m", "uh", "l", 145, 150, 0.15}, {"t", "i", "", 155, 160, 0.12}, {"k", "i", "l", 165, 130, 0.34}},
        Announcer(3));
}
// An empty onset starts straight on the vowel.
Buffer ComboUltra(Rng& r) {
    return Speak(
        r,
        {{"", "uh", "l", 150, 160, 0.16}, {"tr", "a", "", 165, 170, 0.14}, {"k", "i", "l", 175, 135, 0.36}},
        Announcer(4));
}
Buffer ComboRampage(Rng& r) {
    SpeechParams p = Announcer(5);
    // Replaces the 3.05 that level 5 gives; the echo of 0.35 is kept.
    p.drive = 3.5;
    return Speak(r, {{"r", "ae", "m", 110, 120, 0.2}, {"p", "e>i", "c", 125, 95, 0.38}}, p);
}

// Uses level 2 for its grit, drive 2.0 without echo, not because it belongs to a combo.
Buffer VoiceGo(Rng& r) {
    return Speak(r, {{"g", "o>u", "", 150, 110, 0.42}}, Announcer(2));
}
Buffer VoiceReady(Rng& r) {
    return Speak(r, {{"r", "e", "", 140, 145, 0.16}, {"d", "i", "", 150, 120, 0.3}}, Announcer(1));
}
Buffer VoiceMissionComplete(Rng& r) {
    return Speak(r,
                 {{"m", "i", "", 130, 135, 0.1},
                  {"h", "uh", "n", 135, 125, 0.13},
                  {"k", "uh", "m", 125, 130, 0.11},
                  {"pl", "i", "t", 140, 110, 0.3}},
                 Announcer(2));
}
Buffer VoiceVictory(Rng& r) {
    return Speak(
        r, {{"v", "i", "k", 130, 135, 0.12}, {"t", "o", "", 140, 145, 0.12}, {"r", "i", "", 155, 120, 0.34}},
        Announcer(3));
}
// Each syllable starts on the pitch where the previous one ended, so the voice sinks in one line
// from 110 to 75 Hz.
Buffer VoiceGameOver(Rng& r) {
    SpeechParams p = Announcer(3);
    // Softer than level 3's 2.35, while the echo of that level stays.
    p.drive = 2.0;
    return Speak(
        r, {{"g", "e>i", "m", 110, 100, 0.26}, {"", "o>u", "", 100, 95, 0.2}, {"v", "er", "", 95, 75, 0.4}},
        p);
}

// A lone vowel falling a full octave, with far more breath than the default 0.08.
Buffer SoldierDie(Rng& r) {
    SpeechParams p;
    p.drive = 2.0;
    p.breath = 0.3;
    return Speak(r, {{"", "uh>u", "", 180, 90, 0.35}}, p);
}

// Same build as the soldier's cry but higher and slightly longer, so the two can be told apart.
Buffer EnemyDie(Rng& r) {
    SpeechParams p;
    p.drive = 2.2;
    p.breath = 0.3;
    return Speak(r, {{"", "a>uh", "", 210, 110, 0.4}}, p);
}

Buffer BossRoar(Rng& r) {
    SpeechParams p;
    p.drive = 4.0;
    p.breath = 0.6;
    p.echo = 0.3;
    Buffer b = Speak(r, {{"r", "a>o", "", 70, 55, 1.1}}, p);
    // Outlasts the 1.1 s syllable, so the roar ends in a growl. The fast tremolo gives it the
    // rattle of a throat.
    Buffer growl = Noise(1.3, r);
    LowPass(growl, 400);
    Tremolo(growl, 28.0, 0.7);
    Adsr(growl, 0.1, 0.2, 0.8, 0.4);
    Mix(b, growl, 0, 0.5);
    return b;
}

Buffer BossLaugh(Rng& r) {
    SpeechParams p;
    p.drive = 2.0;
    p.echo = 0.25;
    std::vector<Syllable> ha;
    // Each laugh starts 12 Hz below the one before: 150, 138, 126, 114. Within each the pitch
    // drops a further 10 Hz.
    for (int i = 0; i < 4; ++i) ha.push_back({"h", "a", "", 150.0 - i * 12, 140.0 - i * 12, 0.13});
    p.gap = 0.06;
    return Speak(r, ha, p);
}

// ================================================================== music

Buffer MusicMenu(Rng& r) {
    Song s;
    s.bpm = 96;
    s.chords = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
    s.bass = "R . R O R . 5 O";
    s.arp = "0.1.2.1.3.2.1.2.";
    s.arpVoice = Voice::TRIANGLE;
    s.arpLevel = 0.1;
    s.lead =
        "e5 - - d5 c5 - b4 c5 | a4 - - - c5 - f5 - | g5 - e5 - c5 - e5 g5 | d5 - - - b4 - d5 - |"
        "e5 - a5 - g5 - e5 - | f5 - e5 - d5 - c5 - | b4 - d5 - g5 - f5 - | e5 - - - g#4 - b4 -";
    s.leadVoice = Voice::BRASS;
    s.leadLevel = 0.32;
    s.kick = "x.......x.......";
    s.snare = "....x.......x...";
    s.hat = "..o...o...o...o.";
    s.drumLevel = 0.45;
    s.reverb = 0.35;
    return RenderSong(r, s);
}

// Has no arpeggio, as an empty string skips that part. The G sharps in the melody match the third
// of the E major chord.
Buffer MusicDesert(Rng& r) {
    Song s;
    s.bpm = 116;
    s.chords = {"E", "F", "E", "Dm", "E", "F", "G", "E"};
    s.bass = "R . . R . . 5 .";
    s.bassWave = Wave::TRIANGLE;
    s.bassLevel = 0.6;
    s.padLevel = 0.12;
    s.padCutoff = 1100;
    s.lead =
        "e5 f5 g#5 - f5 e5 - . | f5 - e5 - d5 c5 d5 - | e5 - g#5 a5 b5 - a5 g#5 | a5 - f5 - d5 - - . |"
        "b4 c5 d5 - c5 b4 c5 - | a4 - c5 - f5 - e5 f5 | g5 - f5 e5 d5 - b4 - | e5 - - - g#4 - e4 -";
    s.leadVoice = Voice::PLUCK;
    s.leadLevel = 0.45;
    s.kick = "x..x..x...x..x..";
    s.snare = "....o.......o..x";
    s.shaker = "o.o.o.o.o.o.o.o.";
    s.tom = "..........x.....";
    s.drumLevel = 0.5;
    s.reverb = 0.3;
    return RenderSong(r, s);
}

Buffer MusicLab(Rng& r) {
    Song s;
    s.bpm = 128;
    s.chords = {"Cm", "Cm", "Ab", "Bb", "Cm", "Cm", "Fm", "G"};
    // Sixteen tokens, so the bass moves in sixteenths while the melody stays in eighths. The step
    // comes from the token count, so adding one token would squeeze the whole bar.
    s.bass = ". R . R . R . O . R . R . 5 . R";
    s.bassWave = Wave::SQUARE;
    s.bassCutoff = 450;
    s.bassLevel = 0.45;
    s.arp = "0123210302132031";
    s.arpVoice = Voice::SQUARE;
    s.arpLevel = 0.09;
    s.arpOctave = 5;
    s.padLevel = 0.1;
    s.padCutoff = 900;
    s.lead =
        "g5 - - - . . . . | eb5 - - - d5 - c5 - | . . . . . . . . | d5 - - - bb4 - . . |"
        "g5 - - - . . c6 - | bb5 - g5 - . . . . | ab5 - - - f5 - . . | g5 - - - b4 - d5 -";
    s.leadVoice = Voice::SINE;
    s.leadLevel = 0.3;
    s.kick = "x...x...x...x...";
    s.clap = "....x.......x...";
    s.hat = "..x...x...x...x.";
    s.openHat = "..............x.";
    s.drumLevel = 0.5;
    s.reverb = 0.25;
    return RenderSong(r, s);
}

// Toms, kick and shaker carry the rhythm, with no snare or hat. The sine bass gets a higher level
// than in the other tunes.
Buffer MusicJungle(Rng& r) {
    Song s;
    s.bpm = 110;
    s.chords = {"Dm", "C", "G", "Dm", "Dm", "F", "C", "Am"};
    s.bass = "R . . R . R . .";
    s.bassWave = Wave::SINE;
    s.bassCutoff = 400;
    s.bassLevel = 0.7;
    s.padLevel = 0.1;
    s.padCutoff = 800;
    s.lead =
        "d5 f5 a5 f5 g5 - a5 . | c6 - a5 g5 e5 - g5 . | d5 - g5 - b5 a5 g5 . | a5 - f5 d5 - . . . |"
        "d5 f5 a5 c6 d6 - c6 a5 | f5 - a5 - c6 - a5 - | g5 - e5 - c5 - e5 g5 | a5 - - - e5 - a4 -";
    s.leadVoice = Voice::MARIMBA;
    s.leadLevel = 0.5;
    s.tom = "x..x..x.x..x.x..";
    s.kick = "x.......x.......";
    s.shaker = "xoxoxoxoxoxoxoxo";
    s.drumLevel = 0.55;
    s.reverb = 0.3;
    return RenderSong(r, s);
}

Buffer MusicBoss(Rng& r) {
    Song s;
    s.bpm = 150;
    s.chords = {"Em", "Em", "C", "D", "Em", "Em", "C", "B"};
    // Sixteen steps to a 1.6 s bar: a note every 0.1 s, which drives the tune.
    s.bass = "R R R R R R O R R R R R 5 R O R";
    s.bassWave = Wave::SAW;
    s.bassCutoff = 500;
    s.bassLevel = 0.45;
    s.padLevel = 0.14;
    s.padCutoff = 1300;
    s.lead =
        "e5 - - - g5 - f#5 - | e5 - b4 - - - . . | c5 - e5 - g5 - a5 - | f#5 - - - d5 - . . |"
        "e5 - g5 - b5 - a5 g5 | f#5 - e5 - d5 - e5 - | c5 - e5 - g5 - c6 - | b5 - - - d#5 - f#5 -";
    s.leadVoice = Voice::BRASS;
    s.leadLevel = 0.35;
    s.kick = "x.x...x.x.x...x.";
    s.snare = "....x.......x...";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.drumLevel = 0.6;
    s.reverb = 0.2;
    return RenderSong(r, s);
}

// Bass wave and cutoff stay at the Song defaults, a saw at 600 Hz.
Buffer MusicSurvival(Rng& r) {
    Song s;
    s.bpm = 140;
    s.chords = {"Gm", "Eb", "Bb", "F", "Gm", "Eb", "Cm", "D"};
    s.bass = "R . R O R . R 5";
    s.bassLevel = 0.5;
    s.arp = "0.1.2.3.0.1.2.3.";
    s.arpVoice = Voice::SQUARE;
    s.arpLevel = 0.08;
    s.padLevel = 0.1;
    s.lead =
        "g5 - a5 bb5 - a5 g5 - | g5 - f5 eb5 - d5 eb5 - | f5 - d5 bb4 - d5 f5 - | a5 - - - f5 - - . |"
        "g5 - bb5 d6 - c6 bb5 - | a5 - g5 - bb5 - g5 - | eb5 - g5 - c6 - bb5 a5 | f#5 - - - a5 - d5 -";
    s.leadVoice = Voice::SQUARE;
    s.leadLevel = 0.25;
    s.kick = "x...x...x...x.x.";
    s.snare = "....x.......x...";
    s.hat = "xoxoxoxoxoxoxoxo";
    s.drumLevel = 0.55;
    s.reverb = 0.2;
    return RenderSong(r, s);
}

Buffer MusicWin(Rng& r) {
    Song s;
    s.bpm = 120;
    // Must agree with the four chords and the 32 melody steps below, as the default is 8 bars.
    s.bars = 4;
    s.chords = {"C", "F", "G", "C"};
    s.bass = "R . 5 . R . 5 .";
    s.bassWave = Wave::TRIANGLE;
    s.bassLevel = 0.5;
    s.lead = "c5 - e5 g5 - - c6 - | a5 - f5 - c6 - a5 - | b5 - g5 - d6 - b5 - | c6 - - - - - . .";
    s.leadVoice = Voice::BRASS;
    s.leadLevel = 0.4;
    s.arp = "0.1.2.3.2.1.2.3.";
    s.arpVoice = Voice::CHIME;
    s.arpLevel = 0.08;
    s.kick = "x.......x.......";
    s.snare = "....x.x.....x.xx";
    s.drumLevel = 0.45;
    s.reverb = 0.3;
    return RenderSong(r, s);
}

Buffer MusicLose(Rng& r) {
    Song s;
    s.bpm = 76;
    s.bars = 4;
    s.chords = {"Am", "Dm", "E", "Am"};
    // Each note is held for four steps, so the bass moves only twice a bar.
    s.bass = "R - - - 5 - - -";
    s.bassWave = Wave::SINE;
    s.bassLevel = 0.5;
    s.padLevel = 0.22;
    s.padCutoff = 900;
    s.lead = "e5 - - - d5 - c5 - | d5 - - - f5 - a4 - | b4 - - - g#4 - e4 - | a4 - - - - - - -";
    s.leadVoice = Voice::SINE;
    s.leadLevel = 0.35;
    s.kick = "x...............";
    s.drumLevel = 0.3;
    s.reverb = 0.45;
    return RenderSong(r, s);
}

// ================================================================== the table

constexpr Folder S = Folder::SOUNDS;
constexpr Folder M = Folder::MUSIC;

// Names the game plays (its sound constants) and the sounds its guns, units
// and screens use. Louder families are levelled lower so that, at the same
// volume setting, a click is not as loud as an explosion.
const SoundRecipe TABLE[] = {
    // guns
    {"sfx_gun_pistol", S, false, 0.85, "pistol shot", Pistol},
    {"sfx_gun_uzi", S, false, 0.8, "SMG shot (short, for fast fire)", Uzi},
    {"sfx_gun_rifle", S, false, 0.85, "assault rifle shot", Rifle},
    {"sfx_gun_machine_gun", S, false, 0.85, "heavy machine gun shot", MachineGun},
    {"sfx_gun_shotgun", S, false, 0.89, "shotgun blast and pump", Shotgun},
    {"sfx_gun_sniper", S, false, 0.89, "sniper crack, tail and bolt", Sniper},
    {"sfx_gun_spread", S, false, 0.85, "spread gun burst", Spread},
    {"sfx_gun_laser", S, false, 0.7, "laser zap", Laser},
    {"sfx_gun_tesla", S, false, 0.7, "tesla arc crackle", Tesla},
    {"sfx_gun_flame", S, true, 0.7, "flamethrower roar (loop)", FlameLoop},
    {"sfx_gun_rocket_launch", S, false, 0.85, "rocket launch whoosh", RocketLaunch},
    {"sfx_gun_kame_charge", S, false, 0.7, "energy charge rising", KameCharge},
    {"sfx_gun_kame_blast", S, false, 0.89, "energy blast", KameBlast},
    {"sfx_gun_fireball", S, false, 0.8, "fireball throw", Fireball},
    {"sfx_gun_split", S, false, 0.7, "split gun double zap", Split},
    {"sfx_plasma_shot", S, false, 0.75, "plasma bolt", Plasma},
    {"sfx_tank_cannon", S, false, 0.89, "tank cannon boom", TankCannon},
    {"sfx_torpedo_launch", S, false, 0.8, "torpedo launch, bubbles", TorpedoLaunch},
    {"sfx_cartouche", S, false, 0.5, "bullet shell clinking on the ground", ShellClink},
    {"sfx_throw_grenade", S, false, 0.7, "grenade pin and throw", Grenade},
    // explosions and impacts
    {"sfx_explosion_small", S, false, 0.85, "small explosion", ExplosionSmall},
    {"sfx_explosive", S, false, 0.89, "explosion", ExplosionMedium},
    {"sfx_explosion_large", S, false, 0.89, "large explosion", ExplosionLarge},
    {"sfx_impact_flesh", S, false, 0.7, "bullet into flesh", ImpactFlesh},
    {"sfx_impact_metal", S, false, 0.6, "bullet off metal", ImpactMetal},
    {"sfx_knife_slash", S, false, 0.7, "knife swing", KnifeSlash},
    {"sfx_melee_hit", S, false, 0.8, "melee blow", MeleeHit},
    {"sfx_critical_hit", S, false, 0.8, "critical hit punch and ring", CriticalHit},
    {"sfx_stone_break", S, false, 0.75, "stone breaking", StoneBreak},
    {"sfx_wood_break", S, false, 0.75, "wooden crate breaking", WoodBreak},
    {"sfx_ground_slam", S, false, 0.89, "boss ground slam", GroundSlam},
    // pick-ups and UI
    {"sfx_pickup_coin", S, false, 0.55, "coin pick-up", Coin},
    {"sfx_pickup_health", S, false, 0.6, "health pick-up", Health},
    {"sfx_pickup_gun", S, false, 0.65, "gun pick-up", GunPickup},
    {"sfx_pickup_gem", S, false, 0.55, "gem pick-up", Gem},
    {"sfx_ui_click", S, false, 0.5, "button click", UiClick},
    {"sfx_ui_back", S, false, 0.5, "back button", UiBack},
    {"sfx_purchase_success", S, false, 0.6, "purchase done", PurchaseSuccess},
    {"sfx_not_enough", S, false, 0.6, "not enough currency", NotEnough},
    {"sfx_text_typing", S, false, 0.4, "one typed letter", TextTyping},
    {"sfx_show_dialog", S, false, 0.6, "dialog opens", ShowDialog},
    {"sfx_equip_weapon", S, false, 0.65, "weapon equipped", EquipWeapon},
    {"sfx_switch_gun", S, false, 0.6, "gun switch", SwitchGun},
    // rewards and progression
    {"sfx_get_1_star", S, false, 0.6, "one star earned", Star1},
    {"sfx_get_2_star", S, false, 0.6, "two stars earned", Star2},
    {"sfx_get_3_star", S, false, 0.6, "three stars earned", Star3},
    {"sfx_get_reward", S, false, 0.6, "reward received", GetReward},
    {"sfx_upgrade_success", S, false, 0.65, "upgrade done", UpgradeSuccess},
    {"sfx_level_up", S, false, 0.65, "level up", LevelUp},
    {"sfx_rank_up", S, false, 0.7, "rank up", RankUp},
    {"sfx_show_daily_gift", S, false, 0.6, "daily gift shown", DailyGift},
    {"sfx_start_mission", S, false, 0.75, "mission start stab", StartMission},
    {"sfx_victory_jingle", S, false, 0.75, "victory jingle", VictoryJingle},
    {"sfx_defeat_sting", S, false, 0.75, "defeat sting", DefeatSting},
    {"sfx_revive", S, false, 0.65, "revive shimmer", Revive},
    // alarms
    {"sfx_military_alarm", S, false, 0.7, "base alarm klaxon", MilitaryAlarm},
    {"sfx_warning", S, false, 0.7, "boss warning siren", BossSiren},
    {"sfx_low_hp_alarm", S, true, 0.6, "low health heartbeat and beep (loop)", LowHealthLoop},
    // voices
    {"sfx_combo_kill", S, false, 0.8, "announcer: kill", ComboKill},
    {"sfx_combo_double_kill", S, false, 0.8, "announcer: double kill", ComboDouble},
    {"sfx_combo_triple_kill", S, false, 0.82, "announcer: triple kill", ComboTriple},
    {"sfx_combo_multi_kill", S, false, 0.84, "announcer: multi kill", ComboMulti},
    {"sfx_combo_ultra_kill", S, false, 0.86, "announcer: ultra kill", ComboUltra},
    {"sfx_combo_rampage", S, false, 0.89, "announcer: rampage", ComboRampage},
    {"sfx_voice_go", S, false, 0.8, "announcer: go", VoiceGo},
    {"sfx_voice_ready", S, false, 0.8, "announcer: ready", VoiceReady},
    {"sfx_voice_mission_complete", S, false, 0.8, "announcer: mission complete", VoiceMissionComplete},
    {"sfx_voice_victory", S, false, 0.8, "announcer: victory", VoiceVictory},
    {"sfx_voice_game_over", S, false, 0.8, "announcer: game over", VoiceGameOver},
    {"sfx_soldier_die", S, false, 0.7, "soldier death grunt", SoldierDie},
    {"sfx_enemy_die", S, false, 0.7, "enemy death cry", EnemyDie},
    {"sfx_boss_roar", S, false, 0.85, "boss roar", BossRoar},
    {"sfx_boss_laugh", S, false, 0.8, "boss laugh", BossLaugh},
    // vehicles and places
    {"sfx_helicopter_loop", S, true, 0.7, "helicopter rotor (loop)", HelicopterLoop},
    {"sfx_tank_tread_loop", S, true, 0.7, "tank engine and treads (loop)", TankTreadLoop},
    {"sfx_plane_move", S, true, 0.7, "propeller plane engine (loop)", PlaneMoveLoop},
    {"sfx_jet_flyby", S, false, 0.8, "jet flying past", JetFlyby},
    {"sfx_door_open", S, false, 0.7, "heavy door opening", DoorOpen},
    {"sfx_door_close", S, false, 0.7, "heavy door closing", DoorClose},
    {"sfx_trigger_water", S, false, 0.7, "splash into water", WaterSplash},
    // music
    {"music_menu", M, true, 0.8, "menu theme, A minor, 96 BPM", MusicMenu},
    {"music_map_1", M, true, 0.8, "desert, E Phrygian dominant, 116 BPM", MusicDesert},
    {"music_map_2", M, true, 0.8, "laboratory, C minor electro, 128 BPM", MusicLab},
    {"music_map_3", M, true, 0.8, "jungle, D Dorian marimba and toms, 110 BPM", MusicJungle},
    {"music_boss", M, true, 0.8, "boss fight, E minor, 150 BPM", MusicBoss},
    {"music_survival", M, true, 0.8, "survival, G minor, 140 BPM", MusicSurvival},
    {"music_win", M, true, 0.8, "win fanfare, C major", MusicWin},
    {"music_lose", M, true, 0.8, "lose, A minor, slow", MusicLose},
};

}  // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const SoundRecipe> SoundTable() {
    return TABLE;
}

Buffer RenderRecipe(const SoundRecipe& recipe) {
    // Seeding from the name gives the same samples on each run, whatever is rendered before.
    // Renaming a sound changes its noise.
    Rng rng(HashName(recipe.name));
    Buffer b = recipe.render(rng);
    // Drive and decaying sweeps leave a slow offset; take it out. A loop is
    // filtered as two copies and keeps the second, so its start carries on
    // from its end.
    if (recipe.loop) {
        // Loops get no fades, as those would leave a dip at every repeat. The filter settles
        // during the first copy, which is dropped.
        size_t n = b.size();
        Buffer twice = Concat({b, b});
        HighPass(twice, 25.0);
        b.assign(twice.begin() + static_cast<std::ptrdiff_t>(n), twice.end());
    } else {
        HighPass(b, 25.0);
        FadeIn(b, 0.001);
        FadeOut(b, 0.006);
    }
    // Comes last because the filter and fades change the peak.
    Normalize(b, recipe.peak);
    return b;
}

}  // namespace zivad::synth
