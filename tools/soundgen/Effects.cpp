// Sound effects, each built from a few layers: tones with pitch glides, filtered noise, bells,
// metallic partials and thumps. Each recipe seeds its noise from its own id.
#include "Effects.h"

#include <algorithm>
#include <utility>

namespace soundgen {

namespace {

// Builds a table from sound id to a function that synthesises that sound on demand. Small
// generators run a lambda over time through render; mix places their results on a timeline, scales
// the sum to a common peak and fades its end, and withRoom can add a reverb tail. buildEffects
// registers the recipes under their ids, some by name and some in loops over parameter tables.
// Generators that need randomness take the recipe's Rng by reference and advance it, so the order
// in which layers are built decides the noise each one gets. effectRecipes is the only way in from
// outside and builds the table once.
enum class Wave { Sine, Triangle, Square, Saw };

// Picks the waveform for one sample. The oscillator comes in by reference because its phase must
// carry over to the next sample, so call this once per sample and give each simultaneous tone its
// own Osc.
double wave(Osc& o, Wave w, double hz) {
    switch (w) {
        case Wave::Sine:
            return o.sine(hz);
        case Wave::Triangle:
            return o.triangle(hz);
        case Wave::Square:
            return o.square(hz);
        case Wave::Saw:
            return o.saw(hz);
    }
    // Reached only if w holds a value outside the enumerators; the switch returns for each named
    // one.
    return 0.0;
}

// A tone gliding from f0 to f1, low-passed at `cutoff`, with an attack/decay envelope.
Signal tone(double seconds, Wave w, double f0, double f1, double glideTau, double attack, double tau,
            double cutoff = 8000.0) {
    // Oscillator and filter live outside the lambda and are captured by reference, so their state
    // runs on from sample to sample. Declared inside it, they would restart at each sample and
    // give no tone. The other generators follow the same pattern.
    Osc o;
    Svf f;
    return render(seconds, [&](double t) {
        return f.lowpass(wave(o, w, glide(t, f0, f1, glideTau)), cutoff) * attackDecay(t, attack, tau);
    });
}

// Noise through a band-pass whose centre glides from hz0 to hz1.
Signal hiss(double seconds, Rng& rng, double hz0, double hz1, double glideTau, double q, double attack,
            double tau) {
    Svf f;
    return render(seconds, [&](double t) {
        return f.bandpass(rng.noise(), glide(t, hz0, hz1, glideTau), q) * attackDecay(t, attack, tau);
    });
}

// Low-passed noise, the body of explosions and crashes.
Signal rumble(double seconds, Rng& rng, double hz0, double hz1, double glideTau, double attack, double tau) {
    Svf f;
    return render(seconds, [&](double t) {
        return f.lowpass(rng.noise(), glide(t, hz0, hz1, glideTau), 0.9) * attackDecay(t, attack, tau);
    });
}

// A drum-like sine thump falling from f0 to f1.
Signal thump(double seconds, double f0, double f1, double glideTau, double tau) {
    Osc o;
    return render(seconds,
                  [&](double t) { return o.sine(glide(t, f0, f1, glideTau)) * attackDecay(t, 0.002, tau); });
}

// Two-operator FM bell.
Signal bell(double seconds, double hz, double ratio, double index, double tau) {
    // car carries the audible pitch and mod only bends its phase, so they need separate state.
    Osc car, mod;
    return render(seconds, [&](double t) {
        const double env = attackDecay(t, 0.002, tau);
        // The modulation dies away at 0.6 of tau, faster than the loudness, so the bell starts
        // bright and rings out closer to a plain sine. With tau 0.35 the modulation uses 0.21.
        const double m = mod.sine(hz * ratio) * index * decay(t, tau * 0.6);
        return std::sin(kTwoPi * car.step(hz) + m) * env;
    });
}

// Struck metal: inharmonic partials over a base frequency, with a noise tick.
Signal metal(double seconds, double hz, double tau, Rng& rng) {
    // Multiples of hz for the five partials, paired by index with kGain. A change in the number of
    // partials must also reach kGain, the Osc array and the loop bound.
    static constexpr double kRatio[] = {1.0, 2.76, 5.40, 8.93, 13.34};
    static constexpr double kGain[] = {1.0, 0.6, 0.4, 0.25, 0.15};
    // Each partial takes its own random draw, so two strikes from one Rng differ even at the same
    // pitch. Braced initialisers are evaluated left to right, which keeps the five draws in a
    // fixed order.
    Osc o[5] = {Osc(rng.uniform()), Osc(rng.uniform()), Osc(rng.uniform()), Osc(rng.uniform()),
                Osc(rng.uniform())};
    Svf tick;
    return render(seconds, [&](double t) {
        double v = 0.0;
        // Higher partials are quieter and die sooner: the last, k = 4, decays with tau / 3.4, so a
        // tau of 0.07 becomes about 0.02 there while the base partial keeps the full 0.07.
        for (int k = 0; k < 5; ++k)
            v += kGain[k] * o[k].sine(hz * kRatio[k]) * decay(t, tau / (1.0 + 0.6 * k));
        // The tick's decay of 0.004 does not depend on tau, so long and short strikes share the
        // same sharp onset.
        return 0.5 * v + 0.6 * tick.highpass(rng.noise(), 3000.0) * decay(t, 0.004);
    });
}

// Random clicks: sparks, crackle, debris.
Signal crackle(double seconds, Rng& rng, double perSecond, double hz, double tau) {
    Svf f;
    // Loudness of the current click. It survives between samples, and a new click overwrites it
    // instead of adding to it, so dense crackle cannot build up beyond 1.0.
    double level = 0.0;
    return render(seconds, [&](double t) {
        // Tests once per sample with probability perSecond / kRate, which averages perSecond
        // clicks a second at irregular times.
        if (rng.uniform() < perSecond / kRate) level = rng.range(0.4, 1.0);
        // Shrinks the click by half about every 138 samples, separately from the slower decay over
        // the whole sound.
        level *= 0.995;
        return f.bandpass(rng.noise() * level, hz, 1.5) * decay(t, tau);
    });
}

// One sound placed in a mix: start time in seconds and level. The defaults let recipes write
// {signal} for a layer at time 0 with full gain, or {signal, at} to set only the start. Field
// order matters, since the recipes fill it by position.
struct Layer {
    Signal signal;
    double at = 0.0;
    double gain = 1.0;
};

// Mixes layers, then normalises to a common peak.
Signal mix(std::vector<Layer> layers, double peak = 0.85) {
    // Starts empty, so the length of the result comes from the layers mixed in. As the sum is
    // normalised afterwards, gains count only relative to each other: 1.2 against 0.8 gives the
    // same balance as 0.6 against 0.4.
    Signal out;
    for (const auto& l : layers) mixInto(out, l.signal, l.at, l.gain);
    normalise(out, peak);
    // Fading comes last so that the sound ends at silence rather than with a click. A recipe that
    // returns a raw render has no such ending until it goes through mix.
    fadeOut(out, 0.01);
    return out;
}

// Puts a finished mix in a room. The reverb changes both length and level, so the tail is trimmed
// and the peak set again here even though mix already did so. The fade must follow the trim, or
// the cut would remove the faded end.
Signal withRoom(Signal s, double size, double wet) {
    Signal r = room(s, size, 0.4, wet);
    trimTail(r, 0.01, 0.02);
    normalise(r, 0.85);
    fadeOut(r, 0.08);
    return r;
}

// ---- interface -----------------------------------------------------------------------------

Signal click() {
    auto rng = Rng::forName("click");
    // The tone gives the click its pitch and the much shorter hiss its edge. The hiss starts and
    // ends at 4500, so its glide time of 1 has no effect.
    return mix({{tone(0.035, Wave::Sine, 2300, 1900, 0.01, 0.0005, 0.006)},
                {hiss(0.02, rng, 4500, 4500, 1, 2, 0.0003, 0.003), 0, 0.6}});
}

Signal noclick() {
    // Two low falling buzzes. The second starts at 160, the pitch the first heads for, and enters
    // at 0.1 s, leaving a gap of 20 ms after the first one's 0.08 s.
    auto a = tone(0.08, Wave::Square, 190, 160, 0.05, 0.003, 0.04, 1400);
    auto b = tone(0.11, Wave::Square, 160, 130, 0.05, 0.003, 0.05, 1200);
    return mix({{a}, {b, 0.1}});
}

// A rising major arpeggio in MIDI notes, 80 ms apart. Each bell lasts a second, so the notes ring
// together as a chord, and the last one, at 0.32 s, is the loudest.
Signal achiev() {
    std::vector<Layer> l;
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        l.push_back({bell(1.0, midiToHz(notes[i]), 3.5, 1.6, 0.35), 0.08 * i, i == 4 ? 1.0 : 0.7});
    return withRoom(mix(l), 0.5, 0.35);
}

// A sustained horn-like note from three saws: the pitch itself, a copy 0.4% sharp that beats
// slowly against it, and one an octave below. seconds must stay above 0.14, because the envelope
// receives seconds - 0.14; the shortest note used here, 0.16, passes 0.02.
Signal brass(double seconds, double hz, double attack = 0.04) {
    Osc a, b, c;
    Svf f;
    return render(seconds, [&](double t) {
        const double env = adsr(t, attack, 0.15, 0.7, 0.12, seconds - 0.14);
        const double v = a.saw(hz) + 0.6 * b.saw(hz * 1.004) + 0.4 * c.saw(hz * 0.5);
        // The envelope drives the filter as well as the level, so louder moments are also
        // brighter: the cutoff is 3100 Hz at full level and 2320 Hz at a level of 0.7.
        return f.lowpass(v, 500 + 2600 * env, 0.9) * env;
    });
}

// Two notes rising a fourth. The second enters at 0.3 s while the first runs to 0.35 s, so they
// join without a gap.
Signal waveHorn() {
    return withRoom(mix({{brass(0.35, midiToHz(55))}, {brass(0.85, midiToHz(60)), 0.3}}), 0.8, 0.4);
}

// A quick three-note run, then a held major chord at 0.4 s, just before the last run note ends at
// 0.42 s. Bells alternating between notes 84 and 91 sparkle over the chord.
Signal win() {
    std::vector<Layer> l;
    const double run[] = {60, 64, 67};
    for (int i = 0; i < 3; ++i) l.push_back({brass(0.16, midiToHz(run[i]), 0.02), 0.13 * i, 0.8});
    for (double n : {72.0, 67.0, 64.0, 48.0}) l.push_back({brass(1.6, midiToHz(n), 0.05), 0.4, 0.6});
    for (int i = 0; i < 4; ++i)
        l.push_back({bell(1.2, midiToHz(84 + (i % 2) * 7), 3.5, 1.2, 0.4), 0.45 + 0.18 * i, 0.3});
    return withRoom(mix(l), 0.9, 0.4);
}

// Four falling notes, sounded an octave below the numbers in fall: 55, 53, 51, 50. At 1.2 s they
// land on a low minor third, 48 with 51, together with a thump.
Signal fail() {
    std::vector<Layer> l;
    const double fall[] = {67, 65, 63, 62};
    for (int i = 0; i < 4; ++i) l.push_back({brass(0.36, midiToHz(fall[i] - 12), 0.06), 0.3 * i, 0.7});
    l.push_back({brass(1.1, midiToHz(48), 0.1), 1.2, 0.6});
    l.push_back({brass(1.1, midiToHz(51), 0.1), 1.2, 0.5});
    l.push_back({thump(1.0, 90, 45, 0.2, 0.4), 1.2, 0.5});
    return withRoom(mix(l), 0.6, 0.3);
}

// Two tones chained at b: the second starts at 0.09 s, exactly where the first ends, from the
// pitch the first was heading for. Up runs 620, 930, 1390; down runs 1300, 870, 580.
Signal speed(bool up) {
    const double a = up ? 620 : 1300, b = up ? 930 : 870, c = up ? 1390 : 580;
    return mix({{tone(0.09, Wave::Square, a, b, 0.03, 0.002, 0.05, 3000)},
                {tone(0.14, Wave::Square, b, c, 0.03, 0.002, 0.06, 3000), 0.09}});
}

// ---- battle --------------------------------------------------------------------------------

Signal building() {
    auto rng = Rng::forName("building");
    std::vector<Layer> l;
    const double hz[] = {420, 510, 460, 560, 480};
    // Five hammer blows 0.14 s apart, each a metal strike and a thump at the same moment. They
    // share one Rng, so the noise differs from blow to blow. The last falls at 0.56 s, leaving the
    // bell at 0.72 s to close the sound.
    for (int i = 0; i < 5; ++i) {
        l.push_back({metal(0.25, hz[i], 0.06, rng), 0.14 * i, 0.8});
        l.push_back({thump(0.1, 240, 120, 0.02, 0.03), 0.14 * i, 0.6});
    }
    l.push_back({bell(0.5, 1320, 2.0, 0.8, 0.15), 0.72, 0.5});
    return mix(l);
}

Signal upgrade() {
    auto rng = Rng::forName("upgrade");
    Osc o;
    Svf f;
    auto sweep = render(0.7, [&](double t) {
        // Rises exponentially, so the pitch climbs evenly to the ear: 180 Hz at the start, 360 at
        // 0.35 s and 720 at 0.7 s. The 0.7 here must match the render length for the sweep to
        // finish on time.
        const double hz = 180 * std::pow(4.0, t / 0.7);
        // The band-pass centre stays at three times the pitch, so the tone colour moves up with
        // the sweep.
        return f.bandpass(o.saw(hz), hz * 3, 3) * adsr(t, 0.05, 0.1, 0.8, 0.1, 0.6);
    });
    std::vector<Layer> l{{sweep, 0, 0.8}};
    for (int i = 0; i < 4; ++i)
        l.push_back({bell(0.4, midiToHz(84 + 3 * i), 3.0, 1.0, 0.12), 0.45 + 0.06 * i, 0.4});
    l.push_back({hiss(0.6, rng, 3000, 9000, 0.3, 3, 0.3, 0.2), 0.2, 0.2});
    return mix(l);
}

// A falling saw tone for the loss of the tower, with three rising bells at 0.18, 0.25 and 0.32 s
// on top of it.
Signal towerSell() {
    auto rng = Rng::forName("towerSell");
    std::vector<Layer> l{{tone(0.4, Wave::Saw, 700, 160, 0.15, 0.01, 0.15, 2200), 0, 0.6}};
    for (int i = 0; i < 3; ++i)
        l.push_back({bell(0.3, 2600 + 300 * i, 1.4, 0.7, 0.08), 0.18 + 0.07 * i, 0.5});
    l.push_back({metal(0.2, 900, 0.05, rng), 0.0, 0.4});
    return mix(l);
}

// size stretches the length and the decays, while brightness only raises the starting cutoff of
// the rumble. Size 0.9 lasts 1.04 s before the mix. The id seeds the noise, so two ids with equal
// settings still give different blasts.
Signal explosion(const std::string& id, double size, double brightness) {
    auto rng = Rng::forName(id);
    const double len = 0.5 + 0.6 * size;
    return mix({{rumble(len, rng, 2500 * brightness, 180, 0.12 * size, 0.003, 0.22 * size)},
                {thump(len, 110, 38, 0.06, 0.18 * size), 0, 1.1},
                {crackle(len, rng, 60, 3000, 0.25 * size), 0.02, 0.5}});
}

// Three metal ticks climbing from 1500 to 1900 Hz, then two steady beeps, the second higher. The
// beeps glide between equal pitches, so their glide time does not matter.
Signal mineSet() {
    auto rng = Rng::forName("mineSet");
    std::vector<Layer> l;
    for (int i = 0; i < 3; ++i) l.push_back({metal(0.08, 1500 + 200 * i, 0.02, rng), 0.06 * i, 0.6});
    l.push_back({tone(0.07, Wave::Square, 1400, 1400, 1, 0.002, 0.05, 4000), 0.25, 0.5});
    l.push_back({tone(0.09, Wave::Square, 1870, 1870, 1, 0.002, 0.06, 4000), 0.36, 0.5});
    return mix(l);
}

Signal animalDied() {
    Osc o, lfo;
    auto squeal = render(0.45, [&](double t) {
        // The slow oscillator shakes the falling pitch by up to 4% either way, 24 times a second,
        // which makes the squeal tremble.
        const double hz = glide(t, 950, 320, 0.18) * (1.0 + 0.04 * lfo.sine(24));
        return o.triangle(hz) * attackDecay(t, 0.01, 0.14);
    });
    return mix({{squeal}, {thump(0.25, 160, 70, 0.03, 0.06), 0.28, 0.7}});
}

Signal towerAura() {
    std::vector<Layer> l;
    for (double n : {69.0, 73.0, 76.0, 81.0}) {
        // Declared inside the loop so that each chord note starts with fresh oscillators.
        // Capturing them by reference works because render has finished with the lambda before the
        // loop body ends.
        Osc o, trem;
        const double hz = midiToHz(n);
        l.push_back({render(0.8,
                            [&, hz](double t) {
                                return o.sine(hz) * (0.75 + 0.25 * trem.sine(9)) *
                                       adsr(t, 0.18, 0.1, 0.8, 0.35, 0.45);
                            }),
                     0, 0.5});
    }
    l.push_back({bell(0.6, midiToHz(93), 3.5, 1.0, 0.2), 0.15, 0.3});
    return mix(l);
}

// One motor sound run in either direction. The Rng name matches the id under which each version is
// registered, so opening and closing get different noise.
Signal shutter(bool open) {
    auto rng = Rng::forName(open ? "towerOpen" : "towerClose");
    Osc o;
    Svf f;
    const double f0 = open ? 170 : 380, f1 = open ? 380 : 160;
    auto servo = render(0.36, [&](double t) {
        // A straight-line slide over the full 0.36 s. The clank and thump enter at 0.34 s, just as
        // the motor arrives.
        const double hz = f0 + (f1 - f0) * (t / 0.36);
        return f.bandpass(o.saw(hz), hz * 4, 2) * adsr(t, 0.02, 0.05, 0.8, 0.05, 0.3);
    });
    return mix({{servo, 0, 0.7},
                {metal(0.18, open ? 620 : 480, 0.05, rng), 0.34, 0.8},
                {thump(0.12, 200, 90, 0.02, 0.04), 0.34, 0.6}});
}

Signal coin(double hz, double tau) {
    return mix({{tone(tau * 4, Wave::Sine, hz, hz, 1, 0.001, tau)},
                {tone(tau * 4, Wave::Sine, hz * 1.5, hz * 1.5, 1, 0.001, tau * 0.8), 0, 0.6}});
}

// Two coins a fifth apart, the higher one 60 ms later and ringing longer.
Signal factCoin() {
    return mix({{coin(2637, 0.07)}, {coin(3951, 0.09), 0.06}});
}

Signal factCollect() {
    auto rng = Rng::forName("factCollect");
    std::vector<Layer> l{{hiss(0.25, rng, 1500, 6000, 0.1, 2, 0.02, 0.08), 0, 0.4}};
    const double hz[] = {1976, 2637, 3520};
    for (int i = 0; i < 3; ++i) l.push_back({coin(hz[i], 0.06), 0.05 + 0.06 * i, 0.8});
    return mix(l);
}

Signal rubyDrop() {
    std::vector<Layer> l;
    const double gain[] = {1.0, 0.55, 0.3};
    // Bounces that come closer together and weaker: the start times are 0, 0.105 and 0.18 s, so
    // the gaps shrink from 105 to 75 ms. The pitch stays the same.
    for (int i = 0; i < 3; ++i)
        l.push_back({bell(0.35, 1568, 2.0, 1.4, 0.09), 0.12 * i - 0.015 * i * i, gain[i]});
    return mix(l);
}

Signal rubyCollect() {
    std::vector<Layer> l;
    const double notes[] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i) l.push_back({bell(0.35, midiToHz(notes[i]), 2.0, 1.2, 0.1), 0.045 * i, 0.7});
    // The bells above draw no random numbers, so the Rng is needed only for this final shimmer.
    auto rng = Rng::forName("rubyCollect");
    l.push_back({hiss(0.5, rng, 8000, 10000, 0.2, 4, 0.05, 0.15), 0.1, 0.25});
    return withRoom(mix(l), 0.3, 0.25);
}

Signal goldDrop() {
    auto rng = Rng::forName("goldDrop");
    std::vector<Layer> l;
    const double gain[] = {1.0, 0.5, 0.25};
    // Falls at 0, 0.08 and 0.14 s, each bounce quieter and 150 Hz lower than the one before.
    for (int i = 0; i < 3; ++i)
        l.push_back({metal(0.2, 2200 - 150 * i, 0.05, rng), 0.09 * i - 0.01 * i * i, gain[i]});
    return mix(l);
}

Signal goldCollect() {
    auto rng = Rng::forName("goldCollect");
    return mix({{hiss(0.08, rng, 5000, 5000, 1, 1.5, 0.001, 0.02), 0, 0.5},
                {coin(1976, 0.08), 0.02},
                {coin(2637, 0.12), 0.1}});
}

// A one-second beam whose every part repeats a whole number of times per second, rendered to
// steady state, behind a lead-in of the beam's own last 8 ms so that playing on from 8 ms loops.
Signal ray() {
    constexpr size_t kBody = kRate;  // 1 s
    const size_t lead = samplesFor(0.008);
    auto rng = Rng::forName("ray");
    // One second of noise, drawn once and replayed with i % kBody below. Fresh noise for each
    // sample would differ between the end and the start of the loop and make the seam audible.
    std::vector<double> noise(kBody);
    for (double& n : noise) n = rng.noise();
    Osc a, b, c, lfo, lfo2;
    Svf f, nf;
    // Three passes over the same second. The first two let the filters settle, and only the third
    // is used; taking the first would keep the start-up transient, which the end of the loop does
    // not match.
    Signal warm(3 * kBody);
    for (size_t i = 0; i < warm.size(); ++i) {
        // The loop closes only because each oscillator rate here is a whole number of hertz: 8, 2,
        // 110, 221 and 880. A rate such as 110.5 would end the second half a cycle out of phase.
        const double wob = lfo.sine(8.0), sweep = lfo2.sine(2.0);
        const double v = a.saw(110.0) + 0.7 * b.saw(221.0) + 0.35 * c.sine(880.0);
        // The cutoff swings between 700 and 2100 Hz twice a second, while the level moves between
        // 0.6 and 1.0 eight times a second.
        const double body = f.lowpass(v, 1400 + 700 * sweep, 3.0) * (0.8 + 0.2 * wob);
        warm[i] = static_cast<float>(body + 0.25 * nf.bandpass(noise[i % kBody], 3000, 2.0));
    }
    Signal out(lead + kBody);
    // Copies the last samples of the third pass, ramped up from zero. They lead straight into the
    // body's first sample because the signal repeats each second, and the ramp keeps the very
    // start from clicking.
    for (size_t i = 0; i < lead; ++i)
        out[i] = warm[2 * kBody + kBody - lead + i] * static_cast<float>(static_cast<double>(i) / lead);
    for (size_t i = 0; i < kBody; ++i) out[lead + i] = warm[2 * kBody + i];
    // Normalised directly instead of through mix, whose closing fade would put a dip at the loop
    // point.
    normalise(out, 0.8);
    return out;
}

// Three layers struck at the same instant: a thump for weight, a short hiss for the impact and a
// long metal ring.
Signal gateHit() {
    auto rng = Rng::forName("gateHit");
    return mix({{thump(0.5, 130, 50, 0.04, 0.12), 0, 1.0},
                {hiss(0.3, rng, 600, 300, 0.1, 1.2, 0.001, 0.06), 0, 0.7},
                {metal(0.5, 180, 0.15, rng), 0, 0.5}});
}

Signal gateCrash() {
    auto rng = Rng::forName("gateCrash");
    std::vector<Layer> l{{rumble(1.6, rng, 3500, 200, 0.3, 0.005, 0.45), 0, 1.0},
                         {thump(1.0, 100, 35, 0.1, 0.3), 0, 1.0}};
    // Braces are evaluated left to right, so each piece draws its pitch, its metal noise, its
    // start and its gain in that order. One more draw here would change the pieces that follow and
    // the crackle after them.
    for (int i = 0; i < 7; ++i)
        l.push_back({metal(0.4, rng.range(200, 900), 0.1, rng), rng.range(0.05, 0.9), rng.range(0.3, 0.6)});
    l.push_back({crackle(1.4, rng, 40, 2500, 0.5), 0.1, 0.5});
    return withRoom(mix(l), 0.7, 0.3);
}

// One stone impact whose thump is tied to the pitch: at 950 Hz it falls from 237.5 to 95 Hz. It
// uses the caller's Rng, so repeated knocks in one recipe are not copies of each other.
Signal rockKnock(Rng& rng, double hz) {
    return mix({{hiss(0.25, rng, hz, hz * 0.8, 0.1, 3, 0.001, 0.05)},
                {thump(0.2, hz * 0.25, hz * 0.1, 0.02, 0.05), 0, 0.8}});
}

Signal rockHit() {
    auto rng = Rng::forName("rockHit");
    return rockKnock(rng, 950);
}

Signal rockCrash() {
    auto rng = Rng::forName("rockCrash");
    std::vector<Layer> l{{rumble(1.0, rng, 900, 120, 0.25, 0.01, 0.3), 0, 0.9}};
    // Nine knocks of random pitch and level scattered over the first 0.55 s, on top of a rumble
    // that lasts the full second.
    for (int i = 0; i < 9; ++i)
        l.push_back({rockKnock(rng, rng.range(500, 1500)), rng.range(0.0, 0.55), rng.range(0.3, 0.8)});
    return mix(l);
}

// ---- tower shots ---------------------------------------------------------------------------

Signal gunShot(const std::string& id, double pitch) {
    auto rng = Rng::forName(id);
    Svf hp;
    auto crack =
        render(0.15, [&](double t) { return hp.highpass(rng.noise(), 1200 * pitch) * decay(t, 0.018); });
    return mix({{crack},
                {thump(0.15, 190 * pitch, 60 * pitch, 0.02, 0.035), 0, 0.9},
                {metal(0.06, 2500 * pitch, 0.01, rng), 0, 0.3}});
}

Signal zap(double f0, double f1, double q, double seconds) {
    Osc o, s;
    Svf f;
    return render(seconds, [&](double t) {
        const double hz = glide(t, f0, f1, seconds * 0.2);
        return (f.bandpass(o.saw(hz), hz * 2.0, q) + 0.4 * s.sine(hz)) * attackDecay(t, 0.004, seconds * 0.3);
    });
}

Signal freezeBlast() {
    auto rng = Rng::forName("t02s");
    std::vector<Layer> l{{hiss(0.6, rng, 7000, 4500, 0.3, 4, 0.03, 0.18), 0, 0.8}};
    // Random bell pitches at fixed 50 ms steps. The hiss above has already advanced the Rng, so
    // changing its length also changes these pitches.
    for (int i = 0; i < 4; ++i)
        l.push_back({bell(0.4, rng.range(3000, 5200), 1.41, 1.5, 0.1), 0.02 + 0.05 * i, 0.35});
    return mix(l);
}

Signal cannon() {
    auto rng = Rng::forName("t04s");
    return mix({{thump(0.7, 95, 34, 0.05, 0.14), 0, 1.2},
                {rumble(0.6, rng, 1800, 250, 0.05, 0.002, 0.12), 0, 0.8},
                {crackle(0.3, rng, 80, 2500, 0.08), 0, 0.3}});
}

Signal rocketLaunch() {
    auto rng = Rng::forName("t05s");
    Svf f;
    // The filter centre climbs steadily from 400 to 2800 Hz, which gives the launch its rising
    // rush.
    auto whoosh = render(0.7, [&](double t) {
        return f.bandpass(rng.noise(), 400 + 2400 * (t / 0.7), 1.6) * adsr(t, 0.06, 0.2, 0.6, 0.3, 0.35);
    });
    return mix(
        {{whoosh}, {crackle(0.5, rng, 150, 4000, 0.2), 0, 0.4}, {thump(0.2, 150, 60, 0.03, 0.05), 0, 0.6}});
}

Signal lightning() {
    auto rng = Rng::forName("t07s");
    Svf hp;
    double level = 0.0;
    auto crack = render(0.35, [&](double t) {
        // The same click method as crackle, but with about 900 clicks a second, a faster 0.99 fade
        // and a high-pass, so the clicks merge into a tearing sound.
        if (rng.uniform() < 900.0 / kRate) level = rng.range(0.5, 1.0);
        level *= 0.99;
        return hp.highpass(rng.noise() * level, 2000) * decay(t, 0.1);
    });
    Osc buzz;
    Svf bf;
    // A low electric buzz under the crack, filtered at 900 Hz to keep it from competing with the
    // noise.
    auto hum = render(0.3, [&](double t) { return bf.lowpass(buzz.saw(60), 900) * decay(t, 0.08); });
    return mix({{crack}, {hum, 0, 0.6}, {rumble(0.55, rng, 400, 120, 0.2, 0.03, 0.15), 0.05, 0.6}});
}

// A falling pulse tone whose glide and decay scale with seconds: 0.22 s gives 0.055 and 0.077. It
// returns the raw render, so its callers pass it through mix to set the level and fade the end.
Signal laser(double f0, double f1, double seconds) {
    Osc o;
    Svf f;
    return render(seconds, [&](double t) {
        return f.lowpass(o.square(glide(t, f0, f1, seconds * 0.25), 0.3), 5000) *
               attackDecay(t, 0.002, seconds * 0.35);
    });
}

Signal crystalBeam() {
    Osc o;
    // A sine rising in a straight line from 1200 to 3000 Hz, set quietly behind the bell.
    auto shimmer = render(
        0.45, [&](double t) { return o.sine(1200 + 1800 * t / 0.45) * adsr(t, 0.05, 0.1, 0.6, 0.2, 0.25); });
    return mix({{bell(0.45, 1760, 1.41, 2.0, 0.12)}, {shimmer, 0.02, 0.4}});
}

// ---- machines ------------------------------------------------------------------------------

enum class Attack { Shot, Laser, Claw, Burst, Flame, Cannon, Stomp, Saw, Zap, BossCannon, BossLaser };

// Builds the attack for one machine. pitch scales most layers but leaves some frequencies fixed,
// such as the end of the claw's thump, so raising it does not simply transpose the sound. The boss
// kinds also get a room.
Signal machineAttack(const std::string& id, Attack kind, double pitch) {
    auto rng = Rng::forName(id);
    switch (kind) {
        case Attack::Shot:
            return gunShot(id, pitch);
        case Attack::Laser:
            // A single layer still goes through mix for the common peak and the end fade.
            return mix({{laser(1900 * pitch, 420 * pitch, 0.22)}});
        case Attack::Claw:
            return mix({{metal(0.25, 700 * pitch, 0.07, rng)},
                        {metal(0.25, 940 * pitch, 0.06, rng), 0.07, 0.8},
                        {thump(0.1, 220 * pitch, 100, 0.02, 0.03), 0, 0.6}});
        case Attack::Burst: {
            std::vector<Layer> l;
            // The index added to the id gives each shot its own noise. Each is 4% of the base
            // pitch lower than the last, so 0.8 gives 0.8, 0.768 and 0.736. They start 80 ms apart
            // and overlap, since a shot lasts 0.15 s.
            for (int i = 0; i < 3; ++i)
                l.push_back({gunShot(id + std::to_string(i), pitch * (1.0 - 0.04 * i)), 0.08 * i, 1.0});
            return mix(l);
        }
        case Attack::Flame:
            return mix({{rumble(0.5, rng, 2200 * pitch, 900, 0.2, 0.03, 0.18)},
                        {crackle(0.5, rng, 200, 3500, 0.2), 0, 0.5}});
        case Attack::Cannon:
            return mix({{thump(0.45, 140 * pitch, 50, 0.04, 0.1), 0, 1.1},
                        {rumble(0.4, rng, 2400, 300, 0.05, 0.002, 0.08), 0, 0.7}});
        case Attack::Stomp:
            return mix({{thump(0.5, 80 * pitch, 30, 0.06, 0.15), 0, 1.2},
                        {metal(0.4, 160 * pitch, 0.12, rng), 0, 0.6},
                        {rockKnock(rng, 700), 0.02, 0.5}});
        case Attack::Saw: {
            Osc o, w;
            Svf f;
            // A rising motor pitch that wobbles by 5% thirty times a second through a fixed band
            // at 1800 Hz, so the teeth of the saw seem to bite.
            auto buzz = render(0.4, [&](double t) {
                return f.bandpass(o.saw(glide(t, 90 * pitch, 140 * pitch, 0.1) * (1 + 0.05 * w.sine(30))),
                                  1800, 2) *
                       adsr(t, 0.02, 0.05, 0.8, 0.1, 0.28);
            });
            return mix({{buzz}, {metal(0.2, 1400, 0.04, rng), 0.05, 0.4}});
        }
        case Attack::Zap:
            return mix(
                {{zap(2400 * pitch, 600 * pitch, 6, 0.3)}, {crackle(0.25, rng, 300, 5000, 0.08), 0, 0.5}});
        case Attack::BossCannon:
            return withRoom(mix({{thump(0.9, 85 * pitch, 28, 0.08, 0.25), 0, 1.2},
                                 {rumble(0.9, rng, 1600, 150, 0.1, 0.003, 0.22), 0, 0.9},
                                 {metal(0.6, 120, 0.2, rng), 0, 0.4}}),
                            0.6, 0.3);
        case Attack::BossLaser:
            return withRoom(mix({{laser(1200 * pitch, 160 * pitch, 0.6)},
                                 {zap(900 * pitch, 200 * pitch, 3, 0.6), 0, 0.6},
                                 {thump(0.4, 120, 40, 0.05, 0.1), 0, 0.6}}),
                            0.5, 0.3);
    }
    return {};
}

// A machine falling apart: struck metal at its size, sparks and a thump. Variants differ in seed
// and pitch.
Signal machineDeath(const std::string& id, double size, int variant) {
    auto rng = Rng::forName(id);
    // Bigger machines sound lower and each variant 9% higher than the first: size 0.5 with variant
    // 2 gives 2 * 1.09 = 2.18. size must not be zero.
    const double pitch = (1.0 / size) * (1.0 + 0.09 * (variant - 1));
    const double len = 0.45 + 0.35 * size;
    std::vector<Layer> l{{rumble(len, rng, 2600 * pitch, 300, 0.1, 0.002, 0.12 * size), 0, 0.8},
                         {thump(len, 130 * pitch, 45, 0.04, 0.1 * size), 0, 0.9},
                         {crackle(len, rng, 90, 4500, 0.2 * size), 0.03, 0.5}};
    // Variants 1, 2 and 3 throw off 3, 4 and 5 pieces.
    const int pieces = 2 + variant;
    for (int i = 0; i < pieces; ++i)
        l.push_back({metal(0.3, rng.range(380, 900) * pitch, 0.07, rng), rng.range(0.0, 0.25 * size),
                     rng.range(0.35, 0.7)});
    return mix(l);
}

Signal bigMachineDeath(const std::string& id, double size) {
    auto rng = Rng::forName(id);
    // The suffixes give the two blasts separate noise from each other and from the debris, which
    // is seeded by the bare id.
    std::vector<Layer> l{{explosion(id + "/boom", size, 1.0)}};
    for (int i = 0; i < 6; ++i)
        l.push_back({metal(0.5, rng.range(150, 600), 0.15, rng), rng.range(0.1, 0.3 + 0.5 * size), 0.4});
    // A smaller, brighter blast follows while the first still sounds: at size 1.2 it starts at 0.3
    // s with size 0.72.
    l.push_back({explosion(id + "/second", size * 0.6, 1.4), 0.25 * size, 0.6});
    return withRoom(mix(l), 0.8, 0.3);
}

Signal shieldBreak() {
    auto rng = Rng::forName("m07b");
    std::vector<Layer> l;
    for (int i = 0; i < 5; ++i)
        l.push_back({bell(0.5, rng.range(1800, 3600), 1.7, 2.0, 0.12), rng.range(0.0, 0.08), 0.5});
    Osc o, lfo;
    auto boing = render(0.5, [&](double t) {
        // The wobble depth starts at 15% of 220 Hz and fades, so the pitch shakes like a sprung
        // plate and then settles.
        return o.sine(220 * (1 + 0.15 * lfo.sine(12) * decay(t, 0.2))) * decay(t, 0.15);
    });
    l.push_back({boing, 0.05, 0.7});
    l.push_back({metal(0.3, 500, 0.08, rng), 0, 0.6});
    return mix(l);
}

// ---- spirits -------------------------------------------------------------------------------

enum class Spell { Whoosh, Hiss, Shriek, Spit, Moan, Chime, Howl };

// Noise shaped by two vowel-like resonances gliding together.
Signal voice(Rng& rng, double seconds, double f1a, double f1b, double f2a, double f2b, double attack,
             double tau) {
    Svf a, b;
    return render(seconds, [&](double t) {
        // Drawn once and fed to both filters, so the two resonances shape the same breath. Calling
        // noise twice would also use up two draws per sample and change what later layers get.
        const double x = rng.noise();
        // Runs from 0 to 1 over the sound and moves both resonances in a straight line from their
        // a to their b frequency.
        const double k = t / seconds;
        return (a.bandpass(x, f1a + (f1b - f1a) * k, 8) + 0.7 * b.bandpass(x, f2a + (f2b - f2a) * k, 10)) *
               attackDecay(t, attack, tau);
    });
}

// depth is a fraction of the pitch: 0.05 at 1500 Hz sways by 75 Hz either way. The glide time is
// half the length, so the slide goes on through the sound instead of finishing early.
Signal wail(double seconds, double f0, double f1, double vibratoHz, double depth, double attack, double tau) {
    Osc o, v;
    return render(seconds, [&](double t) {
        const double hz = glide(t, f0, f1, seconds * 0.5) * (1.0 + depth * v.sine(vibratoHz));
        return (o.triangle(hz)) * attackDecay(t, attack, tau);
    });
}

// Builds the attack for one spirit. The Rng is seeded by id and not by kind, so two spirits
// sharing a kind would still differ in noise.
Signal spiritAttack(const std::string& id, Spell kind, double pitch) {
    auto rng = Rng::forName(id);
    switch (kind) {
        case Spell::Whoosh:
            return mix({{hiss(0.45, rng, 300 * pitch, 2500 * pitch, 0.15, 2.5, 0.08, 0.12)}});
        case Spell::Hiss:
            return mix(
                {{voice(rng, 0.4, 3000 * pitch, 2500 * pitch, 6000 * pitch, 5000 * pitch, 0.03, 0.15)}});
        case Spell::Shriek:
            return mix({{wail(0.4, 1500 * pitch, 1100 * pitch, 11, 0.05, 0.02, 0.12)},
                        {hiss(0.3, rng, 4000, 3000, 0.1, 3, 0.01, 0.08), 0, 0.4}});
        case Spell::Spit:
            return mix({{tone(0.2, Wave::Triangle, 900 * pitch, 250 * pitch, 0.03, 0.002, 0.05)},
                        {hiss(0.15, rng, 2500, 1200, 0.04, 1.5, 0.001, 0.03), 0, 0.8}});
        case Spell::Moan:
            return mix({{voice(rng, 0.6, 500 * pitch, 350 * pitch, 900 * pitch, 700 * pitch, 0.1, 0.25)},
                        {wail(0.6, 220 * pitch, 180 * pitch, 5, 0.03, 0.1, 0.25), 0, 0.4}});
        case Spell::Chime: {
            std::vector<Layer> l;
            // Three bells at 1, 1.26 and 1.52 times the base, 40 ms apart; at pitch 1 that is
            // 1200, 1512 and 1824 Hz.
            for (int i = 0; i < 3; ++i)
                l.push_back({bell(0.4, 1200 * pitch * (1 + 0.26 * i), 2.4, 2.5, 0.1), 0.04 * i, 0.6});
            l.push_back({hiss(0.4, rng, 800, 5000, 0.1, 2, 0.02, 0.12), 0, 0.4});
            return mix(l);
        }
        case Spell::Howl:
            return withRoom(
                mix({{wail(0.8, 300 * pitch, 520 * pitch, 6, 0.04, 0.15, 0.3)},
                     {voice(rng, 0.8, 600 * pitch, 800 * pitch, 1200 * pitch, 1500 * pitch, 0.15, 0.3), 0,
                      0.7}}),
                0.6, 0.35);
    }
    return {};
}

// A spirit fading away: a falling wail through a breathy vowel, with a glimmer at the end.
Signal spiritDeath(const std::string& id, double pitch, double vibratoHz, double breath, int variant) {
    auto rng = Rng::forName(id);
    // Variants rise by 10% of the base pitch each and, through len, last 0.1 s longer each, so
    // variant 3 is both the highest and the longest at 0.85 s.
    const double p = pitch * (1.0 + 0.1 * (variant - 1));
    const double len = 0.55 + 0.1 * variant;
    std::vector<Layer> l{
        {wail(len, 700 * p, 180 * p, vibratoHz, 0.035, 0.02, len * 0.4), 0, 0.8},
        {voice(rng, len, 900 * p, 400 * p, 2200 * p, 1300 * p, 0.01, len * 0.35), 0, breath}};
    for (int i = 0; i < 2 + variant; ++i)
        l.push_back({bell(0.3, rng.range(2500, 4500), 2.0, 1.0, 0.07), 0.15 + 0.05 * i, 0.2});
    return withRoom(mix(l), 0.4, 0.3);
}

Signal bigSpiritDeath() {
    auto rng = Rng::forName("s08d");
    std::vector<Layer> l{{wail(1.6, 500, 90, 4, 0.05, 0.05, 0.6), 0, 0.9},
                         {voice(rng, 1.6, 700, 250, 1600, 700, 0.05, 0.5), 0, 0.9},
                         {rumble(1.4, rng, 600, 80, 0.4, 0.05, 0.4), 0, 0.6}};
    for (int i = 0; i < 6; ++i)
        l.push_back({bell(0.5, rng.range(1500, 4000), 2.0, 1.5, 0.12), 0.3 + 0.12 * i, 0.25});
    return withRoom(mix(l), 0.9, 0.4);
}

// Pads to two digits to match the id format: 7 gives "07" and 13 gives "13".
std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Fills the table with callables only; no sound is rendered here. Assigning to a key that is
// already present silently replaces its recipe, so ids must stay unique. A recipe's seed string
// mostly repeats its key, and changing that string changes the noise.
std::map<std::string, Recipe> buildEffects() {
    std::map<std::string, Recipe> r;
    r["click"] = click;
    r["noclick"] = noclick;
    r["achiev"] = achiev;
    r["wave"] = waveHorn;
    r["win"] = win;
    r["fail"] = fail;
    r["speedUp"] = [] { return speed(true); };
    r["speedDown"] = [] { return speed(false); };

    r["building"] = building;
    r["upgrade"] = upgrade;
    r["towerSell"] = towerSell;
    r["exp"] = [] { return explosion("exp", 0.9, 1.0); };
    r["mineSet"] = mineSet;
    r["animalDied"] = animalDied;
    r["towerAura"] = towerAura;
    r["towerOpen"] = [] { return shutter(true); };
    r["towerClose"] = [] { return shutter(false); };
    r["factCoin"] = factCoin;
    r["factCollect"] = factCollect;
    r["rubyDrop"] = rubyDrop;
    r["rubyCollect"] = rubyCollect;
    r["goldDrop"] = goldDrop;
    r["goldCollect"] = goldCollect;
    r["ray"] = ray;
    r["gateHit"] = gateHit;
    r["gateCrash"] = gateCrash;
    r["rockHit"] = rockHit;
    r["rockCrash"] = rockCrash;

    r["t00s"] = [] { return gunShot("t00s", 1.0); };
    // zap returns a raw render, so mix is applied here for the level and the end fade.
    r["t01s"] = [] { return mix({{zap(1300, 320, 4, 0.35)}}); };
    r["t02s"] = freezeBlast;
    r["t04s"] = cannon;
    r["t05s"] = rocketLaunch;
    r["t05h"] = [] { return explosion("t05h", 0.5, 1.5); };
    // Two zaps a fifth apart, 950 to 240 Hz and 1425 to 360 Hz, gliding in parallel, with a thump
    // for weight.
    r["t06s"] = [] {
        return mix({{zap(950, 240, 3, 0.45)},
                    {zap(1425, 360, 3, 0.45), 0, 0.7},
                    {thump(0.3, 120, 50, 0.03, 0.08), 0, 0.6}});
    };
    r["t07s"] = lightning;
    r["t97s"] = [] { return mix({{laser(2400, 500, 0.25)}}); };
    r["t98s"] = crystalBeam;

    const std::pair<int, std::pair<Attack, double>> mechAttacks[] = {
        {1, {Attack::Shot, 1.1}},  {2, {Attack::Laser, 1.2}},       {3, {Attack::Claw, 1.0}},
        {4, {Attack::Burst, 0.8}}, {5, {Attack::Flame, 1.0}},       {6, {Attack::Cannon, 1.2}},
        {7, {Attack::Stomp, 1.0}}, {9, {Attack::Laser, 0.7}},       {10, {Attack::Saw, 1.0}},
        {11, {Attack::Zap, 1.0}},  {12, {Attack::BossCannon, 1.0}}, {13, {Attack::BossLaser, 1.0}},
    };
    for (const auto& [n, a] : mechAttacks) {
        const std::string id = "m" + two(n) + "a";
        // Copies the id and settings into the lambda, since the recipe outlives the loop. The
        // named captures also avoid capturing a structured binding directly, which C++17 does not
        // allow.
        r[id] = [id, kind = a.first, pitch = a.second] { return machineAttack(id, kind, pitch); };
    }
    r["m07b"] = shieldBreak;
    // Numbers 7, 12 and 13 are left out because they get bigMachineDeath below, one sound each
    // instead of three variants.
    const std::pair<int, double> mechSizes[] = {{1, 0.6}, {2, 0.7}, {3, 0.8}, {4, 0.9},  {5, 1.0},
                                                {6, 1.1}, {8, 0.5}, {9, 1.2}, {10, 1.3}, {11, 0.75}};
    for (const auto& [n, size] : mechSizes) {
        for (int v = 1; v <= 3; ++v) {
            // The first variant has no number: m01d, m01d2, m01d3. The full id is also the seed,
            // so variants differ in noise as well as in pitch.
            const std::string id = "m" + two(n) + "d" + (v == 1 ? "" : std::to_string(v));
            r[id] = [id, size = size, v] { return machineDeath(id, size, v); };
        }
    }
    r["m07d"] = [] { return bigMachineDeath("m07d", 1.2); };
    r["m12d"] = [] { return bigMachineDeath("m12d", 1.6); };
    r["m13d"] = [] { return bigMachineDeath("m13d", 1.8); };

    const std::pair<int, std::pair<Spell, double>> spiritAttacks[] = {
        {1, {Spell::Whoosh, 1.0}}, {2, {Spell::Hiss, 1.0}}, {3, {Spell::Shriek, 1.0}},
        {4, {Spell::Spit, 1.0}},   {5, {Spell::Moan, 1.0}}, {7, {Spell::Chime, 1.0}},
        {8, {Spell::Howl, 1.0}},
    };
    for (const auto& [n, a] : spiritAttacks) {
        const std::string id = "s" + two(n) + "a";
        r[id] = [id, kind = a.first, pitch = a.second] { return spiritAttack(id, kind, pitch); };
    }
    // One row of settings for spiritDeath. breath is the gain of the noise voice beside the wail's
    // fixed 0.8, so at 1.0 the breath outweighs the wail and at 0.3 it is a faint trace.
    struct SpiritVoice {
        int n;
        double pitch, vibrato, breath;
    };
    const SpiritVoice spiritVoices[] = {{1, 1.0, 6, 0.6}, {2, 1.3, 8, 0.8}, {3, 1.6, 11, 0.4},
                                        {4, 0.8, 5, 0.9}, {5, 0.6, 4, 0.7}, {6, 1.15, 14, 0.5},
                                        {7, 0.9, 7, 1.0}, {9, 0.7, 9, 0.3}};
    for (const auto& s : spiritVoices) {
        for (int v = 1; v <= 3; ++v) {
            const std::string id = "s" + two(s.n) + "d" + (v == 1 ? "" : std::to_string(v));
            // s is captured by value; a reference would point into the local table after this
            // function returns.
            r[id] = [id, s, v] { return spiritDeath(id, s.pitch, s.vibrato, s.breath, v); };
        }
    }
    // Number 8 is missing from the table above because it has this recipe of its own, without
    // variants.
    r["s08d"] = bigSpiritDeath;
    return r;
}

}  // namespace

// The table is built on the first call, which C++ makes thread-safe for a local static, and the
// same reference is returned from then on. Rendered sounds are not cached: calling a recipe
// synthesises its signal again.
const std::map<std::string, Recipe>& effectRecipes() {
    static const std::map<std::string, Recipe> recipes = buildEffects();
    return recipes;
}

}  // namespace soundgen
