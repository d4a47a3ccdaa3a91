/*
 * Shared helpers that give tests a throwaway folder, raw access to files and a view of a database
 * that bypasses the store under test. QueryText and ExecSql open a connection of their own for
 * each call and close it before returning, so they hold no lock between calls. Samples supplies
 * the values, Store writes one through the setter for its type, and ExpectHolds reads it back and
 * compares. Random bytes and digits are repeatable, so a failure can be reproduced.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>

namespace prefs_test {

TempDir::TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern must end with them and live
    // in a writable string.
    std::string pattern = (fs::temp_directory_path() / "cityloom-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec, which is ignored, instead of
    // throwing a filesystem_error out of a destructor.
    fs::remove_all(path_, ec);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators skip no whitespace, so the bytes arrive unchanged. A file that
    // cannot be opened reads as empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(std::size_t size, unsigned seed) {
    // The standard fixes this generator's output, so a seed gives the same bytes on every run.
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(rng() & 0xff);
    return out;
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Keys are bare file names and subfolders are not entered, so snapshots of one folder can
        // be compared by name.
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
    }
    return files;
}

// Returns the first column of the first row as text. No row and a NULL both give an empty string,
// and failures start with "error: ". Without the CREATE flag, a missing file is an error rather
// than a new database. Only the first statement in sql runs.
std::string QueryText(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out = std::string("error: ") + sqlite3_errmsg(db);
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out = text ? text : "";
    } else if (rc != SQLITE_DONE) {
        out = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Runs every statement in sql, creating the file if needed. An empty result means success, which
// is what callers compare against.
std::string ExecSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Copied before the close below, because the message belongs to the connection.
        out = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return out;
}

std::string DecimalDigits(std::size_t digits) {
    std::string out;
    out.reserve(digits);
    out += '9';
    // The leading 9 rules out a leading zero. For i = 1, 2, 3 the formula gives 7, 14 and 22, so
    // the text starts 9742. Expects digits to be at least 1.
    for (std::size_t i = 1; i < digits; ++i)
        out += static_cast<char>('0' + (i * 7 + i / 3) % 10);
    return out;
}

// Keys are distinct, so all samples can sit in one store together. The text with a NUL inside
// passes its length, 3, since a plain literal would end at the NUL.
std::vector<Sample> Samples() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    return {
        {"DiaCount_Quarrytop", 0},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"int.minus", -1},
        {"RedTimerQuarrytop", 10.0f},
        {"float.tenth", 0.1f},
        {"float.third", 1.0f / 3.0f},
        {"float.minus_zero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.inf", kInf},
        {"float.minus_inf", -kInf},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"GoldQuarrytop", DecimalDigits(2000)},
        {"str.empty", std::string()},
        {"str.nul_inside", std::string("a\0b", 3)},
        {"str.korean", "골드를 획득했습니다"},
        {"str.sql", "'); DROP TABLE prefs; --"},
        {"key with 'quotes', \"more\" and ; too", 7},
        {"", "the empty key"},
    };
}

void Store(engine::Prefs& prefs, const Sample& sample) {
    // get_if is null unless the variant holds that type, so no more than one setter runs.
    if (const int* i = std::get_if<int>(&sample.value)) prefs.SetInt(sample.key, *i);
    if (const float* f = std::get_if<float>(&sample.value)) prefs.SetFloat(sample.key, *f);
    if (const auto* s = std::get_if<std::string>(&sample.value)) prefs.SetString(sample.key, *s);
}

void ExpectHolds(engine::Prefs& prefs, const Sample& sample) {
    SCOPED_TRACE("key \"" + sample.key + "\"");
    EXPECT_TRUE(prefs.HasKey(sample.key));
    // Casts the variant's index straight to PrefType, so the order of its alternatives must match
    // the enum's values.
    EXPECT_EQ(prefs.TypeOf(sample.key), static_cast<engine::PrefType>(sample.value.index()));
    if (const int* i = std::get_if<int>(&sample.value)) {
        // No sample is 12345, so a default handed back for a lost key cannot pass as the stored
        // value.
        EXPECT_EQ(prefs.GetInt(sample.key, 12345), *i);
    }
    if (const float* f = std::get_if<float>(&sample.value)) {
        const float got = prefs.GetFloat(sample.key, 12345.0f);
        // NaN never equals itself, and any NaN is accepted here whatever its bits.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got)) << got;
        } else {
            // Bit for bit: -0 and denormals included.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f))
                << got << " vs " << *f;
        }
    }
    if (const auto* s = std::get_if<std::string>(&sample.value)) {
        EXPECT_EQ(prefs.GetString(sample.key, "<default>"), *s);
    }
}

} // namespace prefs_test
