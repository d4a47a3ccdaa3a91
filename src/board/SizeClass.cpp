/*
 * Looks up a building's size row by level number through an index built at compile time. The rows
 * are static, so callers get pointers they must not free.
 */
#include "board/SizeClass.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Rows stay in class order, because Of finds class c at position c - 1.
constexpr std::array<SizeClass, 4> kClasses{{
    {1, 0.33f, 1.6f, 1.29f, 0.0f, 128},
    {2, 0.55f, 1.9f, 1.59f, 0.55f, 160},
    {3, 0.7f, 2.2f, 1.89f, 0.75f, 190},
    {4, 1.22f, 3.2f, 2.89f, 1.7f, 284},
}};

// Class 1 holds 1..10 and the listed levels; every other member is listed.
constexpr int kClass1[] = {12, 13, 14, 17, 20, 24, 26, 28, 31, 33, 34, 35, 37, 43, 48, 49, 109};
constexpr int kClass2[] = {15, 19, 21, 25, 36, 50, 51, 52, 54, 58, 59, 60, 101, 102, 103, 105, 107};
constexpr int kClass3[] = {11, 16, 18, 27, 29, 40, 42, 44, 46, 47, 53, 55, 104, 108};
constexpr int kClass4[] = {22, 23, 30, 32, 38, 39, 41, 45, 56, 57, 100, 106};

// Indexed by level number 0..109; 0 means no class.
constexpr std::array<unsigned char, 110> MakeIndex() {
    // Everything starts at 0, so 0 and 61 to 99, which no list names, remain without a class. A
    // listed level above 109 would not compile until the array grows.
    std::array<unsigned char, 110> index{};
    for (int n = 1; n <= 10; ++n)
        index[n] = 1;
    for (int n : kClass1)
        index[n] = 1;
    for (int n : kClass2)
        index[n] = 2;
    for (int n : kClass3)
        index[n] = 3;
    for (int n : kClass4)
        index[n] = 4;
    return index;
}
constexpr auto kIndex = MakeIndex();

} // namespace

const SizeClass* SizeClass::Of(int treeNum) {
    // Negative numbers are refused before the cast, which would turn them into huge indexes.
    if (treeNum < 0 || treeNum >= static_cast<int>(kIndex.size())) return nullptr;
    int c = kIndex[static_cast<std::size_t>(treeNum)];
    // Level 22, for example, has class 4 and gets the row at position 3.
    return c == 0 ? nullptr : &kClasses[static_cast<std::size_t>(c - 1)];
}

const std::array<SizeClass, 4>& SizeClass::All() {
    return kClasses;
}
