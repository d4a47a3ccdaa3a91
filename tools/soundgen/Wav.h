#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

// Rounds to 16-bit with saturation; the synth already leaves headroom.
std::vector<int16_t> ToPcm16(const Buffer& samples);

// Canonical 44-byte-header mono PCM WAV, little-endian whatever the host.
std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int sampleRate);

// Writes next to the target and renames, so an interrupted run never leaves a
// half-written asset. Returns false with `error` set on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string& error);

} // namespace soundgen
