#pragma once
// A look at a WAV file's chunks before the sound backend loads it: a file cut after its header, or a
// data chunk that claims more bytes than the file holds, loads without a word otherwise and plays
// silence or a click. Reads the chunk headers only, never the samples.
#include <filesystem>
#include <string>

namespace engine {

// What is wrong with the WAV file at `path`, in a few words; empty when its chunks are sound.
std::string WavFileProblem(const std::filesystem::path& path);

} // namespace engine
