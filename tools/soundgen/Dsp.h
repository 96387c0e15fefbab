// Small synthesis kit for the sound generator: a seeded noise source, oscillators, filters,
// envelopes and buffer operations. Everything is plain double arithmetic so that the same
// inputs give the same samples on every run.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Signal = std::vector<float>;

inline size_t samplesFor(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}
inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// splitmix64: small, fast, and the same sequence everywhere for a seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    static Rng forName(std::string_view name, uint64_t salt = 0);
    uint64_t next();
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(uniform() * n); }
    double noise() { return 2.0 * uniform() - 1.0; }  // white, [-1,1)

private:
    uint64_t state_;
};

// Phase-accumulating oscillator; the frequency may change every sample.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    double sine(double hz) { return std::sin(kTwoPi * step(hz)); }
    double saw(double hz) { return 2.0 * step(hz) - 1.0; }
    double square(double hz, double width = 0.5) { return step(hz) < width ? 1.0 : -1.0; }
    double triangle(double hz) {
        const double p = step(hz);
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    // Phase in [0,1) before advancing.
    double step(double hz) {
        const double p = phase_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }

private:
    double phase_;
};

// One-pole low-pass and high-pass.
class OnePole {
public:
    double lowpass(double x, double hz) {
        const double a = 1.0 - std::exp(-kTwoPi * hz / kRate);
        z_ += a * (x - z_);
        return z_;
    }
    double highpass(double x, double hz) { return x - lowpass(x, hz); }

private:
    double z_ = 0.0;
};

// State-variable filter (trapezoidal), stable under fast cutoff sweeps.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double hz, double resonance);  // resonance: 0.5 soft .. 20 ringing
    double lowpass(double x, double hz, double q = 0.707) { return process(x, hz, q).low; }
    double bandpass(double x, double hz, double q = 2.0) { return process(x, hz, q).band; }
    double highpass(double x, double hz, double q = 0.707) { return process(x, hz, q).high; }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Envelopes over time t in seconds.
inline double decay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}
inline double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Linear attack, hold at sustain until `length`, linear release after it.
double adsr(double t, double attack, double decayTime, double sustain, double release, double length);
// Exponential glide from f0 to f1 with time constant tau.
inline double glide(double t, double f0, double f1, double tau) {
    return f1 + (f0 - f1) * std::exp(-t / tau);
}

// A signal of `seconds` whose samples are f(t), t in seconds.
template <class F>
Signal render(double seconds, F&& f) {
    Signal s(samplesFor(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
    return s;
}

// Buffer operations.
void mixInto(Signal& dst, const Signal& src, double atSeconds, double gain = 1.0);
// Adds `src` into a loop buffer, wrapping past the end back to the start.
void mixWrapped(Signal& loop, const Signal& src, size_t at, double gain = 1.0);
void normalise(Signal& s, double peak);
void fadeOut(Signal& s, double seconds);
void fadeIn(Signal& s, double seconds);
double peakOf(const Signal& s);
// Cuts the tail once it stays below `level` (relative to the peak), keeping `keepSeconds` of it.
void trimTail(Signal& s, double level, double keepSeconds);

// Schroeder room: four combs and two all-passes. `wet` mixes it in.
Signal room(const Signal& dry, double size, double damping, double wet);
// The same room on a loop: the tail that runs past the end comes back at the start.
Signal roomLooped(const Signal& loop, double size, double damping, double wet);

// Plucked string (Karplus-Strong) of the given length.
Signal pluck(double hz, double seconds, double brightness, Rng& rng);

}  // namespace soundgen
