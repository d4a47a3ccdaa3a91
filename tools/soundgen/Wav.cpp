/*
 * Turns float samples into a WAV file on disk in three separate steps. Samples are first rounded
 * to 16-bit integers, then laid out behind a header in one byte vector, and finally written out
 * whole. The steps share no state: each takes the previous result as its argument, and the caller
 * joins them. Encoding works purely in memory, so the same samples and rate give the same bytes,
 * and file errors can arise only in the last step.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace soundgen {

std::vector<int16_t> ToPcm16(const Buffer& samples) {
    std::vector<int16_t> out;
    out.reserve(samples.size());
    for (float x : samples) {
        // Clamp before narrowing, because an out-of-range value would not saturate in the int16_t
        // cast. 1.0 gives 32767 and -1.0 gives -32767, while -1.5 scales to -49150.5 and is held
        // at -32768.
        const double scaled = std::clamp(static_cast<double>(x) * 32767.0, -32768.0, 32767.0);
        out.push_back(static_cast<int16_t>(std::lround(scaled)));
    }
    return out;
}

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Low byte first: 44100 is 0xAC44 and goes out as 44 AC 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

// Byte by byte: a range insert here trips a GCC 12 false -Wstringop-overflow.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    // The fifth array element is the literal's terminating zero, which must stay out of the file.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int sampleRate) {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBits = 16;
    constexpr uint16_t kBlockAlign = kChannels * kBits / 8;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * kBlockAlign);

    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the 44-byte header: 1000 samples give 2000
    // data bytes and a size of 2036 in a 2044-byte file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, kChannels);
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * kBlockAlign);
    Put16(out, kBlockAlign);
    Put16(out, kBits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // The unsigned cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string& error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot open " + temp.string();
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so the check has to come after it to catch a
        // late write error such as a full disk.
        file.close();
        if (!file) {
            error = "cannot write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        // This call overwrites `ec`, so the message has to be built first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace soundgen
