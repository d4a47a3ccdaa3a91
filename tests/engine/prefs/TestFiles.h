#pragma once
// Small file helpers shared by the preference-store tests.
#include "engine/prefs/Prefs.h"
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace prefs_test {

namespace fs = std::filesystem;

// A new folder under the system temp directory, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadBytes(const fs::path& file);
void WriteBytes(const fs::path& file, const std::string& bytes);
std::string RandomBytes(std::size_t size, unsigned seed);
// Every regular file in `dir` by name, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir);

// Runs `sql` on its own connection; returns the first column of the first row ("" if none), or
// "error: ..." when it fails.
std::string QueryText(const fs::path& file, const std::string& sql);
// Runs statements on its own connection; returns "" or the error text.
std::string ExecSql(const fs::path& file, const std::string& sql);

// A decimal text of `digits` digits, as the game stores a big number.
std::string DecimalDigits(std::size_t digits);

using Value = std::variant<int, float, std::string>;
struct Sample {
    std::string key;
    Value value;
};
// One value of every awkward kind each store must give back unchanged, under the type it was set with.
std::vector<Sample> Samples();
void Store(engine::Prefs& prefs, const Sample& sample);
// Adds a failure naming the key when `prefs` does not hold the sample exactly.
void ExpectHolds(engine::Prefs& prefs, const Sample& sample);

} // namespace prefs_test
