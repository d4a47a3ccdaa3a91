#include "engine/SoundFile.h"

#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

std::uint32_t LittleEndian32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

} // namespace

std::string WavFileProblem(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return "cannot be read";
    std::array<char, 12> riff{};
    if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return "is not a WAV file (no RIFF/WAVE header)";
    bool format = false;
    std::uintmax_t at = riff.size();
    // Chunks follow one another, each an id, a size and its bytes padded to an even count.
    while (at + 8 <= size) {
        std::array<char, 8> head{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(head.data(), head.size())) break;
        const std::uint32_t length = LittleEndian32(head.data() + 4);
        const std::uintmax_t body = at + head.size(), left = size - body;
        if (std::memcmp(head.data(), "fmt ", 4) == 0) format = true;
        if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!format) return "has its data before its format chunk";
            if (length == 0 || left == 0) return "holds no sound samples (cut after its header)";
            if (length > left)
                return fmt::format("has a data chunk of {} bytes but only {} follow it (cut short, or a "
                                   "damaged size)",
                                   length, left);
            return {};
        }
        at = body + length + (length & 1u);
    }
    return format ? "has no data chunk (cut after its header)" : "has no format chunk";
}

} // namespace engine
