#pragma once
// A one-line text entry. Typing arrives through AppendText/Backspace while it has the focus; a press
// on it takes the focus, Submit ends the edit.
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Text;

class InputField final : public Component, public PointerHandler {
public:
    std::string text;
    Text* textComponent = nullptr; // shows what was typed
    int characterLimit = 0;        // 0: no limit (counted in code points)
    bool focused = false;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    void AppendText(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnPointerClick(const PointerEvent&) override { focused = true; }

private:
    void Show();
};

} // namespace engine
