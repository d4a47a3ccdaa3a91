#pragma once
// Where the player's save lives when no --save path is given.
#include <filesystem>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/cityloom/save.sqlite3 when XDG_DATA_HOME is set and absolute,
// else $HOME/.local/share/cityloom/save.sqlite3.
std::filesystem::path DefaultSavePath();

// The same rule on given values (empty = unset), so it can be checked without touching the environment.
std::filesystem::path SavePathFor(std::string_view xdgDataHome, std::string_view home);

} // namespace engine
