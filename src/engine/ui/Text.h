#pragma once
// A text on the canvas. Rich text: <color=#rrggbb>...</color> runs; everything else is literal.
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

class Text final : public Graphic {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 32;
    Align alignment = Align::Center;
    bool bold = false;
    bool outline = true; // dark edge for legibility on pictures
    bool richText = true;
    // Drawn instead of `text` while set: a counter can show a value on its way to `text` (which
    // always holds the true value) without the two ever being confused.
    std::string displayText;

    const std::string& shown() const { return displayText.empty() ? text : displayText; }
    // Writes `s` only when it differs, so a row refreshed every frame copies nothing.
    static void SetIfChanged(Text* t, const std::string& s) {
        if (t && t->text != s) t->text = s;
    }

    Text() { raycastTarget = false; }

    struct Run {
        std::string text;
        Color color;
    };
    // The visible runs of `source`, each with its colour (`base` outside colour tags). Unknown or
    // malformed tags are kept as literal text.
    static std::vector<Run> ParseRich(const std::string& source, Color base);
};

} // namespace engine
