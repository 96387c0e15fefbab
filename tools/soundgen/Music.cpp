// Music: a small sequencer with a handful of instruments. Each track is composed from its
// style (tempo, key, chords, instruments, drum pattern) with a melody drawn from a seeded
// source, so the same bytes come out on every build. Looping tracks are rendered onto a
// circle: every tail that runs past the last bar sounds again at the start, and the room
// reverb runs over the loop twice, so the end joins the start without a seam.
#include <algorithm>
#include <array>

#include "Effects.h"

namespace soundgen {

namespace {

enum class Inst { Pad, Bass, Lead, Flute, Bell, Pluck, Arp, Brass, Kick, Snare, Hat, Tom, Shaker, Timpani };

// Times are in beats, so compose() needs no tempo; renderParts() turns them into seconds.
struct Note {
    double beat;   // start, in beats from the top of the track
    double beats;  // length
    // Kick, snare, hat and shaker ignore the pitch, so their notes carry 0 here; toms and timpani
    // do use it.
    double midi;
    double velocity;
};

struct Part {
    Inst inst;
    double gain;
    std::vector<Note> notes;
};

// One note of an instrument, tail included.
Signal playNote(Inst inst, double hz, double len, double vel, Rng& rng) {
    // Pitched cases last for len seconds plus a tail, while the drum cases have fixed lengths and
    // ignore len. Oscillators and filters are local to a case, so no note inherits state from the
    // one before. The generator is the exception: it belongs to the caller, and cases that draw
    // from it shift the values later notes receive.
    switch (inst) {
        case Inst::Pad: {
            // Three saws, two of them detuned by 0.6 percent either way: at 440 Hz they run at
            // 442.64 and 437.36, so they beat slowly against the middle one. The drawn starting
            // values keep successive pad notes from being identical.
            Osc a(rng.uniform()), b(rng.uniform()), c(rng.uniform());
            Svf f;
            // The time added to len has to cover the release given to adsr, here 0.8 for both; a
            // longer release alone would be cut off at the end of the signal. The other adsr
            // instruments keep the same relation.
            return render(len + 0.8, [&](double t) {
                const double env = adsr(t, 0.35, 0.3, 0.8, 0.8, len);
                const double v = a.saw(hz) + b.saw(hz * 1.006) + c.saw(hz * 0.994);
                return f.lowpass(v, 900 + 500 * env, 0.7) * env * vel * 0.35;
            });
        }
        case Inst::Bass: {
            Osc a, b;
            Svf f;
            return render(len + 0.1, [&](double t) {
                const double env = adsr(t, 0.004, 0.12, 0.7, 0.06, len);
                // The square runs an octave below the note for weight, while the filter opens at
                // the attack and settles towards 260 Hz.
                const double v = a.saw(hz) + 0.8 * b.square(hz * 0.5);
                return f.lowpass(v, 260 + 1400 * decay(t, 0.08), 1.2) * env * vel * 0.5;
            });
        }
        case Inst::Lead: {
            Osc a, vib;
            Svf f;
            return render(len + 0.2, [&](double t) {
                const double env = adsr(t, 0.012, 0.1, 0.75, 0.15, len);
                // Vibrato waits 0.15 s, so quick notes sound at a steady pitch. vib.sine is still
                // called during the wait, so its phase keeps moving even though the depth is 0.
                const double depth = t > 0.15 ? 0.006 : 0.0;
                return f.lowpass(a.square(hz * (1.0 + depth * vib.sine(5.5)), 0.35), 2600, 0.8) * env * vel *
                       0.3;
            });
        }
        case Inst::Flute: {
            Osc a, b, vib;
            Svf breath;
            return render(len + 0.2, [&](double t) {
                const double env = adsr(t, 0.06, 0.1, 0.85, 0.18, len);
                const double f = hz * (1.0 + 0.005 * vib.sine(5.0));
                const double v =
                    a.sine(f) + 0.25 * b.sine(2 * f) + 0.12 * breath.bandpass(rng.noise(), f * 2, 4);
                return v * env * vel * 0.45;
            });
        }
        case Inst::Bell: {
            Osc car, mod;
            // The envelope does not depend on len; a short note is stretched to at least 1.5 s in
            // total so that the bell can ring out.
            return render(std::max(len, 0.3) + 1.2, [&](double t) {
                // Phase modulation at 3.5 times the note, a ratio that is not a whole number,
                // gives the metallic partials. Its depth decays faster than the loudness, so the
                // strike is bright and the ring is purer.
                const double m = mod.sine(hz * 3.5) * 1.4 * decay(t, 0.4);
                return std::sin(kTwoPi * car.step(hz) + m) * attackDecay(t, 0.002, 0.7) * vel * 0.35;
            });
        }
        case Inst::Pluck: {
            Signal s = pluck(hz, len + 0.6, 0.55, rng);
            for (float& v : s) v = static_cast<float>(v * vel * 0.45);
            // The string may still be sounding when the signal ends, so the last 0.05 s is faded
            // to avoid a click.
            fadeOut(s, 0.05);
            return s;
        }
        case Inst::Arp: {
            Osc a;
            Svf f;
            // Capped at 0.55 s however long the note is, since the short decay has died away by
            // then.
            return render(std::min(len, 0.4) + 0.15, [&](double t) {
                return f.lowpass(a.square(hz, 0.25), 2400, 0.9) * attackDecay(t, 0.003, 0.09) * vel * 0.22;
            });
        }
        case Inst::Brass: {
            Osc a, b;
            Svf f;
            return render(len + 0.2, [&](double t) {
                const double env = adsr(t, 0.04, 0.15, 0.75, 0.15, len);
                const double v = a.saw(hz) + 0.6 * b.saw(hz * 1.004);
                return f.lowpass(v, 500 + 2200 * env, 0.9) * env * vel * 0.3;
            });
        }
        case Inst::Kick: {
            Osc o;
            return render(0.35, [&](double t) {
                return o.sine(glide(t, 160, 45, 0.025)) * decay(t, 0.11) * vel * 0.9;
            });
        }
        case Inst::Snare: {
            Osc o;
            Svf f;
            return render(0.25, [&](double t) {
                return (0.8 * f.highpass(rng.noise(), 1800) * decay(t, 0.07) +
                        0.5 * o.sine(190) * decay(t, 0.04)) *
                       vel * 0.6;
            });
        }
        case Inst::Hat: {
            Svf f;
            return render(
                0.08, [&](double t) { return f.highpass(rng.noise(), 7500) * decay(t, 0.018) * vel * 0.35; });
        }
        case Inst::Tom: {
            Osc o;
            Svf f;
            return render(0.4, [&](double t) {
                // The pitch starts 30 percent high and drops to the note, with a very short noise
                // burst as the stick's attack.
                return (o.sine(glide(t, hz * 1.3, hz, 0.02)) * decay(t, 0.14) +
                        0.3 * f.bandpass(rng.noise(), 2500, 1.5) * decay(t, 0.01)) *
                       vel * 0.6;
            });
        }
        case Inst::Shaker: {
            Svf f;
            return render(0.12, [&](double t) {
                return f.bandpass(rng.noise(), 6500, 1.2) * attackDecay(t, 0.012, 0.025) * vel * 0.3;
            });
        }
        case Inst::Timpani: {
            Osc o, p;
            return render(1.6, [&](double t) {
                return (o.sine(glide(t, hz * 1.1, hz, 0.05)) + 0.4 * p.sine(hz * 1.5)) * decay(t, 0.5) * vel *
                       0.7;
            });
        }
    }
    // Every enumerator returns above; this serves only a value outside the enumeration.
    return {};
}

// ---- composition -------------------------------------------------------------------------

enum class Drums { None, March, Rock, Four, Darbuka, Shaker, Soft };

// The settings of one looping track. The rows in styles() fill it by position, so a field added or
// moved here has to be matched in each row. Neither scale nor chords may be empty, because their
// sizes are used as divisors.
struct Style {
    const char* id;
    double bpm;
    int bars;
    int root;                 // MIDI note of the key's tonic, bass octave
    std::vector<int> scale;   // semitones from the tonic
    std::vector<int> chords;  // scale degree of each bar's chord, repeating
    Inst lead;
    Inst arp;  // Pad for none
    bool arpSixteenths;
    bool bassDriving;
    Drums drums;
    double roomSize, wet;
};

// Turns a scale degree, which may lie outside one octave, into a MIDI note. C++ division rounds
// towards zero, so negative degrees need their own formula to round down. With kMinor and root 50,
// degree 8 gives octave 1, index 1 and 50 + 12 + 2 = 64; degree -1 gives octave -1, index 6 and 50
// - 12 + 10 = 48.
int scaleNote(const Style& s, int degree) {
    const int n = static_cast<int>(s.scale.size());
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int idx = degree - octave * n;
    return s.root + 12 * octave + s.scale[idx];
}

int chordOf(const Style& s, int bar) {
    return s.chords[bar % s.chords.size()];
}

// A two-bar phrase: (beat, length, scale degree offset above the tonic two octaves up).
using Phrase = std::vector<std::array<double, 3>>;

// Walks a melody line through one of four fixed rhythms, in scale degrees rather than pitches so
// that compose() can shift it within the key. Strong beats snap to the chord of their bar and the
// others move by small steps. The number of draws depends on the rhythm and the path taken, so one
// call affects the phrases made after it.
Phrase makePhrase(const Style& s, Rng& rng, int firstBar, bool answer) {
    static const std::vector<std::vector<std::pair<double, double>>> kRhythms = {
        {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1.5}, {4, 1}, {5, 1}, {6, 2}},
        {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 3}, {7, 1}},
        {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
        {{0, 2}, {2, 1}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}},
    };
    const auto& rhythm = kRhythms[rng.below(static_cast<int>(kRhythms.size()))];
    const int n = static_cast<int>(s.scale.size());
    Phrase p;
    // Starts on the third or fifth of the chord. Beat 0 is strong in every rhythm, and the start
    // is already a chord tone, so the first snap leaves it where it is.
    int degree = chordOf(s, firstBar) + (rng.uniform() < 0.5 ? 2 : 4);
    for (size_t i = 0; i < rhythm.size(); ++i) {
        const auto [beat, len] = rhythm[i];
        // Beats 4 to 7 belong to the phrase's second bar and follow that bar's chord.
        const int bar = firstBar + static_cast<int>(beat / 4);
        const int chord = chordOf(s, bar);
        // True on beats 0, 2, 4 and 6; the halves used in the rhythms are exact in binary, so the
        // comparison is reliable.
        const bool strong = std::fmod(beat, 2.0) == 0.0;
        if (strong) {
            // Nearest chord tone to where the line is.
            int best = degree, bestDist = 99;
            // Tries the chord an octave down, in place and an octave up. Candidates come in rising
            // order and the comparison is strict, so a tie goes to the lower tone: from degree 3
            // over chord 0, both 2 and 4 are one step away and 2 wins.
            for (int o = -1; o <= 1; ++o)
                for (int c : {0, 2, 4}) {
                    const int d = chord + c + o * n;
                    if (std::abs(d - degree) < bestDist) bestDist = std::abs(d - degree), best = d;
                }
            degree = best;
        } else {
            degree += rng.uniform() < 0.5 ? 1 : -1;
            // One time in five the step grows by a leap of two, which makes the total move 1 or 3
            // degrees up or down.
            if (rng.uniform() < 0.2) degree += rng.uniform() < 0.5 ? 2 : -2;
        }
        // Holds the line within two octaves, 0 to 13 for a seven-note scale. The homecoming below
        // runs after this and rounds to the nearest multiple of n, so 3 becomes 0, 4 becomes 7 and
        // 13 becomes 14, one above the clamp.
        degree = std::clamp(degree, 0, 2 * n - 1);
        // The answer phrase comes home to the tonic on its last note.
        if (answer && i + 1 == rhythm.size()) degree = n * ((degree + n / 2) / n);
        p.push_back({beat, len, static_cast<double>(degree)});
    }
    return p;
}

