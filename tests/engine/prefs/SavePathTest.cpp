/*
 * Checks how the save path is chosen from two folder strings, and then that the environment feeds
 * the same choice. The parameterized cases pass the strings in directly and leave the process
 * environment alone. Only the last test sets real variables.
 */
#include "engine/prefs/SavePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

struct PathCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the struct's raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class SavePathFor : public ::testing::TestWithParam<PathCase> {};

TEST_P(SavePathFor, FollowsXdgDataHomeOnlyWhenAbsolute) {
    const PathCase& c = GetParam();
    EXPECT_EQ(engine::SavePathFor(c.xdg, c.home), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavePathFor,
    ::testing::Values(PathCase{"Absolute", "/data/xdg", "/home/p", "/data/xdg/cityloom/save.sqlite3"},
                      PathCase{"Unset", "", "/home/p", "/home/p/.local/share/cityloom/save.sqlite3"},
                      PathCase{"Relative", "rel/xdg", "/home/p",
                               "/home/p/.local/share/cityloom/save.sqlite3"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DefaultSavePath, ReadsTheEnvironment) {
    ASSERT_EQ(setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1), 0);
    EXPECT_EQ(engine::DefaultSavePath(), std::filesystem::path("/tmp/xdg-here/cityloom/save.sqlite3"));
    // XDG_DATA_HOME has to go before HOME can decide the result, since an absolute value there
    // wins.
    ASSERT_EQ(unsetenv("XDG_DATA_HOME"), 0);
    ASSERT_EQ(setenv("HOME", "/tmp/home-here", 1), 0);
    EXPECT_EQ(engine::DefaultSavePath(),
              std::filesystem::path("/tmp/home-here/.local/share/cityloom/save.sqlite3"));
}

} // namespace
