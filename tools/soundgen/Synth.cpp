/*
 * Turns notes into samples: oscillators and noise pass through filters and envelopes, and each
 * instrument adds the result to a Canvas from the note's start onward. An instrument reads its
 * oscillator before advancing it, so the first sample comes from the starting phase. Sounds
 * overlap by simple addition, and a looping canvas wraps a late tail round to its beginning. Echo
 * and DC removal then run over the whole canvas, and the loudness functions set the final gain on
 * the finished buffer. Noise comes from a generator passed in by the caller, so the order of calls
 * decides which random values an instrument gets.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// SplitMix64: a counter stepped by a fixed odd constant and then scrambled. Unsigned overflow is
// part of the method, and the same seed gives the same sequence.
uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them to the range from
    // 0 up to but not including 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double Rng::Bipolar() {
    return Uniform() * 2.0 - 1.0;
}

double MidiToHz(double note) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz. Fractional notes work, which
    // lets callers bend pitch in semitones.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

int64_t ToSamples(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kSampleRate));
}

double Smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

void Canvas::Add(int64_t index, double value) {
    const auto n = static_cast<int64_t>(samples_.size());
    if (loop_) {
        // The remainder keeps the sign of a negative index, so -1 stays -1 and the next line turns
        // it into the last sample. A looping canvas must not be empty, since this divides by its
        // length.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += static_cast<float>(value);
}

void Canvas::Mix(const Canvas& other, double gain) {
    const size_t n = std::min(samples_.size(), other.samples_.size());
    for (size_t i = 0; i < n; ++i)
        samples_[i] += static_cast<float>(other.samples_[i] * gain);
}

// After the attack the level falls exponentially from 1 towards the sustain level. Attack, decay
// and release must be above zero.
double Adsr::At(double t, double gate) const {
    auto held = [this](double u) {
        if (u < attack) return Smooth(u / attack);
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < 0.0) return 0.0;
    if (t <= gate) return held(t);
    const double x = (t - gate) / release;
    if (x >= 1.0) return 0.0;
    // The release starts from the level actually reached at the gate, not from the sustain level,
    // so short notes do not jump. With attack 0.025, decay 0.2 and sustain 0.7, a gate of 0.06 s
    // releases from about 0.95.
    return held(gate) * (1.0 - x) * (1.0 - x);
}

double Perc::At(double t) const {
    if (t < 0.0 || t >= length) return 0.0;
    // The last 15% eases to zero so truncating the exponential never clicks.
    const double tailStart = length * 0.85;
    const double tail = t < tailStart ? 1.0 : 1.0 - Smooth((t - tailStart) / (length - tailStart));
    return Smooth(t / attack) * std::exp(-t / decay) * tail;
}

// Rounds off the jump of a saw or pulse to reduce aliasing. t is the phase and dt the phase step
// per sample; the result differs from zero only within one step of the wrap, going up to 1 just
// before it and from -1 back to 0 just after.
static double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Osc::Sine() const {
    return std::sin(2.0 * kPi * phase_);
}

double Osc::Triangle() const {
    // Starts at zero and rises, like the sine, so notes begin without a step.
    const double p = phase_ + 0.25 - std::floor(phase_ + 0.25);
    return 1.0 - 4.0 * std::abs(p - 0.5);
}

double Osc::Saw(double dt) const {
    // At phase 0 the raw value -1 meets a correction of -1, so the saw starts at exactly zero.
    return 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
}

double Osc::Pulse(double dt, double duty) const {
    double v = phase_ < duty ? 1.0 : -1.0;
    v += PolyBlep(phase_, dt);
    // Shifts the phase so that the falling edge, at phase equal to duty, lands on the wrap point
    // where the correction applies.
    double shifted = phase_ + 1.0 - duty;
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    // Removes the average level of an uneven pulse. With duty 0.25 the average is -0.5, so the
    // output runs from -0.5 to 1.5 and balances around zero.
    return v - (2.0 * duty - 1.0);
}

void Osc::Advance(double hz) {
    phase_ += hz / kSampleRate;
    // Keeps the phase between 0 and 1, as the wave shapes and the edge smoothing expect.
    phase_ -= std::floor(phase_);
}

void Biquad::Set(double hz, double q) {
    // Keeps the cutoff below half the sample rate, where the filter formulas stop working. Only
    // coefficients change in this method, so a filter can be retuned in the middle of a note
    // without losing its history.
    hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
    const double w0 = 2.0 * kPi * hz / kSampleRate;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
    case Type::LowPass:
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        b2 = b0;
        break;
    case Type::HighPass:
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        b2 = b0;
        break;
    case Type::BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Dividing everything by a0 here spares Process that division on each sample.
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value has to be overwritten first, or both history slots would hold the same
    // sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

OnePoleLowPass::OnePoleLowPass(double hz) : a_(1.0 - std::exp(-2.0 * kPi * hz / kSampleRate)) {}

void SoftLead(Canvas& out, const Note& n) {
    const Adsr env{0.012, 0.25, 0.6, 0.09};
    const int64_t len = ToSamples(env.Length(n.gate));
    Osc osc;
    OnePoleLowPass lp(2800.0);
    for (int64_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato only on held notes, faded in, so short notes stay clean.
        const double depth = 0.12 * Smooth((t - 0.2) / 0.25);
        const double hz = n.hz * std::pow(2.0, depth * std::sin(2.0 * kPi * 5.2 * t) / 12.0);
        const double dt = hz / kSampleRate;
        const double tone = 0.55 * osc.Pulse(dt, 0.5) + 0.45 * osc.Triangle();
        out.Add(n.start + i, lp.Process(tone) * env.At(t, n.gate) * n.velocity);
        osc.Advance(hz);
    }
}

void PluckBass(Canvas& out, const Note& n) {
    const double release = 0.06;
    const double length = n.gate + release;
    const int64_t len = ToSamples(length);
    Osc osc;
    Biquad lp(Biquad::Type::LowPass, 1600.0, 0.9);
    for (int64_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The filter closes quickly, from 1670 Hz towards 170 Hz with about 722 Hz left after 50
        // ms, which makes the pluck.
        if (i % 32 == 0) lp.Set(170.0 + 1500.0 * std::exp(-t / 0.05), 0.9);
        double env = Smooth(t / 0.003) * (0.35 + 0.65 * std::exp(-t / 0.25));
        if (t > n.gate) env *= 1.0 - Smooth((t - n.gate) / release);
        const double dt = n.hz / kSampleRate;
        // The sine bypasses the filter, so the fundamental stays strong after the cutoff has
        // dropped.
        const double v = 0.6 * lp.Process(osc.Saw(dt)) + 0.55 * osc.Sine();
        out.Add(n.start + i, v * env * n.velocity);
        osc.Advance(n.hz);
    }
}

void Keys(Canvas& out, const Note& n) {
    const double release = 0.05;
    const int64_t len = ToSamples(n.gate + release);
    Osc osc;
    Osc octave;
    for (int64_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = Smooth(t / 0.004) * std::exp(-t / 0.2);
        if (t > n.gate) env *= 1.0 - Smooth((t - n.gate) / release);
        // The octave fades four times faster than the note itself, so it colours mainly the
        // attack.
        const double v = osc.Triangle() + 0.25 * octave.Sine() * std::exp(-t / 0.05);
        out.Add(n.start + i, v * env * n.velocity);
        osc.Advance(n.hz);
        octave.Advance(n.hz * 2.0);
    }
}

void Pad(Canvas& out, const Note& n) {
    const Adsr env{0.35, 0.6, 0.8, 0.4};
    const int64_t len = ToSamples(env.Length(n.gate));
    Osc a;
    Osc b(0.37);
    OnePoleLowPass lp(1200.0);
    const double detune = std::pow(2.0, 7.0 / 1200.0);
    for (int64_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double v = lp.Process(0.5 * (a.Triangle() + b.Triangle()));
        out.Add(n.start + i, v * env.At(t, n.gate) * n.velocity);
        a.Advance(n.hz * detune);
        b.Advance(n.hz / detune);
    }
}

void Bell(Canvas& out, const Note& n, double decay) {
    struct Partial {
        double ratio, amp, decay;
    };
    // Bar-percussion ratios (1, 2.76, 5.40, 8.93) plus a soft octave for warmth.
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.2, 0.6}, {2.76, 0.35, 0.35}, {5.40, 0.12, 0.18}, {8.93, 0.05, 0.1}};
    // The gate can lengthen a bell but not cut it short: gate 0.05 with decay 0.08 still rings for
    // 0.32 s.
    const double length = std::max(n.gate, decay * 4.0);
    const int64_t len = ToSamples(length);
    for (const Partial& p : kPartials) {
        const double hz = n.hz * p.ratio;
        // Partials near or above half the sample rate would fold back as false low tones. For note
        // 108, about 4186 Hz, the 5.40 and 8.93 partials are skipped.
        if (hz > kSampleRate * 0.45) continue;
        const Perc env{0.0015, decay * p.decay, length};
        Osc osc;
        for (int64_t i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            out.Add(n.start + i, osc.Sine() * p.amp * env.At(t) * n.velocity);
            osc.Advance(hz);
        }
    }
}

void Kick(Canvas& out, int64_t start, double velocity) {
    const Perc env{0.001, 0.14, 0.4};
    const int64_t len = ToSamples(env.length);
    Osc osc;
    for (int64_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Drops from 140 Hz towards 50 Hz within a few hundredths of a second, which gives the
        // beat its punch.
        const double hz = 50.0 + 90.0 * std::exp(-t / 0.03);
        out.Add(start + i, osc.Sine() * env.At(t) * velocity);
        osc.Advance(hz);
    }
}

void HiHat(Canvas& out, int64_t start, double velocity, bool open, Rng& rng) {
    const Perc env{0.0007, open ? 0.09 : 0.022, open ? 0.45 : 0.12};
    const int64_t len = ToSamples(env.length);
    Biquad hp(Biquad::Type::HighPass, 7000.0, 0.7);
    Biquad air(Biquad::Type::BandPass, 10000.0, 1.2);
    for (int64_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // One draw per sample, so an open hat uses up more of the shared sequence than a closed
        // one and changes the noise of whatever is drawn next.
        const double x = rng.Bipolar();
        const double v = hp.Process(x) + 0.6 * air.Process(x);
        out.Add(start + i, v * env.At(t) * velocity);
    }
}

void Snap(Canvas& out, int64_t start, double velocity, Rng& rng) {
    const Perc env{0.001, 0.045, 0.25};
    const Perc body{0.001, 0.03, 0.2};
    const int64_t len = ToSamples(env.length);
    Biquad bp(Biquad::Type::BandPass, 1800.0, 1.1);
    Osc osc;
    for (int64_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The tone lasts 0.2 s against 0.25 s for the noise; its envelope is zero for the rest of
        // the loop.
        const double v = bp.Process(rng.Bipolar()) * env.At(t) + 0.35 * osc.Sine() * body.At(t);
        out.Add(start + i, v * velocity);
        osc.Advance(210.0);
    }
}

// Runs a stateful per-sample step over the canvas. On a loop the first lap only
// warms the state up, so the second lap starts with the end's tail already in it.
template <class Step> static void ProcessCanvas(Canvas& c, Step&& step) {
    Buffer& s = c.Samples();
    if (c.Loops()) {
        // x is a copy and the result is dropped, so this lap leaves the samples as they were.
        for (float x : s)
            step(x);
    }
    for (float& x : s)
        x = static_cast<float>(step(x));
}

void Echo(Canvas& c, int64_t delay, double feedback, double mix) {
    // The delay must be at least one sample, and the feedback below 1, or the repeats would not
    // die away.
    std::vector<double> line(static_cast<size_t>(delay), 0.0);
    size_t pos = 0;
    ProcessCanvas(c, [&](double x) {
        // Read before the slot is overwritten, so the value is exactly one delay old. With
        // feedback 0.3 and mix 0.22 the repeats come back at 0.22, 0.066 and about 0.02 of the
        // original.
        const double delayed = line[pos];
        line[pos] = x + feedback * delayed;
        pos = (pos + 1) % line.size();
        return x + mix * delayed;
    });
}

void RemoveDc(Canvas& c) {
    // One-pole high-pass at ~10 Hz.
    const double r = 1.0 - 2.0 * kPi * 10.0 / kSampleRate;
    double prevX = 0.0;
    double prevY = 0.0;
    ProcessCanvas(c, [&](double x) {
        // Only changes in the input pass; a constant level adds nothing new, and what remains
        // shrinks by r per sample.
        const double y = x - prevX + r * prevY;
        prevX = x;
        prevY = y;
        return y;
    });
}

// K-weighting (ITU-R BS.1770 shelf + high-pass) so a low thump and a bright
// chime of equal "loudness" really sound about equally loud.
static std::vector<double> KWeighted(const Buffer& b) {
    auto filter = [](std::vector<double>& x, const double(&bq)[3], const double(&aq)[2]) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = bq[0] * v + bq[1] * x1 + bq[2] * x2 - aq[0] * y1 - aq[1] * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    };
    // Filters a copy in double precision, so measuring does not alter the sound.
    std::vector<double> x(b.begin(), b.end());
    {
        const double q = 0.7071752369554196;
        const double k = std::tan(kPi * 1681.974450955533 / kSampleRate);
        const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        const double bq[3] = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                              (vh - vb * k / q + k * k) / a0};
        const double aq[2] = {2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
        filter(x, bq, aq);
    }
    {
        const double q = 0.5003270373238773;
        const double k = std::tan(kPi * 38.13547087602444 / kSampleRate);
        const double a0 = 1.0 + k / q + k * k;
        const double bq[3] = {1.0, -2.0, 1.0};
        const double aq[2] = {2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
        filter(x, bq, aq);
    }
    return x;
}

double ShortTermLoudness(const Buffer& b) {
    // A window of a tenth of a second, moved on by a hundredth each time; the loudest window
    // decides the result.
    const size_t window = static_cast<size_t>(kSampleRate / 10);
    const size_t hop = static_cast<size_t>(kSampleRate / 100);
    if (b.empty()) return 0.0;
    const std::vector<double> k = KWeighted(b);
    // Running sums; a sound shorter than the window counts as padded with silence.
    std::vector<double> prefix(k.size() + 1, 0.0);
    for (size_t i = 0; i < k.size(); ++i)
        prefix[i + 1] = prefix[i] + k[i] * k[i];
    double best = 0.0;
    // The test for zero guarantees one pass for sounds shorter than the window.
    for (size_t at = 0; at == 0 || at + window <= k.size(); at += hop) {
        const size_t end = std::min(at + window, k.size());
        // Divides by the full window even when fewer samples exist, so a 60 ms click has its mean
        // square scaled by 0.6.
        best = std::max(best, (prefix[end] - prefix[at]) / static_cast<double>(window));
    }
    return std::sqrt(best);
}

double Peak(const Buffer& b) {
    double peak = 0.0;
    for (float x : b)
        peak = std::max(peak, static_cast<double>(std::abs(x)));
    return peak;
}

void Normalize(Buffer& b, double loudness, double peakCap) {
    const double current = ShortTermLoudness(b);
    const double peak = Peak(b);
    if (current <= 0.0 || peak <= 0.0) return;
    // The smaller gain wins, so a spiky sound may stay below its target. Loudness 0.11 aiming for
    // 0.22 asks for 2, but a peak of 0.6 under a cap of 0.89 allows only 1.48, which ends near
    // 0.163.
    const double gain = std::min(loudness / current, peakCap / peak);
    for (float& x : b)
        x = static_cast<float>(x * gain);
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const auto n = static_cast<int64_t>(b.size());
    // Both fades are cut to the buffer length. In a very short buffer they overlap and their gains
    // multiply.
    const int64_t in = std::min(ToSamples(inSeconds), n);
    const int64_t out = std::min(ToSamples(outSeconds), n);
    for (int64_t i = 0; i < in; ++i)
        b[static_cast<size_t>(i)] *= static_cast<float>(Smooth(double(i) / in));
    for (int64_t i = 0; i < out; ++i) {
        // Reaches exactly zero on the last sample.
        const double g = Smooth(static_cast<double>(i) / static_cast<double>(std::max<int64_t>(out - 1, 1)));
        // Counts back from the end, so i = 0 is the last sample.
        b[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(g);
    }
}

} // namespace soundgen
