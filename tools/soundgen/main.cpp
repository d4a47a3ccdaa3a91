// soundgen OUTDIR [FILE...]: renders the game's sounds as 16-bit mono WAVs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Sounds.h"
#include "Wav.h"

namespace {

double Db(double linear) {
    // The floor keeps silence from printing as minus infinity. A linear 0.5 gives about -6.0 dB.
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

double Rms(const soundgen::Buffer& b) {
    double sum = 0.0;
    for (float x : b)
        sum += static_cast<double>(x) * x;
    // An empty buffer counts as silence, which avoids dividing zero by zero.
    return b.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(b.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR [FILE...]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    // The views point into argv, which outlives them. With no names given the list is empty and
    // the whole catalog is rendered.
    std::vector<std::string_view> only(argv + 2, argv + argc);
    std::error_code ec;
    // A directory that already exists is not an error here, so repeated runs can share one output
    // directory.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", outDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }

    int written = 0;
    for (const soundgen::SoundDef& sound : soundgen::Catalog()) {
        // Names must equal the catalog's file name exactly, extension included.
        if (!only.empty() && std::find(only.begin(), only.end(), sound.file) == only.end()) continue;
        soundgen::Buffer samples;
        try {
            // An exception ends the whole run with status 1. Files written for earlier sounds stay
            // in place.
            samples = sound.render();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "soundgen: %.*s: %s\n", static_cast<int>(sound.file.size()),
                         sound.file.data(), e.what());
            return 1;
        }
        const auto pcm = soundgen::ToPcm16(samples);
        const auto bytes = soundgen::EncodeWav(pcm, soundgen::kSampleRate);
        std::string error;
        if (!soundgen::WriteFileAtomically(outDir / sound.file, bytes, error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
        // The levels are measured on the float samples, before rounding to 16 bits, while the byte
        // count is that of the encoded file with its header.
        std::printf("%-18.*s %6.3f s  %8zu bytes  peak %6.1f dBFS  rms %6.1f dBFS  loud %6.1f dBFS\n",
                    static_cast<int>(sound.file.size()), sound.file.data(),
                    static_cast<double>(samples.size()) / soundgen::kSampleRate, bytes.size(),
                    Db(soundgen::Peak(samples)), Db(Rms(samples)), Db(soundgen::ShortTermLoudness(samples)));
        ++written;
    }
    // Unknown names show up only as a shortfall in the count: one known and one unknown name give
    // 1 against 2. The known file has been written by then, even though the exit status is 2.
    if (!only.empty() && written != static_cast<int>(only.size())) {
        std::fprintf(stderr, "soundgen: unknown file name among the arguments\n");
        return 2;
    }
    return 0;
}
