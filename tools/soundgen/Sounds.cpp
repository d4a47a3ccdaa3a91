// One-shot effects. Each ends on a short fade so it can be cut off or
// retriggered without a click, and is levelled against the shared targets.
#include "Sounds.h"

#include <array>
#include <cmath>

namespace soundgen {
namespace {

double Time(int64_t i) {
    return static_cast<double>(i) / kSampleRate;
}

// The order matters: the DC filter can leave a non-zero last sample, so the fade comes after it,
// and the gain is measured last, on the shape that is really played. The samples are moved out of
// the canvas, so the caller must be done drawing on it.
Buffer Finish(Canvas& c, double loudness) {
    RemoveDc(c);
    Buffer out = std::move(c.Samples());
    FadeEdges(out, 0.001, 0.02);
    Normalize(out, loudness, kPeakCap);
    return out;
}

// Brighter than SoftLead: a 25% pulse reads as "game" without being harsh.
void ChipLead(Canvas& out, const Note& n) {
    const Adsr env{0.006, 0.12, 0.55, 0.08};
    const int64_t len = ToSamples(env.Length(n.gate));
    Osc osc;
    OnePoleLowPass lp(5000.0);
    for (int64_t i = 0; i < len; ++i) {
        const double t = Time(i);
        // Vibrato depth in semitones: none for the first 0.15 s, then rising to 0.15 at 0.35 s, so
        // short notes stay at a steady pitch.
        const double depth = 0.15 * Smooth((t - 0.15) / 0.2);
        const double hz = n.hz * std::pow(2.0, depth * std::sin(2.0 * kPi * 6.0 * t) / 12.0);
        // The pulse needs the same step per sample that Advance applies below, or its edge
        // smoothing would not match the real pitch.
        const double v = 0.7 * osc.Pulse(hz / kSampleRate, 0.25) + 0.3 * osc.Triangle();
        out.Add(n.start + i, lp.Process(v) * env.At(t, n.gate) * n.velocity);
        osc.Advance(hz);
    }
}

// Two slightly detuned saws through a low-pass that opens with the note.
void Brass(Canvas& out, const Note& n) {
    const Adsr env{0.025, 0.2, 0.7, 0.22};
    const int64_t len = ToSamples(env.Length(n.gate));
    Osc a;
    // Starts half a cycle away from the first saw, so the two do not begin as one doubled wave.
    Osc b(0.5);
    Biquad lp(Biquad::Type::LowPass, 800.0, 0.8);
    // Five cents: one saw goes up and the other down by this ratio, which leaves them ten cents
    // apart around the written pitch.
    const double detune = std::pow(2.0, 5.0 / 1200.0);
    for (int64_t i = 0; i < len; ++i) {
        const double t = Time(i);
        const double level = env.At(t, n.gate);
        // The cutoff follows the envelope, from 500 Hz at silence to 3700 Hz at full level.
        // Refreshing it every 32 samples, under a millisecond, saves a sine and a cosine per
        // sample.
        if (i % 32 == 0) lp.Set(500.0 + 3200.0 * level, 0.8);
        const double v = 0.5 * (a.Saw(n.hz * detune / kSampleRate) + b.Saw(n.hz / detune / kSampleRate));
        out.Add(n.start + i, lp.Process(v) * level * n.velocity);
        a.Advance(n.hz * detune);
        b.Advance(n.hz / detune);
    }
}

// Random high pings from a pentatonic set, for the "sparkle" in reveals.
void Sparkles(Canvas& out, Rng& rng, double from, double to, int count, double velocity) {
    static constexpr int kPentatonic[] = {96, 98, 100, 103, 105, 108};
    for (int k = 0; k < count; ++k) {
        // Each ping falls in the first half of its own slot, so pings stay in order and never
        // bunch up. Nine pings from 0.38 to 0.9 s give slots of about 58 ms, with each ping in the
        // first 29 ms of its slot.
        const double at = from + (to - from) * (k + 0.5 * rng.Uniform()) / count;
        const int midi = kPentatonic[rng.Next() % std::size(kPentatonic)];
        // Random loudness between 60% and 100%, under a taper that falls towards half by the last
        // ping. The draws run time, pitch, loudness; reordering them changes the rendered sound.
        const double v = velocity * (0.6 + 0.4 * rng.Uniform()) * (1.0 - 0.5 * k / count);
        Bell(out, {ToSamples(at), MidiToHz(midi), 0.05, v}, 0.06);
    }
}

} // namespace

Buffer RenderMerge() {
    // A canvas that does not loop drops whatever is added past its end. The last chime starts at
    // 0.135 s and rings for 0.32 s, so its final 5 ms fall off here.
    Canvas c(static_cast<size_t>(ToSamples(0.45)), false);
    // Pop: a sine that shoots up an octave and a half in a few milliseconds.
    {
        const Perc env{0.001, 0.035, 0.12};
        Osc osc;
        for (int64_t i = 0; i < ToSamples(env.length); ++i) {
            const double t = Time(i);
            // Rises from 260 Hz towards 1160 Hz and has reached about 829 Hz after 25 ms. The
            // phase is advanced by this changing pitch step by step, which keeps the sweep
            // continuous.
            const double hz = 260.0 + 900.0 * (1.0 - std::exp(-t / 0.025));
            c.Add(i, osc.Sine() * env.At(t) * 0.9);
            osc.Advance(hz);
        }
        // A fixed seed makes the noise, and so the rendered file, repeat from run to run.
        Rng rng(0x3E36Eu);
        OnePoleLowPass lp(3500.0);
        const Perc tick{0.0004, 0.004, 0.03};
        for (int64_t i = 0; i < ToSamples(tick.length); ++i)
            c.Add(i, lp.Process(rng.Bipolar()) * tick.At(Time(i)) * 0.5);
    }
    // Chime: C6 E6 G6 climbing right after the pop.
    const std::array<int, 3> chime = {84, 88, 91};
    for (size_t k = 0; k < chime.size(); ++k) {
        // Starts at 35, 85 and 135 ms with velocities 0.55, 0.70 and 0.85, so the chime grows as
        // it climbs.
        Bell(c, {ToSamples(0.035 + 0.05 * static_cast<double>(k)), MidiToHz(chime[k]), 0.05, 0.55 + 0.15 * k},
             0.08);
    }
    return Finish(c, kEffectLoudness);
}

Buffer RenderRandomResult() {
    Canvas c(static_cast<size_t>(ToSamples(1.1)), false);
    Rng rng(0x5EC12E7u);
    // Drum-roll-ish run up the scale, then "ta-DAA".
    const std::array<int, 6> run = {84, 86, 88, 91, 93, 96};
    // Six notes 35 ms apart; the last starts at 0.175 s, just ahead of the short chord at 0.22 s.
    for (size_t k = 0; k < run.size(); ++k) {
        Bell(c, {ToSamples(0.035 * static_cast<double>(k)), MidiToHz(run[k]), 0.05, 0.45}, 0.1);
    }
    for (int midi : {67, 72, 76})
        Brass(c, {ToSamples(0.22), MidiToHz(midi), 0.06, 0.45});
    for (int midi : {72, 76, 79, 84})
        Brass(c, {ToSamples(0.34), MidiToHz(midi), 0.42, 0.5});
    // Bass and kick share the 0.34 s start of the long chord. Move all three together, or the
    // accent splits.
    PluckBass(c, {ToSamples(0.34), MidiToHz(48), 0.45, 0.8});
    Kick(c, ToSamples(0.34), 0.6);
    Sparkles(c, rng, 0.38, 0.9, 9, 0.35);
    return Finish(c, kEffectLoudness);
}

Buffer RenderClick() {
    Canvas c(static_cast<size_t>(ToSamples(0.06)), false);
    const Perc tone{0.0008, 0.008, 0.05};
    const Perc body{0.001, 0.012, 0.05};
    const Perc tick{0.0003, 0.0015, 0.01};
    Osc high;
    Osc low;
    Rng rng(0xC11Cu);
    OnePoleLowPass lp(4000.0);
    // One loop serves all three envelopes, although the tick lasts 10 ms and the others 50 ms,
    // because an envelope returns zero once its length has passed.
    for (int64_t i = 0; i < static_cast<int64_t>(c.Size()); ++i) {
        const double t = Time(i);
        const double v = high.Sine() * tone.At(t) + 0.6 * low.Sine() * body.At(t) +
                         0.4 * lp.Process(rng.Bipolar()) * tick.At(t);
        c.Add(i, v);
        high.Advance(1500.0);
        low.Advance(520.0);
    }
    return Finish(c, kClickLoudness);
}

Buffer RenderMiniStart() {
    Canvas c(static_cast<size_t>(ToSamples(1.45)), false);
    Rng rng(0x57A27u);
    constexpr double kBeat = 0.09;
    struct Hit {
        int step, length, midi;
    };
    // G C E G- E G C---: the classic "ready, go" lift.
    static constexpr Hit kLead[] = {{0, 1, 67}, {1, 1, 72}, {2, 1, 76}, {3, 2, 79},
                                    {5, 1, 76}, {6, 1, 79}, {7, 6, 84}};
    // Steps are 90 ms and a note sounds for 85% of its steps before its release. The last note
    // starts at step 7, 0.63 s, where the bass, pad, kick, open hat and sparkles below also land.
    for (const Hit& h : kLead) {
        ChipLead(c, {ToSamples(h.step * kBeat), MidiToHz(h.midi), h.length * kBeat * 0.85, 0.8});
    }
    PluckBass(c, {0, MidiToHz(48), 2.5 * kBeat, 0.8});
    PluckBass(c, {ToSamples(3 * kBeat), MidiToHz(43), 3.5 * kBeat, 0.8});
    PluckBass(c, {ToSamples(7 * kBeat), MidiToHz(48), 5.5 * kBeat, 0.9});
    for (int midi : {64, 67, 72})
        Pad(c, {ToSamples(7 * kBeat), MidiToHz(midi), 0.35, 0.35});
    Kick(c, 0, 0.7);
    Kick(c, ToSamples(7 * kBeat), 0.8);
    for (int step = 0; step < 7; ++step)
        HiHat(c, ToSamples(step * kBeat), step % 2 ? 0.3 : 0.2, false, rng);
    HiHat(c, ToSamples(7 * kBeat), 0.25, true, rng);
    // Draws from the same generator as the hats above, so adding or lengthening a hat also changes
    // which sparkles come out.
    Sparkles(c, rng, 7 * kBeat, 1.2, 5, 0.25);
    return Finish(c, kEffectLoudness);
}

Buffer RenderMiniGameOver() {
    Canvas c(static_cast<size_t>(ToSamples(1.75)), false);
    struct Step {
        double at, gate;
        int midi;
        double sag; // semitones the note droops by its end
    };
    // Three steps down and a long drooping last note: "wah wah wah waaah".
    static constexpr Step kSteps[] = {
        {0.0, 0.26, 67, 0.0}, {0.32, 0.26, 66, 0.0}, {0.64, 0.26, 65, 0.0}, {0.96, 0.6, 64, -1.2}};
    const Adsr env{0.04, 0.2, 0.8, 0.12};
    for (const Step& s : kSteps) {
        const int64_t start = ToSamples(s.at);
        // Includes the release. The first three notes last 0.26 + 0.12 = 0.38 s but start 0.32 s
        // apart, so each one fades out under the start of the next. Oscillators and filters are
        // created anew per note, so the overlapping notes do not disturb each other.
        const int64_t len = ToSamples(env.Length(s.gate));
        Osc saw;
        Osc sub;
        // Formants near the vowel "aw".
        Biquad f1(Biquad::Type::BandPass, 650.0, 4.0);
        Biquad f2(Biquad::Type::BandPass, 1080.0, 5.0);
        Biquad body(Biquad::Type::LowPass, 400.0, 0.7);
        for (int64_t i = 0; i < len; ++i) {
            const double t = Time(i);
            // Stops at 1 when the gate ends, so the pitch stays fully drooped during the release.
            const double held = std::min(t / s.gate, 1.0);
            const double vib = 0.3 * Smooth((t - 0.2) / 0.3) * std::sin(2.0 * kPi * 5.5 * t);
            // Sag and vibrato are added in semitones before the conversion to hertz, which accepts
            // fractions: the last note slides from 64 to 62.8, with the vibrato on top.
            const double hz = MidiToHz(s.midi + s.sag * Smooth(held) + vib);
            if (i % 32 == 0) body.Set(300.0 + 1200.0 * Smooth(t / 0.09), 0.7); // the "w" opening
            const double x = saw.Saw(hz / kSampleRate);
            const double v =
                0.9 * f1.Process(x) + 0.6 * f2.Process(x) + 0.35 * body.Process(x) + 0.3 * sub.Triangle();
            c.Add(start + i, v * env.At(t, s.gate));
            saw.Advance(hz);
            // Half the pitch, so the triangle sounds an octave below the saw.
            sub.Advance(hz * 0.5);
        }
    }
    return Finish(c, kEffectLoudness);
}

Buffer RenderMiniDrop() {
    Canvas c(static_cast<size_t>(ToSamples(0.36)), false);
    Rng rng(0xD209u);
    // Has to match the canvas length. The swell below takes a power of 1.5 of a sine that is
    // non-negative only up to this time; a longer canvas would give NaN samples.
    const double length = 0.36;
    Biquad band(Biquad::Type::BandPass, 2000.0, 1.4);
    Biquad air(Biquad::Type::BandPass, 4000.0, 1.0);
    for (int64_t i = 0; i < static_cast<int64_t>(c.Size()); ++i) {
        const double t = Time(i);
        // Air swishing past: the band falls as the box leaves the hand.
        const double centre = 450.0 + 2100.0 * std::exp(-t / 0.14);
        // Both filters are retuned every 16 samples while keeping their history, so the sweep
        // stays smooth. The second one stays an octave above the first.
        if (i % 16 == 0) {
            band.Set(centre, 1.4);
            air.Set(centre * 2.0, 1.0);
        }
        // Half a sine wave: silent at the start, loudest at 0.18 s and silent again at the end.
        const double swell = std::pow(std::sin(kPi * t / length), 1.5);
        const double x = rng.Bipolar();
        c.Add(i, (band.Process(x) + 0.3 * air.Process(x)) * swell);
    }
    return Finish(c, kEffectLoudness);
}

Buffer RenderMiniLand() {
    Canvas c(static_cast<size_t>(ToSamples(0.3)), false);
    const Perc thumpEnv{0.001, 0.07, 0.3};
    Osc thump;
    for (int64_t i = 0; i < ToSamples(thumpEnv.length); ++i) {
        const double t = Time(i);
        c.Add(i, 0.6 * thump.Sine() * thumpEnv.At(t));
        // The thump falls from 165 Hz towards 55 Hz. Advancing after the read lets the sine start
        // at zero.
        thump.Advance(55.0 + 110.0 * std::exp(-t / 0.025));
    }
    // Damped modes of a hollow wooden crate; these carry the hit on phone speakers.
    struct Mode {
        double hz, amp, decay;
    };
    static constexpr Mode kModes[] = {
        {240, 1.0, 0.06}, {560, 0.6, 0.04}, {980, 0.35, 0.025}, {1530, 0.2, 0.015}};
    for (const Mode& m : kModes) {
        // Five decay times bring a mode below 1% of its level. The slowest, 0.06 s, then lasts 0.3
        // s, exactly the canvas length.
        const Perc env{0.0008, m.decay, m.decay * 5.0};
        Osc osc;
        for (int64_t i = 0; i < ToSamples(env.length); ++i) {
            c.Add(i, 0.7 * m.amp * osc.Sine() * env.At(Time(i)));
            osc.Advance(m.hz);
        }
    }
    Rng rng(0x1A4Du);
    OnePoleLowPass lp(2500.0);
    const Perc knock{0.0005, 0.006, 0.04};
    for (int64_t i = 0; i < ToSamples(knock.length); ++i)
        c.Add(i, 0.6 * lp.Process(rng.Bipolar()) * knock.At(Time(i)));
    return Finish(c, kEffectLoudness);
}

Buffer RenderMiniExtraLife() {
    Canvas c(static_cast<size_t>(ToSamples(1.25)), false);
    Rng rng(0x11FEu);
    constexpr double kGap = 0.065;
    // Cmaj add9 climbing, landing on a high C that is held and shimmers.
    const std::array<int, 7> arp = {72, 76, 79, 84, 86, 88, 91};
    for (size_t k = 0; k < arp.size(); ++k) {
        const int64_t at = ToSamples(kGap * static_cast<double>(k));
        ChipLead(c, {at, MidiToHz(arp[k]), kGap * 0.8, 0.45 + 0.05 * k});
        Bell(c, {at, MidiToHz(arp[k] + 12), 0.05, 0.2}, 0.12);
    }
    // Derived from the note count, so adding a note moves the landing along with it. Seven notes
    // of 65 ms put it at 0.455 s.
    const double landing = kGap * static_cast<double>(arp.size());
    ChipLead(c, {ToSamples(landing), MidiToHz(96), 0.4, 0.6});
    Bell(c, {ToSamples(landing), MidiToHz(96), 0.1, 0.4}, 0.2);
    // These start with the first note and are held 0.25 s past the landing, so the slow attack has
    // time to build under the climb.
    for (int midi : {60, 64, 67, 72})
        Pad(c, {0, MidiToHz(midi), landing + 0.25, 0.35});
    Sparkles(c, rng, landing, 0.95, 6, 0.25);
    return Finish(c, kEffectLoudness);
}

// The roulette's tick as the arrow passes a segment: a wooden peg flicking a thin pointer, short
// enough to repeat quickly while the wheel is fast.
Buffer RenderRouletteTick() {
    Canvas c(static_cast<size_t>(ToSamples(0.05)), false);
    const Perc peg{0.0004, 0.006, 0.04};
    const Perc ring{0.0006, 0.012, 0.045};
    Osc high;
    Osc low;
    Rng rng(0x71C4u);
    OnePoleLowPass lp(5000.0);
    for (int64_t i = 0; i < static_cast<int64_t>(c.Size()); ++i) {
        const double t = Time(i);
        const double v = 0.7 * lp.Process(rng.Bipolar()) * peg.At(t) + 0.8 * high.Sine() * ring.At(t) +
                         0.4 * low.Sine() * peg.At(t);
        c.Add(i, v);
        high.Advance(2300.0);
        low.Advance(760.0);
    }
    return Finish(c, kEffectLoudness);
}

// The arrow has stopped: a bright two-note bell over a soft chord, "ding-ding!".
Buffer RenderRouletteStop() {
    Canvas c(static_cast<size_t>(ToSamples(0.7)), false);
    Rng rng(0x5709u);
    Bell(c, {0, MidiToHz(88), 0.06, 0.6}, 0.14);
    Bell(c, {ToSamples(0.09), MidiToHz(96), 0.08, 0.7}, 0.2);
    for (int midi : {72, 76, 79})
        Pad(c, {ToSamples(0.09), MidiToHz(midi), 0.3, 0.3});
    Sparkles(c, rng, 0.12, 0.5, 5, 0.25);
    return Finish(c, kEffectLoudness);
}

std::span<const SoundDef> Catalog() {
    static constexpr SoundDef kSounds[] = {
        {"bgm_loop.wav", true, RenderMusic},
        {"merge.wav", false, RenderMerge},
        {"random_result.wav", false, RenderRandomResult},
        {"click.wav", false, RenderClick},
        {"mg_start.wav", false, RenderMiniStart},
        {"mg_gameover.wav", false, RenderMiniGameOver},
        {"mg_drop.wav", false, RenderMiniDrop},
        {"mg_land.wav", false, RenderMiniLand},
        {"mg_extralife.wav", false, RenderMiniExtraLife},
        {"roulette_tick.wav", false, RenderRouletteTick},
        {"roulette_stop.wav", false, RenderRouletteStop},
    };
    return kSounds;
}

} // namespace soundgen
