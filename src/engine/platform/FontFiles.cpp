#include "engine/platform/FontFiles.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <cstdlib>
#include <system_error>

namespace engine::platform {

namespace {
// The error_code overload keeps an unreadable path from throwing; it simply counts as no file.
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
} // namespace

std::vector<std::filesystem::path> FontFiles::OwnDirs() {
    std::vector<std::filesystem::path> dirs{Resources::Root() / "fonts"};
#ifdef CITYLOOM_BUILD_FONT_DIR
    dirs.emplace_back(CITYLOOM_BUILD_FONT_DIR);
#endif
    return dirs;
}

const std::vector<std::filesystem::path>& FontFiles::SystemDirs() {
    static const std::vector<std::filesystem::path> dirs{
        "/usr/share/fonts/opentype/noto",     // Debian, Ubuntu
        "/usr/share/fonts/noto-cjk",          // Arch
        "/usr/share/fonts/google-noto-cjk",   // Fedora
        "/usr/share/fonts/opentype/noto-cjk", // some derivatives
        "/system/fonts",                      // Android
    };
    return dirs;
}

std::optional<FontFiles> FontFiles::FindIn(const std::vector<std::filesystem::path>& dirs,
                                           std::string& error) {
    // The game's own faces first, then collections (every region, Korean among them), then the
    // Korean-only files.
    static const char* const kRegular[] = {kOwnRegular, "NotoSansCJK-Regular.ttc",
                                           "NotoSansCJKkr-Regular.otf", "NotoSansKR-Regular.otf"};
    static const char* const kBold[] = {kOwnBold, "NotoSansCJK-Bold.ttc", "NotoSansCJKkr-Bold.otf",
                                        "NotoSansKR-Bold.otf"};
    for (const auto& dir : dirs) {
        for (std::size_t i = 0; i < std::size(kRegular); ++i) {
            if (!IsFile(dir / kRegular[i])) continue;
            FontFiles f;
            f.regular = dir / kRegular[i];
            if (IsFile(dir / kBold[i])) f.bold = dir / kBold[i];
            f.own = i == 0;
            return f;
        }
    }
    error = "the Korean font Noto Sans CJK KR is not installed (NotoSansCJK-Regular.ttc); install the Debian "
            "package fonts-noto-cjk, or set CITYLOOM_FONT to a font file";
    return std::nullopt;
}

std::optional<FontFiles> FontFiles::Find(std::string& error) {
    if (const char* env = std::getenv("CITYLOOM_FONT"); env && *env) {
        if (IsFile(env)) return FontFiles{env, {}, false};
        error = std::string("CITYLOOM_FONT names no file: ") + env;
        return std::nullopt;
    }
    std::vector<std::filesystem::path> dirs = OwnDirs();
    dirs.insert(dirs.end(), SystemDirs().begin(), SystemDirs().end());
    auto found = FindIn(dirs, error);
    static bool warned = false;
    if (found && !found->own && !warned) {
        warned = true;
        log::Warn("the game's own font ({}) is missing from {}; texts use {}, which takes a few MB more "
                  "memory (build with pyftsubset from the Debian package fonttools)",
                  kOwnRegular, (Resources::Root() / "fonts").string(), found->regular.string());
    }
    return found;
}

} // namespace engine::platform
