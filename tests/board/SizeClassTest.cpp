// The size classes of building pictures.
#include "board/SizeClass.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeClass, EveryLevelAndSpecialNumberHasExactlyOneClassAndNothingElseHasOne) {
    // Indexed by class number. Classes run from 1 to 4, so slot 0 stays unused.
    int perClass[5] = {};
    // Runs well past the last special so that the gap from 61 to 99 and the numbers above 109 are
    // seen to have no class.
    for (int n = 0; n <= 200; ++n) {
        const SizeClass* c = SizeClass::Of(n);
        bool expected = (n >= 1 && n <= 60) || (n >= 100 && n <= 109);
        EXPECT_EQ(c != nullptr, expected) << n;
        if (c) ++perClass[c->number];
    }
    EXPECT_EQ(SizeClass::Of(-1), nullptr);
    // The four counts add up to 70, which is 60 levels plus 10 specials, so no number is missed or
    // counted twice.
    EXPECT_EQ(perClass[1], 27);
    EXPECT_EQ(perClass[2], 17);
    EXPECT_EQ(perClass[3], 14);
    EXPECT_EQ(perClass[4], 12);
}

TEST(SizeClass, ValuesOfEachClass) {
    struct Row {
        int level;
        int number;
        float picture, top, shoulder, leaf;
        int pixels;
    };
    // Each class appears twice, once through a level and once through a special number, to show
    // that both kinds share the same measurements.
    const Row rows[] = {
        {1, 1, 0.33f, 1.6f, 1.29f, 0, 128},      {109, 1, 0.33f, 1.6f, 1.29f, 0, 128},
        {15, 2, 0.55f, 1.9f, 1.59f, 0.55f, 160}, {103, 2, 0.55f, 1.9f, 1.59f, 0.55f, 160},
        {11, 3, 0.7f, 2.2f, 1.89f, 0.75f, 190},  {104, 3, 0.7f, 2.2f, 1.89f, 0.75f, 190},
        {22, 4, 1.22f, 3.2f, 2.89f, 1.7f, 284},  {100, 4, 1.22f, 3.2f, 2.89f, 1.7f, 284},
    };
    for (const Row& r : rows) {
        const SizeClass* c = SizeClass::Of(r.level);
        // Has to stop the test, because the lines below read through the pointer.
        ASSERT_NE(c, nullptr) << r.level;
        EXPECT_EQ(c->number, r.number) << r.level;
        EXPECT_FLOAT_EQ(c->pictureHeight, r.picture);
        EXPECT_FLOAT_EQ(c->top, r.top);
        EXPECT_FLOAT_EQ(c->shoulder, r.shoulder);
        EXPECT_FLOAT_EQ(c->leafHeight, r.leaf);
        EXPECT_EQ(c->picturePixels, r.pixels);
    }
}

} // namespace