// Builds the note lists of one track without making any sound. Only the four melody phrases use
// random draws; pad, bass, arpeggio and drums follow directly from the style. The seed is the id,
// so renaming a track changes its tune.
std::vector<Part> compose(const Style& s) {
    Rng rng = Rng::forName(s.id);
    const int beatsPerBar = 4;
    std::vector<Part> parts;

    // Pad: the chord of each bar, held.
    Part pad{Inst::Pad, s.arp == Inst::Pad ? 1.0 : 0.8, {}};
    for (int bar = 0; bar < s.bars; ++bar) {
        const int c = chordOf(s, bar);
        // Every second degree from the chord's root stacks a triad that stays in the key. In
        // "menu", chord 5 uses degrees 5, 7 and 9, which sound as 70, 74 and 77.
        for (int k : {0, 2, 4})
            pad.notes.push_back({bar * 4.0, 4.0, static_cast<double>(scaleNote(s, c + k) + 12), 0.7});
    }
    parts.push_back(pad);

    // Bass: driving eighths with octave jumps, or roots and fifths on the half bar.
    Part bass{Inst::Bass, 1.0, {}};
    for (int bar = 0; bar < s.bars; ++bar) {
        const int root = scaleNote(s, chordOf(s, bar));
        if (s.bassDriving) {
            // The fourth and eighth eighths jump up an octave, and the off-beat ones are softer. A
            // length of 0.45 in a 0.5 slot leaves a small gap between notes.
            for (int e = 0; e < 8; ++e)
                bass.notes.push_back({bar * 4.0 + e * 0.5, 0.45,
                                      static_cast<double>(root + (e % 4 == 3 ? 12 : 0)), e % 2 ? 0.7 : 1.0});
        } else {
            bass.notes.push_back({bar * 4.0, 1.9, static_cast<double>(root), 0.9});
            // The chord's fifth is lowered an octave and so lies below the root: in "menu", chord
            // 0 has its root at 50 and this note at 57 - 12 = 45.
            bass.notes.push_back(
                {bar * 4.0 + 2, 1.9, static_cast<double>(scaleNote(s, chordOf(s, bar) + 4) - 12), 0.75});
        }
    }
    parts.push_back(bass);

    // Arpeggio over the chord tones.
    if (s.arp != Inst::Pad) {
        Part arp{s.arp, 0.8, {}};
        const double step = s.arpSixteenths ? 0.25 : 0.5;
        // The six entries cycle through the steps and start again with each bar, so a bar of
        // eighths plays 0 2 4 7 4 2 0 2. The 7 is a marker tested below for the chord's root two
        // octaves up, not a degree to add.
        const int order[] = {0, 2, 4, 7, 4, 2};
        for (int bar = 0; bar < s.bars; ++bar) {
            const int c = chordOf(s, bar);
            const int steps = static_cast<int>(beatsPerBar / step);
            for (int i = 0; i < steps; ++i) {
                const int k = order[i % 6];
                const int note =
                    k == 7 ? scaleNote(s, c) + 24 : scaleNote(s, c + k) + 12 + 12 * (s.arp == Inst::Bell);
                arp.notes.push_back(
                    {bar * 4.0 + i * step, step * 0.9, static_cast<double>(note), i % 2 ? 0.6 : 0.85});
            }
        }
        parts.push_back(arp);
    }

    // Melody in an A A' B A" shape over each eight bars: two-bar phrases, the second of each
    // pair an answer that comes home.
    Part lead{s.lead, 1.0, {}};
    // These four calls share one generator, so changing their order changes the tune. Each phrase
    // is fitted to the chords of its own two bars and reused every eight bars, which suits
    // progressions of four or eight chords; another length would set later repeats against
    // different chords.
    const Phrase a = makePhrase(s, rng, 0, false);
    const Phrase a2 = makePhrase(s, rng, 2, true);
    const Phrase b = makePhrase(s, rng, 4, false);
    const Phrase b2 = makePhrase(s, rng, 6, true);
    // Phrases need two bars, so a last odd bar gets no melody. The 12 bars of "menu" play A A' B
    // A" and then A A' again, lifted.
    for (int bar = 0; bar + 1 < s.bars; bar += 2) {
        const int slot = (bar / 2) % 4;
        const Phrase& p = slot == 0 ? a : slot == 1 ? a2 : slot == 2 ? b : b2;
        // The lift is added to the degree, not to the pitch, so the line stays in key: in "menu",
        // degree 0 moves from 62 to 64.
        const int lift = (bar / 8) % 2 == 1 ? 1 : 0;  // the second eight bars sit a step higher
        for (const auto& [beat, len, degree] : p)
            lead.notes.push_back({bar * 4.0 + beat, len * 0.95,
                                  static_cast<double>(scaleNote(s, static_cast<int>(degree) + lift) + 12),
                                  0.9});
    }
    parts.push_back(lead);

    // Drums, with a fill on the last beat of every eighth bar.
    Part kick{Inst::Kick, 1.0, {}}, snare{Inst::Snare, 0.7, {}}, hat{Inst::Hat, 0.8, {}},
        tom{Inst::Tom, 1.0, {}}, shaker{Inst::Shaker, 1.0, {}};
    for (int bar = 0; bar < s.bars; ++bar) {
        const double b0 = bar * 4.0;
        // Bars count from 0, so fills fall in bars 7 and 15; a 12-bar track has just one.
        const bool fill = bar % 8 == 7;
        switch (s.drums) {
            case Drums::None:
                break;
            case Drums::March:
                for (double k : {0.0, 2.0, 2.5}) kick.notes.push_back({b0 + k, 0.5, 0, 0.9});
                for (double k : {1.0, 3.0}) snare.notes.push_back({b0 + k, 0.5, 0, 0.8});
                for (int i = 0; i < 8; ++i) hat.notes.push_back({b0 + i * 0.5, 0.25, 0, 0.5});
                break;
            case Drums::Rock:
                for (double k : {0.0, 1.5, 2.0, 2.75}) kick.notes.push_back({b0 + k, 0.5, 0, 1.0});
                for (double k : {1.0, 3.0}) snare.notes.push_back({b0 + k, 0.5, 0, 0.9});
                for (int i = 0; i < 8; ++i) hat.notes.push_back({b0 + i * 0.5, 0.25, 0, i % 2 ? 0.45 : 0.7});
                break;
            case Drums::Four:
                for (int k = 0; k < 4; ++k) kick.notes.push_back({b0 + k, 0.5, 0, 0.95});
                for (double k : {1.0, 3.0}) snare.notes.push_back({b0 + k, 0.5, 0, 0.7});
                // Accents the sixteenth halfway between beats, the usual off-beat hat against a
                // kick on every beat.
                for (int i = 0; i < 16; ++i)
                    hat.notes.push_back({b0 + i * 0.25, 0.2, 0, i % 4 == 2 ? 0.8 : 0.4});
                break;
            case Drums::Darbuka: {
                // doum . tek tek doum tek . tek
                const std::pair<double, int> hits[] = {{0, 0},   {1, 1}, {1.5, 1}, {2, 0},
                                                       {2.5, 0}, {3, 1}, {3.75, 1}};
                for (const auto& [k, high] : hits)
                    tom.notes.push_back({b0 + k, 0.5, static_cast<double>(high ? 69 : 50), high ? 0.7 : 1.0});
                // The extra 0.25 puts the shaker between the eighths, where it fills the gaps in
                // the tom pattern.
                for (int i = 0; i < 8; ++i) shaker.notes.push_back({b0 + i * 0.5 + 0.25, 0.2, 0, 0.6});
                kick.notes.push_back({b0, 0.5, 0, 0.7});
                break;
            }
            case Drums::Shaker:
                kick.notes.push_back({b0, 0.5, 0, 0.6});
                for (int i = 0; i < 8; ++i) shaker.notes.push_back({b0 + i * 0.5, 0.2, 0, i % 2 ? 0.4 : 0.7});
                break;
            case Drums::Soft:
                for (int i = 0; i < 4; ++i) shaker.notes.push_back({b0 + i + 0.5, 0.2, 0, 0.4});
                if (bar % 2 == 0) tom.notes.push_back({b0, 0.5, 45, 0.5});
                break;
        }
        // Four sixteenths on toms descend through 62, 59, 56 and 53 on top of the bar's normal
        // pattern, leading into the next bar or back to the loop's start.
        if (fill && s.drums != Drums::None && s.drums != Drums::Soft)
            for (int i = 0; i < 4; ++i)
                tom.notes.push_back({b0 + 3 + i * 0.25, 0.25, static_cast<double>(62 - 3 * i), 0.8});
    }
    for (Part* p : {&kick, &snare, &hat, &tom, &shaker})
        if (!p->notes.empty()) parts.push_back(*p);
    return parts;
}

