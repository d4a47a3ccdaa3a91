#include "shell/DialogueManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "shell/DialogueTrigger.h"

#include <string>

void DialogueManager::Start() {
    DialogueManager* manager = scene().FindObjectOfType<DialogueManager>(true);
    (manager ? manager : this)->StartDialogue(dialogue);
}

void DialogueManager::StartDialogue(const Dialogue& d) {
    sentences.assign(d.sentences.begin(), d.sentences.end());
    if (Tap_A_Btn) Tap_A_Btn();
    page_ = 0;
    DisplayNextSentence();
}

bool DialogueManager::typing() const {
    return typing_ != 0 && IsRunning(typing_);
}

void DialogueManager::DisplayNextSentence() {
    if (sentences.empty()) return;
    std::string sentence = std::move(sentences.front());
    sentences.pop_front();
    if (typing_) StopCoroutine(typing_);
    typing_ = StartCoroutine(TypeSentence(std::move(sentence)));

    barListClear();
    if (page_ >= 0 && static_cast<std::size_t>(page_) < barList.size() && barList[page_])
        barList[static_cast<std::size_t>(page_)]->SetActive(true);
    if (PageText) PageText->text = std::to_string(page_ + 1) + "/" + std::to_string(kPageTotal);
    ++page_;
    if (page_ == 4 && Tap_C_Btn) Tap_C_Btn();
    if (page_ == 8 && Tap_A_Btn) Tap_A_Btn();
}

void DialogueManager::barListClear() {
    for (auto* bar : barList)
        if (bar) bar->SetActive(false);
}

void DialogueManager::EndDialogue() {
    if (typing_) StopCoroutine(typing_);
    typing_ = 0;
    sentences.clear();
    barListClear();
    gameObject().SetActive(false);
}

std::size_t DialogueManager::CharacterLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    if (at + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 1;
    return n;
}

engine::Routine DialogueManager::TypeSentence(std::string sentence) {
    if (dialogueText) dialogueText->text.clear();
    // One whole character a frame, so a Korean sentence is readable text at every frame.
    for (std::size_t at = 0; at < sentence.size();) {
        co_await engine::NextFrame();
        std::size_t n = CharacterLength(sentence, at);
        if (dialogueText) dialogueText->text.append(sentence, at, n);
        at += n;
    }
}

void DialogueTrigger::TriggerDialogue() {
    if (auto* manager = scene().FindObjectOfType<DialogueManager>(true)) manager->StartDialogue(dialogue);
}
