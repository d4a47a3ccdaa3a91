/*
 * Lay turns coloured runs into positioned lines in two passes. Words cuts the runs at spaces and
 * line breaks, the first pass deals the words out to lines by measured width, and the second joins
 * them into segments, trims the line ends and sets each x. Empty text still gives one line without
 * segments, and a final "\n" gives an empty last line.
 */
#include "engine/render/TextLayout.h"

namespace engine::render {

namespace {

struct Word {
    std::string text; // with its trailing spaces
    Color color;
    bool breakAfter = false; // a "\n" follows
};

std::vector<Word> Words(const std::vector<TextRun>& runs) {
    std::vector<Word> words;
    for (const auto& run : runs) {
        std::string cur;
        auto flush = [&](bool hardBreak) {
            // A hard break is kept even without text, so "\n\n" yields a blank line.
            if (!cur.empty() || hardBreak) words.push_back({std::move(cur), run.color, hardBreak});
            cur.clear();
        };
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            char c = run.text[i];
            if (c == '\n') {
                flush(true);
            } else if (c == ' ') {
                cur += c;
                // A word is closed at the last of its spaces: "a  b" gives "a  " and "b". The end
                // of a run closes a word too, so a line can also wrap at a colour change.
                if (i + 1 >= run.text.size() || run.text[i + 1] != ' ') flush(false);
            } else {
                cur += c;
            }
        }
        flush(false);
    }
    return words;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool SameColor(Color a, Color b) {
    return a == b;
}

} // namespace

std::vector<TextLine> TextLayout::Lay(const std::vector<TextRun>& runs, float maxWidth,
                                      const Measure& measure) {
    // Lines of words first, then words joined into segments.
    std::vector<std::vector<const Word*>> lines(1);
    // The lines hold pointers into this vector, so it must not grow or go away while they are in
    // use.
    std::vector<Word> words = Words(runs);
    float lineWidth = 0;
    for (const Word& w : words) {
        float full = w.text.empty() ? 0 : measure(w.text);
        // The wrap test ignores trailing spaces, while lineWidth counts them for the next word.
        // With a limit of 100, a word that ends at 98 stays even if its space reaches 103.
        float visible = w.text.empty() ? 0 : measure(TrimRight(w.text));
        // An empty line accepts a word of whatever width, which is why a too long word overflows
        // instead of leaving an empty line before it.
        if (maxWidth > 0 && !lines.back().empty() && lineWidth + visible > maxWidth) {
            lines.emplace_back();
            lineWidth = 0;
        }
        bool blank = w.text.find_first_not_of(' ') == std::string::npos;
        if (!w.text.empty() && !(blank && lines.back().empty())) { // a wrapped line starts with a word
            lines.back().push_back(&w);
            lineWidth += full;
        }
        if (w.breakAfter) {
            lines.emplace_back();
            lineWidth = 0;
        }
    }

    std::vector<TextLine> out;
    out.reserve(lines.size());
    for (auto& lw : lines) {
        TextLine line;
        for (std::size_t i = 0; i < lw.size(); ++i) {
            const Word* w = lw[i];
            if (!line.segments.empty() && SameColor(line.segments.back().color, w->color))
                line.segments.back().text += w->text;
            else
                line.segments.push_back({w->text, w->color, 0, 0});
        }
        // Spaces at the end of a line take no room.
        while (!line.segments.empty()) {
            // A segment of nothing but spaces is dropped and the one before it is trimmed in turn.
            auto& last = line.segments.back().text;
            last = std::string(TrimRight(last));
            if (!last.empty()) break;
            line.segments.pop_back();
        }
        float x = 0;
        for (auto& s : line.segments) {
            s.x = x;
            // Measured again after joining, because the joined string is what gets drawn and its
            // width may differ from the sum of its words.
            s.width = measure(s.text);
            x += s.width;
        }
        line.width = x;
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace engine::render
