#pragma once
// Where the Korean UI font lives: the game's own cut-down faces of Noto Sans CJK KR (made at build
// time, installed with the assets), else the system's Noto Sans CJK (Debian package fonts-noto-cjk),
// its regular and bold collections and the face of each that is the Korean one. Found once at start.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold; // empty: the regular face is drawn with a synthetic bold
    bool own = false;           // the game's own faces, not a whole system collection

    static constexpr const char* kOwnRegular = "NotoSansCJKkr-Subset-Regular.otf";
    static constexpr const char* kOwnBold = "NotoSansCJKkr-Subset-Bold.otf";

    // CITYLOOM_FONT (a regular font file) wins; else the game's own faces, else the usual system
    // places (with a warning that the own faces are missing).
    static std::optional<FontFiles> Find(std::string& error);
    static std::optional<FontFiles> FindIn(const std::vector<std::filesystem::path>& dirs,
                                           std::string& error);
    // The assets' fonts folder, then the build tree's.
    static std::vector<std::filesystem::path> OwnDirs();
    static const std::vector<std::filesystem::path>& SystemDirs();
};

} // namespace engine::platform
