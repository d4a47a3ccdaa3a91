/*
 * Peak memory comes from the kernel's status text, CPU time from getrusage.
 */
#include "engine/platform/ProcessStats.h"

#include <fstream>
#include <string>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace engine::platform {

ProcessStats ProcessStats::Read() {
    ProcessStats s;
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line gives kilobytes: "VmHWM: 2048 kB" becomes 2097152 bytes. stoull skips the leading
    // blanks and stops at the unit.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) s.peakResidentBytes = std::stoull(line.substr(6)) * 1024;
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) == 0)
        s.cpuSeconds = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                       double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
#endif
    return s;
}

} // namespace engine::platform