// Plays the notes of each part into one buffer of fixed length. A single generator serves all
// parts in order, so adding or moving a note that draws from it also changes the noise in the
// notes after it, though the result stays repeatable for a given seed.
Signal renderParts(const std::vector<Part>& parts, double bpm, double seconds, bool loop, uint64_t seed) {
    Rng rng(seed);
    const double secondsPerBeat = 60.0 / bpm;
    Signal out(samplesFor(seconds), 0.0f);
    for (const Part& part : parts) {
        for (const Note& n : part.notes) {
            const Signal s = playNote(part.inst, midiToHz(n.midi), n.beats * secondsPerBeat, n.velocity, rng);
            // mixWrapped takes its position in samples, while mixInto below takes seconds.
            const size_t at = samplesFor(n.beat * secondsPerBeat);
            if (loop) {
                mixWrapped(out, s, at, part.gain);
            } else {
                mixInto(out, s, n.beat * secondsPerBeat, part.gain);
            }
        }
    }
    return out;
}

// Gentle saturation and the final level.
void master(Signal& s) {
    // The tanh curve bends according to absolute level, so the signal is brought to a known level
    // first. Dividing by tanh(1.4) keeps 1.0 at 1.0 while 0.5 rises to about 0.68, which lifts
    // quiet passages. The second normalise sets the output level after that change.
    normalise(s, 1.0);
    for (float& v : s) v = static_cast<float>(std::tanh(1.4 * v) / std::tanh(1.4));
    normalise(s, 0.8);
}

