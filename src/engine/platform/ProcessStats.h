#pragma once
// Figures of this process for the logs and the benchmarks: peak resident memory and CPU time used.
// Zero where the system does not tell.
#include <cstdint>

namespace engine::platform {

struct ProcessStats {
    std::uint64_t peakResidentBytes = 0;
    double cpuSeconds = 0; // user + system

    static ProcessStats Read();
};

} // namespace engine::platform
