#include "engine/prefs/SaveTransfer.h"

#include "engine/Log.h"
#include "engine/prefs/SaveCopy.h"
#include "engine/prefs/SqlitePrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The float's bits (std::bit_cast is not in every standard library the game builds with).
std::uint32_t BitsOf(float f) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// An export far larger than any save is not ours; refuse it before reading it all into memory. A full
// save's export is about 10 KB; one whose every amount had the longest text the game reads (2,000
// digits) would stay under 1 MB.
constexpr std::uintmax_t kMaxExportBytes = 4u << 20;

fs::path Suffixed(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// The new save an import builds beside the current one, and the mark that says it is ours: made before
// the staging store and removed after it, so a staging file without it is never removed.
fs::path StagingOf(const SqlitePrefs& prefs) {
    return Suffixed(prefs.File(), ".import");
}
fs::path MarkOf(const fs::path& staging) {
    return Suffixed(staging, "-ours");
}

// Names only: a link among them goes, never what it points to.
void RemoveStore(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : std::array{"-wal", "-shm", "-journal"})
        fs::remove(Suffixed(file, suffix), ec);
    // Beside the file itself, not where a link of that name would lead. Its store is closed: nobody
    // holds the lock.
    fs::remove(Suffixed(file, ".lock"), ec);
}

bool AnyOf(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : std::array{"", "-wal", "-shm", "-journal"}) {
        if (fs::exists(fs::symlink_status(Suffixed(file, suffix), ec))) return true;
    }
    return false;
}

// Same keys and values; floats compare by their bits, so a stored NaN matches itself.
bool SameEntries(std::vector<SaveText::Entry> a, std::vector<SaveText::Entry> b) {
    auto byKey = [](const SaveText::Entry& x, const SaveText::Entry& y) { return x.key < y.key; };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        const float* fx = std::get_if<float>(&x.value);
        const float* fy = std::get_if<float>(&y.value);
        if (fx && fy) return x.key == y.key && BitsOf(*fx) == BitsOf(*fy);
        return x == y;
    });
}

} // namespace

bool SaveTransfer::Export(SqlitePrefs& prefs, const fs::path& file, std::string& error) {
    const std::string text = SaveText::Write(SaveCopy::Entries(prefs), SqlitePrefs::kFormatVersion);
    fs::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = fmt::format("cannot write {}", part.string());
            std::error_code ec;
            fs::remove(part, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) {
        error = fmt::format("cannot name the export {}: {}", file.string(), ec.message());
        fs::remove(part, ec);
        return false;
    }
    return true;
}

std::optional<SaveText::Parsed> SaveTransfer::Read(const fs::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = fmt::format("cannot read {}: {}", file.string(), ec.message());
        return std::nullopt;
    }
    if (size > kMaxExportBytes) {
        error = fmt::format("{}: it is far larger than any save export ({} MiB at most are read)",
                            file.string(), kMaxExportBytes >> 20);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = fmt::format("cannot read {}", file.string());
        return std::nullopt;
    }
    std::string why;
    std::optional<SaveText::Parsed> parsed = SaveText::Read(text.str(), why);
    if (!parsed) {
        error = fmt::format("{}: {}", file.string(), why);
        return std::nullopt;
    }
    if (parsed->saveFormat != SqlitePrefs::kFormatVersion) {
        error = fmt::format("{}: it holds a save of format {}, this build reads {}", file.string(),
                            parsed->saveFormat, SqlitePrefs::kFormatVersion);
        return std::nullopt;
    }
    return parsed;
}

bool SaveTransfer::RemoveLeftovers(SqlitePrefs& prefs) {
    const fs::path staging = StagingOf(prefs);
    const fs::path mark = MarkOf(staging);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(mark, ec))) return false;
    // The caller holds the save, so no import of it is running: what the mark covers is a leftover.
    const bool any = AnyOf(staging);
    RemoveStore(staging);
    fs::remove(mark, ec);
    if (any) log::Warn("prefs: removed {}, left by an import that was cut short", staging.string());
    return any;
}

bool SaveTransfer::Import(SqlitePrefs& prefs, const SaveText::Parsed& parsed, std::string& error) {
    const fs::path staging = StagingOf(prefs);
    const fs::path mark = MarkOf(staging);
    RemoveLeftovers(prefs);
    if (AnyOf(staging)) {
        error = fmt::format("{} is in the way and is not a leftover of an import; move it away",
                            staging.string());
        return false;
    }
    {
        std::ofstream out(mark, std::ios::binary | std::ios::trunc);
        out << "the save being imported into " << prefs.File().filename().string() << "\n";
        if (!out.flush()) {
            error = fmt::format("cannot write {}", mark.string());
            return false;
        }
    }
    struct Unmark {
        fs::path staging;
        fs::path mark;
        ~Unmark() {
            RemoveStore(staging);
            std::error_code ec;
            fs::remove(mark, ec);
        }
    } unmark{staging, mark};
    {
        std::unique_ptr<SqlitePrefs> fresh = SqlitePrefs::Open(staging);
        if (!fresh) {
            error = fmt::format("cannot make the new save {}", staging.string());
            return false;
        }
        // One transaction for all of them.
        fresh->BeginBatch();
        for (const SaveText::Entry& e : parsed.entries) {
            if (const int* i = std::get_if<int>(&e.value)) {
                fresh->SetInt(e.key, *i);
            } else if (const float* f = std::get_if<float>(&e.value)) {
                fresh->SetFloat(e.key, *f);
            } else {
                fresh->SetString(e.key, std::get<std::string>(e.value));
            }
        }
        fresh->EndBatch();
    }
    // A failed write stays in memory only: read the new file back before it replaces anything.
    {
        std::unique_ptr<SqlitePrefs> check = SqlitePrefs::Open(staging);
        if (!check || !SameEntries(SaveCopy::Entries(*check), parsed.entries)) {
            error = fmt::format("the new save {} could not be written completely", staging.string());
            return false;
        }
    }
    return SaveCopy::ReplaceContents(prefs, staging, error);
}

} // namespace engine
