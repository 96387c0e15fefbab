/*
 * Makes and shapes sample buffers: seeded noise, a resonant filter, an envelope, mixing, fades, a
 * room and a plucked string. The generator and the filter carry state from call to call, so
 * results depend on the number and order of calls. Mixing, fading, trimming and levelling change a
 * buffer in place, while the room and the string return new ones. Room sound passes through four
 * parallel delays and then two in series, in double precision, before it is added to the dry
 * signal.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>

namespace soundgen {

// The salt alters the start value of the hash, so one name can have several separate noise
// streams. The cast keeps bytes above 127 from being sign-extended where char is signed.
Rng Rng::forName(std::string_view name, uint64_t salt) {
    uint64_t h = 1469598103934665603ull ^ salt;  // FNV-1a of the name
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return Rng(h);
}

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Advances the filter by one sample and returns three outputs of the same step. The lowpass,
// bandpass and highpass helpers call this too, so using two of them on one sample would advance
// the state twice.
Svf::Out Svf::process(double x, double hz, double resonance) {
    // The upper limit, 19845 Hz, keeps the tangent below its pole at half the sample rate.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double g = std::tan(std::numbers::pi * hz / kRate);
    const double k = 1.0 / std::max(resonance, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
}

double adsr(double t, double attack, double decayTime, double sustain, double release, double length) {
    if (t < 0.0) return 0.0;
    double level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decayTime) {
        level = 1.0 - (1.0 - sustain) * (t - attack) / decayTime;
    } else {
        level = sustain;
    }
    // With attack 0.1, decay 0.2, sustain 0.5 and length 0.2 the held level is 1 - 0.5 * 0.1 / 0.2
    // = 0.75; halfway through the release it is 0.375.
    if (t > length) {
        // Release from the level held at `length`.
        const double held = length < attack ? length / attack
                            : length < attack + decayTime
                                ? 1.0 - (1.0 - sustain) * (length - attack) / decayTime
                                : sustain;
        level = held * std::max(0.0, 1.0 - (t - length) / release);
    }
    return level;
}

void mixInto(Signal& dst, const Signal& src, double atSeconds, double gain) {
    const size_t at = samplesFor(atSeconds);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

// A source longer than the loop goes round more than once. In a loop of 100, 25 samples placed at
// 90 fill 90 to 99 and then 0 to 14.
void mixWrapped(Signal& loop, const Signal& src, size_t at, double gain) {
    if (loop.empty()) return;
    const size_t n = loop.size();
    for (size_t i = 0; i < src.size(); ++i) loop[(at + i) % n] += static_cast<float>(src[i] * gain);
}

double peakOf(const Signal& s) {
    double p = 0.0;
    for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

// In a silent signal the limit is 0 and no sample is below it, so nothing is cut.
void trimTail(Signal& s, double level, double keepSeconds) {
    const double limit = peakOf(s) * level;
    size_t last = s.size();
    while (last > 0 && std::fabs(s[last - 1]) < limit) --last;
    s.resize(std::min(s.size(), last + samplesFor(keepSeconds)));
}

void normalise(Signal& s, double peak) {
    const double p = peakOf(s);
    if (p <= 0.0) return;
    const double g = peak / p;
    for (float& v : s) v = static_cast<float>(v * g);
}

void fadeOut(Signal& s, double seconds) {
    const size_t n = std::min(s.size(), samplesFor(seconds));
    // The factor is 0 on the last sample and grows backwards: for n = 4 it runs 0, 0.25, 0.5, 0.75
    // from the end.
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / n);
}

void fadeIn(Signal& s, double seconds) {
    const size_t n = std::min(s.size(), samplesFor(seconds));
    for (size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(static_cast<double>(i) / n);
}

namespace {

class Comb {
public:
    Comb(size_t length, double feedback, double damping)
        : buf_(length, 0.0), feedback_(feedback), damping_(damping) {}
    // Reads the slot before overwriting it, so input returns one buffer length later. The feedback
    // passes through a low-pass, which makes higher tones die away sooner as damping grows.
    double process(double x) {
        const double out = buf_[pos_];
        store_ = out * (1.0 - damping_) + store_ * damping_;
        buf_[pos_] = x + store_ * feedback_;
        pos_ = (pos_ + 1) % buf_.size();
        return out;
    }

private:
    std::vector<double> buf_;
    double feedback_, damping_, store_ = 0.0;
    size_t pos_ = 0;
};

class AllPass {
public:
    explicit AllPass(size_t length) : buf_(length, 0.0) {}
    // A single 1 into an empty buffer gives -1 at once, then 1, 0.5, 0.25 and so on, one buffer
    // length apart.
    double process(double x) {
        const double b = buf_[pos_];
        buf_[pos_] = x + b * 0.5;
        pos_ = (pos_ + 1) % buf_.size();
        return b - x;
    }

private:
    std::vector<double> buf_;
    size_t pos_ = 0;
};

// Runs the room over `in`, returning the wet signal only.
std::vector<double> wetOf(const std::vector<double>& in, double size, double damping) {
    constexpr std::array<size_t, 4> kComb{1116, 1188, 1277, 1356};
    std::vector<Comb> combs;
    // Size 1 gives a feedback of 0.92. It has to stay below 1 for the tail to die away, which
    // holds for sizes up to about 1.26.
    for (size_t len : kComb) combs.emplace_back(len, 0.62 + 0.3 * size, damping);
    AllPass ap1(556), ap2(441);
    std::vector<double> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        double acc = 0.0;
        for (auto& c : combs) acc += c.process(in[i]);
        out[i] = ap2.process(ap1.process(acc * 0.25));
    }
    return out;
}

}  // namespace

Signal room(const Signal& dry, double size, double damping, double wet) {
    std::vector<double> in(dry.begin(), dry.end());
    // Silence is appended so that the tail can ring out: size 0.5 adds 1.05 seconds, and the
    // result is that much longer than the dry signal.
    in.resize(in.size() + samplesFor(1.5 * size + 0.3), 0.0);
    const auto w = wetOf(in, size, damping);
    Signal out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = static_cast<float>(in[i] + wet * w[i]);
    return out;
}

Signal roomLooped(const Signal& loop, double size, double damping, double wet) {
    // Two passes over the loop; the second pass hears the first pass's tail, as a loop would.
    const size_t n = loop.size();
    std::vector<double> in(2 * n);
    for (size_t i = 0; i < 2 * n; ++i) in[i] = loop[i % n];
    const auto w = wetOf(in, size, damping);
    Signal out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(loop[i] + wet * w[n + i]);
    return out;
}

Signal pluck(double hz, double seconds, double brightness, Rng& rng) {
    // The delay is a whole number of samples, so pitch is rounded: 440 Hz asks for 100.2 and gets
    // 100. At least two are needed for the averaging below.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hz)));
    std::vector<double> line(period);
    for (double& v : line) v = rng.noise();
    Signal out(samplesFor(seconds));
    size_t pos = 0;
    const double blend = 0.5 + 0.49 * std::clamp(brightness, 0.0, 1.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double cur = line[pos];
        const double next = line[(pos + 1) % period];
        out[i] = static_cast<float>(cur);
        // Each round loses 0.4 percent and blends neighbouring samples, so the noise mellows into
        // a tone. Brightness 0 averages evenly; brightness 1 keeps 99 percent of the sample itself
        // and dulls slowly.
        line[pos] = 0.996 * (blend * cur + (1.0 - blend) * next);
        pos = (pos + 1) % period;
    }
    return out;
}

}  // namespace soundgen
