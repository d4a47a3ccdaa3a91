/*
 * Turns a building level into a finished picture and writes the whole sprite set to disk. A level
 * maps to a size class, the class fixes the canvas size and ground line, and a Ctx built from
 * these passes through one of two draw routines before Finish merges its layers. WriteAll repeats
 * this for each building level, then saves the UI pictures by name.
 */
#include "Art.h"

#include "BuildKit.h"

#include <cmath>
#include <stdexcept>

namespace artgen {

// The range test comes first, so a valid level missing from the three lists ends up in class 1: 7
// gives 1, 15 gives 2, 61 gives 0.
int SizeClass(int level) {
    static constexpr int kClass2[] = {15, 19, 21, 25,  36,  50,  51,  52, 54,
                                      58, 59, 60, 101, 102, 103, 105, 107};
    static constexpr int kClass3[] = {11, 16, 18, 27, 29, 40, 42, 44, 46, 47, 53, 55, 104, 108};
    static constexpr int kClass4[] = {22, 23, 30, 32, 38, 39, 41, 45, 56, 57, 100, 106};
    if (!((level >= 1 && level <= 60) || (level >= 100 && level <= 109))) return 0;
    for (int l : kClass2)
        if (l == level) return 2;
    for (int l : kClass3)
        if (l == level) return 3;
    for (int l : kClass4)
        if (l == level) return 4;
    return 1;
}

Size ClassPixels(int sizeClass) {
    switch (sizeClass) {
    case 1:
        return {128, 128};
    case 2:
        return {128, 160};
    case 3:
        return {128, 190};
    case 4:
        return {128, 284};
    default:
        throw std::out_of_range("no size class " + std::to_string(sizeClass));
    }
}

float ClassLift(int sizeClass) {
    switch (sizeClass) {
    case 1:
        return 0.33f;
    case 2:
        return 0.55f;
    case 3:
        return 0.70f;
    case 4:
        return 1.22f;
    default:
        throw std::out_of_range("no size class " + std::to_string(sizeClass));
    }
}

float GroundY(int sizeClass) {
    // Half the height is the picture centre and the lift moves down from it: class 1 gives 64 + 33
    // = 97, class 4 gives 142 + 122 = 264.
    return static_cast<float>(ClassPixels(sizeClass).h) * 0.5f + std::round(ClassLift(sizeClass) * 100.0f);
}

std::vector<int> BuildingLevels() {
    std::vector<int> out;
    for (int l = 1; l <= 60; ++l)
        out.push_back(l);
    for (int l = 100; l <= 109; ++l)
        out.push_back(l);
    return out;
}

Image RenderBuilding(int level) {
    int cls = SizeClass(level);
    if (cls == 0) throw std::out_of_range("no building picture for level " + std::to_string(level));
    Size sz = ClassPixels(cls);
    Ctx c(level, cls, sz.w, sz.h, GroundY(cls));
    if (level >= 100) {
        // Must be set before Finish, which adds the halo only when this is true.
        c.special = true;
        DrawSpecial(c);
    } else {
        DrawTown(c);
    }
    return Finish(c);
}

std::filesystem::path BuildingFile(int level) {
    if (level >= 100) return std::filesystem::path("Special") / ("Special_" + std::to_string(level) + ".png");
    return std::filesystem::path("Tree") / ("Tree_" + std::to_string(level) + ".png");
}

int WriteAll(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // SavePng creates no folders, so all three must exist before the first save.
    fs::create_directories(dir / "Tree");
    fs::create_directories(dir / "Special");
    fs::create_directories(dir / "ui");
    int count = 0;
    for (int level : BuildingLevels()) {
        SavePng(RenderBuilding(level), dir / BuildingFile(level));
        ++count;
    }
    for (const std::string& name : UiNames()) {
        SavePng(RenderUi(name), dir / "ui" / (name + ".png"));
        ++count;
    }
    return count;
}

} // namespace artgen
