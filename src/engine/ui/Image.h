#pragma once
// A picture on the canvas: a sprite by resource name (empty = a plain coloured rectangle), drawn
// whole, nine-sliced, or partly filled (horizontal, vertical or radial) by `fillAmount`.
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float sliceBorder = 24; // canvas pixels kept unscaled at each edge when sliced
    float cornerRadius = 0; // plain rectangles only
};

} // namespace engine
