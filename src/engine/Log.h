#pragma once
// Trace lines for the debug log. Always standard error: standard output belongs to the headless driver.
#include <cstdio>
#include <fmt/core.h>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

// Lines below this level are dropped; the driver lowers the noise for scripted runs.
Level& Threshold();

void Write(Level level, std::string_view line);

template <typename... Args> void Debug(fmt::format_string<Args...> f, Args&&... args) {
    if (Threshold() <= Level::Debug) Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void Info(fmt::format_string<Args...> f, Args&&... args) {
    if (Threshold() <= Level::Info) Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void Warn(fmt::format_string<Args...> f, Args&&... args) {
    if (Threshold() <= Level::Warn) Write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args> void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

} // namespace engine::log
