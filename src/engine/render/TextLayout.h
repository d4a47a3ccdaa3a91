#pragma once
// Lines of a text laid out for one width: the colour runs are cut into words, words wrap at spaces
// and at "\n", and neighbouring words of one colour are joined into one segment (one rendered
// string). A word wider than the line stays whole and overflows.
#include "engine/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct TextRun {
    std::string text;
    Color color;
};

struct TextSegment {
    std::string text;
    Color color;
    float x = 0; // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0;
};

class TextLayout {
public:
    using Measure = std::function<float(std::string_view)>;
    // maxWidth <= 0: no wrapping.
    static std::vector<TextLine> Lay(const std::vector<TextRun>& runs, float maxWidth,
                                     const Measure& measure);
};

} // namespace engine::render
