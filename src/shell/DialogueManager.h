#pragma once
// The paged tutorial: each page types one sentence character by character, shows its page counter
// ("3/11") and its highlight, and on two pages switches the list panel's tab so the sentence can
// talk about the shop and then the building list again. It starts its own dialogue when it starts;
// showing it only to new players is the scene's choice of enabling its object. Nothing is stored.
#include "engine/Component.h"
#include "shell/Dialogue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class TapButtonCtrl;

class DialogueManager final : public engine::Component {
public:
    static constexpr int kPageTotal = 11;

    engine::Text* dialogueText = nullptr;
    std::vector<engine::GameObject*> barList; // scene: one highlight per page
    engine::Text* PageText = nullptr;
    TapButtonCtrl* tapButtonCtrl = nullptr;
    // The list tabs' two operations used here: the building list and the shop.
    std::function<void()> Tap_A_Btn, Tap_C_Btn;
    Dialogue dialogue; // scene: started by itself

    void StartDialogue(const Dialogue& d);
    void DisplayNextSentence();
    void barListClear();
    // The close button of the dialogue panel: the tutorial and its highlights go away.
    void EndDialogue();
    engine::Routine TypeSentence(std::string sentence);

    int page() const { return page_; }
    bool typing() const;

    // The byte length of the UTF-8 character starting at `text[at]`, at least 1; a damaged sequence
    // counts as one byte so typing never stalls.
    static std::size_t CharacterLength(std::string_view text, std::size_t at);

protected:
    void Start() override;

private:
    std::deque<std::string> sentences;
    int page_ = 0;
    std::uint64_t typing_ = 0;
};
