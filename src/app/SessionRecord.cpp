#include "app/SessionRecord.h"

#include "app/DriverCommand.h"
#include "engine/Device.h"

#include <fmt/format.h>

namespace app {

namespace {

std::string Keys(const std::set<engine::Key>& keys) {
    std::string out;
    for (engine::Key k : keys)
        out += (out.empty() ? "" : ",") + std::string(KeyName(k));
    return out.empty() ? "-" : out;
}

std::optional<std::set<engine::Key>> ParseKeys(const std::string& word) {
    std::set<engine::Key> keys;
    if (word == "-") return keys;
    std::size_t start = 0;
    while (start <= word.size()) {
        const std::size_t comma = std::min(word.find(',', start), word.size());
        auto k = KeyByName(std::string_view(word).substr(start, comma - start));
        if (!k) return std::nullopt;
        keys.insert(*k);
        start = comma + 1;
    }
    return keys;
}

std::string Touches(const std::vector<engine::Vec2>& touches) {
    std::string out;
    for (engine::Vec2 t : touches)
        out += fmt::format("{}{}:{}", out.empty() ? "" : ";", t.x, t.y);
    return out.empty() ? "-" : out;
}

std::optional<std::vector<engine::Vec2>> ParseTouches(const std::string& word) {
    std::vector<engine::Vec2> touches;
    if (word == "-") return touches;
    std::size_t start = 0;
    while (start <= word.size() && touches.size() < 10) {
        const std::size_t end = std::min(word.find(';', start), word.size());
        const std::string_view one = std::string_view(word).substr(start, end - start);
        const std::size_t colon = one.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        auto x = ParseNumber(one.substr(0, colon)), y = ParseNumber(one.substr(colon + 1));
        if (!x || !y) return std::nullopt;
        touches.push_back({static_cast<float>(*x), static_cast<float>(*y)});
        start = end + 1;
    }
    if (start <= word.size()) return std::nullopt;
    return touches;
}

} // namespace

std::optional<engine::Key> KeyByName(std::string_view n) {
    if (n == "back" || n == "escape") return engine::Key::Back;
    if (n == "m" || n == "M") return engine::Key::M;
    if (n == "s" || n == "S") return engine::Key::S;
    if (n == "space") return engine::Key::Space;
    if (n == "other") return engine::Key::Other;
    return std::nullopt;
}

const char* KeyName(engine::Key key) {
    switch (key) {
    case engine::Key::Back:
        return "back";
    case engine::Key::M:
        return "m";
    case engine::Key::S:
        return "s";
    case engine::Key::Space:
        return "space";
    case engine::Key::Other:
        break;
    }
    return "other";
}

std::string InputWords(const engine::Input::State& in) {
    // Shortest forms that read back to the same float.
    return fmt::format("{} {} {}{}{} {} {} {}", in.position.x, in.position.y, in.pressed ? 'p' : '-',
                       in.released ? 'r' : '-', in.held ? 'h' : '-', Keys(in.keysDown), Keys(in.keysHeld),
                       Touches(in.touches));
}

std::optional<engine::Input::State> ParseInputWords(const std::vector<std::string>& w) {
    if (w.size() != 6 || w[2].size() != 3) return std::nullopt;
    auto x = ParseNumber(w[0]), y = ParseNumber(w[1]);
    auto down = ParseKeys(w[3]), held = ParseKeys(w[4]);
    auto touches = ParseTouches(w[5]);
    const std::string& f = w[2];
    if (!x || !y || !down || !held || !touches || (f[0] != 'p' && f[0] != '-') ||
        (f[1] != 'r' && f[1] != '-') || (f[2] != 'h' && f[2] != '-'))
        return std::nullopt;
    engine::Input::State s;
    s.position = {static_cast<float>(*x), static_cast<float>(*y)};
    s.pressed = f[0] == 'p';
    s.released = f[1] == 'r';
    s.held = f[2] == 'h';
    s.keysDown = *down;
    s.keysHeld = *held;
    s.touches = *touches;
    return s;
}

SessionRecord::SessionRecord(const std::string& file, std::uint64_t seed, const std::string& clock,
                             std::string& error)
    : out_(file, std::ios::trunc) {
    if (!out_) {
        error = "cannot write " + file;
        return;
    }
    const char* lang = engine::Device::systemLanguage() == engine::SystemLanguage::Korean ? "ko" : "en";
    out_ << "# A recorded window session. Replay:\n"
         << fmt::format("#   cityloom --headless --fresh --seed {} --lang {} --clock \"{}\" --script FILE\n",
                        seed, lang, clock);
}

void SessionRecord::Screen(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    out_ << "window " << width << " " << height << "\n";
}

void SessionRecord::Load(const std::string& scene) {
    out_ << "load " << scene << "\n";
}

void SessionRecord::Pause(bool paused) {
    out_ << (paused ? "pause" : "resume") << "\n";
}

void SessionRecord::Frame(const engine::Input::State& input, std::int64_t stepUs) {
    Screen(engine::Screen::width(), engine::Screen::height());
    if (!(input == last_)) out_ << "input " << InputWords(input) << "\n";
    out_ << "step " << stepUs << "\n";
    out_.flush();
    // What the frame leaves: the edges cleared, as Input::EndFrame does.
    last_ = input;
    last_.pressed = last_.released = false;
    last_.keysDown.clear();
}

} // namespace app
