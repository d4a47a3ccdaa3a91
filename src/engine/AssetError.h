#pragma once
// A shipped asset that the game cannot start without is missing or malformed.
// Thrown while a scene is built; the application prints the message and stops.
#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
