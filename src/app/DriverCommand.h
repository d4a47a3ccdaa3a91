#pragma once
// One line of the headless driver's script, split into words. Splitting never fails loudly: a line
// whose quotes do not close comes back with `error` set, and the driver answers it with an error line.
// Which names exist and how many words they take is the driver's table (HeadlessDriver::Commands).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct DriverCommand {
    std::string name;              // "frames", "pref", ... ; empty for a blank or comment line
    std::vector<std::string> args; // words after the name; `pref set K string V` keeps V whole
    std::string error;             // non-empty when the line is malformed

    bool empty() const { return name.empty() && error.empty(); }
};

DriverCommand ParseDriverLine(std::string_view line);

// Strict number parsing for command arguments.
std::optional<long long> ParseInteger(std::string_view s);
std::optional<double> ParseNumber(std::string_view s);

} // namespace app
