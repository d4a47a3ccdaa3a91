#pragma once
// Where the running program lives, so an installed game finds the files installed beside it.
#include <filesystem>

namespace engine::platform {

// The folder of the executable, or empty when the system cannot tell.
std::filesystem::path ExecutableDir();

} // namespace engine::platform
