#include "engine/prefs/SavePath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

constexpr const char* kAppDir = "cityloom";
constexpr const char* kSaveFile = "save.sqlite3";

std::string_view Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

// HOME can be unset under some service managers; the password database still knows.
std::string HomeFromPasswd() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

} // namespace

std::filesystem::path SavePathFor(std::string_view xdgDataHome, std::string_view home) {
    // Relative XDG paths are to be ignored, not resolved against the working directory.
    if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kAppDir / kSaveFile;
    }
    return std::filesystem::path(home) / ".local" / "share" / kAppDir / kSaveFile;
}

std::filesystem::path DefaultSavePath() {
    std::string home(Env("HOME"));
    if (home.empty()) home = HomeFromPasswd();
    return SavePathFor(Env("XDG_DATA_HOME"), home);
}

} // namespace engine
