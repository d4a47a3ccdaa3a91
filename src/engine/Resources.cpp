#include "engine/Resources.h"

#include "engine/Log.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#ifndef CITYLOOM_DEFAULT_ASSETS
#define CITYLOOM_DEFAULT_ASSETS "assets"
#endif

namespace engine {

namespace {

std::filesystem::path& RootSlot() {
    static std::filesystem::path root = [] {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("CITYLOOM_ASSETS"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path(CITYLOOM_DEFAULT_ASSETS);
    }();
    return root;
}

std::map<std::string, Prefab, std::less<>>& Prefabs() {
    static std::map<std::string, Prefab, std::less<>> prefabs;
    return prefabs;
}

bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(name)};
    // Compares whole path components, so "a..b" passes and "Tree/../x" is refused.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> FindFile(const std::filesystem::path& dir, std::string_view name,
                                              std::initializer_list<const char*> exts) {
    if (!SafeName(name)) {
        log::Warn("resource name '{}' refused", name);
        return std::nullopt;
    }
    // The first ending that matches wins: with both a .csv and a .txt of one name, LoadText reads
    // the .csv.
    for (const char* ext : exts) {
        auto p = dir / (std::string(name) + ext);
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

} // namespace

const std::filesystem::path& Resources::Root() {
    return RootSlot();
}
void Resources::SetRoot(std::filesystem::path root) {
    RootSlot() = std::move(root);
}

std::optional<std::filesystem::path> Resources::TextPath(std::string_view name) {
    return FindFile(Root(), name, {".csv", ".txt", ".toml", ""});
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = TextPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::optional<std::filesystem::path> Resources::SpritePath(std::string_view name) {
    return FindFile(Root() / "sprites", name, {".png"});
}

std::optional<std::filesystem::path> Resources::SoundPath(std::string_view name) {
    return FindFile(Root() / "sounds", name, {".wav", ".ogg"});
}

void Resources::RegisterPrefab(std::string name, Prefab prefab) {
    Prefabs()[std::move(name)] = std::move(prefab);
}

const Prefab* Resources::LoadPrefab(std::string_view name) {
    auto& p = Prefabs();
    auto it = p.find(name);
    // Map nodes do not move, so the pointer survives later registrations; registering the same
    // name again replaces the template behind it.
    return it == p.end() ? nullptr : &it->second;
}

} // namespace engine
