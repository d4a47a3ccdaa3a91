#include "engine/prefs/SaveSnapshots.h"

#include "engine/Log.h"
#include "engine/prefs/SaveCopy.h"

#include <fmt/format.h>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <set>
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

// "<reason>-<number>-<crc>" (this build) or "<reason>" (an earlier one, no number or sum).
struct Tail {
    std::string reason;
    int number = 0;
    std::optional<std::uint32_t> crc;
};

std::optional<Tail> ParseTail(std::string_view tail) {
    const std::size_t a = tail.find('-');
    if (a == std::string_view::npos) {
        if (tail.empty()) return std::nullopt;
        return Tail{std::string(tail), 0, std::nullopt};
    }
    const std::size_t b = tail.find('-', a + 1);
    if (b == std::string_view::npos || tail.find('-', b + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view number = tail.substr(a + 1, b - a - 1);
    const std::string_view sum = tail.substr(b + 1);
    Tail t{std::string(tail.substr(0, a)), 0, std::nullopt};
    std::uint32_t crc = 0;
    if (t.reason.empty() || number.empty() || number.size() > 9 || number.front() == '0' || sum.size() != 8 ||
        std::from_chars(number.data(), number.data() + number.size(), t.number).ptr !=
            number.data() + number.size() ||
        std::from_chars(sum.data(), sum.data() + sum.size(), crc, 16).ptr != sum.data() + sum.size()) {
        return std::nullopt;
    }
    t.crc = crc;
    return t;
}

// The CRC-32 (zlib) of a file's bytes, or nothing when it cannot be read.
std::optional<std::uint32_t> FileCrc(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::vector<char> buf(64 * 1024);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        const std::streamsize got = in.gcount();
        if (got > 0) crc = crc32(crc, reinterpret_cast<const Bytef*>(buf.data()), static_cast<uInt>(got));
    }
    if (in.bad()) return std::nullopt;
    return static_cast<std::uint32_t>(crc);
}

// A copy being taken: named "<prefix><stamp>-<reason>-<number>.taking" until its sum is known.
constexpr std::string_view kTaking = ".taking";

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
        std::optional<Tail> tail = ParseTail(rest.substr(kStampLength + 1));
        if (!tail) continue;
        std::error_code sizeEc;
        const std::uintmax_t bytes = it->file_size(sizeEc);
        found.push_back({it->path(), tail->number, std::string(rest.substr(0, kStampLength)),
                         std::move(tail->reason), sizeEc ? 0 : bytes, tail->crc});
    }
    // Numbered first, the highest number first; then an earlier build's, newest first (the stamp sorts
    // as text).
    std::sort(found.begin(), found.end(), [](const Snapshot& a, const Snapshot& b) {
        if (a.crc.has_value() != b.crc.has_value()) return a.crc.has_value();
        if (a.number != b.number) return a.number > b.number;
        return a.when != b.when ? a.when > b.when : a.file > b.file;
    });
    // The numbers a snapshot of this build holds are skipped; they are all higher unless an earlier
    // build ran again after this one.
    std::set<int> taken;
    for (const Snapshot& s : found) {
        if (s.crc) taken.insert(s.number);
    }
    int unnumbered = 0;
    for (Snapshot& s : found) {
        s.when = Readable(s.when);
        if (s.crc) continue;
        while (taken.contains(++unnumbered)) {
        }
        s.number = unnumbered;
    }
    return found;
}

std::optional<SaveSnapshots::Snapshot> SaveSnapshots::Find(int number) const {
    for (Snapshot& s : List()) {
        if (s.number == number) return std::move(s);
    }
    return std::nullopt;
}

std::optional<SaveSnapshots::Snapshot> SaveSnapshots::Take(SqlitePrefs& prefs, std::string_view reason,
                                                           std::string& error) const {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        error = fmt::format("cannot make the folder {}: {}", dir_.string(), ec.message());
        return std::nullopt;
    }
    // A copy cut short before it got its sum is of no use: only this save's, by their shape.
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix_) && (name.ends_with(kTaking) || name.ends_with(".taking.part")) &&
            StampShape(std::string_view(name).substr(prefix_.size(), kStampLength))) {
            std::error_code removeEc;
            fs::remove(it->path(), removeEc);
        }
    }
    const std::vector<Snapshot> all = List();
    // Above every number on the shelf, an earlier build's included, so no kept number is given twice.
    int number = static_cast<int>(all.size());
    for (const Snapshot& s : all)
        number = std::max(number, s.number);
    ++number;

    // Stamps only grow within a run, so a restore right after a start still sorts after it.
    static std::chrono::system_clock::time_point last;
    auto at = std::max(
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()),
        std::chrono::time_point_cast<std::chrono::milliseconds>(last + std::chrono::milliseconds(1)));
    last = at;
    const std::string stamp = StampAt(at);
    const std::string stem = fmt::format("{}{}-{}-{}", prefix_, stamp, reason, number);
    const fs::path taking = dir_ / (stem + std::string(kTaking));
    if (!SaveCopy::CopyTo(prefs, taking, error)) return std::nullopt;
    const std::optional<std::uint32_t> crc = FileCrc(taking);
    const fs::path file = dir_ / fmt::format("{}-{:08x}{}", stem, crc.value_or(0), kExtension);
    if (crc) fs::rename(taking, file, ec);
    if (!crc || ec) {
        error = fmt::format("cannot finish the snapshot {}: {}", file.string(),
                            crc ? ec.message() : std::string("the copy cannot be read back"));
        fs::remove(taking, ec);
        return std::nullopt;
    }
    log::Info("prefs: snapshot {}", file.string());
    std::error_code sizeEc;
    const std::uintmax_t bytes = fs::file_size(file, sizeEc);
    return Snapshot{file, number, Readable(stamp), std::string(reason), sizeEc ? 0 : bytes, crc};
}

bool SaveSnapshots::CheckSum(const Snapshot& snapshot, std::string& error) {
    if (!snapshot.crc) return true;
    const std::optional<std::uint32_t> crc = FileCrc(snapshot.file);
    if (!crc) {
        error = fmt::format("it cannot be read");
        return false;
    }
    if (*crc != *snapshot.crc) {
        error = "it is damaged: its checksum does not match its contents";
        return false;
    }
    return true;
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
