#pragma once
// A window session written down as a driver script: what a replay needs to reach the same save. The
// window runs on a device clock that moves only with its frames, a known seed and language; every
// frame is one `step US` line with the frame's time, preceded by an `input` line when the pointer or
// the keys changed, and `window W H`, `pause` and `resume` where they happened. Replayed with
//   cityloom --headless --fresh --seed N --lang L --clock "T" --script FILE
// it plays the same frames on the same input. Text typed into a field is not recorded.
#include "engine/Input.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace app {

class SessionRecord {
public:
    // Opens FILE and writes the header; `error` is set when it cannot be written.
    SessionRecord(const std::string& file, std::uint64_t seed, const std::string& clock, std::string& error);

    void Screen(int width, int height);
    void Load(const std::string& scene);
    void Pause(bool paused);
    // Before each engine frame: the input it will see and its step.
    void Frame(const engine::Input::State& input, std::int64_t stepUs);

private:
    std::ofstream out_;
    engine::Input::State last_;
    int width_ = 0, height_ = 0;
};

// The `input` line's words and back: X Y FLAGS DOWN HELD TOUCHES, FLAGS three of p|-, r|-, h|-
// (pressed, released, held), DOWN and HELD the keys as comma lists or "-", TOUCHES "x:y;x:y" or "-".
std::string InputWords(const engine::Input::State& input);
std::optional<engine::Input::State> ParseInputWords(const std::vector<std::string>& words);

// Keys by the names scripts use ("back", "m", "s", "space", "other") and back.
std::optional<engine::Key> KeyByName(std::string_view name);
const char* KeyName(engine::Key key);

} // namespace app
