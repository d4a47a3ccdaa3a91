/*
 * Keeps the one shared threshold and prints tagged lines; the tag table must follow Level's order.
 */
#include "engine/Log.h"

namespace engine::log {

Level& Threshold() {
    static Level level = Level::Info;
    return level;
}

void Write(Level level, std::string_view line) {
    static constexpr const char* kTags[] = {"debug", "info", "warn", "error"};
    fmt::print(stderr, "[{}] {}\n", kTags[static_cast<int>(level)], line);
}

} // namespace engine::log
