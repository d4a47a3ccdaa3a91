// Background loop: 16 bars in C major at ~110 BPM, cheerful but unhurried.
#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Sounds.h"

namespace soundgen {
namespace {

// A whole number of samples per 16th keeps every bar, and the loop, sample-exact.
constexpr int64_t kStep = 6000; // 44100 * 60 / 6000 / 4 = 110.25 BPM
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
constexpr int64_t kLoopLength = kStep * kStepsPerBar * kBars;

struct ScoreNote {
    int step; // from the loop start, in 16ths
    int length;
    int midi;
};

int ParsePitch(std::string_view name) {
    static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (name.size() < 2 || name.front() < 'A' || name.front() > 'G') throw std::runtime_error("bad pitch");
    int semis = kLetter[name.front() - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semis += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
        throw std::runtime_error("bad pitch");
    return (name[at] - '0' + 1) * 12 + semis;
}

// "E5:4 G5:4 -:8" per bar; lengths in 16ths, "-" is a rest. Each bar must fill
// exactly, so a typo in the score fails loudly instead of shifting the tune.
std::vector<ScoreNote> ParseBars(std::initializer_list<std::string_view> bars) {
    std::vector<ScoreNote> notes;
    int barIndex = 0;
    for (std::string_view bar : bars) {
        int step = barIndex * kStepsPerBar;
        size_t pos = 0;
        while (pos < bar.size()) {
            while (pos < bar.size() && bar[pos] == ' ')
                ++pos;
            if (pos >= bar.size()) break;
            const size_t end = std::min(bar.find(' ', pos), bar.size());
            const std::string_view token = bar.substr(pos, end - pos);
            pos = end;
            const size_t colon = token.find(':');
            if (colon == std::string_view::npos) throw std::runtime_error("missing length");
            const int length = std::stoi(std::string(token.substr(colon + 1)));
            const std::string_view pitch = token.substr(0, colon);
            if (pitch != "-") notes.push_back({step, length, ParsePitch(pitch)});
            step += length;
        }
        if (step != (barIndex + 1) * kStepsPerBar)
            throw std::runtime_error("bar " + std::to_string(barIndex + 1) + " does not add up to 16 steps");
        ++barIndex;
    }
    return notes;
}

struct Chord {
    int bassRoot;
    std::array<int, 3> voicing; // close voicing around E4-C5
};

constexpr Chord kC{48, {64, 67, 72}};
constexpr Chord kAm{45, {64, 69, 72}};
constexpr Chord kF{41, {65, 69, 72}};
constexpr Chord kG{43, {62, 67, 71}};
constexpr Chord kEm{40, {64, 67, 71}};
constexpr Chord kDm{38, {62, 65, 69}};

// Ends on G so the loop point resolves back home to C.
constexpr std::array<Chord, kBars> kProgression = {kC, kAm, kF,  kG,  kC,  kEm, kF, kG,
                                                   kF, kG,  kEm, kAm, kDm, kG,  kC, kG};

double Seconds(int steps) {
    return static_cast<double>(steps * kStep) / kSampleRate;
}
int64_t At(int step) {
    return step * kStep;
}

} // namespace

Buffer RenderMusic() {
    const std::vector<ScoreNote> melody = ParseBars({
        "E5:4 G5:4 E5:2 D5:2 C5:4",
        "A4:4 C5:4 E5:6 -:2",
        "F5:2 E5:2 D5:4 C5:4 A4:4",
        "B4:4 D5:4 G5:6 -:2",
        "E5:4 G5:4 C6:4 B5:2 A5:2",
        "G5:4 E5:4 B4:4 E5:4",
        "A5:4 G5:2 F5:2 E5:4 C5:4",
        "D5:8 -:4 G4:4",
        "A4:2 C5:2 F5:4 E5:2 F5:2 A5:4",
        "G5:4 D5:4 B4:4 D5:4",
        "E5:2 G5:2 B5:4 A5:2 G5:2 E5:4",
        "C5:4 E5:4 A5:6 -:2",
        "F5:4 E5:2 D5:2 A4:4 D5:4",
        "B4:4 D5:4 G5:4 F5:4",
        "E5:4 C5:4 G4:4 C5:2 E5:2",
        "D5:6 G4:2 B4:4 D5:4",
    });

    const auto length = static_cast<size_t>(kLoopLength);
    Canvas lead(length, true);
    Canvas bass(length, true);
    Canvas keys(length, true);
    Canvas pad(length, true);
    Canvas bells(length, true);
    Canvas drums(length, true);
    Rng rng(0xC17E100Du);

    for (const ScoreNote& n : melody) {
        // Slightly detached, and longer notes a touch softer so runs sparkle.
        const double velocity = n.length >= 6 ? 0.85 : 1.0;
        SoftLead(lead, {At(n.step), MidiToHz(n.midi), Seconds(n.length) * 0.88, velocity});
    }
    Echo(lead, 3 * kStep, 0.3, 0.22); // dotted-eighth echo

    struct BassHit {
        int step, interval, length;
    };
    // Root-fifth bounce with a little octave lift on beat 4.
    static constexpr BassHit kBassPattern[] = {{0, 0, 3}, {6, 0, 2}, {8, 7, 3}, {12, 12, 2}, {14, 7, 2}};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<size_t>(bar)];
        const int barStep = bar * kStepsPerBar;
        for (const BassHit& h : kBassPattern) {
            const double velocity = h.step == 0 ? 1.0 : 0.8;
            PluckBass(bass, {At(barStep + h.step), MidiToHz(chord.bassRoot + h.interval),
                             Seconds(h.length) * 0.9, velocity});
        }
        // Off-beat stabs give the bounce; the pad underneath keeps it warm.
        for (int offbeat : {2, 6, 10, 14}) {
            for (int midi : chord.voicing) {
                Keys(keys,
                     {At(barStep + offbeat), MidiToHz(midi), Seconds(1) * 1.4, offbeat == 6 ? 1.0 : 0.85});
            }
        }
        for (int midi : chord.voicing) {
            Pad(pad, {At(barStep), MidiToHz(midi - 12), Seconds(kStepsPerBar) - 0.25, 1.0});
        }
        // Second half: a quiet glockenspiel arpeggio two octaves up for lift.
        if (bar >= 8) {
            static constexpr int kArp[] = {0, 1, 2, 1};
            for (int beat = 0; beat < 4; ++beat) {
                const int midi = chord.voicing[static_cast<size_t>(kArp[beat])] + 24;
                Bell(bells, {At(barStep + beat * 4), MidiToHz(midi), 0.2, beat == 0 ? 1.0 : 0.75}, 0.35);
            }
        }

        Kick(drums, At(barStep), 1.0);
        Kick(drums, At(barStep + 8), 0.8);
        if (bar % 4 == 3) Kick(drums, At(barStep + 14), 0.5); // pickup into each phrase
        for (int step = 0; step < kStepsPerBar; step += 2) {
            const bool offbeat = step % 4 == 2;
            const bool open = step == 14 && bar % 2 == 0;
            const double velocity = (offbeat ? 0.9 : 0.55) * (0.9 + 0.1 * rng.Uniform());
            HiHat(drums, At(barStep + step), velocity * (open ? 0.7 : 1.0), open, rng);
        }
        Snap(drums, At(barStep + 4), 0.5, rng);
        Snap(drums, At(barStep + 12), 0.55, rng);
    }

    Canvas mix(length, true);
    mix.Mix(lead, 0.30);
    mix.Mix(bass, 0.75);
    mix.Mix(keys, 0.14);
    mix.Mix(pad, 0.08);
    mix.Mix(bells, 0.20);
    mix.Mix(drums, 0.42);
    RemoveDc(mix);
    Buffer out = std::move(mix.Samples());
    Normalize(out, kMusicLoudness, kPeakCap);
    return out;
}

} // namespace soundgen
