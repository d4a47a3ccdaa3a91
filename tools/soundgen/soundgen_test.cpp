// Checks the shipped WAVs as the game will load them, with a reader written
// independently of the generator's writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Sounds.h"

namespace {

// What one shipped file must satisfy. Both duration bounds are inclusive, and `loop` selects which
// edge check applies as well as which files count as effects in the loudness comparison.
struct Expect {
    const char* file;
    double minSeconds;
    double maxSeconds;
    bool loop;
};

constexpr Expect kFiles[] = {
    {"bgm_loop.wav", 30.0, 60.0, true},     {"merge.wav", 0.25, 0.6, false},
    {"random_result.wav", 0.6, 1.6, false}, {"click.wav", 0.03, 0.12, false},
    {"mg_start.wav", 0.5, 2.5, false},      {"mg_gameover.wav", 0.6, 2.5, false},
    {"mg_drop.wav", 0.15, 0.8, false},      {"mg_land.wav", 0.1, 0.6, false},
    {"mg_extralife.wav", 0.5, 2.0, false},  {"roulette_tick.wav", 0.02, 0.1, false},
    {"roulette_stop.wav", 0.3, 1.2, false},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Expect& e, std::ostream* os) {
    *os << e.file;
}

// Dividing by 32768 maps the lowest sample, -32768, to exactly -1.0 and the highest, 32767, to
// just under 1.0.
constexpr double kFullScale = 32768.0;

// A default-constructed Wav stands for a failed load. Its rate is 0, so callers check that `mono`
// has samples before asking for Seconds().
struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<double> mono; // -1..1, channels averaged
    double Seconds() const { return static_cast<double>(mono.size()) / rate; }
};

// Reads a little-endian number by starting at its last byte and shifting towards the first: 44 AC
// becomes 0xAC, then 0xAC44. There is no bounds check, so the caller must know that at + bytes
// fits in the buffer.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

std::filesystem::path SoundDir() {
    // Without the environment variable the path is relative to the working directory, so it
    // matters where the test is started.
    const char* assets = std::getenv("CITYLOOM_ASSETS");
    return std::filesystem::path(assets ? assets : "assets") / "sounds";
}

// Parses RIFF/WAVE chunk by chunk; any inconsistency is reported, not tolerated.
std::optional<Wav> ReadWav(const std::filesystem::path& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "missing";
        return std::nullopt;
    }
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length test comes first, so the iterators to bytes 0..11 and the size field read below
    // stay inside the buffer.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        why = "not RIFF/WAVE";
        return std::nullopt;
    }
    if (Le(b, 4, 4) != b.size() - 8) {
        why = "RIFF size does not match the file size";
        return std::nullopt;
    }
    Wav wav;
    bool haveFormat = false;
    // Continues only while a full 8-byte chunk header remains, since the id and the size are read
    // before anything else is checked.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const size_t size = Le(b, at + 4, 4);
        const size_t body = at + 8;
        // Once this passes, the whole chunk body is in range, and the field reads below depend on
        // that.
        if (body + size > b.size()) {
            why = "chunk '" + id + "' runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The size test has to come first: the fields used here extend to body + 16.
            if (size < 16 || Le(b, body, 2) != 1 || Le(b, body + 14, 2) != 16) {
                why = "not 16-bit integer PCM";
                return std::nullopt;
            }
            wav.channels = static_cast<int>(Le(b, body + 2, 2));
            wav.rate = static_cast<int>(Le(b, body + 4, 4));
            const uint32_t blockAlign = Le(b, body + 12, 2);
            // The derived fields must agree with each other. Mono at 44100 Hz needs a block align
            // of 2 and a byte rate of 88200. Rejecting zero channels also keeps the later
            // divisions by the channel count valid.
            if (wav.channels < 1 || wav.channels > 2 ||
                blockAlign != static_cast<uint32_t>(wav.channels) * 2 ||
                Le(b, body + 8, 4) != static_cast<uint32_t>(wav.rate) * blockAlign) {
                why = "inconsistent fmt chunk";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            // The format flag is tested first, because before a fmt chunk the channel count is 0
            // and the modulo would divide by zero.
            if (!haveFormat || size % (static_cast<size_t>(wav.channels) * 2) != 0) {
                why = "data before fmt, or a partial frame";
                return std::nullopt;
            }
            for (size_t i = body; i < body + size; i += static_cast<size_t>(wav.channels) * 2) {
                double sum = 0.0;
                // The int16_t cast restores the sign, so 0xFFFE reads as -2 and not 65534.
                // Channels lie side by side within a frame, 2 bytes apart.
                for (int c = 0; c < wav.channels; ++c)
                    sum += static_cast<int16_t>(Le(b, i + static_cast<size_t>(c) * 2, 2)) / kFullScale;
                wav.mono.push_back(sum / wav.channels);
            }
            // Parsing ends at the first data chunk, so later chunks are not examined.
            return wav;
        }
        // Chunks start on even offsets, so an odd body is followed by a pad byte that its size
        // leaves out: a size of 5 moves on by 6. Chunks with other ids are skipped this way too.
        at = body + size + (size & 1);
    }
    why = "no data chunk";
    return std::nullopt;
}

