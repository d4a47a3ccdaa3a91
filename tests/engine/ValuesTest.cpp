// Date-time text, random ranges, resources by name and the camera's conversions.
#include "engine/Camera.h"
#include "engine/DateTime.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

// Checks small value helpers: date-time text, a clock moved by hand, random ranges, asset lookup
// by name and the camera's mapping between screen and world. The tests do not depend on each other
// and mostly compare round trips, exact results or bounds. Random numbers and the screen size are
// static state, so the tests that need them set them first.
TEST(DateTime, TextRoundTripsAcrossLeapDaysAndYears) {
    // 2024 and 2000 are leap years while 2100 is not, so the list covers the four-year rule and
    // both sides of the century rule.
    for (const char* t : {"2026-12-23 10:53:52", "2024-02-29 23:59:59", "2000-01-01 00:00:00",
                          "1999-12-31 23:59:59", "2100-03-01 12:00:00"}) {
        auto d = DateTime::Parse(t);
        // Stops the test here on a failed parse, because the next line dereferences the result.
        ASSERT_TRUE(d) << t;
        EXPECT_EQ(d->ToText(), t);
    }
    auto d = *DateTime::Parse("2024-02-28 23:59:30");
    EXPECT_EQ(d.AddSeconds(31).ToText(), "2024-02-29 00:00:01");
    // From 23:59:30 it is 30 seconds to the end of 28 February, then 307 whole days: 29 February
    // and the 306 days from March to December.
    EXPECT_EQ(DateTime::Parse("2025-01-01 00:00:00")->SecondsSince(d), 86400 * 307 + 30);
}

class DateTimeRejects : public ::testing::TestWithParam<const char*> {};
TEST_P(DateTimeRejects, MalformedText) {
    EXPECT_FALSE(DateTime::Parse(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeRejects,
                         ::testing::Values("", "2026-12-23", "2026-12-23 10:53", "2026/12/23 10:53:52",
                                           "2023-02-29 00:00:00", "2026-13-01 00:00:00",
                                           "2026-00-10 00:00:00", "2026-04-31 00:00:00",
                                           "2026-01-01 24:00:00", "2026-01-01 00:60:00",
                                           "2026-01-01 00:00:60", "2026-01-01T00:00:00",
                                           "2026-01-01 00:00:00 ", "-026-01-01 00:00:00",
                                           "2026-01-01 0a:00:00", "12/23/2026 10:53:52 AM"),
                         case_name::Printed{});

TEST(Clock, ManualClockMovesBySecondsAndBackwards) {
    ManualClock c(*DateTime::Parse("2026-01-01 12:00:00"));
    c.Advance(1'500'000);
    EXPECT_EQ(c.Now().ToText(), "2026-01-01 12:00:01");
    // The clock is at 12:00:01.5 and goes back to 11:59:58.5. The text shows 58, so fractions
    // round down before the start time as well, where cutting towards zero would give 59.
    c.Advance(-3'000'000);
    EXPECT_EQ(c.Now().ToText(), "2026-01-01 11:59:58");
}

TEST(Random, IntRangeExcludesTheTopAndFloatRangeReachesBothEnds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Integer arguments choose the range without its upper end, and the float arguments below
        // choose the one that includes it.
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(3, 3), 3); // an empty range gives its start
    // Starting values the draws have to pass: lo must fall below 0.11 and hi must rise above 2.99.
    // Each end band is 0.01 of a range 2.9 wide, so 20000 draws put about 69 values in each.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(0.1f, 3.0f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.11f);
    EXPECT_GT(hi, 2.99f);
    Random::Seed(7);
    int first = Random::Range(0, 1000);
    // The same seed again replays the same sequence, so the first draw has to match.
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), first); // seedable
}

TEST(Resources, NamesCannotLeaveTheAssetsFolder) {
    // The names try a step up, an absolute path, a climb out from inside a subfolder and a
    // backslash. The lookup has to refuse each of them.
    for (const char* bad : {"../CMakeLists", "/etc/passwd", "scenes/../../README", "a\\b"})
        EXPECT_FALSE(Resources::LoadText(bad)) << bad;
    // A name in a subfolder is fine and carries no extension. The asset has to be present when the
    // test runs.
    EXPECT_TRUE(Resources::LoadText("scenes/Play_01"));
}

TEST(Camera, ScreenAndWorldPointsConvertBothWays) {
    Screen::Set(1080, 1920);
    Scene s("T");
    auto& o = s.CreateObject("cam");
    o.tag = "MainCamera";
    o.transform().localPosition = {0, -0.65f, -100};
    auto* cam = o.AddComponent<Camera>();
    // The size is half the visible height, so the top edge lies 8.5 above the camera, at 8.5 -
    // 0.65 = 7.85.
    cam->orthographicSize = 8.5f;
    // The main camera is found by the tag set above.
    EXPECT_EQ(Camera::main(), cam);
    Vec3 centre = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, -0.65f, 1e-4);
    Vec3 top = cam->ScreenToWorldPoint({540, 1920, 0});
    EXPECT_NEAR(top.y, 8.5f - 0.65f, 1e-3);
    Vec3 p{1.28f, 2.5f, 0};
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    // A letterboxed viewport shifts and scales the mapping.
    cam->rect = {0, 0.09f, 1, 0.82f};
    // The viewport starts at 0.09 of the height and its half height is 0.41, so its middle is at
    // 0.5 * 1920 = 960. That point has to show the camera's own y again.
    Vec3 mid = cam->ScreenToWorldPoint({540, 0.09f * 1920 + 0.41f * 1920, 0});
    EXPECT_NEAR(mid.y, -0.65f, 1e-3);
}

} // namespace
