#pragma once
// Where the Korean UI font lives: Noto Sans CJK (Debian package fonts-noto-cjk), its regular and bold
// collections and the face of each that is the Korean one. Found once at start.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold; // empty: the regular face is drawn with a synthetic bold

    // CITYLOOM_FONT (a regular font file) wins; else the usual system places are searched.
    static std::optional<FontFiles> Find(std::string& error);
    static std::optional<FontFiles> FindIn(const std::vector<std::filesystem::path>& dirs,
                                           std::string& error);
    static const std::vector<std::filesystem::path>& SystemDirs();
};

} // namespace engine::platform
