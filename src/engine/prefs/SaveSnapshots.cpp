#include "engine/prefs/SaveSnapshots.h"

#include "engine/Log.h"
#include "engine/prefs/SaveCopy.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".sqlite3";
// "YYYYMMDD-HHMMSS-mmm": sorts as text in time order.
constexpr std::size_t kStampLength = 19;

std::string StampAt(std::chrono::system_clock::time_point t) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return fmt::format("{}-{:03}", text, ms);
}

bool StampShape(std::string_view s) {
    if (s.size() != kStampLength || s[8] != '-' || s[15] != '-') return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == 8 || i == 15) continue;
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

std::string Readable(std::string_view s) {
    return fmt::format("{}-{}-{} {}:{}:{}", s.substr(0, 4), s.substr(4, 2), s.substr(6, 2), s.substr(9, 2),
                       s.substr(11, 2), s.substr(13, 2));
}

} // namespace

SaveSnapshots::SaveSnapshots(const fs::path& saveFile)
    : dir_(saveFile.parent_path() / "snapshots"), prefix_(saveFile.stem().string() + "-") {}

std::vector<SaveSnapshots::Snapshot> SaveSnapshots::List() const {
    std::vector<Snapshot> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix_) || !name.ends_with(kExtension)) continue;
        std::string_view rest(name);
        rest.remove_prefix(prefix_.size());
        rest.remove_suffix(kExtension.size());
        if (rest.size() < kStampLength + 2 || !StampShape(rest.substr(0, kStampLength)) ||
            rest[kStampLength] != '-') {
            continue;
        }
        std::error_code sizeEc;
        const std::uintmax_t bytes = it->file_size(sizeEc);
        found.push_back({it->path(), std::string(rest.substr(0, kStampLength)),
                         std::string(rest.substr(kStampLength + 1)), sizeEc ? 0 : bytes});
    }
    // Newest first; the stamp sorts as text.
    std::sort(found.begin(), found.end(), [](const Snapshot& a, const Snapshot& b) {
        return a.when != b.when ? a.when > b.when : a.file > b.file;
    });
    for (Snapshot& s : found)
        s.when = Readable(s.when);
    return found;
}

std::optional<fs::path> SaveSnapshots::Take(SqlitePrefs& prefs, std::string_view reason,
                                            std::string& error) const {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        error = fmt::format("cannot make the folder {}: {}", dir_.string(), ec.message());
        return std::nullopt;
    }
    // Stamps only grow within a run, so a restore right after a start still sorts after it.
    static std::chrono::system_clock::time_point last;
    auto at = std::max(
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()),
        std::chrono::time_point_cast<std::chrono::milliseconds>(last + std::chrono::milliseconds(1)));
    last = at;
    for (int tries = 0; tries < 1000; ++tries, at += std::chrono::milliseconds(1)) {
        const fs::path file = dir_ / fmt::format("{}{}-{}{}", prefix_, StampAt(at), reason, kExtension);
        if (fs::exists(fs::symlink_status(file, ec))) continue;
        last = at;
        if (!SaveCopy::CopyTo(prefs, file, error)) return std::nullopt;
        log::Info("prefs: snapshot {}", file.string());
        return file;
    }
    error = "no free snapshot name";
    return std::nullopt;
}

void SaveSnapshots::Prune() const {
    const std::vector<Snapshot> all = List();
    for (std::size_t i = kKept; i < all.size(); ++i) {
        std::error_code ec;
        fs::remove(all[i].file, ec);
        if (ec) log::Warn("prefs: cannot remove old snapshot {}: {}", all[i].file.string(), ec.message());
    }
}

} // namespace engine