Signal renderStyle(const Style& s) {
    const auto parts = compose(s);
    // The length is a whole number of bars, which the loop depends on: "menu" lasts 12 * 4 * 60 /
    // 100 = 28.8 s.
    const double seconds = s.bars * 4 * 60.0 / s.bpm;
    // The extra argument to forName sets this seed apart from the one compose() uses for the
    // melody.
    Signal dry = renderParts(parts, s.bpm, seconds, true, Rng::forName(s.id, 1).next());
    Signal wet = roomLooped(dry, s.roomSize, 0.45, s.wet);
    master(wet);
    return wet;
}

// The scales are filled during static initialisation and copied into the style table on its first
// use, so that use has to come later, as it does when main asks for the recipes.
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};

// The table lives until the program ends and must not be resized, because the recipes keep
// references to its rows.
const std::vector<Style>& styles() {
    static const std::vector<Style> all = {
        {"menu",
         100,
         12,
         50,
         kMinor,
         {0, 5, 2, 6},
         Inst::Brass,
         Inst::Pluck,
         false,
         false,
         Drums::March,
         0.8,
         0.3},
        {"campaign",
         92,
         8,
         55,
         kMajor,
         {0, 4, 5, 3},
         Inst::Flute,
         Inst::Pluck,
         false,
         false,
         Drums::Shaker,
         0.7,
         0.3},
        {"greenAction",
         132,
         16,
         52,
         kMinor,
         {0, 5, 6, 0, 0, 3, 6, 2},
         Inst::Lead,
         Inst::Arp,
         false,
         true,
         Drums::Rock,
         0.5,
         0.2},
        {"greenIdle",
         84,
         8,
         48,
         kMajor,
         {0, 3, 5, 4},
         Inst::Flute,
         Inst::Pluck,
         false,
         false,
         Drums::Soft,
         0.8,
         0.35},
        {"iceAction",
         124,
         16,
         47,
         kMinor,
         {0, 6, 5, 6, 0, 3, 5, 4},
         Inst::Bell,
         Inst::Arp,
         true,
         true,
         Drums::Four,
         0.9,
         0.3},
        {"iceIdle",
         72,
         8,
         54,
         kDorian,
         {0, 3, 0, 6},
         Inst::Bell,
         Inst::Bell,
         false,
         false,
         Drums::None,
         1.0,
         0.45},
        {"desertAction",
         128,
         16,
         52,
         kPhrygianDominant,
         {0, 1, 0, 6, 0, 1, 3, 0},
         Inst::Lead,
         Inst::Pluck,
         true,
         true,
         Drums::Darbuka,
         0.6,
         0.25},
        {"desertIdle",
         80,
         8,
         50,
         kPhrygianDominant,
         {0, 1, 0, 6},
         Inst::Flute,
         Inst::Pluck,
         false,
         false,
         Drums::Soft,
         0.8,
         0.35},
    };
    return all;
}

