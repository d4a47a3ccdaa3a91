// The save file and its WAL are outside data: whatever bytes lie at the save's path, opening it gives a
// working store (the damaged file moved aside, or a fresh one) or a refusal that says why, and never
// crashes. The input is the save file's bytes, optionally followed by a WAL: the first four bytes
// (little-endian) give the length of the save file; whatever follows it is the WAL, none when nothing does.
// Seeds: tests/fuzz/corpus/saveopen (saves with 512-byte pages, so they fit the default input size).
#include "engine/Log.h"
#include "engine/prefs/SaveCopy.h"
#include "engine/prefs/SqlitePrefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path& Dir() {
    static fs::path dir;
    return dir;
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::Threshold() = engine::log::Level::Error;
    // In memory where there is such a folder: every open and close syncs the file.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "cityloom-fuzz-saveopen-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    Dir() = pattern;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Dir(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t mainSize = size;
    if (size >= 4) {
        mainSize = static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8 |
                   static_cast<std::size_t>(data[2]) << 16 | static_cast<std::size_t>(data[3]) << 24;
        data += 4;
        size -= 4;
        if (mainSize > size) mainSize = size;
    }
    const fs::path folder = Dir() / "save";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directory(folder);
    const fs::path file = folder / "save.sqlite3";
    Write(file, data, mainSize);
    if (size > mainSize) Write(fs::path(file) += "-wal", data + mainSize, size - mainSize);

    std::string refusal;
    auto prefs = engine::SqlitePrefs::Open(file, {}, refusal);
    if (!prefs) {
        if (refusal.empty()) std::abort();
        return 0;
    }
    // Every value read at open is there to read, and the store still writes and reads back.
    for (const auto& e : engine::SaveCopy::Entries(*prefs))
        if (!prefs->HasKey(e.key)) std::abort();
    prefs->SetInt("fuzz.written", 7);
    if (prefs->GetInt("fuzz.written") != 7) std::abort();
    const bool saved = prefs->Saving();
    prefs.reset();
    // What was written is what the next open finds.
    prefs = engine::SqlitePrefs::Open(file, {}, refusal);
    if (!prefs || (saved && prefs->GetInt("fuzz.written") != 7)) std::abort();
    return 0;
}
