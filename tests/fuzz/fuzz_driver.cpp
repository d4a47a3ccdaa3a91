// Lines of a driver script are outside data: parsing any bytes gives a command or an error, never a
// crash, and a command's words come from the line.
#include "app/DriverCommand.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    app::DriverCommand cmd = app::ParseDriverLine(line);
    if (!cmd.name.empty() && !cmd.error.empty()) std::abort();
    std::size_t total = 0;
    for (auto& a : cmd.args)
        total += a.size();
    if (total > size) std::abort();
    for (auto& a : cmd.args) {
        (void)app::ParseInteger(a);
        (void)app::ParseNumber(a);
    }
    return 0;
}
