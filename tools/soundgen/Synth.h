#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// splitmix64 with a fixed seed per sound: same bytes on every run and platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform(); // [0, 1)
    double Bipolar(); // [-1, 1)

private:
    uint64_t state_;
};

double MidiToHz(double note);
int64_t ToSamples(double seconds);
double Smooth(double x); // 0..1 ease with zero slope at both ends

// Mono canvas that voices add into. A looping canvas wraps note tails back to
// the start, so the last sample flows straight into the first.
class Canvas {
public:
    Canvas(size_t length, bool loop) : samples_(length, 0.0f), loop_(loop) {}
    void Add(int64_t index, double value);
    void Mix(const Canvas& other, double gain);
    Buffer& Samples() { return samples_; }
    const Buffer& Samples() const { return samples_; }
    size_t Size() const { return samples_.size(); }
    bool Loops() const { return loop_; }

private:
    Buffer samples_;
    bool loop_;
};

// Attack/decay/sustain with a release that lands exactly on zero.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;
    double At(double t, double gate) const;
    double Length(double gate) const { return gate + release; }
};

// Struck/plucked shape: quick attack, exponential decay, forced to zero at `length`.
struct Perc {
    double attack = 0.002;
    double decay = 0.1;
    double length = 0.5;
    double At(double t) const;
};

// Band-limited (PolyBLEP) oscillator with a free-running phase.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    double Sine() const;
    double Triangle() const;
    double Saw(double dt) const;
    double Pulse(double dt, double duty) const; // DC removed
    void Advance(double hz);
    double Phase() const { return phase_; }

private:
    double phase_;
};

// RBJ cookbook biquad.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };
    Biquad(Type type, double hz, double q) : type_(type) { Set(hz, q); }
    void Set(double hz, double q);
    double Process(double x);

private:
    Type type_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double hz);
    double Process(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0;
};

// One note to render: start sample, pitch, held time and loudness.
struct Note {
    int64_t start = 0;
    double hz = 440.0;
    double gate = 0.2;
    double velocity = 1.0;
};

// Instruments shared by the music and the effects.
void SoftLead(Canvas& out, const Note& n);           // square/triangle blend with late vibrato
void PluckBass(Canvas& out, const Note& n);          // saw through a closing low-pass, sine under it
void Keys(Canvas& out, const Note& n);               // short triangle chord stab
void Pad(Canvas& out, const Note& n);                // two detuned triangles, slow swell
void Bell(Canvas& out, const Note& n, double decay); // glockenspiel-like partials
void Kick(Canvas& out, int64_t start, double velocity);
void HiHat(Canvas& out, int64_t start, double velocity, bool open, Rng& rng);
void Snap(Canvas& out, int64_t start, double velocity, Rng& rng);

// Feedback echo, run around the loop twice for looping canvases so the tail
// of the last bars is heard over the first ones.
void Echo(Canvas& c, int64_t delay, double feedback, double mix);
void RemoveDc(Canvas& c);

// Max K-weighted RMS over 100 ms windows: a rough loudness for short and long sounds alike.
double ShortTermLoudness(const Buffer& b);
double Peak(const Buffer& b);
// Scale to `loudness` (linear RMS), never letting the peak past `peakCap`.
void Normalize(Buffer& b, double loudness, double peakCap);
// Short fades so a one-shot starts and stops on zero.
void FadeEdges(Buffer& b, double inSeconds, double outSeconds);

} // namespace soundgen
