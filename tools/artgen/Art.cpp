#include "Art.h"

#include "BuildKit.h"

#include <algorithm>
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

namespace {

// Bilinear sample of a premultiplied image; outside is transparent.
Rgba Sample(const Image& img, float x, float y) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    Rgba out;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int xi = x0 + i, yj = y0 + j;
            if (xi < 0 || yj < 0 || xi >= img.Width() || yj >= img.Height()) continue;
            float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Rgba& p = img.At(xi, yj);
            out.r += p.r * w;
            out.g += p.g * w;
            out.b += p.b * w;
            out.a += p.a * w;
        }
    return out;
}

// `src` drawn `k` times larger about its point `from`, which lands on `to` of a w x h image.
Image Enlarged(const Image& src, Vec2 from, float k, int w, int h, Vec2 to) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sx = from.x + (static_cast<float>(x) + 0.5f - to.x) / k - 0.5f;
            float sy = from.y + (static_cast<float>(y) + 0.5f - to.y) / k - 0.5f;
            out.At(x, y) = Sample(src, sx, sy);
        }
    return out;
}

// How much larger a building drawn at its modelling size may be shown so that it fills its tile the
// way the board reads best: the whole footprint's width at the top levels, a little less low down,
// never past its picture's edges (the picking outline follows the picture).
float Fill(const Image& body, Vec2 origin, int level, int w, int h, float groundY) {
    int minX = body.Width(), maxX = -1, minY = body.Height(), maxY = -1;
    for (int y = 0; y < body.Height(); ++y)
        for (int x = 0; x < body.Width(); ++x)
            if (body.At(x, y).a > 0.02f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return 1;
    float half = std::max(origin.x - static_cast<float>(minX), static_cast<float>(maxX + 1) - origin.x);
    float up = origin.y - static_cast<float>(minY), down = static_cast<float>(maxY + 1) - origin.y;
    float share = level >= 100 ? 0.9f : 0.8f + 0.14f * static_cast<float>(level - 1) / 59.0f;
    float k = share * static_cast<float>(w) * 0.5f / half;
    k = std::min(k, (static_cast<float>(w) * 0.5f - 3) / half);
    k = std::min(k, (groundY - 3) / up);
    if (down > 0) k = std::min(k, (static_cast<float>(h) - groundY - 2) / down);
    return std::clamp(k, 1.0f, 2.4f);
}

} // namespace

Image RenderBuilding(int level) {
    int cls = SizeClass(level);
    if (cls == 0) throw std::out_of_range("no building picture for level " + std::to_string(level));
    Size sz = ClassPixels(cls);
    const float groundY = GroundY(cls);
    // Modelled at its own size on a roomy sheet, then enlarged onto the picture.
    Ctx model(level, cls, sz.w * 2, sz.h * 2, groundY + static_cast<float>(sz.h) * 0.5f);
    if (level >= 100) {
        model.special = true;
        DrawSpecial(model);
    } else {
        DrawTown(model);
    }
    Vec2 from = model.p.Origin();
    float k = Fill(model.body, from, level, sz.w, sz.h, groundY);
    Ctx c(level, cls, sz.w, sz.h, groundY);
    c.special = model.special;
    c.shadow = model.shadow * k;
    Vec2 to = c.p.Origin();
    c.body = Enlarged(model.body, from, k, sz.w, sz.h, to);
    c.fx = Enlarged(model.fx, from, k, sz.w, sz.h, to);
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