// Works on the half-open range [from, to) and returns 0 when it is empty.
double Rms(const std::vector<double>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += s[i] * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Loudest 100 ms, so short effects and the long loop compare fairly.
double LoudestWindowRms(const std::vector<double>& s, int rate) {
    // At 44100 Hz the window is 4410 samples and moves by 1103, so neighbours overlap by about
    // three quarters. A shorter sound is measured as a single window over its whole length. The
    // added 1 keeps the step above zero for tiny windows.
    const size_t window = std::min(s.size(), static_cast<size_t>(rate / 10));
    double best = 0.0;
    for (size_t at = 0; at + window <= s.size(); at += window / 4 + 1)
        best = std::max(best, Rms(s, at, at + window));
    return best;
}

// Records the failure with its reason but does not stop the test; the empty Wav it returns tells
// the caller to give up.
Wav Load(const Expect& e) {
    std::string why;
    auto wav = ReadWav(SoundDir() / e.file, why);
    if (!wav) ADD_FAILURE() << e.file << ": " << why << " (looked in " << SoundDir() << ")";
    return wav.value_or(Wav{});
}

class SoundFile : public testing::TestWithParam<Expect> {};

TEST_P(SoundFile, IsPcm16AtAGameRateWithASaneDuration) {
    const Wav wav = Load(GetParam());
    // Stops here because the duration of an empty Wav would be zero divided by zero.
    if (wav.mono.empty()) GTEST_FAIL() << "no samples";
    EXPECT_TRUE(wav.rate == 44100 || wav.rate == 22050) << wav.rate;
    EXPECT_GE(wav.Seconds(), GetParam().minSeconds);
    EXPECT_LE(wav.Seconds(), GetParam().maxSeconds);
}

TEST_P(SoundFile, IsAudibleWithoutClippingOrDcOffset) {
    const Wav wav = Load(GetParam());
    if (wav.mono.empty()) GTEST_FAIL() << "no samples";
    const auto& s = wav.mono;
    double peak = 0.0;
    double mean = 0.0;
    size_t atLimit = 0;
    for (double x : s) {
        peak = std::max(peak, std::abs(x));
        mean += x;
        // 32000 of 32768 is about 0.977, just below the 0.98 peak limit, so this counts samples
        // crowded under that limit.
        if (std::abs(x) >= 32000.0 / kFullScale) ++atLimit;
    }
    mean /= static_cast<double>(s.size());
    EXPECT_GT(Rms(s, 0, s.size()), 0.01) << "quieter than -40 dBFS";
    EXPECT_LT(peak, 0.98) << "peaks at full scale";
    // Allows one such sample in ten thousand, rounded down: 4 in a second at 44100 Hz, and none in
    // a sound shorter than 10000 samples.
    EXPECT_LE(atLimit, s.size() / 10000) << "samples at the limit";
    EXPECT_LT(std::abs(mean), 0.005) << "DC offset";
}

TEST_P(SoundFile, EdgesDoNotClick) {
    const Wav wav = Load(GetParam());
    // The minimum length keeps the tail subtraction below from going under zero: at 44100 Hz the
    // tail is 220 samples.
    if (wav.mono.size() < 1000) GTEST_FAIL() << "too short to judge";
    const auto& s = wav.mono;
    // A loop may start and end away from zero; only the jump between its two ends would be heard.
    if (GetParam().loop) {
        // Played back to back, the last sample is followed by the first.
        EXPECT_LT(std::abs(s.back() - s.front()), 0.02) << "step at the loop point";
        return;
    }
    EXPECT_LT(std::abs(s.front()), 0.01) << "starts on a step";
    EXPECT_LT(std::abs(s.back()), 0.01) << "ends on a step";
    // The sound must have died away, not been chopped off.
    const size_t tail = static_cast<size_t>(wav.rate / 200);
    double peak = 0.0;
    for (double x : s)
        peak = std::max(peak, std::abs(x));
    // The limit is relative to the sound's own peak, so quiet and loud effects are judged alike.
    // The last 5 ms of a sound peaking at 0.5 must stay under an RMS of 0.015.
    EXPECT_LT(Rms(s, s.size() - tail, s.size()), 0.03 * peak) << "still sounding at the end";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SoundFile, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<Expect>& param) {
                             // bgm_loop.wav -> BgmLoop (test names may not hold '_' or '.').
                             std::string name;
                             // Starts true so that the first letter is capitalised as well. Each
                             // underscore is dropped and raises the letter after it, so
                             // mg_extralife.wav becomes MgExtralife.
                             bool upper = true;
                             for (const char* c = param.param.file; *c && *c != '.'; ++c) {
                                 if (*c == '_') {
                                     upper = true;
                                 } else {
                                     name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

TEST(SoundSet, FitsTheBudgetAndEffectsSitAboveTheMusic) {
    uintmax_t bytes = 0;
    for (const Expect& e : kFiles) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(SoundDir() / e.file, ec);
        // A file whose size can't be read adds nothing to the total; the Load calls below report
        // it if it is missing.
        if (!ec) bytes += size;
    }
    EXPECT_LT(bytes, 4u * 1024u * 1024u);

    const Wav music = Load(kFiles[0]);
    if (music.mono.empty()) GTEST_FAIL() << "no music";
    // The music is averaged over its full length, while each effect is judged by its loudest 100
    // ms, as a short sound has to stand out only while it plays.
    const double musicRms = Rms(music.mono, 0, music.mono.size());
    for (const Expect& e : kFiles) {
        if (e.loop) continue;
        const Wav effect = Load(e);
        if (effect.mono.empty()) continue;
        // The soft click only has to match the music; the rest must stand out.
        const double margin = std::string(e.file) == "click.wav" ? 1.0 : 1.41; // 0 / +3 dB
        // With a music RMS of 0.1, the click must exceed 0.1 and every other effect 0.141.
        EXPECT_GT(LoudestWindowRms(effect.mono, effect.rate), musicRms * margin) << e.file;
    }
}

TEST(Soundgen, CatalogIsTheShippedSetAndRendersTheSameEveryTime) {
    const auto catalog = soundgen::Catalog();
    // This must be an ASSERT: the loop indexes kFiles by catalog position, so a longer catalog
    // would read past the end of the table.
    ASSERT_EQ(catalog.size(), std::size(kFiles));
    for (size_t i = 0; i < catalog.size(); ++i) {
        EXPECT_EQ(catalog[i].file, kFiles[i].file);
        EXPECT_EQ(catalog[i].loop, kFiles[i].loop) << kFiles[i].file;
        // Shared or uninitialised state would make regenerated assets churn.
        EXPECT_EQ(catalog[i].render(), catalog[i].render()) << kFiles[i].file;
    }
}

} // namespace
