#pragma once
// Game resources by name: text assets ("BuildingTable" → assets/BuildingTable.csv), sprite files
// ("Tree/Tree_3" → assets/sprites/Tree/Tree_3.png), sounds ("merge" → assets/sounds/merge.wav) and
// templates registered by the scene builders ("PopupTextParent").
#include "engine/Scene.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The assets folder: CITYLOOM_ASSETS when set, else the one the build was configured with.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    // Whole text of a text asset; tries the name with ".csv", ".txt", ".toml" and as given.
    // Names may not leave the assets folder (no "..", no absolute paths).
    static std::optional<std::string> LoadText(std::string_view name);
    // The file LoadText reads, for a reader that stops early.
    static std::optional<std::filesystem::path> TextPath(std::string_view name);
    static std::optional<std::filesystem::path> SpritePath(std::string_view name);
    static std::optional<std::filesystem::path> SoundPath(std::string_view name);
    static bool HasSprite(std::string_view name) { return SpritePath(name).has_value(); }

    static void RegisterPrefab(std::string name, Prefab prefab);
    static const Prefab* LoadPrefab(std::string_view name);
};

} // namespace engine
