// The WAV check before a sound is loaded: files cut after their header or with a data chunk larger
// than the file are named; sound files and the game's own sounds pass.
#include "engine/SoundFile.h"

#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string U32(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
            static_cast<char>(v >> 24 & 0xff)};
}

// 16-bit mono at 22,050 Hz.
std::string Format() {
    return "fmt " + U32(16) + std::string("\x01\x00\x01\x00", 4) + U32(22050) + U32(44100) +
           std::string("\x02\x00\x10\x00", 4);
}

std::string Wav(const std::string& chunks) {
    return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(WavFile, NamesFilesCutShortOrWithALyingDataChunk) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem; // empty: none
    };
    const std::string samples(400, '\x10');
    const std::vector<Case> cases = {
        {"sound", Wav(Format() + "data" + U32(400) + samples), ""},
        {"a list chunk before its data",
         Wav(Format() + "LIST" + U32(3) + "abc" + std::string(1, '\0') + "data" + U32(400) + samples), ""},
        {"cut to its header", Wav(Format() + "data" + U32(400)), "holds no sound samples"},
        {"cut before its data chunk", Wav(Format()), "has no data chunk"},
        {"data of 4 GB", Wav(Format() + "data" + U32(0xFFFFFFF0u) + samples),
         "data chunk of 4294967280 bytes but only 400"},
        {"data a byte too long", Wav(Format() + "data" + U32(401) + samples), "of 401 bytes but only 400"},
        {"not a WAV file", "\x89PNG\r\n\x1a\n", "not a WAV file"},
        {"empty", "", "not a WAV file"},
    };
    const fs::path file = fs::temp_directory_path() / ("cityloom-wav-" + std::to_string(::getpid()) + ".wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary) << c.bytes;
        const std::string problem = engine::WavFileProblem(file);
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    fs::remove(file);
}

TEST(WavFile, TheGamesOwnSoundsAreSound) {
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(engine::Resources::Root() / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        ++seen;
        EXPECT_EQ(engine::WavFileProblem(entry.path()), "") << entry.path().filename();
    }
    EXPECT_GT(seen, 0);
}

} // namespace