// The closing phrase: a brass cadence over a timpani roll, ringing out. Played once.
Signal endAction() {
    const double bpm = 104, spb = 60.0 / bpm;
    Part brass{Inst::Brass, 1.0, {}}, pad{Inst::Pad, 0.9, {}}, timp{Inst::Timpani, 1.0, {}},
        bell{Inst::Bell, 0.6, {}};
    // G7 on the first bar, C major held from the second.
    for (double n : {55.0, 59.0, 62.0, 65.0}) brass.notes.push_back({0, 1.8, n, 0.8});
    for (double n : {67.0, 71.0, 74.0}) brass.notes.push_back({2, 1.8, n, 0.8});
    for (double n : {48.0, 60.0, 64.0, 67.0, 72.0}) brass.notes.push_back({4, 6, n, 0.9});
    for (double n : {60.0, 64.0, 67.0}) pad.notes.push_back({4, 7, n, 0.8});
    // Twelve strokes run from beat 2 to about 3.83 while the velocity climbs from 0.3 to 0.74, so
    // the roll swells into the full stroke on beat 4.
    for (int i = 0; i < 12; ++i) timp.notes.push_back({2 + i * 0.166, 0.2, 43, 0.3 + 0.04 * i});
    timp.notes.push_back({4, 2, 36, 1.0});
    for (int i = 0; i < 4; ++i) bell.notes.push_back({4 + i * 0.5, 1, 84.0 + (i % 2 ? 7 : 0), 0.7});
    // Twelve beats last about 6.9 s. The held brass ends at beat 10 and the pad at 11, which
    // leaves time for their tails.
    const double seconds = 12 * spb;
    Signal dry = renderParts({brass, pad, timp, bell}, bpm, seconds, false, Rng::forName("endAction").next());
    Signal wet = room(dry, 0.9, 0.45, 0.35);
    // The fade comes after the reverb so that it covers the room's tail too, and before master(),
    // which sets the level of the faded result.
    fadeOut(wet, 1.5);
    master(wet);
    return wet;
}

std::map<std::string, Recipe> buildMusic() {
    std::map<std::string, Recipe> r;
    // s refers to a row of the static table, so the captured reference stays valid after the loop.
    // Nothing is rendered here; the work happens when a recipe is called.
    for (const Style& s : styles()) r[s.id] = [&s] { return renderStyle(s); };
    r["endAction"] = endAction;
    return r;
}

}  // namespace

// Builds the map once, on the first call. It is cheap enough for main to check every id against
// the list without rendering a track.
const std::map<std::string, Recipe>& musicRecipes() {
    static const std::map<std::string, Recipe> recipes = buildMusic();
    return recipes;
}

}  // namespace soundgen
